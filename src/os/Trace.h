// The opt-in trace. Off (no YULD_DEBUG_LOG, no client log function) it writes nothing, opens
// no file, and a trace point costs one compare of a cached level before any formatting.
//   YULD_DEBUG_LOG    a file to append to, or "-" for standard error
//   YULD_DEBUG_LEVEL  1 what failed, 2 what the engine did, 3 why a choice is disabled
// Every line reads "yuld:<level> <event>"; control characters in the event are escaped, so
// that it stays one line. The file is taken only when it is a regular file or a terminal.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "os/Status.h"

namespace yuld::trace {

// The level lines are written up to; 0 off. Starts above every level, so that the first trace
// point reaches the slow path, which reads the environment once and caches the answer.
extern std::atomic<int> gLevel;

inline constexpr int kUnread = 99;

inline bool on(int level) { return level <= gLevel.load(std::memory_order_relaxed); }

// Formats and writes one line at level when the trace carries that level.
void write(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Keeps the cause of a failure (a file that could not be read, a key that was not found) for
// the line of the step that fails through it; a cause that no failing step takes is dropped.
// Per thread; the newest wins.
void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The cause kept since the last call, or "" when there is none.
std::string takeNote();

// Inside a catch: writes "caught <operation>: <what>" at level 1, the message of the exception
// being handled (a std::exception's what(), else "unknown exception"), and keeps the line as
// the failure's note, so that a failing step names it. Never throws.
void caught(const char* operation) noexcept;

using LogFunction = void (*)(void* context, std::int32_t level, const char* line);
// Sends the lines to function instead of the file, up to level (clamped to 1..3); a null
// function goes back to what the environment says. Ignored when called from inside the log
// function.
void installLogFunction(LogFunction function, void* context, int level);
// Whether this thread is inside the client's log function. Lines traced from there are
// dropped; the entry point refuses a call made from there.
bool insideLogFunction();

// Forgets the sink and the environment read before, as at the first trace point. Tests only.
void resetForTesting();

}  // namespace yuld::trace

// One trace point: nothing past the compare runs while the level is off.
#define YULD_TRACE(level, ...)                                                \
  do {                                                                        \
    if (::yuld::trace::on(level)) ::yuld::trace::write((level), __VA_ARGS__); \
  } while (0)

// A failure's cause, kept for the failing step's line (see note); free while the trace is off.
#define YULD_TRACE_NOTE(...)                                    \
  do {                                                          \
    if (::yuld::trace::on(1)) ::yuld::trace::note(__VA_ARGS__); \
  } while (0)

// The first statement of every catch: what was caught, and where (see caught).
#define YULD_CAUGHT(operation)                                  \
  do {                                                          \
    if (::yuld::trace::on(1)) ::yuld::trace::caught(operation); \
  } while (0)

// A refusal with its cause: writes the line at level 1 and answers kParamErr, in one expression
// (`return YULD_REFUSE("refused: no paper size %d", id);`); free while the trace is off.
#define YULD_REFUSE(...) \
  (::yuld::trace::on(1) ? (::yuld::trace::write(1, __VA_ARGS__), kParamErr) : kParamErr)
