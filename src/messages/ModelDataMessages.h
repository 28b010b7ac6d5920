// Messages 7000, 7001 and 8000: raw data of the printer model that the client interprets
// itself, the paper path entries of the original paper sources and the media of a media
// group. The object handed out is the client's from that moment: the result flag stays 0
// and the release form only checks the block size, releasing nothing.
#pragma once

#include "messages/ResultMessageHandler.h"

// 7000: the first paper path entry whose numbers equal every number of the query.
class CQOLYPGetOriginalPaperSourceData : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetOriginalPaperSourceDataBlock);
  }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override { return {}; }
};

// 7001: the whole list of paper path entries.
class CQOLYPGetOriginalPaperSource : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetOriginalPaperSourceBlock);
  }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override { return {}; }
};

// 8000: the other media of the media group of a "YULD_Medi" choice.
class CQOLYPTGetGroupedMediaData : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetGroupedMediaDataBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override { return {}; }
};
