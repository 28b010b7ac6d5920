#include "interface/PDEInitialize.h"

#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "os/PrintManager.h"
#include "os/Trace.h"
#include "ppd/PPDFileType.h"

Status CQOLYPTPDEInitialize::onOperation() {
  if (Status status = CQOLYPTInitialize::onOperation(); status != kNoErr) return status;
  system()->setClientInfo(kClientInfoPDE);
  struct ppd_file_s* ppdFile = block<YDMPDEInitializeBlock>()->ppdFile;
  if (ppdFile == nullptr) return kNoErr;  // built from the print queue on first use
  return initializeDataManagerSystemWithPPDFileType(ppdFile);
}

// The record stays the dialog's: it is wrapped, never closed, and the data manager on it
// replaces any installed before.
Status CQOLYPTPDEInitialize::initializeDataManagerSystemWithPPDFileType(
    struct ppd_file_s* ppdFile) {
  try {
    // The printer's memo: one state of the queue for the whole conversation.
    const yuld::pm::QueueMemoScope memo(system()->queueMemo());
    std::shared_ptr<CQOLYPTPPDFileType> ppdFileType = CQOLYPTPPDFileType::create();
    if (!ppdFileType) return YULD_REFUSE("refused: the dialog's PPD source could not be made");
    std::shared_ptr<CQOLYPTDataManager> dataManager = CQOLYPTDataManager::create();
    if (!dataManager) return YULD_REFUSE("refused: the data manager could not be made");
    if (Status status = ppdFileType->setPPDFileType(ppdFile, system()->ppdSourceSystemInfo());
        status != kNoErr) {
      return status;
    }
    if (Status status =
            dataManager->setPPDFileType(std::move(ppdFileType), system()->dataManagerSystemInfo());
        status != kNoErr) {
      return status;
    }
    return system()->setDataManager(std::move(dataManager));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPDEInitialize::initializeDataManagerSystemWithPPDFileType");
    return kParamErr;
  }
}
