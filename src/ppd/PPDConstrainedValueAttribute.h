// One "YULDConstrainedValue" attribute: under its conditions, the choice that replaces an
// option's value that has become invalid, and the values set along with it.
#pragma once

#include <string>
#include <vector>

#include "os/Setting.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTPPDConstrainedValueAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return mConstrainedValueKeywordP; }

  // AccessorMethod
  const std::vector<std::string>& conditionOptions() const { return mConditionOptionsP; }
  const std::vector<std::string>& conditionChoices() const { return mConditionChoicesP; }
  const std::string& constrainedValueKeyword() const { return mConstrainedValueKeywordP; }
  const std::string& constrainedValueChoice() const { return mConstrainedValueChoiceP; }
  const yuld::Setting& constrainedLinkValues() const { return mConstrainedLinkValueDictionaryP; }

 protected:
  Status setupAttributeData() override;

 private:
  std::vector<std::string> mConditionOptionsP;
  std::vector<std::string> mConditionChoicesP;
  std::string mConstrainedValueKeywordP;
  std::string mConstrainedValueChoiceP;
  yuld::Setting mConstrainedLinkValueDictionaryP;
};
