#include "interface/OpenerSystem.h"

#include "interface/OpenerInitialize.h"

Status CQOLYPTOpenerSystem::onDataManagerMessage(std::uint32_t message, void* data, void* param) {
  if (messageNumber(message) == kYDMMessageOpenerInitialize) {
    return onDataManagerOpenerInitialize(data, param, isReleaseMessage(message));
  }
  return CQOLYPTDataManagerSystem::onDataManagerMessage(message, data, param);
}

Status CQOLYPTOpenerSystem::onDataManagerOpenerInitialize(void* data, void* param,
                                                          bool isReleaseData) {
  return runMessageHandler<CQOLYPTOpenerInitialize>(data, param, isReleaseData);
}
