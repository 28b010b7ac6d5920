// One "YULDUICurrentValueFix" attribute: under its conditions, the options whose enabled
// choices are cut down to their current value.
#pragma once

#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDUICurrentValueFixAttribute : public CQOLYPTPPDAttribute {
 public:
  // AccessorMethod
  const std::vector<std::string>& conditionOptions() const { return mConditionOptionsP; }
  const std::vector<std::string>& conditionChoices() const { return mConditionChoicesP; }
  const std::vector<std::string>& uiFixValueKeywordArray() const { return mFixValueKeywordArrayP; }

 protected:
  Status setupAttributeData() override;

 private:
  std::vector<std::string> mFixValueKeywordArrayP;
  std::vector<std::string> mConditionOptionsP;
  std::vector<std::string> mConditionChoicesP;
};
