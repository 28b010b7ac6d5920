/*
 * Hands the attribute lines named kAttributeName to the shared manager base, then finds one by
 * specifier or returns them all through typed record helpers.
 */
#include "ppd/PPDDynamicLocalizeAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttributeManager>
CQOLYPTPPDDynamicLocalizeAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDDynamicLocalizeAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDDynamicLocalizeAttribute>());
}

std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttribute>
CQOLYPTPPDDynamicLocalizeAttributeManager::dynamicLocalizeAttributeFromOptionKeyword(
    std::string_view keyword) const {
  return CQOLYPTFamilyRecords::record<CQOLYPTPPDDynamicLocalizeAttribute>(
      ppdAttributeForKeyword(keyword));
}

std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttribute>
CQOLYPTPPDDynamicLocalizeAttributeManager::dynamicLocalizeAttributeFromOptionKeyword(
    const std::string& keyword, const std::string& choice) const {
  // Rebuilds the whole specifier: keyword "PageSize" and choice "A4" look up "PageSize,A4". The
  // joined string picks the string_view overload above and lives until that call returns.
  return dynamicLocalizeAttributeFromOptionKeyword(keyword + "," + choice);
}

std::vector<std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttribute>>
CQOLYPTPPDDynamicLocalizeAttributeManager::dynamicLocalizeAttributes() const {
  return CQOLYPTFamilyRecords::records<CQOLYPTPPDDynamicLocalizeAttribute>(ppdAttributes());
}
