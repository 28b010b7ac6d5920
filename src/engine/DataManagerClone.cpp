// The Opener's clone of a stocked data manager: the printer data parsed once is shared, the
// state of the client is built anew.
#include <initializer_list>

#include "engine/DataManager.h"

// DataManagerMethod

Status CQOLYPTDataManager::setDataManager(const std::shared_ptr<CQOLYPTDataManager>& dataManager,
                                          const DataManagerSystemInfo& system) {
  try {
    if (!dataManager) return kParamErr;
    CQOLYPTDataManager& stocked = *dataManager;

    mPrinterIDP = system.printerID;
    mPPDFileTypeP = stocked.mPPDFileTypeP;
    mInkSetP = stocked.mInkSetP;
    mAttributeAnalyzeManagerP = system.attributeAnalyzeManager;
    mConvertTableP = stocked.mConvertTableP;
    mCommandDataP = stocked.mCommandDataP;
    mCommandSpecP = stocked.mCommandSpecP;
    mClientInfo = stocked.mClientInfo;
    mIsUpdateOutputPaperSizeOnSetPaperSize = false;
    mPrintRollSwitchDecisionerP.reset();

    if (Status status = setupPDEVersion(); status != kNoErr) return status;
    mDataManagerCommonInfoP = stocked.mDataManagerCommonInfoP;
    mConnectiveMediaSpecInfoManagerP = stocked.mConnectiveMediaSpecInfoManagerP;
    mJobTemplateP = stocked.mJobTemplateP;
    setupDriverPreference();  // without one the driver's defaults stand
    if (Status status = setupPMPrinterCreatePaperInfoListForMenu(); status != kNoErr) {
      return status;
    }

    // A printer whose current ink set changed since the stocked one was set up has other
    // plug-in attributes, and so another option table.
    std::string ownInkSet;
    std::string stockedInkSet;
    if (Status status = inkSetNumber(ownInkSet); status != kNoErr) return status;
    if (Status status = stocked.inkSetNumber(stockedInkSet); status != kNoErr) return status;
    const bool isSameInkSet = ownInkSet == stockedInkSet;

    if (isSameInkSet) {
      mDataManagerWrapperBundleP = stocked.mDataManagerWrapperBundleP;
      mPaperSourceManagerP = stocked.mPaperSourceManagerP;
      mMachinePluginTypeP = stocked.mMachinePluginTypeP;
      mSystemDataConditionManagerP = stocked.mSystemDataConditionManagerP;
      mPPDOptionManagerP = stocked.mPPDOptionManagerP;
      mSupportPrintersListP = stocked.mSupportPrintersListP;
    } else {
      if (Status status = runSetupSteps({&CQOLYPTDataManager::setupDataManagerWrapperBundle,
                                         &CQOLYPTDataManager::setupPaperSourceManager,
                                         &CQOLYPTDataManager::setupMachinePluginType});
          status != kNoErr) {
        return status;
      }
      if (Status status = setupSystemDataConditionManager(system); status != kNoErr) {
        return status;
      }
      if (Status status = runSetupSteps({&CQOLYPTDataManager::setupMachinePluginTypeAddition,
                                         &CQOLYPTDataManager::setupPPDOptionManager,
                                         &CQOLYPTDataManager::setupSupportPrintersList});
          status != kNoErr) {
        return status;
      }
    }

    // The per-client members, in the order of the whole set-up.
    if (Status status = runSetupSteps(
            {&CQOLYPTDataManager::setupGlobalSetting, &CQOLYPTDataManager::setupDataRangeManager});
        status != kNoErr) {
      return status;
    }
    if (Status status = setupDataValueManager(system); status != kNoErr) return status;
    if (Status status = setupPreviousDataValueManager(system); status != kNoErr) return status;
    if (Status status = runSetupSteps({&CQOLYPTDataManager::setupPPDChangedLogManager,
                                       &CQOLYPTDataManager::setupPPDConstraintLogManager,
                                       &CQOLYPTDataManager::setupPrinterInfo,
                                       &CQOLYPTDataManager::setupPaperSizeDataManager,
                                       &CQOLYPTDataManager::setupLocalizeManager,
                                       &CQOLYPTDataManager::setupPresetDataKeywordManager,
                                       &CQOLYPTDataManager::setupPaperSettingsDecisioner});
        status != kNoErr) {
      return status;
    }

    if (isSameInkSet) {
      mPaperSizeTableP = stocked.mPaperSizeTableP;
    } else {
      setupPaperSizeTable();  // a driver without one does without
    }
    setupOriginalPaperSource();  // likewise

    if (Status status = initializeDataValuesAndDataRanges(); status != kNoErr) return status;
    return updateMediaInkSetNumberDefault();
  } catch (...) {
    return kParamErr;
  }
}

std::shared_ptr<CQOLYPTDataManager> CQOLYPTDataManager::createWithDataManager(
    const std::shared_ptr<CQOLYPTDataManager>& dataManager, const DataManagerSystemInfo& system) {
  std::shared_ptr<CQOLYPTDataManager> manager = create();
  if (!manager || manager->setDataManager(dataManager, system) != kNoErr) return nullptr;
  return manager;
}
