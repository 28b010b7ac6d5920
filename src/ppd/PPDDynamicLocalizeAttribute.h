// One "YULDDynamicLocalize" attribute: the caption of an option, or of one of its choices
// ("keyword,choice"), chosen by the first line whose conditions hold.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"
#include "ppd/ValueConditionInfo.h"
#include "ppd/ValueConditionLines.h"

class CQOLYPTPPDDynamicLocalizeAttribute
    : public CQOLYPTPPDAttribute,
      public CQOLYPTValueConditionLines<CQOLYPTValueConditionInfo> {
 public:
  // PPDAttributeMethod
  // The whole specifier: an option's attribute and its choices' are found apart.
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  // None when the specifier names the option alone.
  const std::optional<std::string>& choice() const { return mChoiceP; }

 protected:
  Status setupAttributeData() override;

 private:
  std::string mKeywordP;
  std::optional<std::string> mChoiceP;
};
