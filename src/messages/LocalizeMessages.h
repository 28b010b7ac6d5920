// Messages 3600, 3601 and 3603: the texts a client shows for options in the user's
// language (captions and tool hints), and the language and market of the PPD. Each answer
// is a new object that the client gives back with the release form of the same message on
// the same block.
#pragma once

#include "messages/ResultMessageHandler.h"

// 3600: the caption and tool hint of an option or of one of its choices, optionally under
// the client's settings.
class CQOLYPTGetLocalizeInfo : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetLocalizeInfoBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};

// 3601: the caption of every choice of an option, keyed by choice.
class CQOLYPTGetLocalizeString : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetLocalizeStringBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};

// 3603: the language the PPD was opened in and its "YULDMarket".
class CQOLYPTGetCurrentCupsLanguageAndMarket : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetCurrentCupsLanguageAndMarketBlock);
  }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};
