// The library's one exported function.
#include <YULDDataManager/YULDDataManager.h>

#include <mutex>

#include "interface/CallScope.h"
#include "interface/DataManagerContext.h"

namespace {

bool isStartMessage(std::uint32_t message) {
  return message == kYDMMessagePDEInitialize || message == kYDMMessageOpenerInitialize ||
         message == kYDMMessageConverterInitialize || message == kYDMMessageConverterInitialize2;
}

Status runCall(std::uint32_t message, void* data, void* param) {
  if (!coversHeader(data)) return kParamErr;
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
    // Calls of every conversation run one at a time, whichever threads make them. Opening a
    // PPD changes the process's messages locale and language variables, which every other
    // call reads (through getenv and libcups) and may find half changed; the Opener's stock
    // and printer list dates belong to every Opener conversation; and the Opener's clones
    // share the parsed PPD of the stocked data manager, with its look-up caches. Held until
    // the scope below has closed.
    std::lock_guard lock(callMutex());
    // Everything made for this call dies, last made first, before the call returns.
    yuld::CallScope scope;
    return runCall(message, data, param);
  } catch (...) {
    return kParamErr;
  }
}
