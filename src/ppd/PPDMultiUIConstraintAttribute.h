// One "YULDUIConstraint" attribute: while every condition holds, one choice of one option
// (every choice, when the choice is empty) is disabled.
#pragma once

#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDMultiUIConstraintAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDAttributeMethod
  // Paper-source constraints bound to a page size other than "Custom" are left out.
  bool isSkip() const override;
  std::optional<std::string> attributeKeyword() const override { return mConstraintKeywordP; }

  // AccessorMethod
  const std::vector<std::string>& conditionOptions() const { return mConditionOptionsP; }
  const std::vector<std::string>& conditionChoices() const { return mConditionChoicesP; }
  const std::string& constraintKeyword() const { return mConstraintKeywordP; }
  const std::string& constraintChoice() const { return mConstraintChoiceP; }

 protected:
  Status setupAttributeData() override;

 private:
  std::vector<std::string> mConditionOptionsP;
  std::vector<std::string> mConditionChoicesP;
  std::string mConstraintKeywordP;
  std::string mConstraintChoiceP;
};
