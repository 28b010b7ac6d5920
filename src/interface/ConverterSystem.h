// The context of a Converter: answers its start messages 1002 and 1003.
#pragma once

#include "interface/DataManagerSystem.h"

class CQOLYPTConverterSystem : public CQOLYPTDataManagerSystem {
 public:
  // EventHandlerMethod
  Status onDataManagerMessage(std::uint32_t message, void* data, void* param) override;
  Status onDataManagerConverterInitialize(void* data, void* param, bool isReleaseData);
  Status onDataManagerConverterInitialize2(void* data, void* param, bool isReleaseData);
};
