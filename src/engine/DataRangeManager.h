// The range of every option of a data manager's option table, by option keyword. Built
// once; afterwards only the lists of its ranges change.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"

class CQOLYPTDataRange;
class CQOLYPTPPDOptionManager;
class CQOLYPTSystemDataConditionManager;

class CQOLYPTDataRangeManager {
 public:
  using Ranges = std::map<std::string, std::shared_ptr<CQOLYPTDataRange>>;

  CQOLYPTDataRangeManager() = default;
  virtual ~CQOLYPTDataRangeManager() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTDataRangeManager> create();
  // create() and then setupDataRanges; none when that fails.
  static std::shared_ptr<CQOLYPTDataRangeManager> createWithPPDOptionManager(
      CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager* conditions,
      const std::vector<std::string>* forceConstraintInfos);
  virtual Status initializeClass();

  // DataRangeManagerMethod
  // One range per option; on failure the previous ranges stay. A store set up before from
  // the same table, conditions and forced constraints lends the lists its ranges started
  // with, for every option whose choices are still those it started from; only a store
  // set up to lend (`keepsSeeds`, the Opener's, which its clones start from) keeps them.
  Status setupDataRanges(CQOLYPTPPDOptionManager& optionManager,
                         const CQOLYPTSystemDataConditionManager* conditions,
                         const std::vector<std::string>* forceConstraintInfos,
                         const CQOLYPTDataRangeManager* sameDataStore = nullptr,
                         bool keepsSeeds = true);

  // AccessorMethod
  // None for a keyword without a range (an exported keyword form, a derived keyword).
  std::shared_ptr<CQOLYPTDataRange> dataRangeForKeyword(const std::string& keyword) const;
  // None before set-up.
  const std::optional<Ranges>& dataRangeDictionary() const { return mDataRangeDictionaryP; }
  // A new one for each set-up, process-wide: tells range stores apart.
  std::uint64_t storeSerial() const { return mStoreSerialP; }

 private:
  // The ranges as each was first made from its option, kept apart from the live ones.
  struct Seeds;
  std::optional<Ranges> mDataRangeDictionaryP;
  std::shared_ptr<const Seeds> mSeedsP;
  std::uint64_t mStoreSerialP = 0;
};
