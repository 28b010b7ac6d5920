/*
 * Owns one malloc block together with its requested size. Every release goes through freeMemory(),
 * which leaves the wrapper empty, so cleaning up twice or destroying an empty wrapper does no
 * harm.
 */
#include "platform/MemoryAllocate.h"

#include <cstdlib>

#include "os/Trace.h"

std::unique_ptr<CQOLYPTMemoryAllocate> CQOLYPTMemoryAllocate::create() {
  auto object = std::make_unique<CQOLYPTMemoryAllocate>();
  if (object->initializeClass() != kNoErr) return nullptr;
  return object;
}

std::unique_ptr<CQOLYPTMemoryAllocate> CQOLYPTMemoryAllocate::create(std::uint32_t size) {
  auto object = create();
  if (!object || object->allocateMemory(size) != kNoErr) return nullptr;
  return object;
}

CQOLYPTMemoryAllocate::~CQOLYPTMemoryAllocate() { cleanUpClass(); }

// Clears the fields without freeing, so it belongs on a wrapper that holds no block.
Status CQOLYPTMemoryAllocate::initializeClass() {
  mAllocateBufferP = nullptr;
  mSize = 0;
  return kNoErr;
}

Status CQOLYPTMemoryAllocate::cleanUpClass() { return freeMemory(); }

Status CQOLYPTMemoryAllocate::allocateMemory(std::uint32_t size) {
  // The old block goes first, so its contents are not carried over and a failed request leaves the
  // wrapper empty.
  if (Status status = freeMemory(); status != kNoErr) return status;
  // A request for no bytes still gives a valid, zero-sized block.
  mAllocateBufferP = std::malloc(size == 0 ? 1 : size);
  if (mAllocateBufferP == nullptr) return YULD_REFUSE("cannot allocate %u bytes", size);
  mSize = size;
  return kNoErr;
}

Status CQOLYPTMemoryAllocate::freeMemory() {
  std::free(mAllocateBufferP);
  mAllocateBufferP = nullptr;
  mSize = 0;
  return kNoErr;
}
