/*
 * Builds boxed booleans in two steps: initializeClass sets false, then the form with a value
 * stores its argument, and a failed initialization gives null.
 */
#include "platform/Boolean.h"

std::shared_ptr<CQOLYPTBoolean> CQOLYPTBoolean::create() {
  auto object = std::make_shared<CQOLYPTBoolean>();
  if (object->initializeClass() != kNoErr) return nullptr;
  return object;
}

std::shared_ptr<CQOLYPTBoolean> CQOLYPTBoolean::create(bool value) {
  auto object = create();
  if (object) object->mBooleanValue = value;
  return object;
}

Status CQOLYPTBoolean::initializeClass() {
  mBooleanValue = false;
  return kNoErr;
}
