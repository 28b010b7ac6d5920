/*
 * Builds the keyword-order manager through the base's factory, handing it the attribute name and
 * the attribute class to make, and narrows the base's keyword lookup to that class.
 */
#include "ppd/PPDPresetKeywordOrderAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttributeManager>
CQOLYPTPPDPresetKeywordOrderAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDPresetKeywordOrderAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDPresetKeywordOrderAttribute>());
}

std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttribute>
CQOLYPTPPDPresetKeywordOrderAttributeManager::presetKeywordOrderAttributeToPresetKeyword(
    std::string_view presetKeyword) const {
  return CQOLYPTFamilyRecords::record<CQOLYPTPPDPresetKeywordOrderAttribute>(
      ppdAttributeForKeyword(presetKeyword));
}
