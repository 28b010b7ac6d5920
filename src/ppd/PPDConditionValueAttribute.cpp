#include "ppd/PPDConditionValueAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDConditionValueAttribute::setupAttributeData() {
  // Specifier: keyword, or keyword "," order; text after a second comma is not read.
  const std::u16string specifier = CQOLYPTFamilyTextReader::specifierUnits(*this);
  const auto cut = CQOLYPTFamilyTextReader::pieces(*this, specifier, rangeOfText(specifier), ",");
  mKeywordP = substringWithRange(specifier, cut[0]);
  mOrder =
      cut.size() > 1 ? CQOLYPTFamilyTextReader::intValue(substringWithRange(specifier, cut[1])) : 0;

  // Lines of conditions "|" choice; no line is refused.
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  Lines lines;
  for (const yuld::TextRange& line :
       CQOLYPTFamilyTextReader::lines(*this, value, rangeOfText(value))) {
    const auto part = CQOLYPTFamilyTextReader::pieces(*this, value, line, "|");
    // A line without "|" is both its condition text and its choice.
    const yuld::TextRange conditions = part[0];
    const yuld::TextRange choice = part.size() > 1 ? part[1] : part[0];
    std::vector<std::string> options, choices;
    const Status status =
        separatekeywordsAndChoicesFromString(value, conditions, &options, &choices);
    if (status != kNoErr) return status;
    auto info = CQOLYPTValueConditionInfo::create(std::move(choices), std::move(options),
                                                  substringWithRange(value, choice));
    if (!info) return kParamErr;
    lines.push_back(std::move(info));
  }
  mConditionArrayP = std::move(lines);
  return kNoErr;
}
