/*
 * Parses the specifier into a keyword and a choice, then each line of the value into conditions
 * and the values to set. One bad line fails the whole attribute.
 */
#include "ppd/PPDLinkValueWithPreviousConditionAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDLinkValueWithPreviousConditionAttribute::setupAttributeData() {
  Status status = CQOLYPTFamilyTextReader::specifierKeywordAndChoice(*this, &mKeywordP, &mChoiceP);
  if (status != kNoErr) return status;
  // Lines of exactly one "|": conditions, then the values to set.
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  // Collected aside and stored only after the last line parsed, so a failure leaves
  // mConditionArrayP as it was.
  Lines lines;
  for (const yuld::TextRange& line :
       CQOLYPTFamilyTextReader::lines(*this, value, rangeOfText(value))) {
    std::vector<yuld::TextRange> part;
    std::vector<std::string> options, choices, keywords, targets;
    status =
        CQOLYPTFamilyTextReader::conditionParts(*this, value, line, 2, &part, &options, &choices);
    if (status == kNoErr) {
      status = separatekeywordsAndChoicesFromString(value, part[1], &keywords, &targets);
    }
    if (status != kNoErr) return status;
    // Must come before the create call, which moves keywords and targets away; the setting is
    // built from both.
    yuld::Setting setValues = CQOLYPTFamilyTextReader::settingOf(keywords, targets);
    auto info = CQOLYPTLinkValueConditionInfo::create(std::move(choices), std::move(options),
                                                      std::move(setValues), std::move(keywords),
                                                      std::move(targets));
    if (!info) return kParamErr;
    lines.push_back(std::move(info));
  }
  mConditionArrayP = std::move(lines);
  return kNoErr;
}
