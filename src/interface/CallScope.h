// The scope of one exported call: objects made for the call (the message's handler,
// scratch objects) are kept here and released, last made first, when the call ends.
// Scopes nest per thread; outside any call, keep() leaves ownership with the caller.
#pragma once

#include <memory>
#include <vector>

namespace yuld {

class CallScope {
 public:
  CallScope();
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

  // Keeps object alive until the innermost open scope of this thread closes.
  static void keep(std::shared_ptr<const void> object);
  static bool isOpen();

 private:
  std::vector<std::shared_ptr<const void>> objects_;
  CallScope* enclosing_;
};

}  // namespace yuld
