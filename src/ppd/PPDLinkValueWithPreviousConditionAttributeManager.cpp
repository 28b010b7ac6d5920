/*
 * Finds the attributes stored under "keyword,choice" and picks from each the line that fits a
 * setting. The condition test itself comes from the base class; this code only decides which lines
 * are tried and in what order.
 */
#include "ppd/PPDLinkValueWithPreviousConditionAttributeManager.h"

#include "ppd/FamilyRecords.h"

using Attribute = CQOLYPTPPDLinkValueWithPreviousConditionAttribute;

std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager>
CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager::create(
    const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager>(
      source, kAttributeName, CQOLYPTPPDAttribute::attributeClass<Attribute>());
}

std::optional<std::vector<std::shared_ptr<Attribute>>>
CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager::
    linkValueWithPreviousConditionAttributeForKeyword(const std::string& keyword,
                                                      const std::string& choice) const {
  return CQOLYPTFamilyRecords::recordsForKeyword<Attribute>(*this, keyword + "," + choice);
}

std::vector<std::shared_ptr<CQOLYPTLinkValueConditionInfo>>
CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager::linkValueConditionInfoForKeyword(
    const std::string& keyword, const std::string& choice, const yuld::Setting& setting) const {
  std::vector<std::shared_ptr<CQOLYPTLinkValueConditionInfo>> result;
  const auto attributes = linkValueWithPreviousConditionAttributeForKeyword(keyword, choice);
  // No attribute under the key is no error: the answer is just empty.
  if (!attributes) return result;
  for (const auto& attribute : *attributes) {
    for (const auto& line : attribute->valueConditionInfos()) {
      if (isContainedConditionValues(line->conditionChoices(), line->conditionOptions(), setting)) {
        result.push_back(line);
        break;
      }
    }
  }
  return result;
}
