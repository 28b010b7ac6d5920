// Conversion of PPD texts into UTF-8. libcups converts option, choice and group texts but
// leaves keywords and other attribute texts in the PPD's LanguageEncoding.
#pragma once

#include <string>
#include <string_view>

// Bytes that are valid UTF-8 stay as they are when the encoding is UTF-8 or when they are
// plain ASCII; anything else is converted from the encoding (ISO 8859-1 when the encoding is
// unknown or the conversion fails). Never fails.
std::string ppdTextToUTF8(std::string_view bytes, std::string_view languageEncoding);

// Translation lines of a language ("de.Translation", "fr_CA.MediaType") are UTF-8 whatever
// the LanguageEncoding says; other attribute lines follow the LanguageEncoding.
std::string ppdAttributeTextToUTF8(std::string_view attributeName, std::string_view bytes,
                                   std::string_view languageEncoding);
// The same, told whether the line's name has a language prefix: the texts of one line
// share the answer.
std::string ppdLineTextToUTF8(bool hasLanguagePrefix, std::string_view bytes,
                              std::string_view languageEncoding);

// True when the attribute name begins with a language code and a dot.
bool ppdHasLanguagePrefix(std::string_view attributeName);
