/*
 * Works out which ranges a pass has to rebuild and which options the repair has to look at.
 * ensureCurrent compares the manager's stores with the recorded ones and has build remake the
 * index when they differ, from a plan that fits or from a new one. Value changes taken from the
 * store become dirty flags on walk entries and pending flags on repairs. rebuildChangedRanges uses
 * up the dirty flags and sets pending for what it rebuilt, which examinesRepair then reads,
 * position by position from 0.
 */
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
    kPaperSourceKeyword, kBorderlessKeyword,        kOutputPaperInfoKeyword,
    kRollFitSideKeyword, kExpandPurposeKeyword,     kFeedSourceKeyword,
    kUserMediaKeyword,   kOutputSizeSettingKeyword, kExpandPageKeyword,
};

bool runsPaperRule(const std::string& keyword) {
  return std::any_of(std::begin(kPaperRuleKeywords), std::end(kPaperRuleKeywords),
                     [&](const char* name) { return keyword == name; });
}

// No list and an empty list read differently: null gives "(none)", an empty one "[]", and A with B
// gives "[A B]".
std::string choicesText(const std::vector<std::string>* choices) {
  if (choices == nullptr) return "(none)";
  std::string text = "[";
  for (const std::string& choice : *choices) text += (text.size() > 1 ? " " : "") + choice;
  return text + "]";
}

}  // namespace

// The two stores are told apart by serial, the other sources by address; a missing one keeps 0 or
// null. The option count also shows a table that grew or shrank at the same address.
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
  // A build that found a store missing leaves mBuilt false, so it is tried again even if the
  // sources compare equal.
  if (!mBuilt || !(sources == mSources)) build(manager, sources);
}

// The part of the index that only the option table, the PPD, the plug-in, the condition
// manager and the stores' keywords decide: the same for every data manager of the printer.
struct CQOLYPTRangeDependencies::Plan {
  const void* options = nullptr;
  const void* ppdFile = nullptr;
  const void* plugin = nullptr;
  const void* conditions = nullptr;
  std::size_t optionCount = 0;
  // The value store's keywords in its order, and for each the walk entries that read it and
  // its position in the sorted option table.
  std::vector<std::string> storeKeywords;
  std::vector<std::vector<std::size_t>> readers;
  std::vector<std::size_t> keyRepairPositions;
  struct Entry {
    std::string keyword;
    // Constraints are read into the plan only for keywords that had a range, so bind turns the
    // plan down where this differs.
    bool hasRange = false;
    bool readsEverything = false;
    std::size_t repairPosition = kNone;
  };
  std::vector<Entry> walk;
  std::vector<std::pair<std::size_t, std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager>>>
      extendItems;
  ExtendItemOptions extendItemOptions;
  std::vector<std::string> repairKeywords;
  std::vector<bool> repairNever;
  // The way back from repairPosition: for a position in the sorted option table the walk index, or
  // kNone when no walk entry has that option.
  std::vector<std::size_t> rangeOfRepair;

  // Keywords count here, not their choices, so managers with different settings can share a plan.
  // The store serials and the global setting are left out because bind reads ranges and global
  // options afresh. The size test must come before std::equal, which takes its length from values
  // and would run past a shorter storeKeywords.
  bool fits(const Sources& sources, const yuld::Setting& values) const {
    if (options != sources.options || ppdFile != sources.ppdFile || plugin != sources.plugin ||
        conditions != sources.conditions || optionCount != sources.optionCount ||
        storeKeywords.size() != values.size()) {
      return false;
    }
    return std::equal(
        values.begin(), values.end(), storeKeywords.begin(),
        [](const auto& entry, const std::string& keyword) { return entry.first == keyword; });
  }
};

// Numbers the store's keywords, links them to positions in the sorted option table, then goes
// through the walk order and notes which stored values the constraints of each range name. It
// keeps no range pointers, so another manager can bind the same plan.
std::shared_ptr<const CQOLYPTRangeDependencies::Plan> CQOLYPTRangeDependencies::makePlan(
    CQOLYPTDataManager& manager, const Sources& sources, const yuld::Setting& values,
    const CQOLYPTDataRangeManager& ranges, CQOLYPTPPDOptionManager& table) {
  auto plan = std::make_shared<Plan>();
  plan->options = sources.options;
  plan->ppdFile = sources.ppdFile;
  plan->plugin = sources.plugin;
  plan->conditions = sources.conditions;
  plan->optionCount = sources.optionCount;
  // The views point at the keys of values, which outlives this local map; the plan itself gets
  // copies of the strings.
  std::unordered_map<std::string_view, std::size_t> ordinals;
  plan->storeKeywords.reserve(values.size());
  for (const auto& [keyword, choice] : values) {
    ordinals.emplace(keyword, plan->storeKeywords.size());
    plan->storeKeywords.push_back(keyword);
  }
  plan->readers.resize(values.size());
  plan->keyRepairPositions.assign(values.size(), kNone);

  std::unordered_map<std::string, std::size_t> positions;
  const std::vector<std::shared_ptr<CQOLYPTPPDOption>> options = table.sortedPPDOptions();
  std::optional<std::vector<std::string>> platformOptions;
  if (const auto& conditions = manager.systemDataConditionManager()) {
    platformOptions = conditions->osProvidedOptionSystemDataConditionOptions();
  }
  plan->repairKeywords.reserve(options.size());
  for (std::size_t position = 0; position < options.size(); ++position) {
    // A null option still takes its place, with an empty keyword, so that positions here match
    // those of the table.
    std::string keyword = options[position] ? options[position]->keyword() : std::string();
    positions.emplace(keyword, position);
    if (auto key = ordinals.find(keyword); key != ordinals.end()) {
      plan->keyRepairPositions[key->second] = position;
    }
    plan->repairKeywords.push_back(std::move(keyword));
  }

  const CQOLYPTPPDUIConstraintManager* uiConstraints =
      manager.ppdFileType() ? manager.ppdFileType()->ppdUIConstraintManager() : nullptr;
  const std::vector<const CQOLYPTAttributeDataType*> multiSources =
      yuld::engine::attributeSources(manager, CQOLYPTAttributeSourceOrder::Lookup::UIConstraint);
  for (const std::string& keyword : yuld::engine::orderedValueStoreKeywords(manager)) {
    const std::size_t id = plan->walk.size();
    Plan::Entry entry;
    entry.keyword = keyword;
    entry.hasRange = ranges.dataRangeForKeyword(keyword) != nullptr;
    if (auto found = positions.find(keyword); found != positions.end()) {
      entry.repairPosition = found->second;
    }
    bool readsEverything = runsPaperRule(keyword);
    // Enters this walk entry as a reader of one stored keyword. Ids rise and an entry is finished
    // before the next begins, so looking at the last reader is enough to drop repeats: when entry
    // 7 names ordinals 2, 5 and 2, readers[2] and readers[5] each get a single 7.
    auto reads = [&](const std::string& input) {
      auto key = ordinals.find(input);
      if (key == ordinals.end()) {
        // A derived keyword, or one that nothing holds: no list of what it reads.
        readsEverything = true;
        return;
      }
      std::vector<std::size_t>& readers = plan->readers[key->second];
      if (readers.empty() || readers.back() != id) readers.push_back(id);
    };
    if (entry.hasRange) {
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
    // Asked for with or without a range, as the extend items are updated in a loop of their own.
    // The option list takes its copy of the pointer before the last line moves it away.
    if (auto items = yuld::engine::extendItemManagerForKeyword(manager, keyword)) {
      readsEverything = true;
      if (entry.repairPosition != kNone) plan->extendItemOptions.emplace_back(keyword, items);
      plan->extendItems.emplace_back(id, std::move(items));
    }
    entry.readsEverything = readsEverything;
    plan->walk.push_back(std::move(entry));
  }
  plan->rangeOfRepair.assign(options.size(), kNone);
  for (std::size_t id = 0; id < plan->walk.size(); ++id) {
    if (plan->walk[id].repairPosition != kNone) {
      plan->rangeOfRepair[plan->walk[id].repairPosition] = id;
    }
  }
  // The repair skips these itself.
  plan->repairNever.assign(options.size(), false);
  for (std::size_t position = 0; position < options.size(); ++position) {
    const std::string& keyword = plan->repairKeywords[position];
    if (keyword == kSizeKeyword ||
        yuld::engine::containsChoice(platformOptions ? &*platformOptions : nullptr, keyword)) {
      plan->repairNever[position] = true;
    }
  }
  return plan;
}

// Joins a plan to this manager's own objects: range pointers, addresses of the store's keys and
// global-setting flags. New entries take their defaults, dirty and pending, so no skip rests on
// knowledge from before the build. A false return can leave mWalk half filled; the next bind
// clears it.
bool CQOLYPTRangeDependencies::bind(const Plan& plan, CQOLYPTDataManager& manager,
                                    const yuld::Setting& values,
                                    const CQOLYPTDataRangeManager& ranges) {
  mWalk.clear();
  mWalk.reserve(plan.walk.size());
  for (const Plan::Entry& planned : plan.walk) {
    Range entry;
    entry.keyword = planned.keyword;
    entry.range = ranges.dataRangeForKeyword(planned.keyword);
    // Another store of ranges: the plan read constraints for other ranges.
    if ((entry.range != nullptr) != planned.hasRange) return false;
    entry.readsEverything = planned.readsEverything;
    entry.repairPosition = planned.repairPosition;
    mWalk.push_back(std::move(entry));
  }
  mKeys.clear();
  mKeys.reserve(values.size());
  std::size_t ordinal = 0;
  for (const auto& [keyword, choice] : values) {
    // The plan numbered the keywords in this same order, so the ordinals match. The map is keyed
    // by the address of the store's own string; an equal string stored elsewhere would not be
    // found.
    mKeys.emplace(&keyword, Key{plan.readers[ordinal], plan.keyRepairPositions[ordinal]});
    ++ordinal;
  }
  const CQOLYPTGlobalSetting* globalSetting = manager.globalSetting().get();
  mRepairs.assign(plan.repairKeywords.size(), Repair{});
  for (std::size_t position = 0; position < mRepairs.size(); ++position) {
    mRepairs[position].always =
        globalSetting != nullptr &&
        globalSetting->isAvailableGlobalSettingOption(plan.repairKeywords[position]);
    mRepairs[position].never = plan.repairNever[position];
  }
  mRepairKeywords = plan.repairKeywords;
  mRangeOfRepair = plan.rangeOfRepair;
  mExtendItems = plan.extendItems;
  mExtendItemOptions = plan.extendItemOptions;
  return true;
}

// The generation goes up before the early return, so a walk under way notices even a build that
// ends without an index. In that case mBuilt stays false and examinesRepair has the repair look at
// everything.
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
  // The braces hold copies of both pointers, so assigning mPlan inside the loop does not disturb
  // the candidate. The offered plan goes first, so a clone shares it where it fits.
  for (const std::shared_ptr<const Plan>& candidate : {mOfferedPlan, mPlan}) {
    if (candidate && candidate->fits(sources, *values) &&
        bind(*candidate, manager, *values, *ranges)) {
      mPlan = candidate;
      mBuilt = true;
      return;
    }
  }
  mPlan = makePlan(manager, sources, *values, *ranges, *table);
  mBuilt = bind(*mPlan, manager, *values, *ranges);
}

void CQOLYPTRangeDependencies::markEverything() {
  for (Range& entry : mWalk) entry.dirty = true;
  for (Repair& repair : mRepairs) repair.pending = true;
}

// Turns changed keys into flags. A key with readers 3 and 8 and repair position 5 makes mWalk[3]
// and mWalk[8] dirty and mRepairs[5] pending.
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
    // A key that is not in the index could feed anything, so everything is marked, and the
    // remaining keys have nothing to add.
    if (key == mKeys.end()) {
      markEverything();
      return;
    }
    for (std::size_t reader : key->second.readers) mWalk[reader].dirty = true;
    if (key->second.repairPosition != kNone) mRepairs[key->second.repairPosition].pending = true;
  }
}

// Changes are taken again before each entry, so a value set while entry 2 is rebuilt reaches entry
// 6 in the same walk, while entry 1, already passed, stays dirty for the next one. An error from
// an update ends the walk at once, before the later entries and the extend items.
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
    // A skip needs all four answers: inputs fully listed, none of them changed, the range not
    // touched since its own rebuild, and no paper rule reading more at present.
    if (!entry.readsEverything && !entry.dirty && entry.range->revision() == entry.revision &&
        !manager.paperRangeRulesReadMore(entry.keyword)) {
      ++mSkippedCount;
      if (checks) checkSkippedRange(manager, entry);
      continue;
    }
    // Held for the call: a rule may set values, and a loop nested in this one walks again.
    const std::shared_ptr<CQOLYPTDataRange> range = entry.range;
    const std::string keyword = entry.keyword;
    // Cleared before the call, so that a change the rule itself makes to one of this range's
    // inputs marks it again rather than being lost.
    entry.dirty = false;
    if (Status status = manager.updateDataRange(*range, keyword); status != kNoErr) return status;
    ++mRebuiltCount;
    // A build by a nested loop replaced the entries: the new ones start dirty.
    if (mGeneration != generation) continue;
    Range& rebuilt = mWalk[id];
    // Read after the update, which may change the revision; an earlier reading would make the next
    // walk take the range for touched. The rebuilt range may no longer allow the current value, so
    // its option becomes pending.
    rebuilt.revision = range->revision();
    if (rebuilt.repairPosition != kNone) mRepairs[rebuilt.repairPosition].pending = true;
  }
  // The extend items read the whole setting and the other ranges: every walk, after them all.
  const auto extendItems = mExtendItems;
  // The loop runs over a copy, because a build set off by an update clears mExtendItems.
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

// Tells whether the option's value can stay. The range comes from the walk entry, or from the
// manager when there is none; looked keeps that one alive while the raw pointer is used. A missing
// value passes only if the range accepts any value. The position must lie within the repair list,
// which examinesRepair checks first.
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
  // Without an index, or with another option count than it was built for, the answer is to look:
  // an index of 40 repairs asked with a count of 41 gives true at each position.
  if (!mBuilt || count != mRepairs.size() || position >= count) return true;
  // Taken at each position, so a value repaired at position 2 can bring up position 7 in this
  // pass, and position 1 in the next.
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

// Runs the full rebuild on a copy and compares it with the live range, which a justified skip
// leaves equal in all three lists. A copy or rebuild that fails is reported too, since then
// nothing was compared.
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
  // Null matches null alone, not an empty list; once both agree on that, testing a is enough
  // before reading through the pointers.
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

// Skipping is right as long as the option is valid. The lookups after that test serve the message,
// which shows the value and the enabled choices.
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
