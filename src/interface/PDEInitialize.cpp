#include "interface/PDEInitialize.h"

#include "interface/DataManagerSystem.h"

Status CQOLYPTPDEInitialize::onOperation() {
  if (Status status = CQOLYPTInitialize::onOperation(); status != kNoErr) return status;
  system()->setClientInfo(kClientInfoPDE);
  struct ppd_file_s* ppdFile = block<YDMPDEInitializeBlock>()->ppdFile;
  if (ppdFile == nullptr) return kNoErr;  // built from the print queue on first use
  return initializeDataManagerSystemWithPPDFileType(ppdFile);
}

// No data manager can be set up before the settings engine exists.
Status CQOLYPTPDEInitialize::initializeDataManagerSystemWithPPDFileType(
    struct ppd_file_s* /*ppdFile*/) {
  return kParamErr;
}
