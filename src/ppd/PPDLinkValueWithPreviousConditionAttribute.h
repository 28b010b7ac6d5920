// One "YULDLinkValueWithPreviousCondition" attribute: when its option ("keyword,choice")
// takes its choice, the first line whose conditions held in the previous values gives the
// values to set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ppd/LinkValueConditionInfo.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTPPDLinkValueWithPreviousConditionAttribute : public CQOLYPTPPDAttribute {
 public:
  using Lines = std::vector<std::shared_ptr<CQOLYPTLinkValueConditionInfo>>;

  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  const std::string& choice() const { return mChoiceP; }
  const Lines& valueConditionInfos() const { return mConditionArrayP; }
  std::size_t valueConditionInfoCount() const { return mConditionArrayP.size(); }
  const std::shared_ptr<CQOLYPTLinkValueConditionInfo>& valueConditionInfoAtIndex(
      std::size_t index) const {
    return mConditionArrayP.at(index);
  }

 protected:
  Status setupAttributeData() override;

 private:
  Lines mConditionArrayP;
  std::string mKeywordP;
  std::string mChoiceP;
};
