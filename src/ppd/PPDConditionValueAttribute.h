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

class CQOLYPTPPDConditionValueAttribute : public CQOLYPTPPDAttribute {
 public:
  using Lines = std::vector<std::shared_ptr<CQOLYPTValueConditionInfo>>;

  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return mKeywordP; }

  // AccessorMethod
  const std::string& keyword() const { return mKeywordP; }
  std::int32_t order() const { return mOrder; }
  const Lines& valueConditionInfos() const { return mConditionArrayP; }
  std::size_t valueConditionInfoCount() const { return mConditionArrayP.size(); }
  // Callers stay below the count; a position outside it throws.
  const std::shared_ptr<CQOLYPTValueConditionInfo>& valueConditionInfoAtIndex(
      std::size_t index) const {
    return mConditionArrayP.at(index);
  }

 protected:
  Status setupAttributeData() override;

 private:
  Lines mConditionArrayP;
  std::string mKeywordP;
  std::int32_t mOrder = 0;
};
