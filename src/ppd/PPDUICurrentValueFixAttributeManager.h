// The "YULDUICurrentValueFix" attributes of one source, listed in source order.
#pragma once

#include <memory>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDUICurrentValueFixAttribute.h"

class CQOLYPTPPDUICurrentValueFixAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDUICurrentValueFix";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDUICurrentValueFixAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  std::vector<std::shared_ptr<CQOLYPTPPDUICurrentValueFixAttribute>>
  ppdUICurrentValueFixAttributes() const;
};
