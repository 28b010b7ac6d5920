// One owned relocatable memory handle (flattened print-manager objects travel in one).
// The lock state is the memory manager's, read anew whenever it is needed.
#pragma once

#include <cstdint>
#include <memory>

#include "os/MemoryHandle.h"
#include "os/Status.h"

class CQOLYPTHandleAllocate {
 public:
  // InitializeCleanupMethod
  // A wrapper holding a new unlocked handle of size bytes, or null.
  static std::unique_ptr<CQOLYPTHandleAllocate> createWithHandleSize(std::uint32_t size);
  // A wrapper that adopts handle (null allowed), or null.
  static std::unique_ptr<CQOLYPTHandleAllocate> createWithHandle(yuld::Handle handle);
  // An empty wrapper, or null.
  static std::unique_ptr<CQOLYPTHandleAllocate> create();
  CQOLYPTHandleAllocate() = default;
  CQOLYPTHandleAllocate(const CQOLYPTHandleAllocate&) = delete;
  CQOLYPTHandleAllocate& operator=(const CQOLYPTHandleAllocate&) = delete;
  ~CQOLYPTHandleAllocate();
  Status initializeClass();
  Status cleanUpClass();

  // HandleAllocateMethod
  // Frees the handle held, then takes a new unlocked one; -50 (and empty) on failure.
  Status allocateHandle(std::uint32_t size);
  // Adopts handle: the giver no longer disposes of it. The handle already held stays.
  Status setHandle(yuld::Handle handle);
  // Unlocks and disposes of the handle held.
  Status freeHandle();
  bool isLocked() const;
  // -50 without a handle.
  Status setIsLocked(bool locked);

  // AccessorMethod
  std::uint32_t size() const;
  yuld::Handle handle() const { return mAllocateHandle; }
  // The block's current address; lock the handle while it is used.
  std::uint8_t* pointer() const;

 private:
  yuld::Handle mAllocateHandle = nullptr;
};
