// The library's one exported function.
#include <YULDDataManager/YULDDataManager.h>

#include <chrono>
#include <iterator>
#include <mutex>

#include "interface/CallScope.h"
#include "interface/DataManagerContext.h"
#include "interface/DataManagerSystem.h"
#include "os/Trace.h"

namespace {

bool isStartMessage(std::uint32_t message) {
  return message == kYDMMessagePDEInitialize || message == kYDMMessageOpenerInitialize ||
         message == kYDMMessageConverterInitialize || message == kYDMMessageConverterInitialize2;
}

Status runCall(std::uint32_t message, void* data, void* param) {
  if (!coversHeader(data)) {
    YULD_TRACE(1, "refused: block size below the header's");
    return kParamErr;
  }
  if (isStartMessage(message)) {
    if (Status status = CreateDataManagerContext(message, data); status != kNoErr) return status;
  }
  if (Status status = SendMessageToDataManagerCore(message, data, param); status != kNoErr) {
    return status;
  }
  if (message == kYDMMessageTerminate) return DisposeDataManagerContext(data);
  return kNoErr;
}

constexpr const char* kClientNames[] = {"none", "PDE", "Opener", "Converter"};

// The kind of client of the block's conversation, for the trace.
const char* clientKind(const void* data) {
  if (!coversHeader(data)) return kClientNames[0];
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(data);
  const std::int32_t info = system ? system->clientInfo() : kClientInfoNone;
  return info >= 0 && info < std::ssize(kClientNames) ? kClientNames[info] : "unknown";
}

}  // namespace

extern "C" int32_t SendMessageToCoreDataManagerT(uint32_t message, void* data, void* param) {
  try {
    if (data == nullptr) {
      YULD_TRACE(1, "message %u refused: NULL block", message & ~kReleaseDataBit);
      return kParamErr;
    }
    // A call from inside the client's log function would run in the middle of the call that
    // traced, under the trace's own lock: refused (and its line would be dropped).
    if (yuld::trace::insideLogFunction()) return kParamErr;
    // Calls of every conversation run one at a time, whichever threads make them. Opening a
    // PPD changes the process's messages locale and language variables, which every other
    // call reads (through getenv and libcups) and may find half changed; the Opener's stock
    // and printer list dates belong to every Opener conversation; and the Opener's clones
    // share the parsed PPD of the stocked data manager, with its look-up caches. Held until
    // the scope below has closed.
    std::lock_guard lock(callMutex());
    // Everything made for this call dies, last made first, before the call returns.
    yuld::CallScope scope;
    if (!yuld::trace::on(1)) return runCall(message, data, param);
    const auto start = std::chrono::steady_clock::now();
    const char* kind = clientKind(data);
    const Status status = runCall(message, data, param);
    // A failing message is what level 1 is for; the lines of the messages that answer 0 come
    // with what the engine did, at level 2.
    const int level = status != kNoErr ? 1 : 2;
    if (!yuld::trace::on(level)) return status;
    if (kind == kClientNames[0]) kind = clientKind(data);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    YULD_TRACE(level, "message %u%s, client %s: %d in %.3f ms", message & ~kReleaseDataBit,
               (message & kReleaseDataBit) != 0 ? " (release)" : "", kind, status, took.count());
    return status;
  } catch (...) {
    YULD_CAUGHT("clientKind");
    return kParamErr;
  }
}

extern "C" void YDMSetLogFunction(YDMLogFunction function, void* context, int32_t level) {
  yuld::trace::installLogFunction(function, context, level);
}
