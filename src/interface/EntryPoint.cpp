// The library's one exported function.
#include <YULDDataManager/YULDDataManager.h>

#include "interface/CallScope.h"
#include "interface/DataManagerContext.h"

namespace {

bool isStartMessage(std::uint32_t message) {
  return message == kYDMMessagePDEInitialize || message == kYDMMessageOpenerInitialize ||
         message == kYDMMessageConverterInitialize || message == kYDMMessageConverterInitialize2;
}

Status runCall(std::uint32_t message, void* data, void* param) {
  if (isStartMessage(message)) {
    if (Status status = CreateDataManagerContext(message, data); status != kNoErr) return status;
  }
  if (Status status = SendMessageToDataManagerCore(message, data, param); status != kNoErr) {
    return status;
  }
  if (message == kYDMMessageTerminate) return DisposeDataManagerContext(data);
  return kNoErr;
}

}  // namespace

extern "C" int32_t SendMessageToCoreDataManagerT(uint32_t message, void* data, void* param) {
  try {
    if (data == nullptr) return kParamErr;
    // Everything made for this call dies, last made first, before the call returns.
    yuld::CallScope scope;
    return runCall(message, data, param);
  } catch (...) {
    return kParamErr;
  }
}
