/*
 * Builds the manager of the cut paper width ranges by handing its type, attribute name and record
 * class to the shared factory.
 */
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"

std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager>
CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager::create(
    const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDAvailableWidthAttribute>());
}
