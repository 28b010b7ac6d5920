// The Opener's stock of data managers, one per printer ID: the first Opener conversation of
// a printer stocks the data manager it builds, later ones clone it. A stocked data manager
// stays until the whole stock goes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class CQOLYPTDataManager;

class CQOLYPTDataManagerStocker {
 public:
  // InitializeCleanupMethod
  // An empty stock, or none.
  static std::shared_ptr<CQOLYPTDataManagerStocker> create();

  // AccessorMethod
  // Printer IDs are compared as text.
  std::shared_ptr<CQOLYPTDataManager> dataManagerForPrinterID(const std::string& printerID) const;
  // A printer ID stocked before keeps its data manager.
  void stockDataManager(const std::string& printerID,
                        std::shared_ptr<CQOLYPTDataManager> dataManager);
  std::size_t count() const { return mDataManagersP.size(); }

 private:
  std::map<std::string, std::shared_ptr<CQOLYPTDataManager>, std::less<>> mDataManagersP;
};
