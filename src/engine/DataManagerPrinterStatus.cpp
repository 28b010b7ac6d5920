// The printer status model, made each time a client sends printer status.
#include "engine/DataManager.h"
#include "engine/EngineTrace.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperSettingData.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/PrintRollSwitchDecisioner.h"
#include "paper/PrinterStatusDataManager.h"
#include "paper/UserMediaCoordinator.h"

Status CQOLYPTDataManager::setupPrinterStatusDataManager(const yuld::Value& printerStatusDatas) {
  // Each call fills a new model and swaps it in at the end, so a refusal or a failed set-up keeps
  // the model of the previous status.
  std::shared_ptr<CQOLYPTPrinterStatusDataManager> manager =
      CQOLYPTPrinterStatusDataManager::create();
  if (!manager) return YULD_REFUSE("refused: the printer status table could not be made");
  // The model reads this data manager back without owning it, so dropping the data
  // manager frees both.
  if (Status status = manager->setupPrinterStatusReplyDatas(this, printerStatusDatas);
      status != kNoErr) {
    return status;
  }
  mPrinterStatusDataManagerP = std::move(manager);
  return kNoErr;
}

Status CQOLYPTDataManager::setDicisionPrinterPreviewPrinterStatus(const yuld::Value& previewData) {
  try {
    const yuld::engine::UpdateLoopCause cause("status");
    // The decisioner is made on the first status and kept for later ones. It becomes the member
    // only once its own set-up has succeeded, so a failed first attempt is tried again on the next
    // call.
    if (!mPrintRollSwitchDecisionerP) {
      std::shared_ptr<CQOLYPTPrintRollSwitchDecisioner> decisioner =
          CQOLYPTPrintRollSwitchDecisioner::create();
      if (!decisioner) return YULD_REFUSE("refused: the roll switch decisioner could not be made");
      if (Status status = decisioner->setupPrintRollSwitchDecisioner(this); status != kNoErr) {
        return status;
      }
      mPrintRollSwitchDecisionerP = std::move(decisioner);
    }
    if (Status status = mPrintRollSwitchDecisionerP->setPrinterStatusDataInfo(previewData);
        status != kNoErr) {
      return status;
    }
    // Versions other than 2 and 12 run one loop without a keyword. Those two run one loop for the
    // roll switch and then one for the no-switch keyword.
    if (mPDEVersion != 2 && mPDEVersion != 12) return updateDataValuesAndDataRanges();
    if (Status status =
            updateDataValuesAndDataRanges(currentPrintRollSwitchValue(), kPrintRollSwitchKeyword);
        status != kNoErr) {
      return status;
    }
    // The argument is worked out only after the first loop has succeeded, so it is read from the
    // state which that loop left behind.
    return updateDataValuesAndDataRanges(printerStatusJudgmentInfoRollfunction(),
                                         kRollNoSwitchKeyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setDicisionPrinterPreviewPrinterStatus");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setOptimizePaperSettingsPrinterStatus(
    const yuld::Value& printerStatusData) {
  try {
    const yuld::engine::UpdateLoopCause cause("status");
    // Converted once, so that the decisioner and the coordinator below get the same records.
    const std::optional<CQOLYPTPaperSettingData::Records> records =
        CQOLYPTPaperSettingData::paperSettingDatasWithPrinterStatusDataInfo(printerStatusData);
    // Present only if setupPaperSettingsDecisioner found the auto media keyword among the values.
    if (mPaperSettingsDecisionerP) {
      if (Status status = mPaperSettingsDecisionerP->setPaperSettingData(records);
          status != kNoErr) {
        return status;
      }
    }
    // Made on demand, as it is not one of the set-up steps. The call also returns kNoErr when the
    // PPD has no user media option, so the pointer must be tested again afterwards.
    if (!mUserMediaCoordinator) {
      if (Status status = setupUserMediaCoordinator(); status != kNoErr) return status;
    }
    if (mUserMediaCoordinator) {
      if (Status status = mUserMediaCoordinator->setPaperSettingData(records); status != kNoErr) {
        return status;
      }
    }
    // With neither of the two in place nobody took the records, so there is nothing to recompute.
    if (!mPaperSettingsDecisionerP && !mUserMediaCoordinator) return kNoErr;
    return updateDataValuesAndDataRangesForCurrentVersion(std::nullopt, std::nullopt);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setOptimizePaperSettingsPrinterStatus");
    return kParamErr;
  }
}
