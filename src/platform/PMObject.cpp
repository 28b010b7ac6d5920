/*
 * Keeps the reference count of one print-manager object in step with the wrapper's lifetime.
 * Subclasses obtain a reference and pass it to attach(), saying whether to take a new count or
 * adopt the caller's; detach() gives the count away, and releasePMObject() or the destructor gives
 * it back. Two helpers serve the subclasses' getters, one copying lent strings and one wrapping
 * flattened handles.
 */
#include "platform/PMObject.h"

#include <utility>

#include "os/PMGuard.h"
#include "os/Trace.h"
#include "platform/HandleAllocate.h"

std::unique_ptr<CQOLYPTPMObject> CQOLYPTPMObject::create() {
  return createWrapper<CQOLYPTPMObject>();
}

// When this returns null nothing was attached, so a count meant for adoption still belongs to the
// caller.
std::unique_ptr<CQOLYPTPMObject> CQOLYPTPMObject::createWithPMObject(yuld::pm::Object* object,
                                                                     bool isRetain) {
  auto wrapper = create();
  if (wrapper) wrapper->attach(object, isRetain);
  return wrapper;
}

// The subclasses add nothing to tear down.
CQOLYPTPMObject::~CQOLYPTPMObject() { CQOLYPTPMObject::cleanUpClass(); }

Status CQOLYPTPMObject::initializeClass() {
  mPMObject = nullptr;
  return kNoErr;
}

Status CQOLYPTPMObject::cleanUpClass() { return releasePMObject(); }

void CQOLYPTPMObject::attach(yuld::pm::Object* object, bool isRetain) {
  // Retaining comes before releasing: attaching the object already held with a count of 1 goes 1,
  // 2, 1, whereas the other order would pass through 0.
  if (isRetain && object != nullptr) yuld::pm::retain(object);
  yuld::pm::Object* previous = std::exchange(mPMObject, object);
  if (previous != nullptr) yuld::pm::release(previous);
}

yuld::pm::Object* CQOLYPTPMObject::detach() { return std::exchange(mPMObject, nullptr); }

Status CQOLYPTPMObject::retainPMObject() {
  return mPMObject == nullptr ? kNoErr : yuld::pm::retain(mPMObject);
}

Status CQOLYPTPMObject::releasePMObject() {
  if (mPMObject == nullptr) return kNoErr;
  // The pointer is cleared before the release, so a second call finds nothing to give back even if
  // this one fails.
  return yuld::pm::release(std::exchange(mPMObject, nullptr));
}

Status CQOLYPTPMObject::copyLentString(Status status, const std::string* lent, std::string& out) {
  if (status != kNoErr) return status;
  if (lent == nullptr) return YULD_REFUSE("the print system answered no string");
  return yuld::guardStatus([&] {
    out = *lent;
    return kNoErr;
  });
}

Status CQOLYPTPMObject::adoptFlattenedHandle(yuld::Handle flattened,
                                             std::unique_ptr<CQOLYPTHandleAllocate>& handle,
                                             HandleWrapperMaker makeWrapper) {
  std::unique_ptr<CQOLYPTHandleAllocate> wrapper;
  // No one owns flattened yet, so an exception leaving here would skip the DisposeHandle() below
  // and leak it.
  try {
    wrapper = makeWrapper != nullptr ? makeWrapper() : CQOLYPTHandleAllocate::create();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPMObject::adoptFlattenedHandle");
  }
  if (!wrapper) {
    yuld::DisposeHandle(flattened);
    return YULD_REFUSE("cannot make a handle wrapper");
  }
  Status status = wrapper->setHandle(flattened);
  // The wrapper is handed out whatever setHandle() answered, so callers must go by the status and
  // not by a non-null handle.
  handle = std::move(wrapper);
  return status;
}
