// One "YULDExtendItemInfo" attribute: under the first line whose conditions hold, a choice
// ("keyword,choice") stands for values of other options, links further ones, and may
// carry a caption.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ppd/ExtendValueConditionInfo.h"
#include "ppd/PPDAttribute.h"
#include "ppd/ValueConditionLines.h"

class CQOLYPTPPDExtendItemInfoAttribute
    : public CQOLYPTPPDAttribute,
      public CQOLYPTValueConditionLines<CQOLYPTExtendValueConditionInfo> {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  const std::string& choice() const { return mChoiceP; }
  // YES when a line carries a caption text.
  bool isDynamicLocalize() const { return mIsDynamicLocalize; }

 protected:
  Status setupAttributeData() override;

 private:
  std::string mKeywordP;
  std::string mChoiceP;
  bool mIsDynamicLocalize = false;
};
