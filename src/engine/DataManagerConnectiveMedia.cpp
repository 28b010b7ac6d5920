// The data manager's connective media entries, read from the common information.
#include "driverdata/DataManagerCommonInfo.h"
#include "engine/DataManager.h"
#include "os/Trace.h"
#include "paper/ConnectiveMediaSpecInfoManager.h"

// DataManagerSetupMethod (connective media)

Status CQOLYPTDataManager::setupConnectiveMediaSpecInfoManager() {
  // The table is prepared in a local and handed to the member only after its set-up succeeds, so a
  // failure leaves the earlier table in place.
  std::shared_ptr<CQOLYPTConnectiveMediaSpecInfoManager> manager =
      CQOLYPTConnectiveMediaSpecInfoManager::create();
  if (!manager) {
    YULD_TRACE_NOTE("the connective media table could not be made");
    return kParamErr;
  }
  // Without common information the options stay an empty value, and the set-up still runs with it.
  yuld::Value options;
  if (mDataManagerCommonInfoP) options = mDataManagerCommonInfoP->connectiveMediaSpecRangeOptions();
  if (Status status = manager->setupConnectiveMediaSpecInfo(options); status != kNoErr) {
    return status;
  }
  mConnectiveMediaSpecInfoManagerP = std::move(manager);
  return kNoErr;
}
