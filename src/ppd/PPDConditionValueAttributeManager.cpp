/*
 * Loads the condition value records of a source and offers them in two ways: one by its keyword,
 * through the single-valued index, or all of them sorted for use. Sorting works on a separate
 * vector, so the manager's own list keeps its source order.
 */
#include "ppd/PPDConditionValueAttributeManager.h"

#include <algorithm>

#include "ppd/FamilyRecords.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

std::shared_ptr<CQOLYPTPPDConditionValueAttributeManager>
CQOLYPTPPDConditionValueAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDConditionValueAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDConditionValueAttribute>());
}

std::shared_ptr<CQOLYPTPPDConditionValueAttribute>
CQOLYPTPPDConditionValueAttributeManager::conditionValueAttributeForKeyword(
    std::string_view keyword) const {
  return CQOLYPTFamilyRecords::record<CQOLYPTPPDConditionValueAttribute>(
      ppdAttributeForKeyword(keyword));
}

std::vector<std::shared_ptr<CQOLYPTPPDConditionValueAttribute>>
CQOLYPTPPDConditionValueAttributeManager::sortedPPDConditionValueAttributes(
    const CQOLYPTPPDOptionManager* optionTable) const {
  auto sorted = CQOLYPTFamilyRecords::records<CQOLYPTPPDConditionValueAttribute>(ppdAttributes());
  // The sort has to be stable, as records that compare as 0 are to keep their source order.
  std::stable_sort(sorted.begin(), sorted.end(), [optionTable](const auto& a, const auto& b) {
    return SortConditionValueItemsByOrder(*a, *b, optionTable) < 0;
  });
  return sorted;
}

// Take A and B with order 5, whose options have orders 20 and 10, and C with order 1, in the
// source order A, B, C. With the table the result is C, B, A; without it A and B tie, giving C, A,
// B.
int SortConditionValueItemsByOrder(const CQOLYPTPPDConditionValueAttribute& first,
                                   const CQOLYPTPPDConditionValueAttribute& second,
                                   const CQOLYPTPPDOptionManager* context) {
  if (first.order() < second.order()) return -1;
  if (first.order() > second.order()) return 1;
  if (context == nullptr) return 0;
  const auto firstOption = context->ppdOptionForKeyword(first.keyword());
  const auto secondOption = context->ppdOptionForKeyword(second.keyword());
  if (!firstOption || !secondOption) return 0;
  const double firstOrder = firstOption->order();
  const double secondOrder = secondOption->order();
  if (secondOrder > firstOrder) return -1;
  if (firstOrder > secondOrder) return 1;
  return 0;
}
