// Two-phase construction of the reference-counted objects of the boundary (systems and
// handlers): construct, run the virtual initializeClass() chain, and on release run the
// virtual cleanUpClass() chain of the most derived class before destruction.
#pragma once

#include <memory>
#include <utility>

#include "os/Status.h"

namespace yuld {

template <class T, class... Args>
std::shared_ptr<T> createObject(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  std::shared_ptr<T> object(owned.release(), [](T* raw) {
    std::unique_ptr<T> doomed(raw);
    doomed->cleanUpClass();  // its status is of no use to anyone here
  });
  if (object->initializeClass() != kNoErr) return nullptr;  // the half-made one is cleaned up
  return object;
}

}  // namespace yuld
