/*
 * Finds help tag attributes by their specifier, which serves as the lookup keyword. The lookups by
 * option and by option with choice both lead to the one by help tag keyword, which hands back the
 * found attribute under its own type.
 */
#include "ppd/PPDHelpTagAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDHelpTagAttributeManager> CQOLYPTPPDHelpTagAttributeManager::create(
    const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDHelpTagAttributeManager>(
      source, kAttributeName, CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDHelpTagAttribute>());
}

std::shared_ptr<CQOLYPTPPDHelpTagAttribute>
CQOLYPTPPDHelpTagAttributeManager::helpTagAttributeFromHelpTagKeyword(
    std::string_view helpTagKeyword) const {
  return CQOLYPTFamilyRecords::record<CQOLYPTPPDHelpTagAttribute>(
      ppdAttributeForKeyword(helpTagKeyword));
}

std::shared_ptr<CQOLYPTPPDHelpTagAttribute>
CQOLYPTPPDHelpTagAttributeManager::helpTagAttributeFromOptionKeyword(
    std::string_view keyword) const {
  return helpTagAttributeFromHelpTagKeyword(keyword);
}

std::shared_ptr<CQOLYPTPPDHelpTagAttribute>
CQOLYPTPPDHelpTagAttributeManager::helpTagAttributeFromOptionKeyword(
    const std::string& keyword, const std::string& choice) const {
  // The specifier is stored unsplit, so the pair has to be joined in just that form: "PageSize"
  // and "A4" look up "PageSize,A4", with no blank after the comma.
  return helpTagAttributeFromHelpTagKeyword(keyword + "," + choice);
}

std::vector<std::shared_ptr<CQOLYPTPPDHelpTagAttribute>>
CQOLYPTPPDHelpTagAttributeManager::helpTagAttributes() const {
  return CQOLYPTFamilyRecords::records<CQOLYPTPPDHelpTagAttribute>(ppdAttributes());
}
