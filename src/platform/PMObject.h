// Base of the wrappers of counted print-manager objects (page format, paper, printer, print
// session, print settings). A wrapper that holds a reference owns exactly one count on it
// and gives it back when it drops the reference or is destroyed.
#pragma once

#include <memory>
#include <string>

#include "os/MemoryHandle.h"
#include "os/PrintManager.h"
#include "os/Status.h"

class CQOLYPTHandleAllocate;

class CQOLYPTPMObject {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPMObject> create();
  static std::unique_ptr<CQOLYPTPMObject> createWithPMObject(yuld::pm::Object* object,
                                                             bool isRetain);
  CQOLYPTPMObject() = default;
  CQOLYPTPMObject(const CQOLYPTPMObject&) = delete;
  CQOLYPTPMObject& operator=(const CQOLYPTPMObject&) = delete;
  virtual ~CQOLYPTPMObject();
  virtual Status initializeClass();
  virtual Status cleanUpClass();

  // PMObjectMethod
  // Holds object; with isRetain a count of its own is taken, else the caller's is adopted.
  // The reference held before is given back, after the new one is taken, so attaching the
  // reference already held keeps it.
  void attach(yuld::pm::Object* object, bool isRetain);
  // Hands the reference and its count to the caller.
  yuld::pm::Object* detach();
  // An extra count for the caller; 0 without a reference.
  Status retainPMObject();
  Status releasePMObject();
  bool isValid() const { return mPMObject != nullptr; }
  yuld::pm::Object* pmObject() const { return mPMObject; }

 protected:
  // Constructs and runs the initializeClass() chain; null on failure.
  template <class Wrapper>
  static std::unique_ptr<Wrapper> createWrapper() {
    auto wrapper = std::make_unique<Wrapper>();
    if (wrapper->initializeClass() != kNoErr) return nullptr;
    return wrapper;
  }

  // After a print-manager call: its failure, else a copy of the string it lent (-50 when
  // it gave none).
  static Status copyLentString(Status status, const std::string* lent, std::string& out);

  // Hands a flattened handle out in a new handle wrapper that owns it. When no wrapper can
  // be made the handle is disposed of and the answer is -50.
  using HandleWrapperMaker = std::unique_ptr<CQOLYPTHandleAllocate> (*)();
  static Status adoptFlattenedHandle(yuld::Handle flattened,
                                     std::unique_ptr<CQOLYPTHandleAllocate>& handle,
                                     HandleWrapperMaker makeWrapper = nullptr);

 private:
  yuld::pm::Object* mPMObject = nullptr;
};
