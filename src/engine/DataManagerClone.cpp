// The Opener's clone of a stocked data manager: the printer data parsed once is shared, the
// state of the client is built anew.
#include "engine/DataManager.h"
#include "engine/RangeDependencies.h"
#include "os/Trace.h"

// DataManagerMethod

Status CQOLYPTDataManager::setDataManager(const std::shared_ptr<CQOLYPTDataManager>& dataManager,
                                          const DataManagerSystemInfo& system) {
  try {
    if (!dataManager) return YULD_REFUSE("refused: no data manager to set up from");
    CQOLYPTDataManager& stocked = *dataManager;

    mPrinterIDP = system.printerID;
    mPPDFileTypeP = stocked.mPPDFileTypeP;
    mInkSetP = stocked.mInkSetP;
    mPPDLacksInkSetOption = stocked.mPPDLacksInkSetOption;
    mAttributeAnalyzeManagerP = system.attributeAnalyzeManager;
    mClientInfo = stocked.mClientInfo;
    // The stock is dropped whenever the printer list changes: the queue is as it was.
    mQueueDataValuesP = stocked.mQueueDataValuesP;
    mIsUpdateOutputPaperSizeOnSetPaperSize = false;
    mPrintRollSwitchDecisionerP.reset();
    // What the ranges read is the stocked manager's wherever the clone shares its printer data.
    if (stocked.mRangeDependenciesP) {
      rangeDependencies().offerPlan(stocked.mRangeDependenciesP->plan());
    }

    return runSetupSteps(system, &stocked);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setDataManager");
    return kParamErr;
  }
}

std::shared_ptr<CQOLYPTDataManager> CQOLYPTDataManager::createWithDataManager(
    const std::shared_ptr<CQOLYPTDataManager>& dataManager, const DataManagerSystemInfo& system) {
  std::shared_ptr<CQOLYPTDataManager> manager = create();
  if (!manager || manager->setDataManager(dataManager, system) != kNoErr) return nullptr;
  return manager;
}
