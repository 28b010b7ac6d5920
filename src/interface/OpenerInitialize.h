// Message 1001: the Opener starts its conversation.
#pragma once

#include "interface/Initialize.h"

class CQOLYPTOpenerInitialize : public CQOLYPTInitialize {
 public:
  // EventHandlerMethod
  Status onOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMOpenerInitializeBlock); }
};
