// A handler with one result field, as the numbered messages have them: it hands out
// ProbeHandler::handOut (or the boxed boolean, when one is set) and gives it back with its
// release form.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <memory>

#include "interface/DataManagerMessageHandler.h"
#include "os/Value.h"
#include "platform/Boolean.h"

#pragma pack(push, 2)
struct ProbeBlock {
  YDMMessageDataHeader header;
  YDMObjectRef result;
};
#pragma pack(pop)

class ProbeHandler : public CQOLYPTDataManagerMessageHandler {
 public:
  static inline yuld::Value handOut;
  static inline std::shared_ptr<CQOLYPTBoolean> boxed;
  static inline int operations = 0;

  Status onOperation() override {
    if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
      return status;
    }
    ++operations;
    void* field = &block<ProbeBlock>()->result;
    Status status = boxed ? createCFObject(field, boxed.get()) : createCFObject(field, handOut);
    if (status != kNoErr) return status;
    setResultFlag();
    return kNoErr;
  }
  Status onReleaseDataOperation() override {
    if (Status status = CQOLYPTDataManagerMessageHandler::onReleaseDataOperation();
        status != kNoErr) {
      return status;
    }
    return releaseCFObject(&block<ProbeBlock>()->result);
  }
  std::uint32_t dataStructureSize() const override { return sizeof(ProbeBlock); }
};
