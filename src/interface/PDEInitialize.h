// Message 1000: the print dialog extension starts its conversation.
#pragma once

#include "interface/Initialize.h"

class CQOLYPTPDEInitialize : public CQOLYPTInitialize {
 public:
  // EventHandlerMethod
  Status onOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMPDEInitializeBlock); }

  // PDEInitializeMethod
  // Sets up and installs a data manager on the PPD the dialog has open.
  Status initializeDataManagerSystemWithPPDFileType(struct ppd_file_s* ppdFile);
};
