/*
 * Links a thread's open scopes into a stack through enclosing_, so scopes must close in the
 * reverse order of their opening.
 */
#include "interface/CallScope.h"

namespace yuld {
namespace {
thread_local CallScope* innermost = nullptr;
}

CallScope::CallScope() : enclosing_(innermost) { innermost = this; }

CallScope::~CallScope() {
  while (!objects_.empty()) objects_.pop_back();  // reverse order of creation
  innermost = enclosing_;
}

void CallScope::keep(std::shared_ptr<const void> object) {
  if (innermost != nullptr && object) innermost->objects_.push_back(std::move(object));
}

bool CallScope::isOpen() { return innermost != nullptr; }

}  // namespace yuld
