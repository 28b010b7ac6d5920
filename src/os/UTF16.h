// UTF-16 views of UTF-8 text. Attribute texts are measured in UTF-16 code units, as the
// platform's strings are, while the library holds them as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yuld {

// A location and a length in UTF-16 code units of a text.
struct TextRange {
  std::uint32_t location = 0;
  std::uint32_t length = 0;

  constexpr std::uint64_t end() const { return std::uint64_t{location} + length; }
  friend constexpr bool operator==(const TextRange&, const TextRange&) = default;
};

// The UTF-16 code units of UTF-8 text. Each ill-formed byte sequence becomes U+FFFD.
std::u16string utf16FromUTF8(std::string_view text);

// UTF-8 of UTF-16 code units. A surrogate pair becomes its character; a lone surrogate,
// which UTF-8 cannot hold, becomes U+FFFD.
std::string utf8FromUTF16(std::u16string_view text);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void appendUTF8(std::string& out, char32_t code);

// True when the range lies inside a text of the given length.
constexpr bool rangeFits(TextRange range, std::size_t textLength) {
  return range.end() <= textLength;
}

}  // namespace yuld
