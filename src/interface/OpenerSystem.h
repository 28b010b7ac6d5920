// The context of an Opener: answers its start message 1001.
#pragma once

#include "interface/DataManagerSystem.h"

class CQOLYPTOpenerSystem : public CQOLYPTDataManagerSystem {
 public:
  // EventHandlerMethod
  Status onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
  Status onDataManagerOpenerInitialize(void* data, void* param, bool isReleaseData);
};
