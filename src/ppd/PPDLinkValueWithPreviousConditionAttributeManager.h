// The "YULDLinkValueWithPreviousCondition" attributes of one source by specifier, with the
// distinct option keywords they name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "ppd/KeywordIndexedAttributeManager.h"
#include "ppd/PPDLinkValueWithPreviousConditionAttribute.h"

class CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager
    : public CQOLYPTKeywordIndexedAttributeManager<
          CQOLYPTPPDLinkValueWithPreviousConditionAttribute> {
 public:
  static constexpr const char* kAttributeName = "YULDLinkValueWithPreviousCondition";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // PPDLinkValueWithPreviousConditionAttributeMethod
  std::optional<std::vector<std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttribute>>>
  linkValueWithPreviousConditionAttributeForKeyword(const std::string& keyword,
                                                    const std::string& choice) const;
  // Of each attribute of "keyword,choice", in source order, its first line whose conditions
  // hold in the setting.
  std::vector<std::shared_ptr<CQOLYPTLinkValueConditionInfo>> linkValueConditionInfoForKeyword(
      const std::string& keyword, const std::string& choice, const yuld::Setting& setting) const;

  // AccessorMethod
  bool isArrayAttributeInfoValue() const override { return true; }
};
