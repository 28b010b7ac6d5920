/*
 * Turns PPD bytes into UTF-8, trying the least invasive reading first. Valid UTF-8 passes
 * unchanged, a known encoding goes through libcups, and ISO 8859-1 is the last resort because it
 * maps every byte to a character.
 */
#include "ppd/PPDText.h"

#include <cups/transcode.h>

#include <optional>
#include <vector>

#include "os/Text.h"

namespace {

// Bytes from 0x80 up become two: 0xE9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9. Hence the reserve
// of twice the length.
std::string latin1ToUTF8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// The LanguageEncoding names of the PPD format, compared as libcups does; none for UTF-8 and
// unknown names.
std::optional<cups_encoding_t> encodingForName(std::string_view name) {
  struct Entry {
    std::string_view name;
    cups_encoding_t encoding;
  };
  static constexpr Entry kEntries[] = {
      {"ISOLatin1", CUPS_ISO8859_1},     {"ISOLatin2", CUPS_ISO8859_2},
      {"ISOLatin5", CUPS_ISO8859_5},     {"WindowsANSI", CUPS_WINDOWS_1252},
      {"MacStandard", CUPS_MAC_ROMAN},   {"JIS83-RKSJ", CUPS_WINDOWS_932},
  };
  for (const auto& entry : kEntries) {
    if (yuld::equalsCaseInsensitive(entry.name, name)) return entry.encoding;
  }
  return std::nullopt;
}

}  // namespace

std::string ppdConvertedTextToUTF8(std::string_view bytes) {
  return yuld::isValidUTF8(bytes) ? std::string(bytes) : latin1ToUTF8(bytes);
}

std::string ppdTextToUTF8(std::string_view bytes, std::string_view languageEncoding) {
  if (yuld::isValidUTF8(bytes)) return std::string(bytes);
  auto encoding = encodingForName(languageEncoding);
  if (!encoding || *encoding == CUPS_ISO8859_1) return latin1ToUTF8(bytes);
  std::string source(bytes);
  // Allows four UTF-8 bytes for each source byte plus the terminator.
  std::vector<cups_utf8_t> buffer(bytes.size() * 4 + 1);
  int length = cupsCharsetToUTF8(buffer.data(), source.c_str(), static_cast<int>(buffer.size()),
                                 *encoding);
  if (length >= 0) {
    std::string converted(reinterpret_cast<const char*>(buffer.data()),
                          static_cast<std::size_t>(length));
    // A conversion that reports success is still checked, so that the result is UTF-8 on every
    // path.
    if (yuld::isValidUTF8(converted)) return converted;
  }
  return latin1ToUTF8(bytes);
}
