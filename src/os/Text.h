// Text helpers on UTF-8 strings.
#pragma once

#include <charconv>
#include <string_view>

namespace yuld {

// std::from_chars of a double in the general format, except that a number out of range is
// read as the C library's strtod reads it: an overflow gives an infinity, an underflow 0 (or
// -0) or the nearest subnormal, with `ec` success. Independent of the locale.
std::from_chars_result doubleFromChars(const char* first, const char* last, double& value);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUTF8(std::string_view text);

// Comparisons answer -1, 0 or 1, like a three-way compare of the first text with the second.

// Ignoring the case of ASCII letters; other bytes compare as they stand.
int compareCaseInsensitive(std::string_view first, std::string_view second);
bool equalsCaseInsensitive(std::string_view first, std::string_view second);

// Runs of decimal digits compare by their numeric value ("A2" before "A10"; "007" equals
// "7"), everything else bytewise.
int compareNumeric(std::string_view first, std::string_view second);

// In the collation order of the user's locale (LC_ALL, LC_COLLATE, LANG; read at the first
// call); bytewise when that locale is not available or the texts hold a NUL. Texts that the
// locale orders as equal but that differ fall back to bytewise order, so only equal texts
// compare equal.
int compareLocalized(std::string_view first, std::string_view second);

}  // namespace yuld
