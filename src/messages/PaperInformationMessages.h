// Message 3202: paper information entries, as the printer reports them, converted into the
// driver values of the engine's options, entry by entry as the printer status model does.
// Reads the engine's tables and ranges and changes nothing; needs no printer status.
#pragma once

#include <cstdint>
#include <vector>

#include "messages/ResultMessageHandler.h"
#include "os/Value.h"

class CQOLYPTGetPrinterStatusData : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetPrinterStatusDataBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetPrinterStatusDataBlock>()->driverDatas};
  }
};
