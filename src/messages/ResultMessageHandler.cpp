#include "messages/ResultMessageHandler.h"

#include "os/Trace.h"

Status CQOLYPTResultMessageHandler::onOperation() {
  try {
    if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
      return status;
    }
    return answerMessage();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTResultMessageHandler::onOperation");
    return kParamErr;
  }
}

Status CQOLYPTResultMessageHandler::onReleaseDataOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onReleaseDataOperation();
      status != kNoErr) {
    return status;
  }
  try {
    for (void* field : resultFields()) releaseCFObject(field);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTResultMessageHandler::onReleaseDataOperation");
    return kParamErr;
  }
}

Status CQOLYPTResultMessageHandler::handOutResults(
    std::initializer_list<std::pair<void*, yuld::Value>> results) {
  for (const auto& [field, result] : results) {
    if (Status status = createCFObject(field, result); status != kNoErr) return status;
  }
  setResultFlag();
  return kNoErr;
}
