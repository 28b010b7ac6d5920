// Message 1003: the Converter starts its conversation with a language code and an ink
// set.
#pragma once

#include "interface/ConverterInitialize.h"

class CQOLYPTConverterInitialize2 : public CQOLYPTConverterInitialize {
 public:
  // EventHandlerMethod
  Status onOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMConverterInitialize2Block); }
};
