/*
 * Decides whether the engine's self-checks run, ends the process when one fails, and silences the
 * trace meanwhile.
 */
#include "engine/EngineCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/Trace.h"

namespace yuld::engine {

bool engineCheckOn() {
#if defined(YULD_ENGINE_CHECK)
  return true;
#elif defined(NDEBUG)
  return false;
#else
  // Read each time: a test turns it on for itself.
  const char* value = std::getenv("YULD_ENGINE_CHECK");
  return value != nullptr && std::strcmp(value, "1") == 0;
#endif
}

void failEngineCheck(const std::string& what) {
  std::fprintf(stderr, "yuld engine check: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// Nested objects must end in reverse order: the inner one saves 0 and puts 0 back, the outermost
// restores the real level.
QuietTrace::QuietTrace() : level_(trace::gLevel.exchange(0, std::memory_order_relaxed)) {}

QuietTrace::~QuietTrace() { trace::gLevel.store(level_, std::memory_order_relaxed); }

}  // namespace yuld::engine
