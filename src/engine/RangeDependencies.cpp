#include "engine/RangeDependencies.h"

#include <algorithm>
#include <iterator>

#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/EngineCheck.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDMultiUIConstraintAttribute.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"

namespace {

// The options whose rebuild runs a paper rule: it reads the paper-size engine, other ranges
// and the client kind besides values.
constexpr const char* kPaperRuleKeywords[] = {
    kPaperSourceKeyword,   kBorderlessKeyword, kOutputPaperInfoKeyword, kRollFitSideKeyword,
    kExpandPurposeKeyword, kFeedSourceKeyword, kUserMediaKeyword,       kOutputSizeSettingKeyword,
};

bool runsPaperRule(const std::string& keyword) {
  return std::any_of(std::begin(kPaperRuleKeywords), std::end(kPaperRuleKeywords),
                     [&](const char* name) { return keyword == name; });
}

std::string choicesText(const std::vector<std::string>* choices) {
  if (choices == nullptr) return "(none)";
  std::string text = "[";
  for (const std::string& choice : *choices) text += (text.size() > 1 ? " " : "") + choice;
  return text + "]";
}

}  // namespace

CQOLYPTRangeDependencies::Sources CQOLYPTRangeDependencies::sourcesOf(
    const CQOLYPTDataManager& manager) {
  Sources sources;
  if (const auto& values = manager.dataValueManager()) sources.valueStore = values->storeSerial();
  if (const auto& ranges = manager.dataRangeManager()) sources.rangeStore = ranges->storeSerial();
  sources.options = manager.ppdOptionManager();
  sources.ppdFile = manager.ppdFileType().get();
  sources.plugin = manager.machinePluginType().get();
  sources.conditions = manager.systemDataConditionManager().get();
  sources.globalSetting = manager.globalSetting().get();
  if (CQOLYPTPPDOptionManager* table = manager.ppdOptionManager()) {
    sources.optionCount = table->ppdOptions().size();
  }
  return sources;
}

void CQOLYPTRangeDependencies::ensureCurrent(CQOLYPTDataManager& manager) {
  const Sources sources = sourcesOf(manager);
  if (!mBuilt || !(sources == mSources)) build(manager, sources);
}

void CQOLYPTRangeDependencies::build(CQOLYPTDataManager& manager, const Sources& sources) {
  mBuilt = false;
  ++mGeneration;
  mWalk.clear();
  mExtendItems.clear();
  mExtendItemOptions.clear();
  mRepairs.clear();
  mRepairKeywords.clear();
  mRangeOfRepair.clear();
  mKeys.clear();
  mSources = sources;
  const CQOLYPTDataValueManager* store = manager.dataValueManager().get();
  const yuld::Setting* values = store ? store->allDatas() : nullptr;
  const CQOLYPTDataRangeManager* ranges = manager.dataRangeManager().get();
  CQOLYPTPPDOptionManager* table = manager.ppdOptionManager();
  if (values == nullptr || ranges == nullptr || table == nullptr) return;
  // Whatever the store noted so far is older than this build: everything starts dirty.
  manager.dataValueManager()->takeChanges();
  for (const auto& [keyword, choice] : *values) mKeys.emplace(&keyword, Key{});

  std::unordered_map<std::string, std::size_t> positions;
  const std::vector<std::shared_ptr<CQOLYPTPPDOption>> options = table->sortedPPDOptions();
  std::optional<std::vector<std::string>> platformOptions;
  if (const auto& conditions = manager.systemDataConditionManager()) {
    platformOptions = conditions->osProvidedOptionSystemDataConditionOptions();
  }
  const CQOLYPTGlobalSetting* globalSetting = manager.globalSetting().get();
  mRepairs.resize(options.size());
  mRepairKeywords.reserve(options.size());
  for (std::size_t position = 0; position < options.size(); ++position) {
    std::string keyword = options[position] ? options[position]->keyword() : std::string();
    mRepairs[position].always =
        globalSetting != nullptr && globalSetting->isAvailableGlobalSettingOption(keyword);
    positions.emplace(keyword, position);
    if (auto key = values->find(keyword); key != values->end()) {
      mKeys[&key->first].repairPosition = position;
    }
    mRepairKeywords.push_back(std::move(keyword));
  }

  const CQOLYPTPPDUIConstraintManager* uiConstraints =
      manager.ppdFileType() ? manager.ppdFileType()->ppdUIConstraintManager() : nullptr;
  const std::vector<const CQOLYPTAttributeDataType*> multiSources =
      yuld::engine::attributeSources(manager, CQOLYPTAttributeSourceOrder::Lookup::UIConstraint);
  for (const std::string& keyword : yuld::engine::orderedValueStoreKeywords(manager)) {
    const std::size_t id = mWalk.size();
    Range entry;
    entry.keyword = keyword;
    entry.range = ranges->dataRangeForKeyword(keyword);
    if (auto found = positions.find(keyword); found != positions.end()) {
      entry.repairPosition = found->second;
    }
    bool readsEverything = runsPaperRule(keyword);
    auto reads = [&](const std::string& input) {
      auto key = values->find(input);
      if (key == values->end()) {
        // A derived keyword, or one that nothing holds: no list of what it reads.
        readsEverything = true;
        return;
      }
      std::vector<std::size_t>& readers = mKeys[&key->first].readers;
      if (readers.empty() || readers.back() != id) readers.push_back(id);
    };
    if (entry.range) {
      if (uiConstraints != nullptr) {
        if (const auto* constraints = uiConstraints->ppdUIConstraintsToKeyword(keyword)) {
          for (const auto& constraint : *constraints) reads(constraint->option1());
        }
      }
      for (const CQOLYPTAttributeDataType* source : multiSources) {
        const auto multi = source->ppdMultiUIConstraintAttributeManager();
        if (!multi) continue;
        if (auto constraints = multi->ppdUIConstraintsToKeyword(keyword)) {
          for (const auto& constraint : *constraints) {
            for (const std::string& input : constraint->conditionOptions()) reads(input);
          }
        }
      }
    }
    if (auto items = yuld::engine::extendItemManagerForKeyword(manager, keyword)) {
      readsEverything = true;
      if (entry.repairPosition != kNone) mExtendItemOptions.emplace_back(keyword, items);
      mExtendItems.emplace_back(id, std::move(items));
    }
    entry.readsEverything = readsEverything;
    mWalk.push_back(std::move(entry));
  }
  mRangeOfRepair.assign(options.size(), kNone);
  for (std::size_t id = 0; id < mWalk.size(); ++id) {
    if (mWalk[id].repairPosition != kNone) mRangeOfRepair[mWalk[id].repairPosition] = id;
  }
  // The repair skips these itself.
  for (std::size_t position = 0; position < options.size(); ++position) {
    const std::string& keyword = mRepairKeywords[position];
    if (keyword == kSizeKeyword ||
        yuld::engine::containsChoice(platformOptions ? &*platformOptions : nullptr, keyword)) {
      mRepairs[position].never = true;
    }
  }
  mBuilt = true;
}

void CQOLYPTRangeDependencies::markEverything() {
  for (Range& entry : mWalk) entry.dirty = true;
  for (Repair& repair : mRepairs) repair.pending = true;
}

void CQOLYPTRangeDependencies::takeValueChanges(CQOLYPTDataManager& manager) {
  CQOLYPTDataValueManager* store = manager.dataValueManager().get();
  if (store == nullptr || !store->hasChanges()) return;
  CQOLYPTDataValueManager::Changes changes = store->takeChanges();
  if (changes.all) {
    markEverything();
    return;
  }
  for (const std::string* changed : changes.keys) {
    auto key = mKeys.find(changed);
    if (key == mKeys.end()) {
      markEverything();
      return;
    }
    for (std::size_t reader : key->second.readers) mWalk[reader].dirty = true;
    if (key->second.repairPosition != kNone) mRepairs[key->second.repairPosition].pending = true;
  }
}

Status CQOLYPTRangeDependencies::rebuildChangedRanges(CQOLYPTDataManager& manager) {
  ensureCurrent(manager);
  const bool checks = yuld::engine::engineCheckOn();
  const std::uint64_t generation = mGeneration;
  mRebuiltCount = 0;
  mSkippedCount = 0;
  for (std::size_t id = 0; id < mWalk.size(); ++id) {
    takeValueChanges(manager);
    Range& entry = mWalk[id];
    if (!entry.range) continue;
    if (!entry.readsEverything && !entry.dirty && entry.range->revision() == entry.revision &&
        !manager.paperRangeRulesReadMore(entry.keyword)) {
      ++mSkippedCount;
      if (checks) checkSkippedRange(manager, entry);
      continue;
    }
    // Held for the call: a rule may set values, and a loop nested in this one walks again.
    const std::shared_ptr<CQOLYPTDataRange> range = entry.range;
    const std::string keyword = entry.keyword;
    entry.dirty = false;
    if (Status status = manager.updateDataRange(*range, keyword); status != kNoErr) return status;
    ++mRebuiltCount;
    // A build by a nested loop replaced the entries: the new ones start dirty.
    if (mGeneration != generation) continue;
    Range& rebuilt = mWalk[id];
    rebuilt.revision = range->revision();
    if (rebuilt.repairPosition != kNone) mRepairs[rebuilt.repairPosition].pending = true;
  }
  // The extend items read the whole setting and the other ranges: every walk, after them all.
  const auto extendItems = mExtendItems;
  for (const auto& [id, items] : extendItems) {
    if (Status status = manager.updateExtendItemDataRangeForKey(mWalk[id].keyword, items.get());
        status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

const CQOLYPTRangeDependencies::ExtendItemOptions& CQOLYPTRangeDependencies::extendItemOptions(
    CQOLYPTDataManager& manager) {
  ensureCurrent(manager);
  return mExtendItemOptions;
}

bool CQOLYPTRangeDependencies::isValid(const CQOLYPTDataManager& manager,
                                       std::size_t position) const {
  const std::size_t id = mRangeOfRepair[position];
  const CQOLYPTDataRange* range = id != kNone ? mWalk[id].range.get() : nullptr;
  std::shared_ptr<CQOLYPTDataRange> looked;
  if (range == nullptr) {
    looked = manager.nsDataRangeForKeyword(mRepairKeywords[position]);
    range = looked.get();
  }
  // Without a range the repair has nothing to go by.
  if (range == nullptr) return true;
  const std::optional<std::string> value = manager.dataValueForKeyword(mRepairKeywords[position]);
  return (value && range->isCanSetDataValue(*value)) || range->isCanSetAnyValue();
}

bool CQOLYPTRangeDependencies::examinesRepair(CQOLYPTDataManager& manager, std::size_t position,
                                              std::size_t count) {
  // Once a pass: the stores do not change within one.
  if (position == 0) ensureCurrent(manager);
  if (!mBuilt || count != mRepairs.size() || position >= count) return true;
  takeValueChanges(manager);
  Repair& repair = mRepairs[position];
  if (repair.never) return false;
  if (!repair.pending && !repair.always) {
    if (yuld::engine::engineCheckOn()) checkSkippedRepair(manager, position);
    return false;
  }
  // An option the repair leaves invalid is looked at again on the next pass, as the full
  // repair does; a valid one only when something changes it.
  repair.pending = !isValid(manager, position);
  return true;
}

void CQOLYPTRangeDependencies::checkSkippedRange(CQOLYPTDataManager& manager,
                                                 const Range& entry) const {
  std::shared_ptr<CQOLYPTDataRange> copy = CQOLYPTDataRange::create();
  const CQOLYPTDataRange& live = *entry.range;
  if (!copy || copy->setupObjectDataWithDataRange(&live) != kNoErr) {
    yuld::engine::failEngineCheck("no copy of the range of " + entry.keyword);
  }
  {
    const yuld::engine::QuietTrace quiet;
    if (manager.updateDataRange(*copy, entry.keyword) != kNoErr) {
      yuld::engine::failEngineCheck("the full rebuild of " + entry.keyword + " fails");
    }
  }
  const CQOLYPTDataRange& full = *copy;
  const auto same = [](const std::vector<std::string>* a, const std::vector<std::string>* b) {
    return (a == nullptr) == (b == nullptr) && (a == nullptr || *a == *b);
  };
  if (!same(live.dataRange(), full.dataRange()) ||
      !same(live.allDataRange(), full.allDataRange()) ||
      !same(live.deviceAllDataRange(), full.deviceAllDataRange())) {
    yuld::engine::failEngineCheck(
        "range of " + entry.keyword + ": incremental enabled " + choicesText(live.dataRange()) +
        " available " + choicesText(live.allDataRange()) + ", full enabled " +
        choicesText(full.dataRange()) + " available " + choicesText(full.allDataRange()));
  }
}

void CQOLYPTRangeDependencies::checkSkippedRepair(const CQOLYPTDataManager& manager,
                                                  std::size_t position) const {
  if (isValid(manager, position)) return;
  const std::string& keyword = mRepairKeywords[position];
  const std::optional<std::string> value = manager.dataValueForKeyword(keyword);
  const std::shared_ptr<CQOLYPTDataRange> range = manager.nsDataRangeForKeyword(keyword);
  const CQOLYPTDataRange* readRange = range.get();
  yuld::engine::failEngineCheck("repair of " + keyword + ": incremental skips value " +
                                value.value_or("(none)") + ", full repairs it (enabled " +
                                choicesText(readRange ? readRange->dataRange() : nullptr) + ")");
}
