// The value repair after each rebuild, and the constrained values it falls back to.

#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "engine/DataManagerPaperRules.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/EngineTrace.h"
#include "engine/RangeDependencies.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDConstrainedValueAttribute.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

// UpdateValueMethod: value repair

Status CQOLYPTDataManager::updateDataValues(std::int32_t* repairCount) {
  try {
    // Without an option table there is nothing to walk, so the call refuses before repairCount is
    // written.
    if (!mPPDOptionManagerP) return YULD_REFUSE("refused: no option table");
    std::optional<std::vector<std::string>> platformOptions;
    if (mSystemDataConditionManagerP) {
      platformOptions = mSystemDataConditionManagerP->osProvidedOptionSystemDataConditionOptions();
    }
    // Entries in this list are matched as keyword, underscore, choice: for keyword K and
    // constrained value 3 the walk looks for K_3. Without the common info object the list is an
    // empty value.
    const yuld::Value forcedTags = mDataManagerCommonInfoP
                                       ? mDataManagerCommonInfoP->forceConstrainedValueCondition()
                                       : yuld::Value();
    std::int32_t count = 0;
    // Held, so that the walk does not depend on the table staying as it is.
    const auto held = mPPDOptionManagerP->sharedSortedPPDOptions();
    const std::vector<std::shared_ptr<CQOLYPTPPDOption>>& options = *held;
    CQOLYPTRangeDependencies& changes = rangeDependencies();
    for (std::size_t position = 0; position < options.size(); ++position) {
      // Only the options whose value or range changed since they were last looked at.
      if (!changes.examinesRepair(*this, position, options.size())) continue;
      const std::shared_ptr<CQOLYPTPPDOption>& option = options[position];
      const std::string keyword = option->keyword();
      // The size keyword and the options the platform provides are left alone here, whatever their
      // range says.
      if (keyword == kSizeKeyword ||
          yuld::engine::containsChoice(platformOptions ? &*platformOptions : nullptr, keyword)) {
        continue;
      }
      // The range is asked for at each position, after the repairs made at earlier ones. The
      // shared pointer keeps it alive, so the reference below outlasts the updates made in this
      // pass.
      std::shared_ptr<CQOLYPTDataRange> rangeObject = nsDataRangeForKeyword(keyword);
      if (!rangeObject) continue;
      const CQOLYPTDataRange& range = *rangeObject;
      const std::optional<std::string> value = dataValueForKeyword(keyword);
      // A missing value passes only when the range takes any value. The constrained value is not
      // consulted for a value that passes; it matters only in the repair branch further down.
      const bool valid = (value && range.isCanSetDataValue(*value)) || range.isCanSetAnyValue();
      if (valid) {
        // A value that stands yields only to the stored global choice.
        if (!value || !mGlobalSettingP ||
            !mGlobalSettingP->isAvailableGlobalSettingOption(keyword)) {
          continue;
        }
        std::optional<std::string> global;
        // A global choice that cannot be read leaves the standing value in place and does not end
        // the walk.
        if (mGlobalSettingP->globalSettingChoiceForOption(keyword, global) != kNoErr) continue;
        // The global choice is taken only if the range has more than one enabled entry and accepts
        // it. The last test keeps the count honest: with value 1 and global 1 nothing is written,
        // with global 2 the value is written and counted once.
        if (range.enableRangeCount() <= 1 || !global || !range.isCanSetDataValue(*global) ||
            *global == *value) {
          continue;
        }
        if (Status status = updateDataValue(*global, keyword); status != kNoErr) return status;
        ++count;
        continue;
      }
      std::optional<std::string> repaired;
      const char* rule = "constrained-value";
      std::optional<yuld::Setting> linkValues;
      const std::optional<std::string> constrained = constrainedValueForKeyword(keyword);
      // A constrained value is accepted in three cases. With constrained value 3 for keyword K:
      // the range accepts 3; or the range is empty and the current value is not 3; or K_3 is in
      // the forced list, even though the range rejects 3.
      if (constrained &&
          (range.isCanSetDataValue(*constrained) ||
           (range.isEmptyRange() && constrained != value) ||
           yuld::engine::valueListContains(forcedTags, keyword + "_" + *constrained))) {
        repaired = constrained;
        // The links are fetched before the value is written, so that value and links are both
        // looked up against the same state.
        linkValues = constrainedLinkValuesForKeyword(keyword);
      } else {
        // With an empty range there is no first entry to fall back on, so the value stays as it
        // is. The front() call below relies on this test.
        if (range.isEmptyRange()) continue;
        std::optional<std::string> defaultChoice = option->defaultChoice();
        // The option's own default comes before the first entry of the range. With entries 0 and
        // 1, a default of 1 is used, while a default of 2 is refused by the range and 0 is taken
        // instead.
        const bool byDefault = defaultChoice && range.isCanSetDataValue(*defaultChoice);
        repaired = byDefault ? *defaultChoice : range.dataRange()->front();
        rule = byDefault ? "default" : "first-enabled";
      }
      // A forced constrained value that already stands is applied again but repairs
      // nothing, so that it cannot keep the loop going.
      const bool changes = repaired != value;
      yuld::engine::UpdateLoopTrace::repair(keyword, value, *repaired, rule, changes);
      if (Status status = updateDataValue(*repaired, keyword); status != kNoErr) return status;
      // Links follow only after the keyword's own value has been set. They are not counted as
      // repairs themselves.
      if (linkValues) {
        if (yuld::trace::on(2)) {
          for (const auto& [linked, choice] : *linkValues) {
            if (choice.empty()) continue;  // a preset, which traces its own values
            YULD_TRACE(2, "link %s=%s from %s=%s", linked.c_str(), choice.c_str(), keyword.c_str(),
                       yuld::engine::tracedChoice(repaired).c_str());
          }
        }
        if (Status status = setDataValuesAndUpdateLinkedValue(*linkValues); status != kNoErr) {
          return status;
        }
      }
      // Here the name means the flag of this one repair, which hides the change tracker declared
      // before the loop.
      if (changes) ++count;
    }
    // The count is written only after a complete walk. On an error return the caller's variable
    // keeps its old content, though values already repaired stay changed.
    if (repairCount != nullptr) *repairCount = count;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateDataValues");
    return kParamErr;
  }
}

// Picks the setter by whether an extend-item manager exists for the keyword. The walk above uses
// it for global choices and repairs alike, and stops at the first status that is not kNoErr.
Status CQOLYPTDataManager::updateDataValue(const std::string& choice, const std::string& keyword) {
  if (yuld::engine::extendItemManagerForKeyword(*this, keyword)) {
    return setDataValueToDataManager(choice, keyword);
  }
  return setDataValueAndUpdateLinkedValue(choice, keyword);
}

// ConstrainedValueMethod

std::shared_ptr<CQOLYPTPPDConstrainedValueAttribute>
CQOLYPTDataManager::constrainedValueAttributeForKeyword(
    const std::string& keyword,
    const CQOLYPTPPDConstrainedValueAttributeManager* attributeManager) const {
  // A null manager simply means no match, so the overload below can pass on what a source holds
  // without testing it.
  if (attributeManager == nullptr) return nullptr;
  auto attributes = attributeManager->ppdConstrainedValuesToKeyword(keyword);
  if (!attributes) return nullptr;
  // The first attribute whose conditions hold wins, so the order of the list decides between
  // several that match.
  for (const std::shared_ptr<CQOLYPTPPDConstrainedValueAttribute>& attribute : *attributes) {
    if (attribute &&
        isContainedConditionValues(attribute->conditionChoices(), attribute->conditionOptions())) {
      return attribute;
    }
  }
  return nullptr;
}

std::shared_ptr<CQOLYPTPPDConstrainedValueAttribute>
CQOLYPTDataManager::constrainedValueAttributeForKeyword(const std::string& keyword) const {
  // Sources are tried in the order given for this lookup, and the first match ends the search;
  // later sources are not consulted for that keyword.
  for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
           *this, CQOLYPTAttributeSourceOrder::Lookup::ConstrainedValue)) {
    if (auto attribute = constrainedValueAttributeForKeyword(
            keyword, source->ppdConstrainedValueAttributeManager().get())) {
      return attribute;
    }
  }
  return nullptr;
}

std::optional<std::string> CQOLYPTDataManager::constrainedValueForKeyword(
    const std::string& keyword) const {
  // A matching attribute settles the answer. The paper-source rule below is reached only when no
  // attribute matched.
  if (auto attribute = constrainedValueAttributeForKeyword(keyword)) {
    return attribute->constrainedValueChoice();
  }
  if (keyword == kPaperSourceKeyword) {
    std::optional<std::string> source = paperRules().defaultPaperSource(*this);
    // An empty source counts as none, so the caller goes on to the default or the first entry.
    if (source && !source->empty()) return source;
  }
  return std::nullopt;
}

std::optional<yuld::Setting> CQOLYPTDataManager::constrainedLinkValuesForKeyword(
    const std::string& keyword) const {
  auto attribute = constrainedValueAttributeForKeyword(keyword);
  // Empty links are reported as no value, which makes the repair skip its link step. A paper
  // source that came from the paper rules has no attribute behind it and so brings no links.
  if (!attribute || attribute->constrainedLinkValues().empty()) return std::nullopt;
  return attribute->constrainedLinkValues();
}
