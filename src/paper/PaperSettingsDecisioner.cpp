#include "paper/PaperSettingsDecisioner.h"

Status CQOLYPTPaperSettingsDecisioner::setupPaperSettingsDecisioner(
    CQOLYPTDataManager* dataManager) {
  mDataManager = dataManager;
  return kNoErr;
}

Status CQOLYPTPaperSettingsDecisioner::setPaperSettingData(
    std::optional<CQOLYPTPaperSettingData::Records> paperSettingDatas) {
  mPaperSettingDatas = std::move(paperSettingDatas);
  return kNoErr;
}
