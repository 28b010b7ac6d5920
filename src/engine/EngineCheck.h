// The engine's check mode: every range the incremental rebuild skips is rebuilt on a copy and
// compared, and every option the repair skips is tested as the full repair would test it.
// On with the build option YULD_ENGINE_CHECK, or with YULD_ENGINE_CHECK=1 in the
// environment of a build without NDEBUG; never in a release build.
#pragma once

#include <string>

namespace yuld::engine {

bool engineCheckOn();

// Writes what differed to standard error and aborts: a test must not pass over it.
[[noreturn]] void failEngineCheck(const std::string& what);

// Turns the trace off while it lives: the check's own rebuilds are no work of the engine's.
class QuietTrace {
 public:
  QuietTrace();
  ~QuietTrace();
  QuietTrace(const QuietTrace&) = delete;
  QuietTrace& operator=(const QuietTrace&) = delete;

 private:
  int level_;
};

}  // namespace yuld::engine
