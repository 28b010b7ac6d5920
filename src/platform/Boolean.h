// A boxed boolean. It is no number: the result hand-out recognises it and hands it out
// as the shared true or false constant, so that a yes/no result reaches the client as
// a boolean.
#pragma once

#include <memory>

#include "os/Status.h"

class CQOLYPTBoolean {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTBoolean> create(bool value);  // initWithBool:
  static std::shared_ptr<CQOLYPTBoolean> create();            // init: NO
  Status initializeClass();
  Status cleanUpClass() { return kNoErr; }

  // MemberAccessorMethod
  bool boolValue() const { return mBooleanValue; }

  // MemoryAllocateMethod
  static std::shared_ptr<CQOLYPTBoolean> booleanWithBool(bool value) { return create(value); }

 private:
  bool mBooleanValue = false;
};
