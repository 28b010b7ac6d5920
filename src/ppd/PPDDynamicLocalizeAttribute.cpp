/*
 * Splits a caption attribute into its keyword, an optional choice and one condition object for
 * each line of its value. The shared reader cuts the text, and the finished list is kept for
 * lookups by condition.
 */
#include "ppd/PPDDynamicLocalizeAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDDynamicLocalizeAttribute::setupAttributeData() {
  Status status = CQOLYPTFamilyTextReader::keywordAndChoice(
      *this, CQOLYPTFamilyTextReader::specifierUnits(*this), false, &mKeywordP, &mChoiceP);
  if (status != kNoErr) return status;
  // Lines of exactly one "|": conditions, then the caption text.
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  Lines lines;
  for (const yuld::TextRange& line :
       CQOLYPTFamilyTextReader::lines(*this, value, rangeOfText(value))) {
    std::vector<yuld::TextRange> part;
    std::vector<std::string> options, choices;
    status =
        CQOLYPTFamilyTextReader::conditionParts(*this, value, line, 2, &part, &options, &choices);
    if (status != kNoErr) return status;
    auto info = CQOLYPTValueConditionInfo::create(std::move(choices), std::move(options),
                                                  substringWithRange(value, part[1]));
    if (!info) return kParamErr;
    lines.push_back(std::move(info));
  }
  // Stored only once every line has parsed, so a bad line leaves the former list in place.
  mConditionArrayP = std::move(lines);
  return kNoErr;
}
