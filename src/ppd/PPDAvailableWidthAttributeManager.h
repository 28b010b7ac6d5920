// The "YULDAvailableWidth" ranges of one source and the fit test over all of them.
#pragma once

#include <memory>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDAvailableWidthAttribute.h"

class CQOLYPTPPDAvailableWidthAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDAvailableWidth";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  std::vector<std::shared_ptr<CQOLYPTPPDAvailableWidthAttribute>> ppdAvailableWidthAttributes()
      const;

  // PPDAvailableWidthAttributeMethod
  // YES at the first range, in source order, that the width fits.
  bool isAvailableWidth(double width, double expandMarginSize) const;
};
