#include "os/Trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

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

// Set while the client's log function runs on this thread: what it calls of the library
// then must not wait for the sink it is called under.
thread_local bool tInLogFunction = false;

// The text with every control character written out, so that one event stays one line
// whatever a client or a file put into its fields: "\n", "\r" and "\t" by name, the other
// C0 controls and DEL as "\xHH", the C1 controls (two bytes of UTF-8) as "\u00HH".
std::string escapedControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      escaped += "\\n";
    } else if (byte == '\r') {
      escaped += "\\r";
    } else if (byte == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    } else if (byte == 0xc2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      const auto control = static_cast<unsigned char>(text[++i]);
      escaped += "\\u00";
      escaped += kHex[control >> 4];
      escaped += kHex[control & 0xf];
    } else {
      escaped += static_cast<char>(byte);
    }
  }
  return escaped;
}

void emit(Sink& s, int level, const char* text) {
  const std::string line = "yuld:" + std::to_string(level) + " " + escapedControls(text);
  if (s.function != nullptr) {
    struct Inside {
      Inside() { tInLogFunction = true; }
      ~Inside() { tInLogFunction = false; }
    } inside;
    s.function(s.context, level, line.c_str());
  } else if (s.file != nullptr) {
    std::fprintf(s.file, "%s\n", line.c_str());
    std::fflush(s.file);
  }
}

// The file YULD_DEBUG_LOG names, opened to append: without waiting for a FIFO's reader,
// close-on-exec so that no program the client runs inherits it, and only a regular file or
// a terminal. None otherwise.
FILE* openLogFile(const char* path) {
  const int fd =
      ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return nullptr;
  struct stat info {};
  const bool taken = ::fstat(fd, &info) == 0 &&
                     (S_ISREG(info.st_mode) || (S_ISCHR(info.st_mode) && ::isatty(fd) == 1));
  // A terminal that is slow to take a line holds the writer rather than losing the line.
  const int flags = taken ? ::fcntl(fd, F_GETFL) : -1;
  FILE* file = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0
                   ? ::fdopen(fd, "a")
                   : nullptr;
  if (file == nullptr) ::close(fd);
  return file;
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
    s.file = openLogFile(log);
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

bool insideLogFunction() { return tInLogFunction; }

void write(int level, const char* format, ...) {
  // A line traced from inside the log function (the library called back from it) is
  // dropped: the sink is held by the line being taken.
  if (tInLogFunction) return;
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
  // From inside the log function: refused, as the sink is held by the line being taken.
  if (tInLogFunction) return;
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
