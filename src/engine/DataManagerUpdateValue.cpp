// Setting values and the update loop: the public set and load frame, the single and bulk
// set, the store-only write, both loop forms and the rebuild walk over the ranges.

#include <YULDDataManager/YULDDataManager.h>

#include <algorithm>
#include <limits>

#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/GlobalSetting.h"
#include "engine/DataKeywordManager.h"
#include "engine/DataManager.h"
#include "engine/DataManagerPaperRules.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/EngineTrace.h"
#include "engine/PPDChangedLog.h"
#include "engine/PPDChangedLogManager.h"
#include "engine/RangeDependencies.h"
#include "engine/ValueStoreMark.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperValues.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// The keywords whose change makes the keyword-aware loop recompute an expanded output
// paper.
constexpr const char* kOutputPaperKeywords[] = {
    kOutputPaperInfoKeyword, kExpandPurposeKeyword, kPageSizeKeyword,          kSizePercentKeyword,
    kRollFitSideKeyword,     kRollWidthKeyword,     kOutputSizeSettingKeyword,
};

// Whether a set of the keyword makes the keyword-aware loop recompute the output paper:
// those keywords, and page expansion itself.
bool isOutputPaperSetting(const std::optional<std::string>& keyword) {
  return keyword && (*keyword == kExpandPageKeyword ||
                     std::any_of(std::begin(kOutputPaperKeywords), std::end(kOutputPaperKeywords),
                                 [&](const char* name) { return *keyword == name; }));
}

bool isOpenerOrConverter(std::int32_t clientInfo) {
  return clientInfo == kClientInfoOpener || clientInfo == kClientInfoConverter;
}

// Loops started from inside the rebuild of a loop, one within the other: a few are real
// (a rule that sets a value); more are a rule that sets values for ever.
constexpr std::int32_t kMostNestedUpdateLoops = 32;
// The pass bound with no choices at all.
constexpr std::int32_t kLeastPassBound = 2;

// The nesting of update loops: the outermost one starts the shared pass count.
class UpdateLoopScope {
 public:
  UpdateLoopScope(std::int32_t& depth, std::int32_t& passCount) : depth_(depth) {
    if (depth_++ == 0) passCount = 0;
  }
  ~UpdateLoopScope() { --depth_; }
  UpdateLoopScope(const UpdateLoopScope&) = delete;
  UpdateLoopScope& operator=(const UpdateLoopScope&) = delete;

 private:
  std::int32_t& depth_;
};

// A value outside the enabled choices that a set may still take.
bool isForcedChoice(const yuld::Value& forcedTags, const std::string& keyword,
                    const std::string& choice) {
  return yuld::engine::valueListContains(forcedTags, keyword + "_" + choice);
}

// The options that kept changing in a loop that does not settle: those that the passes
// since the first end in the repeated values changed, or, at the bound, the last pass; and
// those the last pass repaired (a link may have undone the repair within the pass).
std::vector<std::string> unsettledKeywords(const std::vector<CQOLYPTValueStoreMark>& endStates,
                                           const yuld::Setting& start, const yuld::Setting& end) {
  std::vector<std::string> keywords = yuld::engine::differingKeywords(start, end);
  const std::vector<std::string>& repaired = yuld::engine::UpdateLoopTrace::lastPassRepairs();
  keywords.insert(keywords.end(), repaired.begin(), repaired.end());
  auto first = std::find_if(endStates.begin(), endStates.end(),
                            [](const CQOLYPTValueStoreMark& state) { return state.isCurrent(); });
  for (auto state = first; state != endStates.end() && state + 1 != endStates.end(); ++state) {
    for (std::string& keyword :
         yuld::engine::differingKeywords(state->values(), (state + 1)->values())) {
      keywords.push_back(std::move(keyword));
    }
  }
  std::sort(keywords.begin(), keywords.end());
  keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
  return keywords;
}

// The options a loop left changing: the level-2 line, and the note with which a set-up step
// that goes on after the loop names them.
void traceUnsettled(const std::vector<CQOLYPTValueStoreMark>& endStates,
                    const yuld::Setting& start, const yuld::Setting& end) {
  if (!yuld::trace::on(1)) return;
  const std::vector<std::string> keywords = unsettledKeywords(endStates, start, end);
  const std::string list = yuld::engine::tracedList(&keywords);
  YULD_TRACE(2, "unsettled %s", list.c_str());
  YULD_TRACE_NOTE("%s", list.c_str());
}

// "last word KEYWORD=CHOICE by <rule> over repair -> <repaired> enabled <choices>" for each
// value that the rules after the passes wrote back over the passes' repair.
void traceLastWord(const CQOLYPTDataManager& manager, const yuld::Setting& passed) {
  const yuld::Setting& values = *manager.dataValueManager()->allDatas();
  for (const std::string& keyword : yuld::engine::differingKeywords(passed, values)) {
    auto now = values.find(keyword);
    auto repaired = passed.find(keyword);
    YULD_TRACE(2, "last word %s=%s by %s over repair -> %s enabled %s", keyword.c_str(),
               yuld::engine::tracedChoice(now != values.end() ? now->second : std::string())
                   .c_str(),
               yuld::engine::conditionStepRule(manager, keyword).c_str(),
               yuld::engine::tracedChoice(repaired != passed.end() ? repaired->second
                                                                   : std::string())
                   .c_str(),
               yuld::engine::tracedList(manager.dataRangeForKeyword(keyword)).c_str());
  }
}

}  // namespace

namespace yuld::engine {

std::vector<std::string> orderedValueStoreKeywords(const CQOLYPTDataManager& manager) {
  std::vector<std::string> keywords;
  const CQOLYPTDataValueManager* store = manager.dataValueManager().get();
  const yuld::Setting* values = store ? store->allDatas() : nullptr;
  if (values == nullptr) return keywords;
  keywords.reserve(values->size());
  if (CQOLYPTPPDOptionManager* table = manager.ppdOptionManager()) {
    for (const std::shared_ptr<CQOLYPTPPDOption>& option : table->sortedPPDOptions()) {
      std::string keyword = option->keyword();
      if (values->find(keyword) != values->end()) keywords.push_back(std::move(keyword));
    }
  }
  for (const char* extra : {kSharedClientKeyword, kClientInfoKeyword, kSystemLanguageKeyword}) {
    if (values->find(extra) != values->end() &&
        std::find(keywords.begin(), keywords.end(), extra) == keywords.end()) {
      keywords.emplace_back(extra);
    }
  }
  // Keywords of neither kind (none today) keep the store's ascending order at the end.
  if (keywords.size() < values->size()) {
    for (const auto& [keyword, choice] : *values) {
      if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) {
        keywords.push_back(keyword);
      }
    }
  }
  return keywords;
}

std::vector<const CQOLYPTAttributeDataType*> attributeSources(
    const CQOLYPTDataManager& manager, CQOLYPTAttributeSourceOrder::Lookup lookup) {
  return CQOLYPTAttributeSourceOrder::sourcesForLookup(lookup, manager.ppdFileType().get(),
                                                       manager.machinePluginType().get());
}

std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> extendItemManagerForKeyword(
    const CQOLYPTDataManager& manager, const std::string& keyword) {
  for (const CQOLYPTAttributeDataType* source :
       attributeSources(manager, CQOLYPTAttributeSourceOrder::Lookup::ExtendItemInfo)) {
    std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> items =
        source->ppdExtendItemInfoAttributeManager();
    if (items && items->isContainsKeyword(keyword)) return items;
  }
  return nullptr;
}

bool valueListContains(const yuld::Value& list, std::string_view text) {
  const yuld::Array* items = list.asArray();
  if (items == nullptr) return false;
  return std::any_of(items->begin(), items->end(), [&](const yuld::Value& item) {
    const std::string* entry = item.asString();
    return entry != nullptr && *entry == text;
  });
}

std::vector<std::string> differingKeywords(const yuld::Setting& before,
                                           const yuld::Setting& after) {
  std::vector<std::string> keywords;
  for (const auto& [keyword, choice] : after) {
    auto found = before.find(keyword);
    if (found == before.end() || found->second != choice) keywords.push_back(keyword);
  }
  for (const auto& [keyword, choice] : before) {
    if (after.find(keyword) == after.end()) keywords.push_back(keyword);
  }
  std::sort(keywords.begin(), keywords.end());
  return keywords;
}

}  // namespace yuld::engine

// UpdateValueMethod

Status CQOLYPTDataManager::setDataValue(const std::string& choice, const std::string& keyword) {
  return runSingleSetOperation(choice, keyword, true);
}

Status CQOLYPTDataManager::setDataValueKeepingSnapshot(const std::string& choice,
                                                       const std::string& keyword) {
  return runSingleSetOperation(choice, keyword, false);
}

Status CQOLYPTDataManager::runSingleSetOperation(const std::string& choice,
                                                 const std::string& keyword, bool takesSnapshot) {
  try {
    // The accept test reads the range as it stood before this operation.
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
    if (Status status = resetPresetDataKeywordManager(); status != kNoErr) return status;
    // A set from inside a loop (a rule repairing a value) belongs to the request that runs
    // the loop: its snapshot stands.
    if (takesSnapshot && mUpdateLoopDepth == 0) {
      if (Status status = updatePreviousDataValueManager(); status != kNoErr) return status;
    }
    const bool accepted =
        !range || range->acceptsChoice(choice, CQOLYPTDataRange::AcceptTest::Enabled);
    if (!accepted) yuld::engine::traceRefusedSet(keyword, choice, *range);
    return finishSetOperation(accepted ? setDataValueInternal(choice, keyword) : kNoErr);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::runSingleSetOperation");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setDataValues(const yuld::Setting& values) {
  try {
    const yuld::engine::UpdateLoopCause cause(values.size());
    auto inkSet = values.find(kInkSetNumberKeyword);
    if (Status status = resetPresetDataKeywordManager(); status != kNoErr) return status;
    if (Status status = updatePreviousDataValueManager(); status != kNoErr) return status;
    const Status setStatus =
        updateDataValuesAndDataRangesForCurrentVersion(std::nullopt, std::nullopt);
    if (setStatus != kNoErr && setStatus != kYDMErrUpdateDidNotSettle) return setStatus;
    std::string currentInkSet;
    if (Status status = inkSetNumber(currentInkSet); status != kNoErr) return status;
    Status bulkStatus = kNoErr;
    if (inkSet != values.end() && inkSet->second != currentInkSet) {
      // Values of another ink set mean nothing here: the defaults stand in for them.
      yuld::Setting defaults;
      if (Status status = defaultDataDictionary(defaults); status != kNoErr) return status;
      bulkStatus = setDataValuesInternal(defaults);
    } else {
      if (!mUserMediaCoordinator) {
        if (Status status = setupUserMediaCoordinator(); status != kNoErr) return status;
      }
      yuld::Setting adjusted = values;
      adjustDataValuesForUserMedia(adjusted);
      bulkStatus = setDataValuesInternal(adjusted);
    }
    return finishSetOperation(bulkStatus != kNoErr ? bulkStatus : setStatus);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setDataValues");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::initializeDataValuesAndDataRanges() {
  try {
    if (Status status = updatePreviousDataValueManager(); status != kNoErr) return status;
    return finishSetOperation(
        updateDataValuesAndDataRangesForCurrentVersion(std::nullopt, std::nullopt));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::initializeDataValuesAndDataRanges");
    return kParamErr;
  }
}

// A loop that did not settle left consistent values all the same: the follow-up runs and
// the code is passed on. Any other failure ends the operation at once.
Status CQOLYPTDataManager::finishSetOperation(Status setStatus) {
  if (setStatus != kNoErr && setStatus != kYDMErrUpdateDidNotSettle) return setStatus;
  if (Status status = updateUICurrenValueFixedDataRanges(); status != kNoErr) return status;
  if (Status status = updateOriginalPaperSourceData(); status != kNoErr) return status;
  return setStatus;
}

Status CQOLYPTDataManager::setDataValuesInternal(const yuld::Setting& values) {
  try {
    if (!mPPDOptionManagerP) return YULD_REFUSE("refused: no option table");
    // An option whose loop did not settle does not keep the later options from being set.
    yuld::engine::UnsettledSteps steps;
    const yuld::Value forcedTags =
        mDataManagerCommonInfoP ? mDataManagerCommonInfoP->forceEnabledDataValue() : yuld::Value();
    // Held: a rule may not change the table, but the walk must not depend on that.
    const auto options = mPPDOptionManagerP->sharedSortedPPDOptions();
    for (const std::shared_ptr<CQOLYPTPPDOption>& option : *options) {
      const std::string keyword = option->keyword();
      auto found = values.find(keyword);
      if (found == values.end()) continue;
      std::string value = found->second;
      std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
      if (Status status = updateOutputPaperInfoDataValue(value, keyword); status != kNoErr) {
        return status;
      }
      const bool accepted =
          !range || range->acceptsChoice(value, CQOLYPTDataRange::AcceptTest::EnabledOrAvailable,
                                         isForcedChoice(forcedTags, keyword, value));
      if (!accepted) {
        yuld::engine::traceRefusedSet(keyword, value, *range);
        continue;
      }
      if (mClientInfo == kClientInfoPDE && mGlobalSettingP &&
          mGlobalSettingP->isAvailableGlobalSettingOption(keyword)) {
        continue;
      }
      if (!mPresetDataKeywordManagerP ||
          !mPresetDataKeywordManagerP->isAvailableDataKeyword(keyword)) {
        if (Status status = setDataValueInternal(value, keyword); !steps.goesOn(status)) {
          return status;
        }
        continue;
      }
      if (dataValueForKeyword(keyword) == value) continue;
      if (Status status = setDataValueToDataManager(value, keyword); status != kNoErr) {
        return status;
      }
      if (Status status =
              updateDataValuesAndDataRangesForCurrentVersion(std::nullopt, std::nullopt);
          !steps.goesOn(status)) {
        return status;
      }
    }
    return steps.result();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setDataValuesInternal");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setDataValueInternal(const std::string& choice,
                                                const std::string& keyword) {
  try {
    std::string value = choice;
    std::string key = keyword;
    CQOLYPTDataManagerPaperRules& paper = paperRules();
    if (isOpenerOrConverter(mClientInfo) && key == kSizeKeyword) {
      const std::string paperName =
          driverPaperName(value, dataValueForKeyword(kPaperSourceKeyword).value_or(std::string()));
      key = kPageSizeKeyword;
      value = paper.osPaperNameFromYULDPaperName(*this, paperName);
    } else if (isOpenerOrConverter(mClientInfo) && key == kPaperSourceKeyword) {
      const std::optional<std::string> size = dataValueForKeyword(kSizeKeyword);
      if (!(mClientInfo == kClientInfoConverter && size == kCustomSizeCode)) {
        const std::vector<std::string>* available = allDataRangeForKeyword(kPageSizeKeyword);
        std::optional<std::string> paperName;
        for (const std::optional<std::string>& sizeCode :
             {size, defaultValueForKeyword(kSizeKeyword)}) {
          if (!sizeCode) continue;
          const std::string candidate = driverPaperName(*sizeCode, value);
          if (yuld::engine::containsChoice(available,
                                           paper.osPaperNameFromYULDPaperName(*this, candidate))) {
            paperName = candidate;
            break;
          }
        }
        if (!paperName) {
          const std::string ending = "_" + value;
          if (const std::vector<std::string>* enabled = dataRangeForKeyword(kPageSizeKeyword)) {
            for (const std::string& pageSize : *enabled) {
              const std::string name = paper.yuldPaperNameFromOSPapername(*this, pageSize);
              if (yuld::engine::hasYULDPaperNamePrefix(name) && name.size() >= ending.size() &&
                  name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
                paperName = pageSize;
                break;
              }
            }
          }
        }
        key = kPageSizeKeyword;
        value = paper.osPaperNameFromYULDPaperName(*this, paperName.value_or(kCustomChoice));
      }
    }
    if (key == kPageSizeKeyword && value != kCustomChoice) {
      if (Status status = paper.setPaperAndPageRectForPageSize(*this, value); status != kNoErr) {
        return status;
      }
    }
    const bool linksOnly =
        mDataManagerCommonInfoP &&
        yuld::engine::valueListContains(mDataManagerCommonInfoP->defaultSettingOptions(), key);
    Status status =
        linksOnly ? updateLinkedValue(value, key) : setDataValueAndUpdateLinkedValue(value, key);
    if (status != kNoErr) return status;
    const yuld::engine::UpdateLoopCause cause(key, value);
    return updateDataValuesAndDataRangesForCurrentVersion(value, key);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setDataValueInternal");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setDataValueToDataManager(const std::optional<std::string>& choice,
                                                     const std::string& keyword) {
  if (!mDataValueManagerP) return YULD_REFUSE("refused: no value store for %s", keyword.c_str());
  return mDataValueManagerP->setDataValue(choice, keyword);
}

Status CQOLYPTDataManager::updateDataValuesAndDataRangesForCurrentVersion(
    const std::optional<std::string>& choice, const std::optional<std::string>& keyword) {
  if (mPDEVersion == 2 || mPDEVersion == 12) {
    return updateDataValuesAndDataRanges(choice, keyword);
  }
  return updateDataValuesAndDataRanges();
}

Status CQOLYPTDataManager::updateDataValuesAndDataRanges() {
  try {
    UpdateLoopScope scope(mUpdateLoopDepth, mUpdateLoopPassCount);
    const yuld::engine::UpdateLoopTrace loop;
    if (Status status = updateMatchSizeCustomPapers(); status != kNoErr) return loop.end(status);
    return loop.end(runUpdateLoop(false, std::nullopt, std::nullopt));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateDataValuesAndDataRanges");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateDataValuesAndDataRanges(
    const std::optional<std::string>& choice, const std::optional<std::string>& keyword) {
  try {
    UpdateLoopScope scope(mUpdateLoopDepth, mUpdateLoopPassCount);
    const yuld::engine::UpdateLoopTrace loop;
    return loop.end(runUpdateLoop(true, choice, keyword));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateDataValuesAndDataRanges");
    return kParamErr;
  }
}

// The passes, then what follows from their values. The condition values ("PageRegion"
// among them), the optimisation and the printer-preview values are written after the
// passes; a range that depends on one of them would keep the form of the old value, so
// while they change a value the passes run again, within the same bound. Passes that then
// change nothing leave the values those rules last wrote, and the loop ends. The Opener's
// ranges come last: they change no value.
//
// When the passes undo what those rules wrote (a condition value that its own range
// excludes) and the rules write back the very values they wrote after the passes before,
// the rules have the last word: their values stand, the other values are those the passes
// left, the ranges are rebuilt for them and the loop answers 0. What the rules wrote after
// an earlier run coming back after more runs (the passes changed other values on the way)
// ends the loop unsettled. Each run of passes compares its end states only with its own:
// whether the loop began on the rules' values or on the repaired ones, the same values and
// the same request give the same answer.
Status CQOLYPTDataManager::runUpdateLoop(bool isKeywordAware,
                                         const std::optional<std::string>& choice,
                                         const std::optional<std::string>& keyword) {
  // The values the rules left after each run of passes.
  std::vector<CQOLYPTValueStoreMark> followedUp;
  Status loopStatus = kNoErr;
  for (;;) {
    const Status passStatus = runUpdatePasses(isKeywordAware, choice, keyword);
    if (passStatus != kNoErr && passStatus != kYDMErrUpdateDidNotSettle) return passStatus;
    if (passStatus == kNoErr && !followedUp.empty() && followedUp.back().isCurrent()) break;
    const CQOLYPTValueStoreMark passed(*mDataValueManagerP);
    if (Status status = runFollowUpRules(isKeywordAware); status != kNoErr) return status;
    if (passStatus != kNoErr) {
      loopStatus = passStatus;
      break;
    }
    if (passed.isCurrent()) break;
    if (!followedUp.empty() && followedUp.back().isCurrent()) {
      if (Status status = updateDataRanges(); status != kNoErr) return status;
      if (yuld::trace::on(2)) traceLastWord(*this, passed.values());
      break;
    }
    if (std::any_of(followedUp.begin(), followedUp.end(),
                    [](const CQOLYPTValueStoreMark& state) { return state.isCurrent(); })) {
      const yuld::Setting& values = *mDataValueManagerP->allDatas();
      traceUnsettled(followedUp, passed.values(), values);
      if (Status status = logUnsettledKeywords(followedUp.back().values(), values);
          status != kNoErr) {
        return status;
      }
      loopStatus = kYDMErrUpdateDidNotSettle;
      break;
    }
    followedUp.emplace_back(*mDataValueManagerP);
  }
  if (isOpenerOrConverter(mClientInfo)) {
    if (Status status = updateOpenerDataRanges(); status != kNoErr) return status;
  }
  return loopStatus;
}

Status CQOLYPTDataManager::runFollowUpRules(bool isKeywordAware) {
  if (Status status = optimizePaperSettingsAfterPasses(); status != kNoErr) return status;
  if (isKeywordAware) {
    if (Status status = updatePrinterPreviewAfterPasses(); status != kNoErr) return status;
  }
  return updateConditionDataValues();
}

std::int32_t CQOLYPTDataManager::updateLoopPassBound() const {
  constexpr std::size_t kMost = std::numeric_limits<std::int32_t>::max() - kLeastPassBound;
  // Counted again only after an available list changed somewhere, or the range store did.
  const std::uint64_t revision = CQOLYPTDataRange::availableListsRevision();
  const std::uint64_t store = mDataRangeManagerP ? mDataRangeManagerP->storeSerial() : 0;
  if (mPassBoundP && mPassBoundP->revision == revision && mPassBoundP->store == store) {
    return mPassBoundP->bound;
  }
  std::size_t choices = 0;
  if (mDataRangeManagerP && mDataRangeManagerP->dataRangeDictionary()) {
    for (const auto& [keyword, range] : *mDataRangeManagerP->dataRangeDictionary()) {
      const CQOLYPTDataRange* readRange = range.get();
      if (readRange != nullptr && readRange->allDataRange() != nullptr) {
        choices += readRange->allDataRange()->size();
      }
    }
  }
  const std::int32_t bound = static_cast<std::int32_t>(std::min(choices, kMost)) + kLeastPassBound;
  mPassBoundP = PassBound{revision, store, bound};
  return bound;
}

// A pass that changes nothing ends the loop. A pass changes whenever the values differ
// before and after it or its repair counted a change, whatever rule made it: a forced
// constrained value that stands may still link other values. A changing pass that ends in
// the values of an earlier pass of this run, or the pass after the bound, ends it
// unsettled: repairs that undo each other would repeat for ever. A run is the passes
// between two rounds of the rules that follow them; the bound counts the passes of all the
// runs of the loop. The bound guards time only: it lets a loop that moves one step a pass
// through the choices finish. Loops nested in this one (a rule that sets a value from
// inside a rebuild) count their passes into the same bound.
Status CQOLYPTDataManager::runUpdatePasses(bool isKeywordAware,
                                           const std::optional<std::string>& choice,
                                           const std::optional<std::string>& keyword) {
  if (!mDataValueManagerP || mDataValueManagerP->allDatas() == nullptr) {
    return YULD_REFUSE("refused: no value store");
  }
  // The bound is never below the two passes every loop may take: it is counted only once a
  // loop could reach it.
  auto reachesBound = [this](std::int32_t passes) {
    return passes >= kLeastPassBound && passes >= updateLoopPassBound();
  };
  // A rule that sets a value from inside a rebuild starts a loop within this one before any
  // pass ends: the nesting counts against the same bound, and against a depth that the
  // stack can hold whatever the number of choices.
  if ((mUpdateLoopDepth > kLeastPassBound &&
       mUpdateLoopDepth > std::min(updateLoopPassBound(), kMostNestedUpdateLoops)) ||
      reachesBound(mUpdateLoopPassCount)) {
    return kYDMErrUpdateDidNotSettle;
  }
  std::vector<CQOLYPTValueStoreMark> endStates;
  for (;;) {
    // Marks of the store, not copies: comparing them costs what the pass changed.
    const CQOLYPTValueStoreMark start(*mDataValueManagerP);
    // An output paper that cannot be made from the values the pass starts with may follow
    // from the values its repairs leave (a custom size that the paper source of the size
    // before does not take): it is tried again on the next pass, and the set is refused only
    // when a pass that changes nothing still cannot make it.
    const Status outputPaper = isKeywordAware ? updateOutputPaperForPass(choice, keyword) : kNoErr;
    if (Status status = updateDataRanges(); status != kNoErr) return status;
    std::int32_t repairCount = 0;
    if (Status status = updateDataValues(&repairCount); status != kNoErr) return status;
    ++mUpdateLoopPassCount;
    if (yuld::trace::on(2)) {
      yuld::engine::UpdateLoopTrace::pass(start.values(), *mDataValueManagerP->allDatas());
    }
    const bool settled = repairCount <= 0 && start.isCurrent();
    if (settled && outputPaper == kNoErr) return kNoErr;
    const bool repeated =
        std::any_of(endStates.begin(), endStates.end(),
                    [](const CQOLYPTValueStoreMark& end) { return end.isCurrent(); });
    if (outputPaper != kNoErr && (settled || repeated || reachesBound(mUpdateLoopPassCount))) {
      return refuseOutputPaperSet(choice, keyword, outputPaper);
    }
    if (repeated || reachesBound(mUpdateLoopPassCount)) {
      const yuld::Setting startValues = start.values();
      const yuld::Setting& end = *mDataValueManagerP->allDatas();
      traceUnsettled(endStates, startValues, end);
      if (Status status = logUnsettledKeywords(startValues, end); status != kNoErr) return status;
      return kYDMErrUpdateDidNotSettle;
    }
    endStates.emplace_back(*mDataValueManagerP);
  }
}

Status CQOLYPTDataManager::updateOutputPaperForPass(const std::optional<std::string>& choice,
                                                    const std::optional<std::string>& keyword) {
  using Update = CQOLYPTDataManagerPaperRules::OutputPaperUpdate;
  // A cause left by an earlier pass's try is not this one's.
  if (yuld::trace::on(1)) yuld::trace::takeNote();
  CQOLYPTDataManagerPaperRules& paper = paperRules();
  const bool isOutputPaperKeyword = isOutputPaperSetting(keyword);
  auto recompute = [&](const std::optional<std::string>& value) -> Status {
    // The store's own values: a derived keyword must not stand in here. Without the option
    // expansion is off, and the output paper is the current paper.
    if (yuld::isPageExpansionOff(mDataValueManagerP->dataValueForKeyword(kExpandPageKeyword))) {
      return paper.updateOutputPaperAndPageRect(*this, Update::NoExpansion);
    }
    if (!isOutputPaperKeyword || (*keyword == kExpandPageKeyword && value != "1")) return kNoErr;
    const std::optional<std::string> purpose =
        mDataValueManagerP->dataValueForKeyword(kExpandPurposeKeyword);
    if (purpose == "2") return paper.updateOutputPaperAndPageRect(*this, Update::ExpandOutputPaper);
    if (purpose == "1") return paper.updateOutputPaperAndPageRect(*this, Update::ExpandRatio);
    if (purpose == "0") {
      return paper.updateOutputPaperAndPageRect(*this, Update::ExpandRollPaperSize);
    }
    return kNoErr;
  };
  // A size percentage that scales no paper is refused whether or not it scales one now.
  const bool isUnusablePercent =
      keyword && *keyword == kSizePercentKeyword && !yuld::usableSizePercent(*this, choice);
  return isUnusablePercent ? kParamErr : recompute(choice);
}

// A set whose output paper cannot be made is not kept: the values of the request come back,
// with the paper and the output paper they describe, and the request fails.
Status CQOLYPTDataManager::refuseOutputPaperSet(const std::optional<std::string>& choice,
                                                const std::optional<std::string>& keyword,
                                                Status status) {
  std::string cause = yuld::trace::takeNote();
  if (cause.empty()) cause = "its computation failed";
  if (keyword) {
    YULD_TRACE(1, "refused %s=%s: no output paper can be made (%s)", keyword->c_str(),
               choice.value_or("").c_str(), cause.c_str());
  } else {
    YULD_TRACE(1, "no output paper can be made (%s)", cause.c_str());
  }
  if (!isOutputPaperSetting(keyword)) return status;
  CQOLYPTDataManagerPaperRules& paper = paperRules();
  const yuld::Setting* before =
      mPreviousDataValueManagerP ? mPreviousDataValueManagerP->allDatas() : nullptr;
  if (before == nullptr || before->empty()) return status;
  const std::optional<std::string> pageSize =
      mDataValueManagerP->dataValueForKeyword(kPageSizeKeyword);
  for (const auto& [name, value] : *before) {
    if (!mDataValueManagerP->dataValueForKeyword(name)) continue;
    if (Status restored = mDataValueManagerP->setDataValue(value, name); restored != kNoErr) {
      return restored;
    }
  }
  const std::optional<std::string> restoredPageSize =
      mDataValueManagerP->dataValueForKeyword(kPageSizeKeyword);
  if (restoredPageSize && restoredPageSize != pageSize && *restoredPageSize != kCustomChoice) {
    if (Status restored = paper.setPaperAndPageRectForPageSize(*this, *restoredPageSize);
        restored != kNoErr) {
      return restored;
    }
  }
  // The values stood before: their output paper could be made then.
  updateOutputPaperForPass(mDataValueManagerP->dataValueForKeyword(*keyword), keyword);
  // Ranges that an earlier pass rebuilt for the refused values follow the values again.
  if (mUpdateLoopPassCount > 0) {
    if (Status rebuilt = updateDataRanges(); rebuilt != kNoErr) return rebuilt;
  }
  return status;
}

Status CQOLYPTDataManager::logUnsettledKeywords(const yuld::Setting& before,
                                                const yuld::Setting& after) {
  if (!mPPDChangedLogManagerP) return kNoErr;
  std::string text = "<< UpdateDidNotSettle : ";
  for (const std::string& keyword : yuld::engine::differingKeywords(before, after)) {
    auto found = after.find(keyword);
    text += "*" + keyword + " " + (found != after.end() ? found->second : std::string()) + " ";
  }
  text += ">>";
  std::shared_ptr<CQOLYPTPPDChangedLog> log = CQOLYPTPPDChangedLog::create();
  if (!log) return YULD_REFUSE("refused: the changed log could not be made");
  if (Status status = log->setReadableLogText(std::move(text)); status != kNoErr) return status;
  return mPPDChangedLogManagerP->addSubItemToCurrentChangedLog(std::move(log));
}

Status CQOLYPTDataManager::updateDataRanges() {
  try {
    if (!mDataRangeManagerP) return YULD_REFUSE("refused: no range manager");
    // A rebuild lifts the narrowing for the user interface.
    mIsDataRangeNarrowedP = false;
    // Only the ranges whose inputs changed since their last rebuild, in the walk order.
    return rangeDependencies().rebuildChangedRanges(*this);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateDataRanges");
    return kParamErr;
  }
}

CQOLYPTRangeDependencies& CQOLYPTDataManager::rangeDependencies() {
  if (!mRangeDependenciesP) mRangeDependenciesP = std::make_shared<CQOLYPTRangeDependencies>();
  return *mRangeDependenciesP;
}

// PaperRulesMethod

CQOLYPTDataManagerPaperRules& CQOLYPTDataManager::paperRules() const {
  static CQOLYPTDataManagerPaperRules noPaperRules;
  return mPaperRulesP ? *mPaperRulesP : noPaperRules;
}

void CQOLYPTDataManager::setPaperRules(std::shared_ptr<CQOLYPTDataManagerPaperRules> paperRules) {
  mPaperRulesP = std::move(paperRules);
}
