// Decimal text of integers, as option values are text throughout the library: plain
// digits, "-" before a negative value, no sign, padding or grouping otherwise.
#pragma once

#include <cstdint>
#include <string>

class UNSString {
 public:
  UNSString() = delete;

  // InitializeCleanupMethod
  static std::string stringWithUInt32(std::uint32_t value);
  static std::string stringWithSInt32(std::int32_t value);
  static std::string stringWithUInt64(std::uint64_t value);
  static std::string stringWithSInt64(std::int64_t value);
};
