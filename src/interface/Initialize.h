// The first steps of every start message: the block check and the printer ID.
#pragma once

#include "interface/DataManagerMessageHandler.h"

class CQOLYPTInitialize : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  // The base's checks, then the client's printer ID (a copy) stored on the system.
  Status onOperation() override;

  // DataInitializeMethod
  // Sets the system's data manager to its starting values: every option's default choice,
  // the global settings over them, "YULDClientInfo" "0". No data manager: -50.
  Status initializeDataManageSystem();

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMPDEInitializeBlock); }
};
