// What each option's range rebuild reads, and what changed since each range was last rebuilt
// and each value last repaired, so that a pass rebuilds and repairs only that.
//
// A range reads the values its PPD and plug-in UI constraints and multi-option constraints
// name; its system data conditions are fixed at set-up. A range whose rules read more than
// that is rebuilt every pass: the paper rules (paper-size engine state, other ranges, the
// client kind), the extend items (the whole setting), and a constraint on a keyword the
// value store does not hold (a derived keyword, computed from anything). A range touched
// outside its own rebuild (the narrowing for the user interface, the Opener's ranges, a
// rule of another range) shows a new revision and is rebuilt too.
//
// The index is built from the stores of the data manager and rebuilt whenever one of them
// is replaced (set-up, clone); what it reads from the printer's data alone (the plan) is
// kept while it fits, and a clone takes its stocked manager's. The walk order and everything the
// loop decides stay the full rebuild's: a skipped range or value is one the full rebuild would
// leave as it is. The check mode (EngineCheck.h) proves that at every skip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"

class CQOLYPTDataManager;
class CQOLYPTDataRange;
class CQOLYPTDataRangeManager;
class CQOLYPTPPDOptionManager;
class CQOLYPTPPDExtendItemInfoAttributeManager;

class CQOLYPTRangeDependencies {
 public:
  CQOLYPTRangeDependencies() = default;
  CQOLYPTRangeDependencies(const CQOLYPTRangeDependencies&) = delete;
  CQOLYPTRangeDependencies& operator=(const CQOLYPTRangeDependencies&) = delete;

  // The walk of updateDataRanges: the ranges of the value store's keywords in the walk
  // order, each rebuilt when its inputs changed since its last rebuild, then the extend
  // items.
  Status rebuildChangedRanges(CQOLYPTDataManager& manager);
  // Whether the repair pass looks at the option at this position of the sorted option table
  // (of count options): its value or its range changed since it was last looked at, it was
  // left invalid then, or it yields to a stored global choice.
  bool examinesRepair(CQOLYPTDataManager& manager, std::size_t position, std::size_t count);

  // The options of the value store that have extend items, in option order, each with the
  // manager of its items: what the condition values walk after the passes.
  using ExtendItemOptions = std::vector<
      std::pair<std::string, std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager>>>;
  const ExtendItemOptions& extendItemOptions(CQOLYPTDataManager& manager);

  // Counts of the last walks, for tests: ranges rebuilt, ranges skipped.
  std::size_t rebuiltCount() const { return mRebuiltCount; }
  std::size_t skippedCount() const { return mSkippedCount; }

  // What the index reads from the printer's data and the stores' keywords, the same for
  // every data manager of the printer: a clone takes the stocked manager's.
  struct Plan;
  std::shared_ptr<const Plan> plan() const { return mPlan; }
  // A plan built elsewhere, used where it fits this data manager's sources.
  void offerPlan(std::shared_ptr<const Plan> plan) { mOfferedPlan = std::move(plan); }

 private:
  // What the index was built from; any difference rebuilds it.
  struct Sources {
    std::uint64_t valueStore = 0;
    std::uint64_t rangeStore = 0;
    const void* options = nullptr;
    const void* ppdFile = nullptr;
    const void* plugin = nullptr;
    const void* conditions = nullptr;
    const void* globalSetting = nullptr;
    std::size_t optionCount = 0;
    bool operator==(const Sources&) const = default;
  };
  struct Range {
    std::string keyword;
    std::shared_ptr<CQOLYPTDataRange> range;
    bool readsEverything = false;
    bool dirty = true;
    // The range's revision right after its last rebuild.
    std::uint64_t revision = 0;
    // Its position in the sorted option table, or none (npos).
    std::size_t repairPosition = kNone;
  };
  struct Repair {
    bool pending = true;
    // A global-setting option: its stored choice may change without its value.
    bool always = false;
    // One the repair passes over itself.
    bool never = false;
  };
  struct Key {
    std::vector<std::size_t> readers;
    std::size_t repairPosition = kNone;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  static Sources sourcesOf(const CQOLYPTDataManager& manager);
  void ensureCurrent(CQOLYPTDataManager& manager);
  void build(CQOLYPTDataManager& manager, const Sources& sources);
  static std::shared_ptr<const Plan> makePlan(CQOLYPTDataManager& manager, const Sources& sources,
                                              const yuld::Setting& values,
                                              const CQOLYPTDataRangeManager& ranges,
                                              CQOLYPTPPDOptionManager& table);
  // Takes the plan for this data manager's stores; false where it does not fit them.
  bool bind(const Plan& plan, CQOLYPTDataManager& manager, const yuld::Setting& values,
            const CQOLYPTDataRangeManager& ranges);
  // Marks what the value store's changes since the last take touch.
  void takeValueChanges(CQOLYPTDataManager& manager);
  void markEverything();
  bool isValid(const CQOLYPTDataManager& manager, std::size_t position) const;
  void checkSkippedRange(CQOLYPTDataManager& manager, const Range& entry) const;
  void checkSkippedRepair(const CQOLYPTDataManager& manager, std::size_t position) const;

  Sources mSources;
  std::shared_ptr<const Plan> mPlan;
  std::shared_ptr<const Plan> mOfferedPlan;
  bool mBuilt = false;
  // Bumped by every build, so that a walk notices a build by a loop nested in it.
  std::uint64_t mGeneration = 0;
  std::vector<Range> mWalk;
  std::vector<std::pair<std::size_t, std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager>>>
      mExtendItems;
  ExtendItemOptions mExtendItemOptions;
  std::vector<Repair> mRepairs;
  std::vector<std::string> mRepairKeywords;
  std::vector<std::size_t> mRangeOfRepair;
  // By the value store's own key strings, alive while the store is.
  std::unordered_map<const std::string*, Key> mKeys;
  std::size_t mRebuiltCount = 0;
  std::size_t mSkippedCount = 0;
};
