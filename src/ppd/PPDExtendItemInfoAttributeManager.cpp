/*
 * Finds the attribute of a keyword and choice by their joined specifier, then picks the line of it
 * that fits a given setting.
 */
#include "ppd/PPDExtendItemInfoAttributeManager.h"

#include "ppd/FamilyRecords.h"

using Attribute = CQOLYPTPPDExtendItemInfoAttribute;

std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager>
CQOLYPTPPDExtendItemInfoAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDExtendItemInfoAttributeManager>(
      source, kAttributeName, CQOLYPTPPDAttribute::attributeClass<Attribute>());
}

std::shared_ptr<Attribute>
CQOLYPTPPDExtendItemInfoAttributeManager::extendItemInfoAttributeForKeyword(
    const std::string& keyword, const std::string& choice) const {
  return CQOLYPTFamilyRecords::record<Attribute>(ppdAttributeForKeyword(keyword + "," + choice));
}

std::shared_ptr<CQOLYPTExtendValueConditionInfo>
CQOLYPTPPDExtendItemInfoAttributeManager::extendValueConditionInfoForKeyword(
    const std::string& keyword, const std::string& choice, const yuld::Setting& setting) const {
  const auto attribute = extendItemInfoAttributeForKeyword(keyword, choice);
  if (!attribute) return nullptr;
  // Lines are tried in stored order and the first that fits wins, so a general line placed before
  // a special one hides it. With no attribute or no fitting line the result is null.
  for (const auto& line : attribute->valueConditionInfos()) {
    if (isContainedConditionValues(line->conditionChoices(), line->conditionOptions(), setting)) {
      return line;
    }
  }
  return nullptr;
}
