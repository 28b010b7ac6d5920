// The "YULDConditionValue" attributes of one source by option keyword, and all of them in
// the order the settings engine applies them.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDConditionValueAttribute.h"

class CQOLYPTPPDOptionManager;

class CQOLYPTPPDConditionValueAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDConditionValue";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDConditionValueAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  // Of several attributes of a keyword, the later in source order.
  std::shared_ptr<CQOLYPTPPDConditionValueAttribute> conditionValueAttributeForKeyword(
      std::string_view keyword) const;
  // Every attribute by ascending order number, equal numbers by the option order of their
  // keywords in the table (when given), ties in source order.
  std::vector<std::shared_ptr<CQOLYPTPPDConditionValueAttribute>> sortedPPDConditionValueAttributes(
      const CQOLYPTPPDOptionManager* optionTable) const;
};

// -1 when the first goes first, 1 when the second does, 0 when they tie.
int SortConditionValueItemsByOrder(const CQOLYPTPPDConditionValueAttribute& first,
                                   const CQOLYPTPPDConditionValueAttribute& second,
                                   const CQOLYPTPPDOptionManager* context);
