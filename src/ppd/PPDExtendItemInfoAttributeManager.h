// The "YULDExtendItemInfo" attributes of one source by specifier ("keyword,choice"), with
// the distinct option keywords they name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttribute.h"

class CQOLYPTPPDExtendItemInfoAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDExtendItemInfo";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AttributeManagerMethod
  // The base's reading, then the option keywords of the records read. Records added later
  // do not extend the keywords: an option has extended items in a source when the source
  // itself names it.
  Status setupPPDAttributes(const CQOLYPTAttributeDataType& source,
                            const std::string& attributeName,
                            CQOLYPTPPDAttribute::AttributeClass attributeClass) override;

  // PPDExtendItemInfoAttributeMethod
  std::shared_ptr<CQOLYPTPPDExtendItemInfoAttribute> extendItemInfoAttributeForKeyword(
      const std::string& keyword, const std::string& choice) const;
  bool isContainsKeyword(const std::string& keyword) const;
  // The first line of the attribute of keyword and choice whose conditions hold.
  std::shared_ptr<CQOLYPTExtendValueConditionInfo> extendValueConditionInfoForKeyword(
      const std::string& keyword, const std::string& choice, const yuld::Setting& setting) const;

  // AccessorMethod
  const std::vector<std::string>& ppdAttributeKeywords() const { return mPPDAttributeKeywordsP; }

 private:
  std::vector<std::string> mPPDAttributeKeywordsP;
};
