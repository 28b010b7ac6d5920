#include "platform/NSString.h"

// Each width converts exactly, so values beyond the signed range keep their digits.
std::string UNSString::stringWithUInt32(std::uint32_t value) { return std::to_string(value); }
std::string UNSString::stringWithSInt32(std::int32_t value) { return std::to_string(value); }
std::string UNSString::stringWithUInt64(std::uint64_t value) { return std::to_string(value); }
std::string UNSString::stringWithSInt64(std::int64_t value) { return std::to_string(value); }
