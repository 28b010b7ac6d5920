// Proposes the media values of the current paper path from the paper information the
// printer reported, for a printer whose media follow the printer ("YULD_IsMedAut").
#pragma once

#include <memory>
#include <optional>

#include "driverdata/Preference.h"
#include "os/Status.h"
#include "paper/PaperSettingData.h"

class CQOLYPTDataManager;

class CQOLYPTPaperSettingsDecisioner {
 public:
  virtual ~CQOLYPTPaperSettingsDecisioner() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPaperSettingsDecisioner> create() {
    return yuldCreateShared<CQOLYPTPaperSettingsDecisioner>();
  }
  virtual Status initializeClass() { return kNoErr; }

  // PaperSettingsDecisionerMethod
  // The settings engine is not owned: it owns this decisioner.
  Status setupPaperSettingsDecisioner(CQOLYPTDataManager* dataManager);
  // The records of a new printer status replace the previous ones; none is accepted.
  Status setPaperSettingData(std::optional<CQOLYPTPaperSettingData::Records> paperSettingDatas);
  const std::optional<CQOLYPTPaperSettingData::Records>& paperSettingDatas() const {
    return mPaperSettingDatas;
  }

 private:
  CQOLYPTDataManager* mDataManager = nullptr;
  std::optional<CQOLYPTPaperSettingData::Records> mPaperSettingDatas;
};
