// One "YULDExtendItemInfo" attribute: under the first line whose conditions hold, a choice
// ("keyword,choice") stands for values of other options, links further ones, and may
// carry a caption.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ppd/ExtendValueConditionInfo.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTPPDExtendItemInfoAttribute : public CQOLYPTPPDAttribute {
 public:
  using Lines = std::vector<std::shared_ptr<CQOLYPTExtendValueConditionInfo>>;

  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  const std::string& choice() const { return mChoiceP; }
  const Lines& valueConditionInfos() const { return mConditionArrayP; }
  std::size_t valueConditionInfoCount() const { return mConditionArrayP.size(); }
  const std::shared_ptr<CQOLYPTExtendValueConditionInfo>& valueConditionInfoAtIndex(
      std::size_t index) const {
    return mConditionArrayP.at(index);
  }
  // YES when a line carries a caption text.
  bool isDynamicLocalize() const { return mIsDynamicLocalize; }

 protected:
  Status setupAttributeData() override;

 private:
  Lines mConditionArrayP;
  std::string mKeywordP;
  std::string mChoiceP;
  bool mIsDynamicLocalize = false;
};
