// The settings engine of one client conversation. Only the accessors that the message
// boundary needs are declared so far; the engine itself comes with its own work.
#pragma once

#include <memory>

class CQOLYPTPPDOptionManager;

class CQOLYPTDataManager {
 public:
  virtual ~CQOLYPTDataManager() = default;

  // AccessorMethod
  // The merged option table of the PPD and the machine plug-in; none until it is made.
  CQOLYPTPPDOptionManager* ppdOptionManager() const { return mPPDOptionManagerP.get(); }

 protected:
  std::shared_ptr<CQOLYPTPPDOptionManager> mPPDOptionManagerP;
};
