// Decides which roll prints ("YULD_PrntRoSw") from the printer preview data the client
// sent: the rolls' media, widths, margins and remaining paper.
#pragma once

#include <memory>
#include <string>

#include "driverdata/Preference.h"
#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTDataManager;

class CQOLYPTPrintRollSwitchDecisioner {
 public:
  virtual ~CQOLYPTPrintRollSwitchDecisioner() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPrintRollSwitchDecisioner> create() {
    return yuldCreateShared<CQOLYPTPrintRollSwitchDecisioner>();
  }
  virtual Status initializeClass() { return kNoErr; }

  // PrintRollSwitchDecisionerMethod
  // The settings engine is not owned: it owns this decisioner.
  Status setupPrintRollSwitchDecisioner(CQOLYPTDataManager* dataManager);
  // Keeps a copy of the preview data and decides the switch again.
  Status setPrinterStatusDataInfo(const yuld::Value& previewData);
  // "0", "1" or "2".
  std::string printRollSwitchValueString() const;

 private:
  CQOLYPTDataManager* mDataManager = nullptr;
  yuld::Value mPrinterStatusDataInfo;
  int mPrintRollSwitch = 0;
};
