#include "engine/DataRangeManager.h"

#include "driverdata/Preference.h"
#include "engine/DataRange.h"
#include "os/Trace.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> gNextStoreSerial{1};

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
  mStoreSerialP = 0;
  return kNoErr;
}

Status CQOLYPTDataRangeManager::setupDataRanges(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager* conditions,
    const std::vector<std::string>* forceConstraintInfos) {
  try {
    Ranges ranges;
    // Each range depends on its own option alone, so the walk's order does not matter.
    for (const auto& option : optionManager.ppdOptions()) {
      if (!option) return kParamErr;
      std::string keyword = option->keyword();
      if (keyword.empty()) return kParamErr;
      auto range = CQOLYPTDataRange::createWithPPDOption(*option, conditions, forceConstraintInfos);
      if (!range) return kParamErr;
      ranges[std::move(keyword)] = std::move(range);
    }
    mDataRangeDictionaryP = std::move(ranges);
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
