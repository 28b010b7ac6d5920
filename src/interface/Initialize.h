// The first steps of every start message: the block check and the printer ID.
#pragma once

#include "interface/DataManagerMessageHandler.h"

class CQOLYPTInitialize : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  // The base's checks, then the client's printer ID (a copy) stored on the system.
  Status onOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMPDEInitializeBlock); }
};
