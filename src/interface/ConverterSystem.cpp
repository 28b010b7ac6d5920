/*
 * Routes the two Converter start messages to their handlers and leaves other messages to the
 * parent system. The message word carries both a number, which picks the handler, and a release
 * mark, which is passed along as isReleaseData.
 */
#include "interface/ConverterSystem.h"

#include "interface/ConverterInitialize.h"
#include "interface/ConverterInitialize2.h"

Status CQOLYPTConverterSystem::onDataManagerMessage(std::uint32_t message, void* data,
                                                    void* param) {
  switch (messageNumber(message)) {
    case kYDMMessageConverterInitialize:
      return onDataManagerConverterInitialize(data, param, isReleaseMessage(message));
    case kYDMMessageConverterInitialize2:
      return onDataManagerConverterInitialize2(data, param, isReleaseMessage(message));
    default:
      // The word goes on whole, not as the bare number, so the parent still sees the release mark.
      return CQOLYPTDataManagerSystem::onDataManagerMessage(message, data, param);
  }
}

Status CQOLYPTConverterSystem::onDataManagerConverterInitialize(void* data, void* param,
                                                                bool isReleaseData) {
  return runMessageHandler<CQOLYPTConverterInitialize>(data, param, isReleaseData);
}

Status CQOLYPTConverterSystem::onDataManagerConverterInitialize2(void* data, void* param,
                                                                 bool isReleaseData) {
  return runMessageHandler<CQOLYPTConverterInitialize2>(data, param, isReleaseData);
}
