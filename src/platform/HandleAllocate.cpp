/*
 * Owns one memory manager handle from allocation or adoption until disposal. Replacing the handle
 * and destroying the wrapper both go through freeHandle, which unlocks and disposes of the old one
 * before the pointer changes.
 */
#include "platform/HandleAllocate.h"

#include "os/Trace.h"

std::unique_ptr<CQOLYPTHandleAllocate> CQOLYPTHandleAllocate::create() {
  auto object = std::make_unique<CQOLYPTHandleAllocate>();
  if (object->initializeClass() != kNoErr) return nullptr;
  return object;
}

std::unique_ptr<CQOLYPTHandleAllocate> CQOLYPTHandleAllocate::createWithHandleSize(
    std::uint32_t size) {
  auto object = create();
  if (!object || object->allocateHandle(size) != kNoErr) return nullptr;
  return object;
}

std::unique_ptr<CQOLYPTHandleAllocate> CQOLYPTHandleAllocate::createWithHandle(
    yuld::Handle handle) {
  auto object = create();
  if (!object || object->setHandle(handle) != kNoErr) return nullptr;
  return object;
}

CQOLYPTHandleAllocate::~CQOLYPTHandleAllocate() { cleanUpClass(); }

// Clears the pointer without disposing of anything, so it suits only a wrapper that holds no
// handle, as in create().
Status CQOLYPTHandleAllocate::initializeClass() {
  mAllocateHandle = nullptr;
  return kNoErr;
}

Status CQOLYPTHandleAllocate::cleanUpClass() { return freeHandle(); }

Status CQOLYPTHandleAllocate::allocateHandle(std::uint32_t size) {
  // The old handle goes first, so its contents are lost even when the new allocation fails.
  if (Status status = freeHandle(); status != kNoErr) return status;
  mAllocateHandle = yuld::NewHandle(size);
  return mAllocateHandle != nullptr ? kNoErr
                                    : YULD_REFUSE("cannot allocate a handle of %u bytes", size);
}

Status CQOLYPTHandleAllocate::setHandle(yuld::Handle handle) {
  // Without this return, adopting the handle already held would dispose of it and then keep the
  // dead pointer.
  if (handle != nullptr && handle == mAllocateHandle) return kNoErr;
  if (Status status = freeHandle(); status != kNoErr) return status;
  mAllocateHandle = handle;
  return kNoErr;
}

Status CQOLYPTHandleAllocate::freeHandle() {
  setIsLocked(false);  // an empty wrapper answers -50 here, which freeing ignores
  if (mAllocateHandle != nullptr) yuld::DisposeHandle(mAllocateHandle);
  mAllocateHandle = nullptr;
  return kNoErr;
}

bool CQOLYPTHandleAllocate::isLocked() const {
  if (mAllocateHandle == nullptr) return false;
  std::uint8_t state = yuld::HGetState(mAllocateHandle);
  // MemError reports on the latest memory manager call, so it is read right after HGetState; a
  // failure counts as unlocked.
  if (yuld::MemError() != yuld::kMemNoErr) return false;
  return (state & yuld::kHandleLockedState) != 0;
}

Status CQOLYPTHandleAllocate::setIsLocked(bool locked) {
  // Freeing unlocks an empty wrapper and ignores the answer: a lock of nothing is the fault.
  if (mAllocateHandle == nullptr) return locked ? YULD_REFUSE("no handle to lock") : kParamErr;
  // Locks do not nest: after two setIsLocked(true) calls, one setIsLocked(false) unlocks the
  // block.
  if (isLocked() == locked) return kNoErr;
  if (locked) {
    yuld::HLock(mAllocateHandle);
  } else {
    yuld::HUnlock(mAllocateHandle);
  }
  return kNoErr;
}

std::uint32_t CQOLYPTHandleAllocate::size() const {
  if (mAllocateHandle == nullptr) return 0;
  return static_cast<std::uint32_t>(yuld::GetHandleSize(mAllocateHandle));
}

std::uint8_t* CQOLYPTHandleAllocate::pointer() const {
  if (mAllocateHandle == nullptr) return nullptr;
  // A handle points to a master pointer that changes when an unlocked block moves, so it is read
  // anew on each call.
  return reinterpret_cast<std::uint8_t*>(*mAllocateHandle);
}
