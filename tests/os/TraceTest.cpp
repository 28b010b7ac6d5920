// The trace's sinks: what reaches the log file and the client's log function, and what the
// file may be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "os/ReturnsWithin.h"
#include "os/TemporaryFolder.h"
#include "os/Trace.h"

namespace {

using namespace std::chrono_literals;
using yuld::testing::returnsWithin;
using yuld::testing::ScopedEnvironment;
using yuld::testing::TemporaryFolder;

std::string textOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The descriptors of this process open on the file at the path.
std::vector<int> descriptorsOn(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return {};
  std::vector<int> found;
  for (int fd = 0; fd < 1024; ++fd) {
    struct stat open {};
    if (::fstat(fd, &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino) {
      found.push_back(fd);
    }
  }
  return found;
}

class TraceSink : public ::testing::Test {
 protected:
  TraceSink() { yuld::trace::resetForTesting(); }
  ~TraceSink() override { yuld::trace::resetForTesting(); }

  // The trace as it starts with the log variable naming path.
  void startWithLog(const std::string& path) {
    log_.emplace("YULD_DEBUG_LOG", path.c_str());
    yuld::trace::resetForTesting();
  }

  TemporaryFolder folder_;
  ScopedEnvironment level_{"YULD_DEBUG_LEVEL", nullptr};
  std::optional<ScopedEnvironment> log_;
};

struct Collected {
  std::vector<std::string> lines;
};

void collect(void* context, std::int32_t, const char* line) {
  static_cast<Collected*>(context)->lines.emplace_back(line);
}

}  // namespace

TEST_F(TraceSink, ControlCharactersOfAFieldAreEscapedSoThatAnEventStaysOneLine) {
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"A4\nyuld:3 disabled PageSize=A4 by forged", "A4\\nyuld:3 disabled PageSize=A4 by forged"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"\x01\x1b[2J\x7f", "\\x01\\x1b[2J\\x7f"},
      {"next\xc2\x85line\xc2\x9f", "next\\u0085line\\u009f"},  // C1 controls in UTF-8
      {"d\xc3\xa9j\xc3\xa0 \xc2\xa0vu", "d\xc3\xa9j\xc3\xa0 \xc2\xa0vu"},  // no controls
      {"back\\slash", "back\\slash"},
  };
  Collected collected;
  yuld::trace::installLogFunction(collect, &collected, 1);
  for (const auto& c : cases) YULD_TRACE(1, "refused: setting %s holds a number", c.field);
  ASSERT_EQ(collected.lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(collected.lines[i],
              std::string("yuld:1 refused: setting ") + cases[i].written + " holds a number");
  }

  // The file gets the same lines, one event to a line.
  yuld::trace::installLogFunction(nullptr, nullptr, 0);
  const std::string path = folder_ / "trace.log";
  startWithLog(path);
  for (const auto& c : cases) YULD_TRACE(1, "refused: setting %s holds a number", c.field);
  std::string expected;
  for (const std::string& line : collected.lines) expected += line + "\n";
  EXPECT_EQ(textOf(path), expected);
}

TEST_F(TraceSink, TheLogIsARegularFileOrATerminalAndIsNeverWaitedFor) {
  // A FIFO without a reader would hold the first trace point for ever; with one, the lines
  // would go to whoever reads it. Neither is written to, nor is a folder.
  const std::string fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  startWithLog(fifo);
  returnsWithin(20s, [] { YULD_TRACE(1, "a line for nobody"); });
  EXPECT_FALSE(yuld::trace::on(1));

  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  startWithLog(fifo);
  YULD_TRACE(1, "a line for the reader");
  EXPECT_FALSE(yuld::trace::on(1));
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);

  startWithLog(folder_.path());
  YULD_TRACE(1, "a line for a folder");
  EXPECT_FALSE(yuld::trace::on(1));
}

TEST_F(TraceSink, TheLogFileIsMadeAppendedToAndNotInheritedByPrograms) {
  const std::string path = folder_ / "trace.log";
  std::ofstream(path) << "before\n";
  startWithLog(path);
  YULD_TRACE(1, "one");
  EXPECT_EQ(textOf(path), "before\nyuld:1 one\n");
  const std::vector<int> open = descriptorsOn(path);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_NE(::fcntl(open[0], F_GETFD) & FD_CLOEXEC, 0);

  // A missing file is made.
  const std::string made = folder_ / "made.log";
  startWithLog(made);
  YULD_TRACE(1, "two");
  EXPECT_EQ(textOf(made), "yuld:1 two\n");
}

namespace {

struct Reentrant {
  Collected collected;
  Collected other;
  int calls = 0;
};

// A log function that does what the header forbids: traces, and replaces itself.
void reenter(void* context, std::int32_t level, const char* line) {
  auto* state = static_cast<Reentrant*>(context);
  state->collected.lines.emplace_back(line);
  if (++state->calls > 1) return;
  YULD_TRACE(1, "traced from inside the log function");
  yuld::trace::installLogFunction(collect, &state->other, level);
  yuld::trace::installLogFunction(nullptr, nullptr, 0);
}

}  // namespace

TEST_F(TraceSink, ALogFunctionThatCallsTheTraceBackIsNotDeadlocked) {
  Reentrant state;
  yuld::trace::installLogFunction(reenter, &state, 1);
  returnsWithin(20s, [] {
    YULD_TRACE(1, "first");
    YULD_TRACE(1, "second");
  });
  // The inner line was dropped and the function stayed in place.
  EXPECT_EQ(state.collected.lines, (std::vector<std::string>{"yuld:1 first", "yuld:1 second"}));
  EXPECT_TRUE(state.other.lines.empty());
}
