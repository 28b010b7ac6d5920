/*
 * Cuts record texts into ranges and turns them into keywords, choices, settings and numbers. The
 * readers of lines, parts and specifiers all build on pieces, which leaves the search for
 * separators to the record. A range is only a position in the text it was cut from, so it must be
 * used with that same text. Malformed text gives an error status, while the number readers answer
 * 0 when no number is found.
 */
#include "ppd/FamilyTextReader.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "os/Text.h"
#include "os/Trace.h"
#include "ppd/PPDAttribute.h"

std::vector<yuld::TextRange> CQOLYPTFamilyTextReader::pieces(const CQOLYPTPPDAttribute& record,
                                                             std::u16string_view text,
                                                             yuld::TextRange range,
                                                             std::string_view separator) {
  std::vector<yuld::TextRange> result;
  // The texts have a few pieces each: one allocation, not one per growth.
  result.reserve(4);
  // The cursor starts before the text, and each call moves it on to the separator it found.
  std::int32_t cursor = -1;
  bool found = true;
  while (found) {
    yuld::TextRange piece;
    found = record.nextSeparateString(text, range, cursor, separator, &cursor, &piece);
    // The piece is stored before found is tested, so the one after the last separator is kept too.
    // The result therefore has at least one entry, and callers may read the first without a check.
    result.push_back(piece);
  }
  return result;
}

std::vector<yuld::TextRange> CQOLYPTFamilyTextReader::lines(const CQOLYPTPPDAttribute& record,
                                                            std::u16string_view text,
                                                            yuld::TextRange range) {
  std::vector<yuld::TextRange> result = pieces(record, text, range, "\n");
  // Blank lines are dropped, so "a\n\nb" gives two lines. A line that holds only spaces has a
  // length and stays.
  std::erase_if(result, [](const yuld::TextRange& line) { return line.length == 0; });
  return result;
}

// The number of parts must match exactly, and empty parts count: for a count of 3 the text needs
// two "|". A null out makes this a mere check of the form, and on failure out is left as it was.
Status CQOLYPTFamilyTextReader::parts(const CQOLYPTPPDAttribute& record, std::u16string_view text,
                                      yuld::TextRange range, std::size_t count,
                                      std::vector<yuld::TextRange>* out) {
  std::vector<yuld::TextRange> cut = pieces(record, text, range, "|");
  if (cut.size() != count) {
    YULD_TRACE_NOTE("%zu \"|\" where %zu are needed in \"%s\"", cut.size() - 1, count - 1,
                    CQOLYPTPPDAttribute::substringWithRange(text, range).c_str());
    return kParamErr;
  }
  if (out != nullptr) *out = std::move(cut);
  return kNoErr;
}

// The first part holds the condition, which is split into options and choices. Here out must not
// be null, because that part is read back from it. It stays filled when the split of the condition
// fails.
Status CQOLYPTFamilyTextReader::conditionParts(const CQOLYPTPPDAttribute& record,
                                               std::u16string_view text, yuld::TextRange range,
                                               std::size_t count, std::vector<yuld::TextRange>* out,
                                               std::vector<std::string>* options,
                                               std::vector<std::string>* choices) {
  if (Status status = parts(record, text, range, count, out); status != kNoErr) return status;
  return record.separatekeywordsAndChoicesFromString(text, (*out)[0], options, choices);
}

// "A,B" gives keyword A and choice B. "A" alone gives A and no choice, or fails when the comma is
// required, and "A,B,C" always fails. "A," gives an empty choice, which is not the same as none.
// The outputs are written only after the check.
Status CQOLYPTFamilyTextReader::keywordAndChoice(const CQOLYPTPPDAttribute& record,
                                                 std::u16string_view specifier, bool commaRequired,
                                                 std::string* keyword,
                                                 std::optional<std::string>* choice) {
  const yuld::TextRange whole = CQOLYPTPPDAttribute::rangeOfText(specifier);
  std::vector<yuld::TextRange> cut = pieces(record, specifier, whole, ",");
  if (cut.size() > 2 || (cut.size() == 1 && commaRequired)) {
    YULD_TRACE_NOTE("the specifier is not \"keyword,choice\"");
    return kParamErr;
  }
  *keyword = CQOLYPTPPDAttribute::substringWithRange(specifier, cut[0]);
  if (cut.size() == 2) {
    *choice = CQOLYPTPPDAttribute::substringWithRange(specifier, cut[1]);
  } else {
    choice->reset();
  }
  return kNoErr;
}

Status CQOLYPTFamilyTextReader::specifierKeywordAndChoice(const CQOLYPTPPDAttribute& record,
                                                          std::string* keyword,
                                                          std::string* choice) {
  std::optional<std::string> found;
  // Requiring the comma ensures that a choice is set on success, so it can be dereferenced below.
  // A missing specifier reads as empty text and fails here.
  const Status status = keywordAndChoice(record, specifierUnits(record), true, keyword, &found);
  if (status != kNoErr) return status;
  *choice = std::move(*found);
  return kNoErr;
}

// The record's split can succeed without finding a keyword, and that is refused here. By then
// choice may already have been written, so its content counts only with kNoErr.
Status CQOLYPTFamilyTextReader::keywordChoicePair(const CQOLYPTPPDAttribute& record,
                                                  std::u16string_view text, yuld::TextRange range,
                                                  std::string* keyword, std::string* choice) {
  std::optional<std::string> found;
  const Status status = record.separateKeywordAndChoiceFromString(text, range, &found, choice);
  if (status != kNoErr) return status;
  if (!found) {
    YULD_TRACE_NOTE(
        "a part that should begin with an option keyword is empty or begins with a "
        "space");
    return kParamErr;
  }
  *keyword = std::move(*found);
  return kNoErr;
}

yuld::Setting CQOLYPTFamilyTextReader::settingOf(const std::vector<std::string>& keywords,
                                                 const std::vector<std::string>& choices) {
  yuld::Setting setting;
  // The extra entries of the longer list are ignored. When a keyword occurs twice the later choice
  // wins: A, B, A with 1, 2, 3 gives A=3 and B=2.
  const std::size_t count = std::min(keywords.size(), choices.size());
  for (std::size_t i = 0; i < count; ++i) setting[keywords[i]] = choices[i];
  return setting;
}

// A record without a specifier gives the same empty text as one whose specifier is empty.
std::u16string CQOLYPTFamilyTextReader::specifierUnits(const CQOLYPTPPDAttribute& record) {
  const auto& text = record.specifierString();
  return text ? yuld::utf16FromUTF8(*text) : std::u16string();
}

std::u16string CQOLYPTFamilyTextReader::valueUnits(const CQOLYPTPPDAttribute& record) {
  const auto& text = record.valueString();
  return text ? yuld::utf16FromUTF8(*text) : std::u16string();
}

namespace {

std::string_view skipWhiteSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() &&
         (text[start] == ' ' || text[start] == '\t' || text[start] == '\n' || text[start] == '\r' ||
          text[start] == '\f' || text[start] == '\v')) {
    ++start;
  }
  return text.substr(start);
}

}  // namespace

// The sign is taken off by hand and must be followed at once by a digit or a point: "-2.5" gives
// -2.5, but "+-5" gives 0. A number that cannot be converted also gives 0, so callers cannot tell
// it from a real zero.
double CQOLYPTFamilyTextReader::doubleValue(std::string_view text) {
  text = skipWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Only digits and a point start a number: no infinities, no NaN, no hexadecimal.
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return 0.0;
  double value = 0.0;
  if (yuld::doubleFromChars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
    return 0.0;
  }
  return negative ? -value : value;
}

// Reads the leading digits and ignores what follows, so "12abc" gives 12 and text without digits
// gives 0. Values out of range are held at the nearest 32-bit limit.
std::int32_t CQOLYPTFamilyTextReader::intValue(std::string_view text) {
  text = skipWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Stopping here keeps the 64-bit value from overflowing on long input: "99999999999" stops
    // after ten digits and ends as 2147483647. The extra 1 lets 2147483648 through, so that
    // "-2147483648" is read exactly.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value < std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(value);
}
