/*
 * Takes the print dialog extension's start message out of the general message path, in its normal
 * and its release form alike, and leaves other messages to the base class.
 */
#include "interface/PDESystem.h"

#include "interface/PDEInitialize.h"

Status CQOLYPTPDESystem::onDataManagerMessage(std::uint32_t message, void* data, void* param) {
  if (messageNumber(message) == kYDMMessagePDEInitialize) {
    return onDataManagerPDEInitialize(data, param, isReleaseMessage(message));
  }
  return CQOLYPTDataManagerSystem::onDataManagerMessage(message, data, param);
}

Status CQOLYPTPDESystem::onDataManagerPDEInitialize(void* data, void* param, bool isReleaseData) {
  return runMessageHandler<CQOLYPTPDEInitialize>(data, param, isReleaseData);
}
