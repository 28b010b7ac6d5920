// One "YULDLinkValueWithPreviousCondition" attribute: when its option ("keyword,choice")
// takes its choice, the first line whose conditions held in the previous values gives the
// values to set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ppd/LinkValueConditionInfo.h"
#include "ppd/PPDAttribute.h"
#include "ppd/ValueConditionLines.h"

class CQOLYPTPPDLinkValueWithPreviousConditionAttribute
    : public CQOLYPTPPDAttribute,
      public CQOLYPTValueConditionLines<CQOLYPTLinkValueConditionInfo> {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  const std::string& choice() const { return mChoiceP; }

 protected:
  Status setupAttributeData() override;

 private:
  std::string mKeywordP;
  std::string mChoiceP;
};
