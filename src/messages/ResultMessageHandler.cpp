#include "messages/ResultMessageHandler.h"

#include <algorithm>
#include <cstring>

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
  // Every result field is written before the flag is set, those without a result with NULL:
  // the release form gives back whatever the fields hold, and a field left as the client
  // sent it would give back the client's own object or garbage.
  std::vector<std::pair<void*, yuld::Value>> answers(results);
  for (void* field : resultFields()) {
    if (std::none_of(answers.begin(), answers.end(),
                     [field](const auto& answer) { return answer.first == field; })) {
      answers.emplace_back(field, yuld::Value());
    }
  }
  // A store that fails gives back what the stores before it made and puts the client's
  // bytes back: a failing message writes nothing.
  std::vector<std::pair<void*, YDMObjectRef>> sent;
  for (const auto& [field, result] : answers) {
    YDMObjectRef before = nullptr;
    std::memcpy(&before, field, sizeof before);
    if (Status status = createCFObject(field, result); status != kNoErr) {
      for (auto written = sent.rbegin(); written != sent.rend(); ++written) {
        releaseCFObject(written->first);
        std::memcpy(written->first, &written->second, sizeof written->second);
      }
      return status;
    }
    sent.emplace_back(field, before);
  }
  setResultFlag();
  return kNoErr;
}
