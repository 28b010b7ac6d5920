#include "ppd/PPDValueConvertAttribute.h"

#include <algorithm>
#include <cstdint>

#include "os/UTF16.h"

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

int hexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads a hexadecimal number at the start of the text as the platform's scanner does:
// leading white space skipped, an optional 0x or 0X; a number too large saturates.
std::optional<std::uint32_t> scanHexNumber(std::u16string_view text) {
  std::size_t position = 0;
  while (position < text.size() && isBlank(text[position])) ++position;
  if (position + 1 < text.size() && text[position] == u'0' &&
      (text[position + 1] == u'x' || text[position + 1] == u'X') &&
      position + 2 < text.size() && hexDigit(text[position + 2]) >= 0) {
    position += 2;
  }
  std::uint64_t number = 0;
  bool any = false;
  for (; position < text.size() && hexDigit(text[position]) >= 0; ++position) {
    number = std::min<std::uint64_t>(number * 16 + hexDigit(text[position]), 0xFFFFFFFFu);
    any = true;
  }
  if (!any) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

}  // namespace

std::optional<std::string> CQOLYPTPPDValueConvertAttribute::convertedValueString(
    const std::string& value) {
  std::u16string text = yuld::utf16FromUTF8(value);
  for (std::size_t found; (found = text.find(u"\\\n")) != std::u16string::npos;) {
    text.erase(found, 2);
  }
  std::size_t search = 0;
  while (true) {
    const std::size_t open = text.find(u'<', search);
    if (open == std::u16string::npos) break;
    const std::size_t close = text.find(u'>', open + 1);
    if (close == std::u16string::npos) break;
    const auto number =
        scanHexNumber(std::u16string_view(text).substr(open + 1, close - open - 1));
    if (!number) return std::nullopt;
    text.replace(open, close - open + 1, 1, static_cast<char16_t>(*number & 0xFFFFu));
    search = open + 1;
  }
  return yuld::utf8FromUTF16(text);
}

Status CQOLYPTPPDValueConvertAttribute::initWithPPDAttributeName(
    Text attributeName, Text specifierString, Text humanReadableText, Text value,
    CQOLYPTAttributeAnalyzeManager* analyzer) {
  if (const Status status = CQOLYPTPPDAttribute::initWithPPDAttributeName(
          std::move(attributeName), std::move(specifierString), std::move(humanReadableText),
          std::move(value), analyzer);
      status != kNoErr) {
    return status;
  }
  if (!valueString()) return kNoErr;
  auto converted = convertedValueString(*valueString());
  if (!converted) return kParamErr;
  setValueString(std::move(converted));
  return kNoErr;
}
