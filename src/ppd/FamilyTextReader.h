// Cutting the vendor value texts of the attribute families into their parts: lines, "|"
// parts and "keyword,choice" specifiers. Every cut goes through the record's own splitter,
// so that the families read texts with the one vendor value syntax.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"
#include "os/UTF16.h"

class CQOLYPTPPDAttribute;

class CQOLYPTFamilyTextReader {
 public:
  // Every piece of the range cut at the separator character, empty pieces included.
  static std::vector<yuld::TextRange> pieces(const CQOLYPTPPDAttribute& record,
                                             std::u16string_view text, yuld::TextRange range,
                                             std::string_view separator);
  // The lines of the range that are not empty, cut at "\n" only.
  static std::vector<yuld::TextRange> lines(const CQOLYPTPPDAttribute& record,
                                            std::u16string_view text, yuld::TextRange range);
  // The range cut at "|" into exactly `count` parts; any other number answers -50.
  static Status parts(const CQOLYPTPPDAttribute& record, std::u16string_view text,
                      yuld::TextRange range, std::size_t count, std::vector<yuld::TextRange>* out);
  // The range cut as `parts` does, and the condition pairs of its first part.
  static Status conditionParts(const CQOLYPTPPDAttribute& record, std::u16string_view text,
                               yuld::TextRange range, std::size_t count,
                               std::vector<yuld::TextRange>* out, std::vector<std::string>* options,
                               std::vector<std::string>* choices);
  // A specifier "keyword,choice": the text before the first comma and after it. Without a
  // comma the whole text is the keyword and the choice is none, or -50 when the comma is
  // required; a second comma answers -50.
  static Status keywordAndChoice(const CQOLYPTPPDAttribute& record, std::u16string_view specifier,
                                 bool commaRequired, std::string* keyword,
                                 std::optional<std::string>* choice);
  // The record's specifier "keyword,choice", the comma required.
  static Status specifierKeywordAndChoice(const CQOLYPTPPDAttribute& record, std::string* keyword,
                                          std::string* choice);
  // One keyword and choice pair that must name a keyword: a part that is empty or begins
  // with a space has none, and answers -50.
  static Status keywordChoicePair(const CQOLYPTPPDAttribute& record, std::u16string_view text,
                                  yuld::TextRange range, std::string* keyword, std::string* choice);
  // Keyword to choice of two parallel lists; a later pair of a keyword wins.
  static yuld::Setting settingOf(const std::vector<std::string>& keywords,
                                 const std::vector<std::string>& choices);
  // Numbers as the platform's string scanning reads them: leading white space skipped, an
  // optional sign, reading stops at the first character that cannot continue the number,
  // and text without a number gives 0. The decimal mark is "." whatever the locale.
  static double doubleValue(std::string_view text);
  // Saturates at the limits of 32 bits.
  static std::int32_t intValue(std::string_view text);
  // The record's specifier and value as UTF-16 units, converted once for all the cuts of a
  // text; none is the empty text.
  static std::u16string specifierUnits(const CQOLYPTPPDAttribute& record);
  static std::u16string valueUnits(const CQOLYPTPPDAttribute& record);
};
