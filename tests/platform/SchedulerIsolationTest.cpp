// Two private schedulers run at once, each with a queue of the same name: each client sees
// only the queues of the scheduler it addresses, and neither scheduler listens on a port
// that another program could hold.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/CUPSScheduler.h"
#include "platform/PMPrinter.h"

namespace {

using yuld::testing::CUPSScheduler;

// The socket inodes of the process, as /proc names them ("socket:[123]").
std::set<std::string> socketsOf(pid_t pid) {
  std::set<std::string> sockets;
  std::error_code error;
  std::filesystem::directory_iterator fds("/proc/" + std::to_string(pid) + "/fd", error);
  for (; !error && fds != std::filesystem::directory_iterator(); fds.increment(error)) {
    std::filesystem::path target = std::filesystem::read_symlink(fds->path(), error);
    if (!error && target.string().starts_with("socket:[")) sockets.insert(target.string());
    error.clear();
  }
  return sockets;
}

// Whether any of the sockets is a listening TCP socket (IPv4 or IPv6).
bool listensOnTCP(const std::set<std::string>& sockets) {
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> inode;
      if (state == "0A" && sockets.count("socket:[" + inode + "]") != 0) return true;
    }
  }
  return false;
}

// What a client on a thread of its own finds of the queue through the library: its make and
// model, or "none". A non-empty `server` is set for that thread only, as a client of that
// scheduler does; else the thread takes the process's (CUPS_SERVER).
std::string makeAndModelSeenFrom(const std::string& server, const std::string& queue) {
  std::string seen = "none";
  std::thread client([&] {
    if (!server.empty()) cupsSetServer(server.c_str());
    if (auto printer = CQOLYPTPMPrinter::createWithPrinterID(queue)) {
      if (printer->makeAndModelName(seen) != kNoErr) seen = "no make and model";
    }
  });
  client.join();
  return seen;
}

// The queue names the scheduler lists to a connection of its own.
std::set<std::string> queuesListedBy(const std::string& server) {
  std::set<std::string> names;
  http_t* connection =
      httpConnect2(server.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
  if (connection == nullptr) return {"(no connection)"};
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(connection, &dests);
  for (int i = 0; i < count; ++i) names.insert(dests[i].name);
  cupsFreeDests(count, dests);
  httpClose(connection);
  return names;
}

TEST(SchedulerIsolation, EachClientSeesOnlyItsOwnSchedulersQueue) {
  CUPSScheduler& processWide = CUPSScheduler::shared();
  ASSERT_TRUE(processWide.error().empty()) << processWide.error();
  CUPSScheduler own;
  ASSERT_TRUE(own.error().empty()) << own.error();
  ASSERT_NE(own.server(), processWide.server());

  const std::string fixtures = std::string(YULD_FIXTURES_DIR) + "/cups/";
  ASSERT_EQ(processWide.addQueue("Twin", fixtures + "basic.ppd"), "");
  ASSERT_EQ(own.addQueue("Twin", fixtures + "parenthesised.ppd"), "");
  ASSERT_EQ(own.addQueue("OnlyInOwn", fixtures + "basic.ppd"), "");

  for (const CUPSScheduler* scheduler : {&processWide, &own}) {
    SCOPED_TRACE(scheduler->server());
    EXPECT_EQ(std::filesystem::path(scheduler->server()).parent_path(), scheduler->serverRoot());
    EXPECT_TRUE(std::filesystem::is_socket(scheduler->server()));
    const std::set<std::string> sockets = socketsOf(scheduler->pid());
    EXPECT_FALSE(sockets.empty());
    EXPECT_FALSE(listensOnTCP(sockets));
  }

  // The library's own queue reading, on the process's scheduler and on a thread that
  // addresses the other.
  EXPECT_EQ(makeAndModelSeenFrom("", "Twin"), "Yuld Basic Printer (test queue)");
  EXPECT_EQ(makeAndModelSeenFrom(own.server(), "Twin"), "Talvo Model(X) (A) (B)");
  EXPECT_EQ(makeAndModelSeenFrom("", "OnlyInOwn"), "none");
  EXPECT_EQ(makeAndModelSeenFrom(own.server(), "OnlyInOwn"), "Yuld Basic Printer (test queue)");

  const std::set<std::string> processWideQueues = queuesListedBy(processWide.server());
  const std::set<std::string> ownQueues = queuesListedBy(own.server());
  EXPECT_EQ(processWideQueues.count("Twin"), 1u);
  EXPECT_EQ(processWideQueues.count("OnlyInOwn"), 0u);
  EXPECT_EQ(ownQueues, (std::set<std::string>{"OnlyInOwn", "Twin"}));
}

TEST(SchedulerIsolation, AStoppedSchedulerLeavesNothingBehind) {
  std::string root;
  pid_t pid = -1;
  {
    CUPSScheduler own;
    ASSERT_TRUE(own.error().empty()) << own.error();
    root = own.serverRoot();
    pid = own.pid();
    ASSERT_TRUE(std::filesystem::is_directory(root));
  }
  EXPECT_FALSE(std::filesystem::exists(root));
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
}

}  // namespace
