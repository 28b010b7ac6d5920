#include "os/Trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

namespace yuld::trace {

std::atomic<int> gLevel{kUnread};

namespace {

struct Sink {
  std::mutex mutex;
  bool read = false;  // the environment was read
  FILE* file = nullptr;
  bool ownsFile = false;
  LogFunction function = nullptr;
  void* context = nullptr;
};

Sink& sink() {
  static Sink* const theSink = new Sink;  // outlives every static destructor's trace point
  return *theSink;
}

void closeFile(Sink& s) {
  if (s.file != nullptr && s.ownsFile) std::fclose(s.file);
  s.file = nullptr;
  s.ownsFile = false;
}

void emit(Sink& s, int level, const char* text) {
  if (s.function != nullptr) {
    std::string line = "yuld:" + std::to_string(level) + " " + text;
    s.function(s.context, level, line.c_str());
  } else if (s.file != nullptr) {
    std::fprintf(s.file, "yuld:%d %s\n", level, text);
    std::fflush(s.file);
  }
}

// Under the sink's lock.
void readEnvironment(Sink& s) {
  if (s.read) return;
  s.read = true;
  if (s.function != nullptr) return;
  const char* log = std::getenv("YULD_DEBUG_LOG");
  if (log == nullptr || *log == '\0') {
    gLevel.store(0, std::memory_order_relaxed);
    return;
  }
  if (std::strcmp(log, "-") == 0) {
    s.file = stderr;
  } else {
    s.file = std::fopen(log, "a");
    s.ownsFile = s.file != nullptr;
  }
  if (s.file == nullptr) {
    gLevel.store(0, std::memory_order_relaxed);
    return;
  }
  int level = 1;
  const char* asked = std::getenv("YULD_DEBUG_LEVEL");
  if (asked != nullptr) {
    if ((asked[0] >= '1' && asked[0] <= '3') && asked[1] == '\0') {
      level = asked[0] - '0';
    } else {
      emit(s, 1,
           ("YULD_DEBUG_LEVEL \"" + std::string(asked) + "\" is not 1, 2 or 3: using 1").c_str());
    }
  }
  gLevel.store(level, std::memory_order_relaxed);
}

thread_local std::string tNote;

// Reads the environment unless it was read before.
void ensureRead() {
  if (gLevel.load(std::memory_order_relaxed) != kUnread) return;
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  readEnvironment(s);
}

// Lines are short; a longer one is cut, on a character's boundary, and ends with the mark
// that says so, so that a reader never takes the rest of a cut list for the whole.
constexpr char kCutMark[] = " [cut]";
struct Formatted {
  char text[1024];
};

Formatted formatted(const char* format, va_list arguments) {
  Formatted line;
  const int length = std::vsnprintf(line.text, sizeof line.text, format, arguments);
  if (length >= static_cast<int>(sizeof line.text)) {
    std::size_t end = sizeof line.text - sizeof kCutMark;
    // Not inside a UTF-8 sequence: back over its continuation bytes.
    while (end > 0 && (static_cast<unsigned char>(line.text[end]) & 0xC0) == 0x80) --end;
    std::memcpy(line.text + end, kCutMark, sizeof kCutMark);
  }
  return line;
}

}  // namespace

void write(int level, const char* format, ...) {
  ensureRead();
  if (!on(level)) return;
  va_list arguments;
  va_start(arguments, format);
  const Formatted line = formatted(format, arguments);
  va_end(arguments);
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  if (on(level)) emit(s, level, line.text);
}

void note(const char* format, ...) {
  ensureRead();
  if (!on(1)) return;
  va_list arguments;
  va_start(arguments, format);
  tNote = formatted(format, arguments).text;
  va_end(arguments);
}

std::string takeNote() {
  std::string taken = std::move(tNote);
  tNote.clear();
  return taken;
}

void caught(const char* operation) noexcept {
  try {
    std::string what = "unknown exception";
    try {
      if (std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::exception& exception) {
      what = exception.what();
    } catch (...) {
    }
    write(1, "caught %s: %s", operation, what.c_str());
    note("caught %s: %s", operation, what.c_str());
  } catch (...) {
    // The trace must not fail the failure path it reports on.
  }
}

void installLogFunction(LogFunction function, void* context, int level) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  closeFile(s);
  s.function = function;
  s.context = context;
  // Without a function the environment is read again at the next trace point.
  s.read = function != nullptr;
  gLevel.store(function == nullptr ? kUnread : std::clamp(level, 1, 3), std::memory_order_relaxed);
}

void resetForTesting() { installLogFunction(nullptr, nullptr, 0); }

}  // namespace yuld::trace
