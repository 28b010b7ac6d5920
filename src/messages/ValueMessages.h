// Messages 3201, 3300, 3301, 3500 and 3501: what the settings engine holds for options, the
// current value, the defaults and the enabled and available choices. Keywords come in the
// exported form; each answer is a new object that the client gives back with the release
// form of the same message on the same block.
#pragma once

#include <string>

#include "interface/DataManagerMessageHandler.h"
#include "os/Value.h"

class CQOLYPTDataManager;

// The shape of the messages that take one option keyword and hand out one answer.
template <class Block, YDMObjectRef Block::*Answer>
class CQOLYPTOptionAnswerMessageHandler : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  Status onOperation() override;
  Status onReleaseDataOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(Block); }

 protected:
  // The engine's answer for the keyword (engine form); -50 when it has none.
  virtual Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                                  yuld::Value& answer) = 0;
};

// 3201
class CQOLYPTGetData
    : public CQOLYPTOptionAnswerMessageHandler<YDMGetDataBlock, &YDMGetDataBlock::value> {
 protected:
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3301
class CQOLYPTGetDefaultData
    : public CQOLYPTOptionAnswerMessageHandler<YDMGetDefaultDataBlock,
                                               &YDMGetDefaultDataBlock::value> {
 protected:
  // The global setting of the keyword when the engine keeps one, else its default.
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3500
class CQOLYPTGetDataRange
    : public CQOLYPTOptionAnswerMessageHandler<YDMGetDataRangeBlock,
                                               &YDMGetDataRangeBlock::dataRange> {
 protected:
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3501
class CQOLYPTGetAllDataRange
    : public CQOLYPTOptionAnswerMessageHandler<YDMGetAllDataRangeBlock,
                                               &YDMGetAllDataRangeBlock::allDataRange> {
 protected:
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3300
class CQOLYPTGetDefaultPrintingData : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  Status onOperation() override;
  Status onReleaseDataOperation() override;

  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetDefaultPrintingDataBlock);
  }
};
