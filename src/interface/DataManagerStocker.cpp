/*
 * Keeps one data manager per printer ID and shares it with callers; a lookup that finds none
 * returns null and makes nothing.
 */
#include "interface/DataManagerStocker.h"

#include "engine/DataManager.h"
#include "os/Trace.h"

std::shared_ptr<CQOLYPTDataManagerStocker> CQOLYPTDataManagerStocker::create() {
  try {
    return std::make_shared<CQOLYPTDataManagerStocker>();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManagerStocker::create");
    return nullptr;
  }
}

std::shared_ptr<CQOLYPTDataManager> CQOLYPTDataManagerStocker::dataManagerForPrinterID(
    const std::string& printerID) const {
  auto found = mDataManagersP.find(printerID);
  return found != mDataManagersP.end() ? found->second : nullptr;
}

void CQOLYPTDataManagerStocker::stockDataManager(const std::string& printerID,
                                                 std::shared_ptr<CQOLYPTDataManager> dataManager) {
  // emplace keeps a manager already stocked under the ID, so a second one for that printer is not
  // stored.
  if (dataManager) mDataManagersP.emplace(printerID, std::move(dataManager));
}
