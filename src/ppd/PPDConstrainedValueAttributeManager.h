// The "YULDConstrainedValue" attributes of one source, each constrained keyword leading to
// every attribute of it in source order.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDConstrainedValueAttribute.h"

class CQOLYPTPPDConstrainedValueAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDConstrainedValue";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDConstrainedValueAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  // None when no attribute constrains the keyword.
  std::optional<std::vector<std::shared_ptr<CQOLYPTPPDConstrainedValueAttribute>>>
  ppdConstrainedValuesToKeyword(std::string_view keyword) const;
  bool isArrayAttributeInfoValue() const override { return true; }
};
