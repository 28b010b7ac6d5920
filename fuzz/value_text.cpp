// Feeds arbitrary text to every reader of the vendor value syntax, over the whole text and
// over a range taken from the input's first bytes (which may lie outside the text).
#include <cstddef>
#include <cstdint>
#include <string>

#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDValueConvertAttribute.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

void readAll(const CQOLYPTPPDAttribute& reader, const std::string& text, yuld::TextRange range,
             bool inside) {
  std::vector<std::string> keywords, choices, words;
  yuld::Setting conditions;
  std::optional<std::string> keyword;
  std::string choice;
  const Status expected = inside ? kNoErr : kParamErr;
  check(reader.separatekeywordsAndChoicesFromString(text, range, &keywords, &choices) ==
        expected);
  check(keywords.size() == choices.size());
  check(reader.conditionDictionaryFromString(text, range, &conditions) == expected);
  check(conditions.size() <= keywords.size());
  check(reader.separateKeywordAndChoiceFromString(text, range, &keyword, &choice) == expected);
  check(reader.keywordsFromString(text, range, &words) == expected);
  check(reader.valuesFromString(text, range, &words) == expected);
  // The readers over UTF-16 text read the same.
  const std::u16string units = yuld::utf16FromUTF8(text);
  std::vector<std::string> unitKeywords, unitChoices;
  check(reader.separatekeywordsAndChoicesFromString(units, range, &unitKeywords, &unitChoices) ==
        expected);
  if (inside) check(unitKeywords == keywords && unitChoices == choices);
  if (!inside) return;
  // The splitter yields one piece more than the range holds separators, all inside it.
  for (const char* separator : {" ", "*", "\n", "|", ",", "."}) {
    std::int32_t cursor = -1;
    std::size_t pieces = 0;
    bool found;
    do {
      yuld::TextRange piece;
      found = reader.nextSeparateString(text, range, cursor, separator, &cursor, &piece);
      check(piece.location >= range.location && piece.end() <= range.end());
      check(++pieces <= std::size_t{range.length} + 1);
    } while (found);
    check(cursor == -1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto reader = CQOLYPTPPDAttribute::create({}, {}, {}, {}, analyzer.get());
  const yuld::TextRange whole = CQOLYPTPPDAttribute::rangeOfText(text);
  readAll(*reader, text, whole, true);
  if (size >= 2) {
    const yuld::TextRange some{data[0] % 64u, data[1] % 64u};
    readAll(*reader, text, some, some.end() <= whole.length);
  }
  CQOLYPTPPDAttribute::create<CQOLYPTPPDValueConvertAttribute>("YULDLocalizedString", "", "",
                                                               text, analyzer.get());
  return 0;
}
