// The "YULDExtendItemInfo" attributes of one source by specifier ("keyword,choice"), with
// the distinct option keywords they name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "ppd/KeywordIndexedAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttribute.h"

class CQOLYPTPPDExtendItemInfoAttributeManager
    : public CQOLYPTKeywordIndexedAttributeManager<CQOLYPTPPDExtendItemInfoAttribute> {
 public:
  static constexpr const char* kAttributeName = "YULDExtendItemInfo";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // PPDExtendItemInfoAttributeMethod
  std::shared_ptr<CQOLYPTPPDExtendItemInfoAttribute> extendItemInfoAttributeForKeyword(
      const std::string& keyword, const std::string& choice) const;
  // The first line of the attribute of keyword and choice whose conditions hold.
  std::shared_ptr<CQOLYPTExtendValueConditionInfo> extendValueConditionInfoForKeyword(
      const std::string& keyword, const std::string& choice, const yuld::Setting& setting) const;
};
