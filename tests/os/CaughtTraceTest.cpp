// What a catch reports through the trace: the operation and the exception's own message.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/Trace.h"

namespace {

std::vector<std::string> gLines;

void collect(void*, std::int32_t, const char* line) { gLines.emplace_back(line); }

class CaughtTrace : public ::testing::Test {
 protected:
  CaughtTrace() {
    gLines.clear();
    yuld::trace::resetForTesting();
    yuld::trace::takeNote();
  }
  ~CaughtTrace() override { yuld::trace::resetForTesting(); }
};

template <class Thrown>
void throwAndCatch(Thrown thrown) {
  try {
    throw thrown;
  } catch (...) {
    YULD_CAUGHT("test operation");
  }
}

}  // namespace

TEST_F(CaughtTrace, NamesTheOperationAndWhatWasThrown) {
  yuld::trace::installLogFunction(collect, nullptr, 1);
  throwAndCatch(std::length_error("vector too long"));
  throwAndCatch(std::bad_alloc());
  throwAndCatch(42);
  ASSERT_EQ(gLines.size(), 3u);
  EXPECT_EQ(gLines[0], "yuld:1 caught test operation: vector too long");
  EXPECT_EQ(gLines[1], std::string("yuld:1 caught test operation: ") + std::bad_alloc().what());
  EXPECT_EQ(gLines[2], "yuld:1 caught test operation: unknown exception");
  // The newest is kept for the line of the step that fails through it.
  EXPECT_EQ(yuld::trace::takeNote(), "caught test operation: unknown exception");
}

// The print-manager guard names the operation that called it.
TEST_F(CaughtTrace, TheGuardNamesItsCaller) {
  yuld::trace::installLogFunction(collect, nullptr, 1);
  EXPECT_EQ(yuld::guardStatus([]() -> Status { throw std::runtime_error("queue gone"); }),
            kParamErr);
  EXPECT_EQ(gLines, std::vector<std::string>{"yuld:1 caught TestBody: queue gone"});
}

// A ticket nested deeper than its flattened form may be is refused with the reason.
TEST_F(CaughtTrace, ATicketTooDeepToFlattenSaysSo) {
  namespace pm = yuld::pm;
  pm::Ticket* root = nullptr;
  ASSERT_EQ(pm::createTicket(&root), kNoErr);
  pm::Ticket* parent = root;
  for (int depth = 0; depth < 20; ++depth) {
    pm::Ticket* child = nullptr;
    ASSERT_EQ(pm::createTicket(&child), kNoErr);
    ASSERT_EQ(pm::ticketSetTicket(parent, "nested", child), kNoErr);
    pm::ticketRelease(child);  // the parent holds it
    parent = child;
  }
  yuld::trace::installLogFunction(collect, nullptr, 1);
  yuld::Bytes xml;
  EXPECT_EQ(pm::ticketToXML(root, &xml), kParamErr);
  EXPECT_TRUE(xml.empty());
  EXPECT_EQ(gLines, std::vector<std::string>{"yuld:1 caught ticketToXML: ticket nesting"});
  pm::ticketRelease(root);
}

TEST_F(CaughtTrace, OffWritesNothingAndKeepsNoNote) {
  yuld::testing::ScopedEnvironment noLog("YULD_DEBUG_LOG", nullptr);
  yuld::trace::resetForTesting();
  throwAndCatch(std::invalid_argument("bad"));
  EXPECT_EQ(yuld::trace::takeNote(), "");
  EXPECT_FALSE(yuld::trace::on(1));
}

namespace {

// Whether a line of code opens a catch block.
bool opensCatch(const std::string& line) {
  for (std::size_t at = line.find("catch"); at != std::string::npos;
       at = line.find("catch", at + 1)) {
    const bool wordStart =
        at == 0 || !(std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_');
    const std::size_t next = line.find_first_not_of(' ', at + 5);
    if (wordStart && next != std::string::npos && line[next] == '(') return true;
  }
  return false;
}

}  // namespace

// A catch that forgets to say what it caught is a failure without a cause: every catch of the
// library begins with YULD_CAUGHT (the trace's own, which reads the exception, excepted).
TEST(CaughtTraceSource, EveryCatchOfTheLibraryTracesWhatItCaught) {
  const std::filesystem::path source = std::filesystem::path(YULD_FIXTURES_DIR) / "../../src";
  ASSERT_TRUE(std::filesystem::is_directory(source));
  std::vector<std::string> silent;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "Trace.cpp") continue;
    if (!name.ends_with(".cpp") && !name.ends_with(".h")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (!opensCatch(line)) continue;
      std::string next;
      std::getline(in, next);
      if (next.find("YULD_CAUGHT(") == std::string::npos) {
        silent.push_back(entry.path().lexically_relative(source).string() + ":" +
                         std::to_string(number));
      }
      ++number;
    }
  }
  EXPECT_TRUE(silent.empty()) << ::testing::PrintToString(silent);
}

namespace {

// A line past the trace's length is cut on a character's boundary and marked as cut, so that a
// reader never takes what is left of a list for the whole of it; a line that fits is whole.
TEST_F(CaughtTrace, ALineTooLongIsCutAndMarked) {
  yuld::trace::installLogFunction(&collect, nullptr, 1);
  const std::string fits(1000, 'a');
  // Two-byte characters that straddle the cut.
  std::string longer;
  for (int i = 0; i < 600; ++i) longer += "\xC3\xA9";
  YULD_TRACE(1, "list %s", fits.c_str());
  YULD_TRACE(1, "list %s", longer.c_str());
  ASSERT_EQ(gLines.size(), 2u);
  EXPECT_EQ(gLines[0], "yuld:1 list " + fits);
  const std::string& cut = gLines[1];
  ASSERT_TRUE(cut.ends_with(" [cut]")) << cut.substr(cut.size() - 20);
  const std::string kept = cut.substr(std::string("yuld:1 list ").size(),
                                      cut.size() - std::string("yuld:1 list  [cut]").size());
  EXPECT_EQ(kept.size() % 2, 0u);
  EXPECT_EQ(kept, longer.substr(0, kept.size()));
  EXPECT_LE(cut.size() - std::string("yuld:1 ").size(), 1023u);
  yuld::trace::installLogFunction(nullptr, nullptr, 0);
}

}  // namespace
