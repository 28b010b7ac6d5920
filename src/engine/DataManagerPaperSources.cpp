// The data manager's paper source manager, which every paper source question goes to.
#include "engine/DataManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperSourceManager.h"
#include "ppd/PPDFileType.h"

// DataManagerSetupMethod

Status CQOLYPTDataManager::setupPaperSourceManager() {
  // Built in a local and moved into the member only after setupData succeeds, so a failed call
  // leaves the earlier mPaperSourceManagerP as it was.
  std::shared_ptr<CQOLYPTPaperSourceManager> manager = CQOLYPTPaperSourceManager::create();
  if (!manager || !mPPDFileTypeP) {
    YULD_TRACE_NOTE("the paper source table could not be made, or no PPD");
    return kParamErr;
  }
  // A PPD without this keyword is not refused here: the empty optional goes on to setupData,
  // whereas a failing driver base path ends the step.
  std::optional<std::string> machineBundleName =
      mPPDFileTypeP->valueStringForKeyword(kMachineBundleNameKeyword);
  std::string driverBasePath;
  if (Status status = mPPDFileTypeP->driverBasePath(&driverBasePath); status != kNoErr) {
    return status;
  }
  if (Status status = manager->setupData(machineBundleName, driverBasePath); status != kNoErr) {
    return status;
  }
  mPaperSourceManagerP = std::move(manager);
  return kNoErr;
}
