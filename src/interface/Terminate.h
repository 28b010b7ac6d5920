// Message 2000: the end of a conversation. The handler checks the block; the entry
// point then ends the context.
#pragma once

#include "interface/DataManagerMessageHandler.h"

class CQOLYPTTerminate : public CQOLYPTDataManagerMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMTerminateBlock); }
};
