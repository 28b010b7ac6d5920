// One "YULDDynamicLocalize" attribute: the caption of an option, or of one of its choices
// ("keyword,choice"), chosen by the first line whose conditions hold.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"
#include "ppd/ValueConditionInfo.h"

class CQOLYPTPPDDynamicLocalizeAttribute : public CQOLYPTPPDAttribute {
 public:
  using Lines = std::vector<std::shared_ptr<CQOLYPTValueConditionInfo>>;

  // PPDAttributeMethod
  // The whole specifier: an option's attribute and its choices' are found apart.
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  // None when the specifier names the option alone.
  const std::optional<std::string>& choice() const { return mChoiceP; }
  const Lines& valueConditionInfos() const { return mConditionArrayP; }
  std::size_t valueConditionInfoCount() const { return mConditionArrayP.size(); }
  const std::shared_ptr<CQOLYPTValueConditionInfo>& valueConditionInfoAtIndex(
      std::size_t index) const {
    return mConditionArrayP.at(index);
  }

 protected:
  Status setupAttributeData() override;

 private:
  Lines mConditionArrayP;
  std::string mKeywordP;
  std::optional<std::string> mChoiceP;
};
