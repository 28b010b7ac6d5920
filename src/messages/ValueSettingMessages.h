// Messages 3200, 3302, 3303, 3304, 3400 and 3401.
// Messages that carry a client's print settings in and out of its data manager: one
// value, many values, every value, and the stored global settings and driver preferences.
#pragma once

#include "messages/ResultMessageHandler.h"

// Message 3200: every current value, keyed in the exported keyword form.
class CQOLYPTGetPrintingData : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetPrintingDataBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};

// Message 3302: the printer's global settings read again and applied.
class CQOLYPTLoadGlobalData : public CQOLYPTDataManagerMessageHandler {
 public:
  Status onOperation() override;
  std::uint32_t dataStructureSize() const override { return sizeof(YDMLoadGlobalDataBlock); }
};

// Message 3303: the printer's global settings written.
class CQOLYPTSaveGlobalData : public CQOLYPTDataManagerMessageHandler {
 public:
  Status onOperation() override;
  std::uint32_t dataStructureSize() const override { return sizeof(YDMSaveGlobalDataBlock); }
};

// Message 3304: the printer's driver preferences read again.
class CQOLYPTLoadDriverPrefData : public CQOLYPTDataManagerMessageHandler {
 public:
  Status onOperation() override;
  std::uint32_t dataStructureSize() const override { return sizeof(YDMLoadDriverPrefDataBlock); }
};

// Message 3400: many values from one dictionary, then the client kind's entry.
class CQOLYPTSetPrintingData : public CQOLYPTDataManagerMessageHandler {
 public:
  Status onOperation() override;
  std::uint32_t dataStructureSize() const override { return sizeof(YDMSetPrintingDataBlock); }
  // The bulk set leaves "YULDClientInfo" alone, as it names no option: it goes through
  // the single-value set when the dictionary holds it.
  Status setClientInfoDataValue(const yuld::Setting& printingData);
};

// Message 3401: one value.
class CQOLYPTSetData : public CQOLYPTDataManagerMessageHandler {
 public:
  Status onOperation() override;
  std::uint32_t dataStructureSize() const override { return sizeof(YDMSetDataBlock); }
};
