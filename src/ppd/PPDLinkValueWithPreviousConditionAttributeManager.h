// The "YULDLinkValueWithPreviousCondition" attributes of one source by specifier, with the
// distinct option keywords they name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDLinkValueWithPreviousConditionAttribute.h"

class CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDLinkValueWithPreviousCondition";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AttributeManagerMethod
  // The base's reading, then the option keywords of the records read.
  Status setupPPDAttributes(const CQOLYPTAttributeDataType& source,
                            const std::string& attributeName,
                            CQOLYPTPPDAttribute::AttributeClass attributeClass) override;

  // PPDLinkValueWithPreviousConditionAttributeMethod
  bool isContainsKeyword(const std::string& keyword) const;
  std::optional<std::vector<std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttribute>>>
  linkValueWithPreviousConditionAttributeForKeyword(const std::string& keyword,
                                                    const std::string& choice) const;
  // Of each attribute of "keyword,choice", in source order, its first line whose conditions
  // hold in the setting.
  std::vector<std::shared_ptr<CQOLYPTLinkValueConditionInfo>> linkValueConditionInfoForKeyword(
      const std::string& keyword, const std::string& choice, const yuld::Setting& setting) const;

  // AccessorMethod
  bool isArrayAttributeInfoValue() const override { return true; }
  const std::vector<std::string>& ppdAttributeKeywords() const { return mPPDAttributeKeywordsP; }

 private:
  std::vector<std::string> mPPDAttributeKeywordsP;
};
