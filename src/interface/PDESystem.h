// The context of a print dialog extension: answers its start message 1000.
#pragma once

#include "interface/DataManagerSystem.h"

class CQOLYPTPDESystem : public CQOLYPTDataManagerSystem {
 public:
  // EventHandlerMethod
  Status onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
  Status onDataManagerPDEInitialize(void* data, void* param, bool isReleaseData);
};
