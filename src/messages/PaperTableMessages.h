// Messages 3505 and 3811: plain numbers about paper, the size percentage's allowed range and
// a paper's paper-into-reverse number from the paper size table. Both write numbers into the
// block and hand out no object: the result flag stays 0 and the release form only checks the
// block size.
#pragma once

#include "messages/ResultMessageHandler.h"

// 3505: the allowed range of "YULD_ESizePer", the one number-valued option.
class CQOLYPTGetDoubleValueRange : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetDoubleValueRangeBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override { return {}; }
};

// 3811: the "PaperIntoReverse" number of a paper size table record.
class CQOLYPGetPaperIntoReverse : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetPaperIntoReverseBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override { return {}; }
};
