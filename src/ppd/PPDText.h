// Conversion of PPD texts into UTF-8. libcups converts option, choice and group texts from
// the PPD's LanguageEncoding itself, but leaves keywords and attribute lines as the file
// holds them.
#pragma once

#include <string>
#include <string_view>

// A text that libcups has already converted: taken as it is. Only a PPD that declares UTF-8
// (or an encoding libcups does not know) can leave bytes that are not UTF-8; they read as
// ISO 8859-1. Never fails.
std::string ppdConvertedTextToUTF8(std::string_view bytes);

// A text as the file holds it: bytes that are valid UTF-8 stay as they are, whatever the
// encoding says; anything else is converted from the encoding (ISO 8859-1 when the encoding
// is unknown or the conversion fails). Never fails.
std::string ppdTextToUTF8(std::string_view bytes, std::string_view languageEncoding);
