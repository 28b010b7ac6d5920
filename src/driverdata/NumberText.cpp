/*
 * Turns loosely typed values and choice texts into numbers without failing on bad input. Text
 * takes one of two routes: a lenient one that reads the integer at the start and ignores the rest,
 * and a strict one that accepts a double only when the whole trimmed text is a number. Results too
 * large for the target integer are pinned to the nearest limit, not wrapped.
 */
#include "driverdata/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "os/Text.h"

namespace yuld {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::int64_t leadingInteger(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Saturate instead of overflowing on absurdly long digit runs.
  std::int64_t value = 0;
  // Stops at the first non-digit, so "12abc" gives 12 and "- 5" gives 0, because white space is
  // skipped only before the sign.
  for (char c : text) {
    if (c < '0' || c > '9') break;
    int digit = c - '0';
    // Tests before multiplying, since signed overflow is undefined. With 922337203685477580 read
    // so far, a next digit 7 still fits exactly, while 8 saturates.
    if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
      return negative ? std::numeric_limits<std::int64_t>::min()
                      : std::numeric_limits<std::int64_t>::max();
    }
    value = value * 10 + digit;
  }
  // Negating cannot overflow: value is at most the 64-bit maximum here.
  return negative ? -value : value;
}

std::optional<double> doubleFromValue(const Value& value) {
  if (const Number* number = value.asNumber()) return number->realValue();
  if (const std::string* text = value.asString()) {
    std::string_view digits = trimmed(*text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double result = 0.0;
    auto [end, error] = doubleFromChars(digits.data(), digits.data() + digits.size(), result);
    // The parse must reach the end of the text, so "12pt" gives none, not 12. Infinity and NaN are
    // refused for text only; a stored number is returned as it is.
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
        std::isfinite(result)) {
      return result;
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> integerFromNumber(const Value& value) {
  if (const Number* number = value.asNumber()) return number->integerValue();
  return std::nullopt;
}

std::int32_t int32FromValue(const Value& value) {
  std::int64_t number = 0;
  if (const std::string* text = value.asString()) {
    number = leadingInteger(*text);
  } else if (std::optional<std::int64_t> integer = integerFromNumber(value)) {
    number = *integer;
  } else if (std::optional<bool> flag = value.asBoolean()) {
    number = *flag ? 1 : 0;
  }
  // A text of "5000000000" ends up as 2147483647.
  return clampToInt32(number);
}

std::int32_t clampToInt32(std::int64_t number) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(number, kLowest, kHighest));
}

}  // namespace yuld
