// One "YULDConditionValue" attribute: the value of an option that follows from the values
// of other options. The first line whose conditions hold (and whose choice the option can
// take) decides; attributes run in the order of their order numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"
#include "ppd/ValueConditionInfo.h"
#include "ppd/ValueConditionLines.h"

class CQOLYPTPPDConditionValueAttribute
    : public CQOLYPTPPDAttribute,
      public CQOLYPTValueConditionLines<CQOLYPTValueConditionInfo> {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return mKeywordP; }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  std::int32_t order() const { return mOrder; }

 protected:
  Status setupAttributeData() override;

 private:
  std::string mKeywordP;
  std::int32_t mOrder = 0;
};
