/*
 * Hands the shared manager factory the attribute name and the record class to build from a source,
 * and later gives the inherited attribute list back typed as that class, in a vector returned by
 * value.
 */
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDUICurrentValueFixAttributeManager>
CQOLYPTPPDUICurrentValueFixAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDUICurrentValueFixAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDUICurrentValueFixAttribute>());
}

std::vector<std::shared_ptr<CQOLYPTPPDUICurrentValueFixAttribute>>
CQOLYPTPPDUICurrentValueFixAttributeManager::ppdUICurrentValueFixAttributes() const {
  return CQOLYPTFamilyRecords::records<CQOLYPTPPDUICurrentValueFixAttribute>(ppdAttributes());
}
