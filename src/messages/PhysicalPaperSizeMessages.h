// Messages 3805 and 3806.
// Messages that read paper facts of the driver's data files: the physical size of a paper
// size, and the tables between platform paper names, driver paper names and size IDs.
#pragma once

#include "messages/ResultMessageHandler.h"

// Message 3805: the physical size of a paper size in device units; it hands out no objects,
// so its release form is the size check alone.
class CQOLYPTGetPhysicalPaperSizeInfo : public CQOLYPTDataManagerMessageHandler {
 public:
  // EventHandlerMethod
  Status onOperation() override;
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetPhysicalPaperSizeInfoBlock);
  }
};

// Message 3806: one of the paper-size engine's platform paper name tables.
class CQOLYPTGetOSPaperNameInfo : public CQOLYPTResultMessageHandler {
 public:
  std::uint32_t dataStructureSize() const override { return sizeof(YDMGetOSPaperNameInfoBlock); }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};
