#include "paper/PrintRollSwitchDecisioner.h"

Status CQOLYPTPrintRollSwitchDecisioner::setupPrintRollSwitchDecisioner(
    CQOLYPTDataManager* dataManager) {
  mDataManager = dataManager;
  return kNoErr;
}

Status CQOLYPTPrintRollSwitchDecisioner::setPrinterStatusDataInfo(const yuld::Value& previewData) {
  mPrinterStatusDataInfo = previewData;
  return kNoErr;
}

std::string CQOLYPTPrintRollSwitchDecisioner::printRollSwitchValueString() const {
  return std::to_string(mPrintRollSwitch);
}
