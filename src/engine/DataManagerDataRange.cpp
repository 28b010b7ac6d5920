// The range rebuild of one option and of the extend items, and the narrowing of the
// enabled choices for the user interface after a set.

#include <utility>

#include "engine/DataManager.h"
#include "engine/DataManagerPaperRules.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/EngineTrace.h"
#include "engine/SystemDataConditionItem.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "os/Text.h"
#include "os/Trace.h"
#include "ppd/ExtendValueConditionInfo.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDMultiUIConstraintAttribute.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"
#include "ppd/PPDUICurrentValueFixAttribute.h"
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

namespace {

// The choices with which a PPD option counts as switched off.
bool isOffChoice(std::string_view choice) {
  return yuld::equalsCaseInsensitive(choice, "None") ||
         yuld::equalsCaseInsensitive(choice, "False") || yuld::equalsCaseInsensitive(choice, "Off");
}

// The source a trace line names for an attribute manager: the PPD's own, or the plug-in's.
template <class Manager>
const char* sourceName(const CQOLYPTPPDFileType* ppd, const Manager* manager,
                       std::shared_ptr<Manager> (CQOLYPTAttributeDataType::*managerOf)() const) {
  return ppd != nullptr && (ppd->*managerOf)().get() == manager ? "ppd" : "plugin";
}

}  // namespace

// UpdateValueMethod: range rebuild

Status CQOLYPTDataManager::updateDataRange(CQOLYPTDataRange& dataRange,
                                           const std::string& keyword) {
  try {
    YULD_TRACE(3, "range %s", keyword.c_str());
    // The system data conditions, the PPD's UIConstraints and the vendor constraints.
    const auto constrain = [&](CQOLYPTDataRange& range) -> Status {
      if (Status status = updateDataRange(range, keyword, mSystemDataConditionManagerP.get());
          status != kNoErr) {
        return status;
      }
      if (mPPDFileTypeP) {
        if (Status status =
                updateDataRange(range, keyword, mPPDFileTypeP->ppdUIConstraintManager());
            status != kNoErr) {
          return status;
        }
      }
      for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
               *this, CQOLYPTAttributeSourceOrder::Lookup::UIConstraint)) {
        if (Status status = updateDataRange(range, keyword,
                                            source->ppdMultiUIConstraintAttributeManager().get());
            status != kNoErr) {
          return status;
        }
      }
      return kNoErr;
    };
    if (keyword == kPaperSourceKeyword) {
      // A driver paper size names its paper source: that one alone is enabled.
      if (std::optional<std::string> pageSize = dataValueForKeyword(kPageSizeKeyword)) {
        const std::string paperName = paperRules().yuldPaperNameFromOSPapername(*this, *pageSize);
        if (yuld::engine::hasYULDPaperNamePrefix(paperName)) {
          yuld::engine::DisabledChoicesTrace taken(dataRange, dataRange.allDataRange());
          if (Status status = dataRange.removeDataRangeValue(std::string()); status != kNoErr) {
            return status;
          }
          const Status status = dataRange.addDataRange(paperName.substr(paperName.rfind('_') + 1));
          if (taken.on()) {
            taken.write(keyword, "paper-source", nullptr,
                        kPageSizeKeyword + ("=" + yuld::engine::tracedChoice(*pageSize)));
            // The constraints that the paper's source passes over keep choices out too: the
            // trace names them from a copy of the range, which the rebuild does not use.
            std::shared_ptr<CQOLYPTDataRange> copy = CQOLYPTDataRange::create();
            if (copy && copy->setupObjectDataWithDataRange(&dataRange) == kNoErr &&
                copy->resetDataRange() == kNoErr) {
              constrain(*copy);
            }
          }
          return status;
        }
      }
    }
    if (Status status = dataRange.resetDataRange(); status != kNoErr) return status;
    if (Status status = constrain(dataRange); status != kNoErr) return status;
    return updatePaperRangeRules(dataRange, keyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateDataRange(
    CQOLYPTDataRange& dataRange, const std::string& keyword,
    const CQOLYPTSystemDataConditionManager* conditionManager) {
  if (conditionManager == nullptr) return kNoErr;
  std::optional<std::vector<std::string>> disabled =
      conditionManager->dataDisableRangeSystemDataConditionValues(keyword);
  if (!disabled) return kNoErr;
  yuld::engine::DisabledChoicesTrace taken(dataRange);
  for (const std::string& choice : *disabled) {
    if (Status status = dataRange.removeDataRangeValue(choice); status != kNoErr) return status;
  }
  taken.write(keyword, "system-condition");
  return kNoErr;
}

// A constraint without a first choice holds while its option is switched on at all, as a
// PPD means "*UIConstraints: *Option *Other Choice".
Status CQOLYPTDataManager::updateDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword,
                                           const CQOLYPTPPDUIConstraintManager* constraintManager) {
  if (constraintManager == nullptr) return kNoErr;
  const CQOLYPTPPDUIConstraintManager::KeywordConstraints* constraints =
      constraintManager->ppdUIConstraintsToKeyword(keyword);
  if (constraints == nullptr) return kNoErr;
  yuld::engine::DisabledChoicesTrace taken(dataRange);
  for (const CQOLYPTPPDUIConstraint* constraint : *constraints) {
    const std::string_view choice1 = constraint->conditionChoiceView();
    std::optional<std::string> value;
    bool holds = false;
    if (choice1.empty()) {
      value = dataValueForKeyword(constraint->option1View());
      holds = value && !isOffChoice(*value);
    } else {
      holds = isContainedConditionValue(choice1, constraint->option1View());
    }
    if (!holds) continue;
    if (Status status = dataRange.removeDataRangeValue(constraint->constraintChoice());
        status != kNoErr) {
      return status;
    }
    if (taken.on()) {
      // A constraint on the whole option names the value that switches it on.
      taken.write(keyword, "ui-constraint", "ppd",
                  constraint->option1() + "=" +
                      yuld::engine::tracedChoice(choice1.empty() ? *value : std::string(choice1)));
    }
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateDataRange(
    CQOLYPTDataRange& dataRange, const std::string& keyword,
    const CQOLYPTPPDMultiUIConstraintAttributeManager* attributeManager) {
  if (attributeManager == nullptr) return kNoErr;
  auto constraints = attributeManager->ppdUIConstraintsToKeyword(keyword);
  if (!constraints) return kNoErr;
  yuld::engine::DisabledChoicesTrace taken(dataRange);
  for (const auto& constraint : *constraints) {
    if (!isContainedConditionValues(constraint->conditionChoices(),
                                    constraint->conditionOptions())) {
      continue;
    }
    if (Status status = dataRange.removeDataRangeValue(constraint->constraintChoice());
        status != kNoErr) {
      return status;
    }
    if (taken.on()) {
      taken.write(keyword, "multi-constraint",
                  sourceName(mPPDFileTypeP.get(), attributeManager,
                             &CQOLYPTAttributeDataType::ppdMultiUIConstraintAttributeManager),
                  yuld::engine::tracedPairs(constraint->conditionOptions(),
                                            constraint->conditionChoices()));
    }
  }
  return kNoErr;
}

// One option's rebuild by keyword, with its extend items.
Status CQOLYPTDataManager::updateDataRange(const std::string& keyword) {
  try {
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
    if (!range) return YULD_REFUSE("refused: %s has no range of choices", keyword.c_str());
    if (Status status = updateDataRange(*range, keyword); status != kNoErr) return status;
    if (auto items = yuld::engine::extendItemManagerForKeyword(*this, keyword)) {
      return updateExtendItemDataRangeForKey(keyword, items.get());
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateExtendItemDataRangeForKey(
    const std::string& keyword, const CQOLYPTPPDExtendItemInfoAttributeManager* manager) {
  try {
    if (manager == nullptr || !mDataValueManagerP || !mDataValueManagerP->allDatas()) {
      return kNoErr;
    }
    const yuld::Setting setting = *mDataValueManagerP->allDatas();
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
    if (!range || range->dataRange() == nullptr) return kNoErr;
    // A copy, walked from the end: removing a choice leaves the earlier ones in place.
    const std::vector<std::string> enabled = *range->dataRange();
    for (auto choice = enabled.rbegin(); choice != enabled.rend(); ++choice) {
      if (choice->empty()) continue;
      std::shared_ptr<CQOLYPTExtendValueConditionInfo> line =
          manager->extendValueConditionInfoForKeyword(keyword, *choice, setting);
      if (line && !line->setValueDictionary().empty() &&
          isEnabledCondition(line->setValueDictionary())) {
        continue;
      }
      std::optional<yuld::engine::DisabledChoicesTrace> taken;
      if (yuld::trace::on(3)) taken.emplace(*range);
      if (Status status = range->removeDataRangeValue(*choice); status != kNoErr) return status;
      if (taken) {
        // No line allows the choice under the current values, or the values its line sets
        // cannot be enabled.
        taken->write(keyword, "extend-item",
                     sourceName(mPPDFileTypeP.get(), manager,
                                &CQOLYPTAttributeDataType::ppdExtendItemInfoAttributeManager),
                     std::string());
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateExtendItemDataRangeForKey");
    return kParamErr;
  }
}

// UpdateValueMethod: narrowing for the user interface
// Narrowing always starts from the enabled choices of the last rebuild, so that running it
// twice without a rebuild between (a refused set) gives the same ranges as running it once.

Status CQOLYPTDataManager::updateUICurrenValueFixedDataRanges() {
  try {
    if (Status status = restoreRebuiltDataRanges(); status != kNoErr) return status;
    if (Status status =
            updateUIDisableRangeFromSystemDataConditionManager(mSystemDataConditionManagerP.get());
        status != kNoErr) {
      return status;
    }
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *this, CQOLYPTAttributeSourceOrder::Lookup::UICurrentValueFix)) {
      if (Status status = updateUICurrenValueFixedDataRangesFromAttributeManager(
              source->ppdUICurrentValueFixAttributeManager().get());
          status != kNoErr) {
        return status;
      }
    }
    if (mClientInfo != kClientInfoPDE) return kNoErr;
    // The dialog shows the size code at its value alone.
    std::shared_ptr<CQOLYPTDataRange> sizes;
    std::optional<yuld::engine::DisabledChoicesTrace> taken;
    if (yuld::trace::on(3) && (sizes = nsDataRangeForKeyword(kSizeKeyword))) {
      taken.emplace(*sizes, std::as_const(*sizes).allDataRange());
    }
    const Status status = updateUICurrenValueFixedDataRangeForKeyword(kSizeKeyword);
    if (taken) taken->write(kSizeKeyword, "fixed-value");
    return status;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateUICurrenValueFixedDataRanges");
    return kParamErr;
  }
}

// Puts back the enabled choices of the last rebuild when a narrowing stands on them; takes
// them otherwise, and also when the range store has changed since.
Status CQOLYPTDataManager::restoreRebuiltDataRanges() {
  if (!mDataRangeManagerP || !mDataRangeManagerP->dataRangeDictionary()) return kNoErr;
  const CQOLYPTDataRangeManager::Ranges& ranges = *mDataRangeManagerP->dataRangeDictionary();
  const std::uint64_t store = mDataRangeManagerP->storeSerial();
  // A store's ranges are fixed at its set-up, which gives it a new serial.
  const bool isSameStore = store != 0 && store == mRebuiltRangeStoreSerialP;
  if (isSameStore && mRebuiltEnabledDataRangesP.size() == ranges.size()) {
    // The same ranges in the same order: only those written since are looked at.
    for (std::size_t index = 0; index < mRebuiltEnabledDataRangesP.size(); ++index) {
      auto& [range, enabled] = mRebuiltEnabledDataRangesP[index];
      if (range->revision() == mRebuiltRevisionsP[index]) continue;
      const std::vector<std::string>* current = std::as_const(*range).dataRange();
      if (!mIsDataRangeNarrowedP) {
        enabled = current != nullptr ? *current : std::vector<std::string>();
      } else if (current != nullptr && *current != enabled) {
        // Only a list that differs is written: a written range is rebuilt on the next pass.
        *range->dataRange() = enabled;
      }
      mRebuiltRevisionsP[index] = range->revision();
    }
    mIsDataRangeNarrowedP = true;
    return kNoErr;
  }
  decltype(mRebuiltEnabledDataRangesP) rebuilt;
  decltype(mRebuiltRevisionsP) revisions;
  rebuilt.reserve(ranges.size());
  revisions.reserve(ranges.size());
  for (const auto& [keyword, range] : ranges) {
    if (!range) continue;
    const CQOLYPTDataRange& readRange = *range;
    rebuilt.emplace_back(
        range.get(), readRange.dataRange() ? *readRange.dataRange() : std::vector<std::string>());
    revisions.push_back(readRange.revision());
  }
  mRebuiltEnabledDataRangesP = std::move(rebuilt);
  mRebuiltRevisionsP = std::move(revisions);
  mRebuiltRangeStoreSerialP = store;
  mIsDataRangeNarrowedP = true;
  return kNoErr;
}

Status CQOLYPTDataManager::updateUIDisableRangeFromSystemDataConditionManager(
    const CQOLYPTSystemDataConditionManager* conditionManager) {
  if (conditionManager == nullptr) return kNoErr;
  std::optional<CQOLYPTSystemDataConditionManager::Items> items =
      conditionManager->uiDisableRangeSystemDataConditions();
  if (!items) return kNoErr;
  for (const std::shared_ptr<CQOLYPTSystemDataConditionItem>& item : *items) {
    if (!item) continue;
    std::optional<std::string> option = item->option();
    std::shared_ptr<CQOLYPTDataRange> range = option ? nsDataRangeForKeyword(*option) : nullptr;
    if (!range) continue;
    yuld::engine::DisabledChoicesTrace taken(*range);
    if (Status status = range->removeDataRangeValue(item->choice().value_or(std::string()));
        status != kNoErr) {
      return status;
    }
    taken.write(*option, "ui-disable");
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateUICurrenValueFixedDataRangesFromAttributeManager(
    const CQOLYPTPPDUICurrentValueFixAttributeManager* attributeManager) {
  if (attributeManager == nullptr) return kNoErr;
  for (const auto& attribute : attributeManager->ppdUICurrentValueFixAttributes()) {
    if (!isContainedConditionValues(attribute->conditionChoices(), attribute->conditionOptions())) {
      continue;
    }
    for (const std::string& keyword : attribute->uiFixValueKeywordArray()) {
      std::shared_ptr<CQOLYPTDataRange> range;
      std::optional<yuld::engine::DisabledChoicesTrace> taken;
      if (yuld::trace::on(3) && (range = nsDataRangeForKeyword(keyword))) taken.emplace(*range);
      if (Status status = updateUICurrenValueFixedDataRangeForKeyword(keyword); status != kNoErr) {
        return status;
      }
      if (taken) {
        taken->write(keyword, "fixed-value",
                     sourceName(mPPDFileTypeP.get(), attributeManager,
                                &CQOLYPTAttributeDataType::ppdUICurrentValueFixAttributeManager),
                     yuld::engine::tracedPairs(attribute->conditionOptions(),
                                               attribute->conditionChoices()));
      }
    }
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateUICurrenValueFixedDataRangeForKeyword(const std::string& keyword) {
  std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
  if (!range || range->isEmptyRange()) return kNoErr;
  if (Status status = range->removeDataRangeValue(std::string()); status != kNoErr) return status;
  std::optional<std::string> value = dataValueForKeyword(keyword);
  return value ? range->addDataRange(*value) : kNoErr;
}
