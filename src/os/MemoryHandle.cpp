/*
 * Keeps each block in a heap record owned by a process-wide map, and gives the client the address
 * of that record's master pointer as the handle. Reading through the handle therefore yields
 * whichever block the record holds at the time. Calls that take a handle look it up under the
 * registry's mutex and leave their outcome in a per-thread variable, which MemError reads without
 * clearing.
 */
#include "os/MemoryHandle.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "os/Trace.h"

namespace yuld {
namespace {

struct HandleRecord {
  char* masterPointer = nullptr;  // first member: the handle is its address
  std::unique_ptr<char[]> block;
  std::size_t size = 0;
  bool locked = false;
};

// Known handles, so that a stale or foreign handle is refused instead of followed.
struct Registry {
  std::mutex mutex;
  std::unordered_map<Handle, std::unique_ptr<HandleRecord>> records;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

thread_local OSErr lastError = kMemNoErr;

// The caller must hold the registry's mutex, and keep it while using the record, since
// DisposeHandle on another thread could free it.
HandleRecord* find(Handle handle) {
  if (handle == nullptr) return nullptr;
  auto it = registry().records.find(handle);
  return it == registry().records.end() ? nullptr : it->second.get();
}

std::unique_ptr<char[]> allocate(std::size_t size) {
  // A zero-sized handle still gets a block, so that its master pointer is valid.
  try {
    return std::make_unique_for_overwrite<char[]>(size == 0 ? 1 : size);
  } catch (const std::bad_alloc&) {
    YULD_CAUGHT("allocate");
    return nullptr;
  }
}

}  // namespace

Handle NewHandle(std::size_t size) {
  try {
    auto record = std::make_unique<HandleRecord>();
    record->block = allocate(size);
    if (!record->block) throw std::bad_alloc();
    record->size = size;
    record->masterPointer = record->block.get();
    Handle handle = &record->masterPointer;
    std::lock_guard lock(registry().mutex);
    // The map owns the record through a pointer, so a rehash does not move the record and the
    // handle stays valid.
    registry().records.emplace(handle, std::move(record));
    lastError = kMemNoErr;
    return handle;
  } catch (const std::bad_alloc&) {
    YULD_CAUGHT("NewHandle");
    lastError = kMemFullErr;
    return nullptr;
  }
}

void DisposeHandle(Handle handle) {
  std::lock_guard lock(registry().mutex);
  lastError = registry().records.erase(handle) == 1 ? kMemNoErr : kNilHandleErr;
}

void HLock(Handle handle) {
  std::lock_guard lock(registry().mutex);
  HandleRecord* record = find(handle);
  if (record != nullptr) record->locked = true;
  lastError = record != nullptr ? kMemNoErr : kNilHandleErr;
}

void HUnlock(Handle handle) {
  std::lock_guard lock(registry().mutex);
  HandleRecord* record = find(handle);
  if (record != nullptr) record->locked = false;
  lastError = record != nullptr ? kMemNoErr : kNilHandleErr;
}

std::uint8_t HGetState(Handle handle) {
  std::lock_guard lock(registry().mutex);
  HandleRecord* record = find(handle);
  lastError = record != nullptr ? kMemNoErr : kNilHandleErr;
  return record != nullptr && record->locked ? kHandleLockedState : 0;
}

std::size_t GetHandleSize(Handle handle) {
  std::lock_guard lock(registry().mutex);
  HandleRecord* record = find(handle);
  lastError = record != nullptr ? kMemNoErr : kNilHandleErr;
  return record != nullptr ? record->size : 0;
}

void SetHandleSize(Handle handle, std::size_t size) {
  std::lock_guard lock(registry().mutex);
  HandleRecord* record = find(handle);
  if (record == nullptr) {
    lastError = kNilHandleErr;
    return;
  }
  // The block's former capacity is not remembered: 100 bytes shrunk to 40 and then grown to 80
  // take a new block and copy 40 bytes. A locked handle may shrink too.
  if (size <= record->size) {  // shrinking keeps the block where it is
    record->size = size;
    lastError = kMemNoErr;
    return;
  }
  if (record->locked) {
    lastError = kMemLockedErr;
    return;
  }
  // Allocating before the record is touched leaves the old block and size intact on failure.
  std::unique_ptr<char[]> block = allocate(size);
  if (!block) {
    lastError = kMemFullErr;
    return;
  }
  // Only the old size is copied, so the added bytes are unset. The copy must precede the move
  // below, which frees the old block.
  std::memcpy(block.get(), record->block.get(), record->size);
  record->block = std::move(block);
  record->masterPointer = record->block.get();
  record->size = size;
  lastError = kMemNoErr;
}

OSErr MemError() { return lastError; }

}  // namespace yuld
