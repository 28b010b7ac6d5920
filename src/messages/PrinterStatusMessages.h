// Messages 6000 and 6001: the printer's own status (rolls, media, paper paths), which the
// client obtains and hands to the settings engine, and questions about the status held.
#pragma once

#include <cstdint>
#include <vector>

#include "messages/ResultMessageHandler.h"
#include "os/Value.h"

class CQOLYPTDataManager;

// 6000: hands on preview data, paper settings or printer status data, or feeds the first
// two from the status held. Hands nothing out, so its release form only checks the size.
class CQOLYPTSetPrinterStatusData : public CQOLYPTDataManagerMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMSetPrinterStatusDataBlock); }

  // EventHandlerMethod
  Status onOperation() override;

  // GetDataInfoMethod
  // What the held printer status gives; none, and 0, while there is no printer status.
  static Status getDicisionPrinterPreviewData(const CQOLYPTDataManager& dataManager,
                                              yuld::Value& previewData);
  static Status getOptimizePaperInfoSettings(const CQOLYPTDataManager& dataManager,
                                             yuld::Value& paperSettings);
};

// 6001
class CQOLYPTGetPrinterStatusDataInfo : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetPrinterStatusDataInfoBlock);
  }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetPrinterStatusDataInfoBlock>()->answer};
  }
};
