/*
 * Reads doubles, checks UTF-8 and orders strings. The comparisons share small byte helpers: one
 * narrows a result to -1, 0 or 1, another gives the plain byte order on which the numeric and
 * locale comparisons fall back. The only state kept between calls is two locale objects, each
 * created when first needed and then reused.
 */
#include "os/Text.h"

#include <locale.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace yuld {

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
  std::from_chars_result result = std::from_chars(first, last, value);
  // Success and malformed text return as from_chars reported them; only an out-of-range number
  // goes on.
  if (result.ec != std::errc::result_out_of_range) return result;
  // from_chars leaves the value unset: read the same characters again in the "C" locale.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  if (cLocale == nullptr) return {first, std::errc::invalid_argument};
  // strtod_l needs a terminated string, and ending the copy at result.ptr limits it to the
  // characters from_chars matched. "1e999" becomes infinity, with result.ptr still just past the
  // number.
  value = strtod_l(std::string(first, result.ptr).c_str(), nullptr, cLocale);
  result.ec = std::errc();
  return result;
}

bool isValidUTF8(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // PPD texts are mostly ASCII: eight bytes at a time while no high bit is set.
    if (std::uint64_t word; i + sizeof word <= n) {
      std::memcpy(&word, text.data() + i, sizeof word);
      // A set high bit sends the word to the byte path below, which advances one character before
      // this test is tried again.
      if ((word & 0x8080808080808080ull) == 0) {
        i += sizeof word;
        continue;
      }
    }
    const auto c = static_cast<std::uint8_t>(text[i]);
    std::size_t length;
    std::uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails before its continuation bytes are read.
    if (i + length > n) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length. C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach,
    // so it fails as overlong.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace yuld

namespace yuld {
namespace {

int sign(int value) { return (value > 0) - (value < 0); }

// string_view compares chars as unsigned, so bytes from 0x80 up sort after ASCII.
int compareBytes(std::string_view first, std::string_view second) {
  return sign(first.compare(second));
}

unsigned char foldASCII(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int compareCaseInsensitive(std::string_view first, std::string_view second) {
  const std::size_t common = std::min(first.size(), second.size());
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char a = foldASCII(first[i]);
    const unsigned char b = foldASCII(second[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  // The common part is equal, so the shorter text comes first.
  return sign(static_cast<int>(first.size() > second.size()) -
              static_cast<int>(first.size() < second.size()));
}

bool equalsCaseInsensitive(std::string_view first, std::string_view second) {
  return first.size() == second.size() && compareCaseInsensitive(first, second) == 0;
}

int compareNumeric(std::string_view first, std::string_view second) {
  std::size_t i = 0, j = 0;
  while (i < first.size() && j < second.size()) {
    if (isDigit(first[i]) && isDigit(second[j])) {
      // Compare the runs by value: leading zeros off, then length, then digits.
      while (i < first.size() && first[i] == '0') ++i;
      while (j < second.size() && second[j] == '0') ++j;
      std::size_t endFirst = i, endSecond = j;
      while (endFirst < first.size() && isDigit(first[endFirst])) ++endFirst;
      while (endSecond < second.size() && isDigit(second[endSecond])) ++endSecond;
      const std::size_t lengthFirst = endFirst - i, lengthSecond = endSecond - j;
      // Without leading zeros the longer run is the larger number, so nothing is converted and
      // long runs cannot overflow. "A2" against "A10" compares lengths 1 and 2 and answers -1; a
      // run of zeros has length 0.
      if (lengthFirst != lengthSecond) return lengthFirst < lengthSecond ? -1 : 1;
      const int digits = compareBytes(first.substr(i, lengthFirst), second.substr(j, lengthSecond));
      if (digits != 0) return digits;
      i = endFirst;
      j = endSecond;
      continue;
    }
    if (first[i] != second[j]) {
      return static_cast<unsigned char>(first[i]) < static_cast<unsigned char>(second[j]) ? -1 : 1;
    }
    ++i;
    ++j;
  }
  // At least one text is used up here, and one with bytes left is the greater.
  const bool firstLeft = i < first.size(), secondLeft = j < second.size();
  return static_cast<int>(firstLeft) - static_cast<int>(secondLeft);
}

int compareLocalized(std::string_view first, std::string_view second) {
  static const locale_t userLocale = newlocale(LC_COLLATE_MASK, "", nullptr);
  // strcoll_l stops at the first NUL and would ignore whatever follows it.
  if (userLocale == nullptr || first.find('\0') != std::string_view::npos ||
      second.find('\0') != std::string_view::npos) {
    return compareBytes(first, second);
  }
  const int collated =
      sign(strcoll_l(std::string(first).c_str(), std::string(second).c_str(), userLocale));
  return collated != 0 ? collated : compareBytes(first, second);
}

}  // namespace yuld
