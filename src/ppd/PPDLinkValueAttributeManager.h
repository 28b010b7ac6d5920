// The "YULDLinkValue" attributes of one source, each key ("keyword,choice", or
// "keyword," for any choice) leading to every link of the key in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDLinkValueAttribute.h"

class CQOLYPTPPDLinkValueAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDLinkValue";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDLinkValueAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // PPDLinkValueAttributeMethod
  // The links of the exact choice, then those of any choice, each in source order; each
  // link once, also for the empty choice.
  std::vector<std::shared_ptr<CQOLYPTPPDLinkValueAttribute>> ppdLinkValuesToKeyword(
      const std::string& keyword, const std::string& choice) const;

  // AccessorMethod
  bool isArrayAttributeInfoValue() const override { return true; }
};
