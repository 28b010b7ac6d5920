/*
 * Makes one range for each option of an option table and files it by keyword. A set-up first finds
 * out which starting ranges another store can lend, copies those, and makes the rest from their
 * options. Where starting ranges (the seeds) are kept, they stay as they were made and may be
 * shared between managers, while the live ranges are copies that callers may change. The result is
 * built in local variables and moved into the manager at the end, so a set-up that fails leaves
 * the previous ranges, seeds and serial in place.
 */
#include "engine/DataRangeManager.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <unordered_map>

#include "driverdata/Preference.h"
#include "engine/DataRange.h"
#include "os/Trace.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// Starts at 1, because 0 is the serial of a manager that has not been set up.
std::atomic<std::uint64_t> gNextStoreSerial{1};

}  // namespace

// Const once a set-up has filled it, so several managers can share one object. The three pointers
// serve only to compare addresses: they tell whether a later set-up has the same sources.
struct CQOLYPTDataRangeManager::Seeds {
  const CQOLYPTPPDOptionManager* options = nullptr;
  const CQOLYPTSystemDataConditionManager* conditions = nullptr;
  const std::vector<std::string>* forceConstraintInfos = nullptr;
  struct Seed {
    // Held, so that a choice that took the place of one of them is never mistaken for it.
    CQOLYPTPPDOption::Choices choices;
    std::shared_ptr<const CQOLYPTDataRange> range;
  };
  // In the table's option order.
  std::vector<Seed> seeds;
  // The seed of each range in the order of the store's keywords.
  std::vector<std::size_t> keywordOrder;

  // The index has to lie within the seeds; setupDataRanges makes sure of it by comparing the sizes
  // first.
  bool fits(std::size_t index, CQOLYPTPPDOption& option) const {
    return seeds[index].choices == option.choices() &&
           seeds[index].range->keyword() == option.keyword();
  }
};

namespace {

std::shared_ptr<CQOLYPTDataRange> rangeFromSeed(const CQOLYPTDataRange& seed) {
  std::shared_ptr<CQOLYPTDataRange> range = CQOLYPTDataRange::create();
  if (!range || range->setupObjectDataWithDataRange(&seed) != kNoErr) return nullptr;
  return range;
}

}  // namespace

std::shared_ptr<CQOLYPTDataRangeManager> CQOLYPTDataRangeManager::create() {
  return yuldCreateShared<CQOLYPTDataRangeManager>();
}

std::shared_ptr<CQOLYPTDataRangeManager> CQOLYPTDataRangeManager::createWithPPDOptionManager(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager* conditions,
    const std::vector<std::string>* forceConstraintInfos) {
  auto manager = create();
  if (!manager ||
      manager->setupDataRanges(optionManager, conditions, forceConstraintInfos) != kNoErr) {
    return nullptr;
  }
  return manager;
}

Status CQOLYPTDataRangeManager::initializeClass() {
  mDataRangeDictionaryP.reset();
  mSeedsP.reset();
  mStoreSerialP = 0;
  return kNoErr;
}

Status CQOLYPTDataRangeManager::setupDataRanges(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager* conditions,
    const std::vector<std::string>* forceConstraintInfos,
    const CQOLYPTDataRangeManager* sameDataStore, bool keepsSeeds) {
  try {
    const std::vector<std::shared_ptr<CQOLYPTPPDOption>>& options = optionManager.ppdOptions();
    // The fit test below dereferences each option, so an empty one has to end the set-up here.
    if (std::find(options.begin(), options.end(), nullptr) != options.end()) {
      YULD_TRACE_NOTE("the option table holds an empty option");
      return kParamErr;
    }
    const Seeds* lent = sameDataStore != nullptr ? sameDataStore->mSeedsP.get() : nullptr;
    if (lent != nullptr && (lent->options != &optionManager || lent->conditions != conditions ||
                            lent->forceConstraintInfos != forceConstraintInfos ||
                            lent->seeds.size() != options.size())) {
      lent = nullptr;
    }
    std::vector<bool> fits(options.size(), false);
    bool fitsAll = lent != nullptr;
    // One changed option costs only its own range: with three options of which the second has new
    // choices, fits becomes true, false, true, the first and third seeds are lent and the second
    // range is made anew.
    for (std::size_t index = 0; lent != nullptr && index < options.size(); ++index) {
      fits[index] = lent->fits(index, *options[index]);
      fitsAll = fitsAll && fits[index];
    }

    Ranges ranges;
    std::shared_ptr<const Seeds> seeds;
    if (fitsAll && sameDataStore->mDataRangeDictionaryP &&
        sameDataStore->mDataRangeDictionaryP->size() == lent->keywordOrder.size()) {
      // The same keywords: the store's map is copied whole, with ranges of its own.
      ranges = *sameDataStore->mDataRangeDictionaryP;
      // Both the map and keywordOrder run in ascending keyword order, so one counter pairs them;
      // the size test above keeps it in bounds. Until its turn an entry still points to the other
      // store's live range, so each one must be replaced.
      std::size_t position = 0;
      for (auto& entry : ranges) {
        entry.second = rangeFromSeed(*lent->seeds[lent->keywordOrder[position++]].range);
        if (!entry.second) {
          YULD_TRACE_NOTE("a range of the stocked data manager could not be copied");
          return kParamErr;
        }
      }
      seeds = sameDataStore->mSeedsP;
    } else {
      // Each range depends on its own option alone, so the walk's order does not matter. A
      // store that keeps no starting lists, and was lent none, takes the made ranges as they
      // are.
      std::shared_ptr<Seeds> own;
      if (keepsSeeds || lent != nullptr) {
        own = std::make_shared<Seeds>();
        own->options = &optionManager;
        own->conditions = conditions;
        own->forceConstraintInfos = forceConstraintInfos;
        own->seeds.reserve(options.size());
      }
      for (std::size_t index = 0; index < options.size(); ++index) {
        CQOLYPTPPDOption& option = *options[index];
        std::string keyword = option.keyword();
        if (keyword.empty()) {
          YULD_TRACE_NOTE("an option of the option table has no keyword");
          return kParamErr;
        }
        std::shared_ptr<CQOLYPTDataRange> range;
        if (fits[index]) {
          // A fit implies a lending store, and with one lent, own has been made.
          own->seeds.push_back(lent->seeds[index]);
        } else {
          range = CQOLYPTDataRange::createWithPPDOption(option, conditions, forceConstraintInfos);
          if (!range) {
            YULD_TRACE_NOTE("no range could be made for %s", keyword.c_str());
            return kParamErr;
          }
          // The made range becomes the seed and leaves the local pointer empty; the copy made next
          // fills it again as the live range.
          if (own) own->seeds.push_back({option.choices(), std::move(range)});
        }
        if (own) {
          range = rangeFromSeed(*own->seeds.back().range);
          if (!range) {
            YULD_TRACE_NOTE("the range of %s could not be copied", keyword.c_str());
            return kParamErr;
          }
        }
        // A keyword given twice keeps its last range.
        ranges[std::move(keyword)] = std::move(range);
      }
      if (own) {
        // The views point into keywords that the seeds' ranges own, and those stay alive in own. A
        // later index overwrites an earlier one, as in the map of ranges: keywords X, Y, X give X
        // the seed 2 and Y the seed 1, so keywordOrder is 2, 1.
        std::unordered_map<std::string_view, std::size_t> seedOfKeyword;
        seedOfKeyword.reserve(own->seeds.size());
        for (std::size_t index = 0; index < own->seeds.size(); ++index) {
          seedOfKeyword[*own->seeds[index].range->keyword()] = index;
        }
        own->keywordOrder.reserve(ranges.size());
        for (const auto& entry : ranges) own->keywordOrder.push_back(seedOfKeyword.at(entry.first));
        seeds = std::move(own);
      }
    }
    mDataRangeDictionaryP = std::move(ranges);
    mSeedsP = std::move(seeds);
    // Relaxed order is enough, since the number only has to be unique and orders no other memory.
    mStoreSerialP = gNextStoreSerial.fetch_add(1, std::memory_order_relaxed);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataRangeManager::setupDataRanges");
    return kParamErr;
  }
}

std::shared_ptr<CQOLYPTDataRange> CQOLYPTDataRangeManager::dataRangeForKeyword(
    const std::string& keyword) const {
  if (!mDataRangeDictionaryP) return nullptr;
  auto found = mDataRangeDictionaryP->find(keyword);
  return found != mDataRangeDictionaryP->end() ? found->second : nullptr;
}
