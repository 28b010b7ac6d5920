// Message 3602: the whole menu tree of one option, with localised titles, as the machine
// plug-in describes it.
#pragma once

#include "messages/ResultMessageHandler.h"

class CQOLYPTGetHierarchizedMenuInfo : public CQOLYPTResultMessageHandler {
 public:
  // DataManagerMessageHandlerMethod
  std::uint32_t dataStructureSize() const override {
    return sizeof(YDMGetHierarchizedMenuInfoBlock);
  }

 protected:
  Status answerMessage() override;
  std::vector<void*> resultFields() const override;
};
