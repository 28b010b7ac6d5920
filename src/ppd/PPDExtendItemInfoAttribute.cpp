/*
 * Parses an attribute that ties one choice to values of other options. Each line of the value is
 * cut into four parts, which become conditions, a caption, a setting and a list of links in one
 * condition object; the finished list and the caption flag are stored together at the end.
 */
#include "ppd/PPDExtendItemInfoAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDExtendItemInfoAttribute::setupAttributeData() {
  Status status = CQOLYPTFamilyTextReader::specifierKeywordAndChoice(*this, &mKeywordP, &mChoiceP);
  if (status != kNoErr) return status;
  // Lines of exactly three "|": conditions, caption text, values to set, further links.
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  Lines lines;
  bool captioned = false;
  for (const yuld::TextRange& line :
       CQOLYPTFamilyTextReader::lines(*this, value, rangeOfText(value))) {
    std::vector<yuld::TextRange> part;
    std::vector<std::string> options, choices, setKeywords, setChoices, linkKeywords, linkChoices;
    status =
        CQOLYPTFamilyTextReader::conditionParts(*this, value, line, 4, &part, &options, &choices);
    if (status == kNoErr) {
      // part[2] may be read only after conditionParts has succeeded, hence the test of status
      // before each step.
      status = separatekeywordsAndChoicesFromString(value, part[2], &setKeywords, &setChoices);
    }
    if (status == kNoErr) {
      status = separatekeywordsAndChoicesFromString(value, part[3], &linkKeywords, &linkChoices);
    }
    if (status != kNoErr) return status;
    // Must be built before the links are appended below, or the setting would hold the further
    // links too.
    yuld::Setting setValues = CQOLYPTFamilyTextReader::settingOf(setKeywords, setChoices);
    // The links are the values to set, then the further links.
    setKeywords.insert(setKeywords.end(), linkKeywords.begin(), linkKeywords.end());
    setChoices.insert(setChoices.end(), linkChoices.begin(), linkChoices.end());
    std::string caption = substringWithRange(value, part[1]);
    // Tested before the caption is moved into create.
    captioned = captioned || !caption.empty();
    auto info = CQOLYPTExtendValueConditionInfo::create(
        std::move(choices), std::move(options), std::move(caption), std::move(setValues),
        std::move(setKeywords), std::move(setChoices));
    if (!info) return kParamErr;
    lines.push_back(std::move(info));
  }
  mConditionArrayP = std::move(lines);
  mIsDynamicLocalize = captioned;
  return kNoErr;
}
