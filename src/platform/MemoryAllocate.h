// One owned raw memory block, as a scratch buffer (the result hand-out copies numbers
// through one). A new block's contents are whatever the allocator gives.
#pragma once

#include <cstdint>
#include <memory>

#include "os/Status.h"

class CQOLYPTMemoryAllocate {
 public:
  // InitializeCleanupMethod
  // An empty wrapper, or null.
  static std::unique_ptr<CQOLYPTMemoryAllocate> create();
  // A wrapper holding a block of size bytes, or null when none can be had.
  static std::unique_ptr<CQOLYPTMemoryAllocate> create(std::uint32_t size);
  CQOLYPTMemoryAllocate() = default;
  CQOLYPTMemoryAllocate(const CQOLYPTMemoryAllocate&) = delete;
  CQOLYPTMemoryAllocate& operator=(const CQOLYPTMemoryAllocate&) = delete;
  ~CQOLYPTMemoryAllocate();
  Status initializeClass();
  Status cleanUpClass();

  // MemoryAllocateMethod
  // Frees the block held, then takes a new one; -50 (and empty) when none can be had.
  Status allocateMemory(std::uint32_t size);
  Status freeMemory();

  // AccessorMethod
  std::uint32_t size() const { return mSize; }
  void* buffer() const { return mAllocateBufferP; }

 private:
  void* mAllocateBufferP = nullptr;
  std::uint32_t mSize = 0;
};
