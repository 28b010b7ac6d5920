// The "YULDLFPCutAvailableWidth" ranges of one source: the widths for cut paper, with the
// fit test of the available width manager.
#pragma once

#include <memory>

#include "ppd/PPDAvailableWidthAttributeManager.h"

class CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager
    : public CQOLYPTPPDAvailableWidthAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDLFPCutAvailableWidth";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager> create(
      const CQOLYPTAttributeDataType& source);
};
