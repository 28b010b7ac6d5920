// Message 1002: the Converter starts its conversation with a language code.
#pragma once

#include "interface/Initialize.h"

class CQOLYPTConverterInitialize : public CQOLYPTInitialize {
 public:
  // EventHandlerMethod
  Status onOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMConverterInitializeBlock); }
};
