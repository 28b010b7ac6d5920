// Messages 4000, 4001 and 5000: what the printer description says of presets and choices,
// read from the PPD and the machine plug-in file and never from the current values. No
// keyword is converted between the exported and the engine form, in or out. Each answer is
// a new object that the client gives back with the release form of the same message.
#pragma once

#include <memory>
#include <string>

#include "messages/ResultMessageHandler.h"

class CQOLYPTDataManager;
class CQOLYPTPPDPresetAttributeManager;

// 4000: the ordered option keywords of a preset keyword's keyword order, the PPD's first.
class CQOLYPTGetPresetKeywordOptions : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetPresetKeywordOptionsBlock);
  }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetPresetKeywordOptionsBlock>()->keywords};
  }
};

// 4001: the settings of the preset that the condition's choices of the ordered keywords
// select, the PPD's first.
class CQOLYPTGetPresetDatas : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetPresetDatasBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetPresetDatasBlock>()->presetData};
  }
};

// 5000: the code of a choice of an option of the merged option table.
class CQOLYPTGetDataValueCode : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetDataValueCodeBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override {
    return {&block<YDMGetDataValueCodeBlock>()->code};
  }
};
