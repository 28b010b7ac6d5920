#include "interface/DataManagerContext.h"

#include <YULDDataManager/YULDDataManager.h>

#include <array>
#include <cstdint>
#include <unordered_map>

#include "interface/CallScope.h"
#include "interface/ConverterSystem.h"
#include "interface/OpenerSystem.h"
#include "interface/PDESystem.h"
#include "os/Random.h"
#include "os/Trace.h"

namespace {

// The handles to hand out: a counter, never repeated, through a permutation of the whole
// width of a pointer (a Feistel network of its two halves) keyed at random once per process.
// Distinct counts give distinct handles, and a stray value, a neighbour of a live handle or
// another process's handle reaches a live conversation only by a chance of one in 2^64.
class HandleSequence {
 public:
  HandleSequence() { yuld::randomBytes(keys_.data(), sizeof keys_); }

  // Never 0, never one handed out before.
  std::uintptr_t next() {
    std::uintptr_t handle = 0;
    while (handle == 0) handle = permuted(++count_);
    return handle;
  }

 private:
  static constexpr unsigned kHalfBits = sizeof(std::uintptr_t) * 4;
  static constexpr std::uintptr_t kHalfMask = (std::uintptr_t{1} << kHalfBits) - 1;
  static constexpr int kRounds = 6;

  // Any mixing of a half with a round key will do: the network is a permutation whatever
  // it is.
  static std::uintptr_t round(std::uintptr_t half, std::uint64_t key) {
    std::uint64_t mixed = (static_cast<std::uint64_t>(half) ^ key) * 0xff51afd7ed558ccdULL;
    mixed ^= mixed >> 33;
    mixed *= 0xc4ceb9fe1a85ec53ULL;
    mixed ^= mixed >> 29;
    return static_cast<std::uintptr_t>(mixed) & kHalfMask;
  }

  std::uintptr_t permuted(std::uintptr_t count) const {
    std::uintptr_t left = count >> kHalfBits;
    std::uintptr_t right = count & kHalfMask;
    for (const std::uint64_t key : keys_) {
      const std::uintptr_t next = left ^ round(right, key);
      left = right;
      right = next;
    }
    return (left << kHalfBits) | right;
  }

  std::array<std::uint64_t, kRounds> keys_{};
  std::uintptr_t count_ = 0;
};

// The contexts handed out, by handle (see HandleSequence), so that a copy kept after its
// conversation ended cannot reach a later conversation either. Never destroyed: a context
// that its client never ended stays until the process goes, as the client's own copy of the
// handle does.
struct LiveContexts {
  std::unordered_map<const void*, std::shared_ptr<CQOLYPTDataManagerSystem>> systems;
  HandleSequence handles;
};

LiveContexts& liveContexts() {
  static auto* contexts = new LiveContexts;
  return *contexts;
}

YDMMessageDataHeader* headerOf(void* data) { return static_cast<YDMMessageDataHeader*>(data); }

// The live system of a handle; null for none or for a handle that is not live.
std::shared_ptr<CQOLYPTDataManagerSystem> liveSystem(const void* handle) {
  if (handle == nullptr) return nullptr;
  const auto& systems = liveContexts().systems;
  auto found = systems.find(handle);
  return found != systems.end() ? found->second : nullptr;
}

template <class System>
std::shared_ptr<CQOLYPTDataManagerSystem> makeSystem() {
  return CQOLYPTDataManagerSystem::create<System>();
}

}  // namespace

std::recursive_mutex& callMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

bool coversHeader(const void* data) {
  return static_cast<const YDMMessageDataHeader*>(data)->structureSize >=
         sizeof(YDMMessageDataHeader);
}

Status GetDataManagerClass(std::uint32_t message, CQOLYPTSystemFactory& factory) {
  switch (message) {
    case kYDMMessagePDEInitialize:
      factory = &makeSystem<CQOLYPTPDESystem>;
      return kNoErr;
    case kYDMMessageOpenerInitialize:
      factory = &makeSystem<CQOLYPTOpenerSystem>;
      return kNoErr;
    case kYDMMessageConverterInitialize:
    case kYDMMessageConverterInitialize2:
      factory = &makeSystem<CQOLYPTConverterSystem>;
      return kNoErr;
    default:
      return YULD_REFUSE("refused: message %u starts no conversation", message);
  }
}

Status CreateDataManagerContext(std::uint32_t message, void* data) {
  CQOLYPTSystemFactory factory = nullptr;
  if (Status status = GetDataManagerClass(message, factory); status != kNoErr) return status;
  std::lock_guard lock(callMutex());
  if (liveSystem(headerOf(data)->systemHandle)) return kNoErr;
  // An empty handle, or one the library does not know: a new conversation.
  return storeDataManagerContext(data, factory());
}

Status SendMessageToDataManagerCore(std::uint32_t message, void* data, void* param) {
  std::shared_ptr<CQOLYPTDataManagerSystem> system;
  {
    std::lock_guard lock(callMutex());
    const void* handle = headerOf(data)->systemHandle;
    if (handle == nullptr) return kNoErr;
    system = liveSystem(handle);
    if (!system) return YULD_REFUSE("refused: the block's handle names no live conversation");
  }
  return system->onDataManagerMessage(message, data, param);
}

Status DisposeDataManagerContext(void* data) {
  std::lock_guard lock(callMutex());
  YDMMessageDataHeader* header = headerOf(data);
  // Copied out: the packed field may lie at any address, and find takes a reference.
  const void* const handle = header->systemHandle;
  if (handle == nullptr) return kNoErr;
  auto& systems = liveContexts().systems;
  auto found = systems.find(handle);
  if (found == systems.end()) {
    return YULD_REFUSE("refused: the block's handle names no live conversation");
  }
  std::shared_ptr<CQOLYPTDataManagerSystem> system = std::move(found->second);
  systems.erase(found);
  header->systemHandle = nullptr;
  // The call's scope keeps the system until the call ends, as the handler does.
  yuld::CallScope::keep(std::move(system));
  return kNoErr;
}

Status storeDataManagerContext(void* data, std::shared_ptr<CQOLYPTDataManagerSystem> system) {
  if (!system) return YULD_REFUSE("refused: the conversation could not be made");
  std::lock_guard lock(callMutex());
  LiveContexts& contexts = liveContexts();
  const void* handle = reinterpret_cast<const void*>(contexts.handles.next());
  contexts.systems.emplace(handle, std::move(system));
  headerOf(data)->systemHandle = const_cast<void*>(handle);
  return kNoErr;
}

std::shared_ptr<CQOLYPTDataManagerSystem> systemOfBlock(const void* data) {
  std::lock_guard lock(callMutex());
  return liveSystem(static_cast<const YDMMessageDataHeader*>(data)->systemHandle);
}
