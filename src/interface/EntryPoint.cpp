// The library's one exported function.
#include <YULDDataManager/YULDDataManager.h>

#include <mutex>

#include "interface/CallScope.h"
#include "interface/DataManagerContext.h"

namespace {

// Calls of every conversation run one at a time, whichever threads make them. Opening a PPD
// changes the process's messages locale and language variables, which every other call
// reads (through getenv and libcups) and may find half changed; the Opener's stock and
// printer list dates belong to every Opener conversation; and the Opener's clones share
// the parsed PPD of the stocked data manager, with its look-up caches. Recursive, so that
// a call made from inside a call on the same thread goes on.
std::recursive_mutex& callMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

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
    std::lock_guard lock(callMutex());  // held until the scope below has closed
    // Everything made for this call dies, last made first, before the call returns.
    yuld::CallScope scope;
    return runCall(message, data, param);
  } catch (...) {
    return kParamErr;
  }
}
