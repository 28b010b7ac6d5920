/*
 * Builds the manager through the shared factory with the width range record as reader, then
 * answers whether a width fits at least one range. The test walks the whole record list and not
 * the index, so ranges that share a key all count.
 */
#include "ppd/PPDAvailableWidthAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager>
CQOLYPTPPDAvailableWidthAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDAvailableWidthAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDAvailableWidthAttribute>());
}

std::vector<std::shared_ptr<CQOLYPTPPDAvailableWidthAttribute>>
CQOLYPTPPDAvailableWidthAttributeManager::ppdAvailableWidthAttributes() const {
  return CQOLYPTFamilyRecords::records<CQOLYPTPPDAvailableWidthAttribute>(ppdAttributes());
}

// Without ranges the answer is NO.
bool CQOLYPTPPDAvailableWidthAttributeManager::isAvailableWidth(double width,
                                                                double expandMarginSize) const {
  for (const auto& range : ppdAvailableWidthAttributes()) {
    if (range->isAvailableWidth(width, expandMarginSize)) return true;
  }
  return false;
}
