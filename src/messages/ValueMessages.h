// Messages 3201, 3300, 3301, 3500 and 3501: what the settings engine holds for options, the
// current value, the defaults and the enabled and available choices. Keywords come in the
// exported form; each answer is a new object that the client gives back with the release
// form of the same message on the same block.
#pragma once

#include <cstdint>
#include <string>

#include "messages/ResultMessageHandler.h"
#include "os/Value.h"

class CQOLYPTDataManager;

// The shape of the messages that take one option keyword and hand out one answer.
template <class Block, std::uint32_t Message, YDMObjectRef Block::*Answer>
class CQOLYPTOptionAnswerMessageHandler : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(Block); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override { return {&(block<Block>()->*Answer)}; }
  // The engine's answer for the keyword (engine form); -50 when it has none.
  virtual Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                                  yuld::Value& answer) = 0;
};

// 3201
class CQOLYPTGetData : public CQOLYPTOptionAnswerMessageHandler<YDMGetDataBlock, kYDMMessageGetData,
                                                                &YDMGetDataBlock::value> {
 protected:
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3301
class CQOLYPTGetDefaultData
    : public CQOLYPTOptionAnswerMessageHandler<YDMGetDefaultDataBlock, kYDMMessageGetDefaultData,
                                               &YDMGetDefaultDataBlock::value> {
 protected:
  // The global setting of the keyword when the engine keeps one, else its default.
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3500
class CQOLYPTGetDataRange
    : public CQOLYPTOptionAnswerMessageHandler<YDMGetDataRangeBlock, kYDMMessageGetDataRange,
                                               &YDMGetDataRangeBlock::dataRange> {
 protected:
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3501
class CQOLYPTGetAllDataRange
    : public CQOLYPTOptionAnswerMessageHandler<YDMGetAllDataRangeBlock, kYDMMessageGetAllDataRange,
                                               &YDMGetAllDataRangeBlock::allDataRange> {
 protected:
  Status answerForKeyword(const CQOLYPTDataManager& dataManager, const std::string& keyword,
                          yuld::Value& answer) override;
};

// 3300
class CQOLYPTGetDefaultPrintingData : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetDefaultPrintingDataBlock);
  }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetDefaultPrintingDataBlock>()->printingData};
  }
};
