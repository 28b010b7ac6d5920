// The context of an Opener: answers its start message 1001 and finds its data manager in
// the process-wide stock of the Opener conversations.
#pragma once

#include <memory>

#include "interface/DataManagerSystem.h"

class CQOLYPTDataManagerStocker;

class CQOLYPTOpenerSystem : public CQOLYPTDataManagerSystem {
 public:
  // InitializeCleanupMethod
  // Counts the system among the live Opener systems; empties the stock when the CUPS
  // printer configuration file shows other dates than at the last comparison (a missing
  // file counts as changed every time), and makes an empty stock when there is none.
  Status initializeClass() override;
  // The last Opener system to go releases the stock and the dates.
  Status cleanUpClass() override;

  // EventHandlerMethod
  Status onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
  Status onDataManagerOpenerInitialize(void* data, void* param, bool isReleaseData);

  // AccessorMethod
  // The process-wide stock; none while no Opener system lives.
  static std::shared_ptr<CQOLYPTDataManagerStocker> dataManagerStocker();

 protected:
  // The data manager held; else a clone of the one stocked for the printer ID (a clone that
  // fails answers its code, and the next call tries again); else one built from the print
  // queue as the base builds it, then stocked. Without a printer ID nothing is looked up
  // or stocked.
  Status obtainDataManager(std::shared_ptr<CQOLYPTDataManager>& dataManager) override;

 private:
  bool mIsCountedP = false;
};
