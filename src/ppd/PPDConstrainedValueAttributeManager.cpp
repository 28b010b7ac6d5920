/*
 * Loads the constrained value records of a source through the shared factory and looks them up by
 * constrained keyword. The index is an array one, so several records of a keyword stay side by
 * side, and ppdAttributeForKeyword answers none here.
 */
#include "ppd/PPDConstrainedValueAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDConstrainedValueAttributeManager>
CQOLYPTPPDConstrainedValueAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDConstrainedValueAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDConstrainedValueAttribute>());
}

std::optional<std::vector<std::shared_ptr<CQOLYPTPPDConstrainedValueAttribute>>>
CQOLYPTPPDConstrainedValueAttributeManager::ppdConstrainedValuesToKeyword(
    std::string_view keyword) const {
  return CQOLYPTFamilyRecords::recordsForKeyword<CQOLYPTPPDConstrainedValueAttribute>(*this,
                                                                                      keyword);
}
