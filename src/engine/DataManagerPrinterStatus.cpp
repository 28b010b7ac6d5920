// The printer status model, made each time a client sends printer status.
#include "engine/DataManager.h"
#include "paper/PrinterStatusDataManager.h"

Status CQOLYPTDataManager::setupPrinterStatusDataManager(const yuld::Value& printerStatusDatas) {
  std::shared_ptr<CQOLYPTPrinterStatusDataManager> manager =
      CQOLYPTPrinterStatusDataManager::create();
  if (!manager) return kParamErr;
  // The model reads this data manager back without owning it, so dropping the data
  // manager frees both.
  if (Status status = manager->setupPrinterStatusReplyDatas(this, printerStatusDatas);
      status != kNoErr) {
    return status;
  }
  mPrinterStatusDataManagerP = std::move(manager);
  return kNoErr;
}
