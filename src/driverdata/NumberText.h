// Numbers read from data files and from choice texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "os/Value.h"

namespace yuld {

// The decimal integer at the start of the text: leading white space skipped, an optional
// sign allowed; 0 when the text does not begin with a number.
std::int64_t leadingInteger(std::string_view text);

// A number, or a text that holds one whole (surrounding white space allowed), as a double.
std::optional<double> doubleFromValue(const Value& value);

// The integer value of a number (a fraction cut toward zero); none for any other kind.
std::optional<std::int64_t> integerFromNumber(const Value& value);

// The integer clamped into the signed 32-bit range.
std::int32_t clampToInt32(std::int64_t number);

// A status value as a signed 32-bit integer, clamped: a number, a text that begins with one
// (as leadingInteger reads it) or a boolean (1 or 0); 0 for anything else.
std::int32_t int32FromValue(const Value& value);

}  // namespace yuld
