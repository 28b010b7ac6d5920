/*
 * Checks CQOLYPTPMPrinter against queues that each test registers with the scheduler fixture. A
 * printer is made either from a queue's identifier or from a print session's current printer, and
 * the tests follow its names, its counts and the question whether its queue belongs to another
 * host. That question depends on the queue's device address and, for sharedClientInfo, on the
 * platform release taken from the environment. No test needs the network to resolve a name.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include "os/PrintManager.h"
#include "os/TemporaryFolder.h"
#include "platform/CUPSScheduler.h"
#include "platform/PMPrintSession.h"
#include "platform/PMPrinter.h"

namespace pm = yuld::pm;
using yuld::testing::ScopedEnvironment;

class PMPrinterTest : public yuld::testing::CUPSSchedulerTest {};

namespace {

// An IPv4 address of one of this computer's interfaces other than loopback; empty when none.
std::string ownNonLoopbackAddress() {
  std::string found;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return found;
  // The loop ends through its condition once an address is found, so the list is freed below in
  // that case too.
  for (ifaddrs* entry = interfaces; entry != nullptr && found.empty(); entry = entry->ifa_next) {
    // An interface can have no address at all, so the pointer is checked before the family is
    // read.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    const in_addr address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr;
    char text[INET_ADDRSTRLEN] = "";
    // The address is stored in network byte order. After ntohl its top byte is the first number,
    // and 127 there marks the whole loopback range.
    if ((ntohl(address.s_addr) >> 24) != 127 &&
        inet_ntop(AF_INET, &address, text, sizeof text) != nullptr) {
      found = text;
    }
  }
  freeifaddrs(interfaces);
  return found;
}

}  // namespace

TEST_F(PMPrinterTest, QueueAttributes) {
  addQueue("Attributes", "basic.ppd");
  auto printer = CQOLYPTPMPrinter::createWithPrinterID("Attributes");
  ASSERT_TRUE(printer);
  EXPECT_EQ(pm::retainCount(printer->pmObject()), 1);
  std::string makeAndModel, model, id, name, host;
  EXPECT_EQ(printer->makeAndModelName(makeAndModel), kNoErr);
  EXPECT_EQ(printer->modelName(model), kNoErr);
  EXPECT_EQ(printer->printerID(id), kNoErr);
  EXPECT_EQ(printer->printerName(name), kNoErr);
  EXPECT_EQ(printer->hostName(host), kNoErr);
  EXPECT_EQ(makeAndModel, "Yuld Basic Printer (test queue)");
  EXPECT_EQ(model, "Yuld Basic Printer");
  EXPECT_EQ(id, "Attributes");
  EXPECT_EQ(name, "Attributes");
  // The host name depends on the computer running the test, so it is only required not to be
  // empty.
  EXPECT_FALSE(host.empty());
}

TEST_F(PMPrinterTest, ModelNameIsCutAtTheFirstSpaceAndParenthesis) {
  addQueue("Parenthesised", "parenthesised.ppd");
  auto printer = CQOLYPTPMPrinter::createWithPrinterID("Parenthesised");
  ASSERT_TRUE(printer);
  std::string model;
  EXPECT_EQ(printer->modelName(model), kNoErr);
  // The name is cut only where a space is followed by a parenthesis. "Yuld Basic Printer (test
  // queue)" therefore becomes "Yuld Basic Printer", while the "(X)" here has no space before it
  // and stays.
  EXPECT_EQ(model, "Talvo Model(X)");
}

TEST_F(PMPrinterTest, UnknownQueue) {
  EXPECT_FALSE(CQOLYPTPMPrinter::createWithPrinterID("NoSuchQueue"));
  addQueue("Known", "basic.ppd");
  auto printer = CQOLYPTPMPrinter::createWithPrinterID("Known");
  ASSERT_TRUE(printer);
  pm::Object* first = printer->pmObject();
  // Keeps the first printer alive after its replacement, so that its address stays distinct and
  // its count can be read.
  pm::retain(first);
  EXPECT_EQ(printer->createPMPrinterWithPrinterID("NoSuchQueue"), kParamErr);
  EXPECT_EQ(printer->pmObject(), first);  // a failing create keeps the printer
  ASSERT_EQ(printer->createPMPrinterWithPrinterID("Known"), kNoErr);
  EXPECT_NE(printer->pmObject(), first);
  EXPECT_EQ(pm::retainCount(first), 1);  // the first one went back when the second came
  pm::release(first);

  auto empty = CQOLYPTPMPrinter::create();
  std::string text = "kept";
  // An empty wrapper answers kParamErr here, but the two calls below pass on the print manager's
  // own status.
  EXPECT_EQ(empty->printerName(text), kParamErr);
  EXPECT_EQ(empty->makeAndModelName(text), pm::kStatusInvalidObject);
  EXPECT_EQ(empty->sharedClientInfo(text), pm::kStatusInvalidObject);
  EXPECT_EQ(text, "kept");
}

TEST_F(PMPrinterTest, SharedClientInfoByRelease) {
  addQueue("Local", "basic.ppd");
  addQueue("Shared@server", "basic.ppd");
  addQueue("Remote", "basic.ppd", {}, "ipp://192.0.2.7/printers/office");
  auto local = CQOLYPTPMPrinter::createWithPrinterID("Local");
  auto shared = CQOLYPTPMPrinter::createWithPrinterID("Shared@server");
  auto remote = CQOLYPTPMPrinter::createWithPrinterID("Remote");
  ASSERT_TRUE(local);
  ASSERT_TRUE(shared);
  ASSERT_TRUE(remote);
  struct Case {
    const char* release;
    const CQOLYPTPMPrinter* printer;
    const char* expected;
  };
  // From 949.0 on the print manager answers (only the queue of another host's printer is
  // remote); below it the "@".
  const Case cases[] = {{"949.0", shared.get(), "0"}, {"949.0", remote.get(), "1"},
                        {"2000", local.get(), "0"},   {"948.9", shared.get(), "1"},
                        {"948.9", local.get(), "0"},  {"948.9", remote.get(), "0"}};
  // The two rules disagree on purpose: the queue with the "@" goes from "0" to "1" below 949.0,
  // and the remote queue, which has no "@", goes from "1" to "0".
  for (const Case& c : cases) {
    ScopedEnvironment release("YULD_PLATFORM_RELEASE", c.release);
    std::string info;
    EXPECT_EQ(c.printer->sharedClientInfo(info), kNoErr);
    EXPECT_EQ(info, c.expected) << c.release;
  }
  std::string host;
  EXPECT_EQ(remote->hostName(host), kNoErr);
  EXPECT_EQ(host, "192.0.2.7");
}

TEST_F(PMPrinterTest, OnlyAnotherHostsQueueIsRemote) {
  struct Case {
    const char* queue;
    const char* device;
    bool remote;
  };
  const Case cases[] = {{"ViaIPPS", "ipps://192.0.2.10/classes/all", true},
                        {"ViaLoopback", "ipp://localhost/printers/other", false},
                        {"Device", "ipp://192.0.2.8/ipp/print", false},
                        {"ViaHTTP", "http://192.0.2.9:631/printers/lab", true}};
  for (const Case& c : cases) {
    addQueue(c.queue, "basic.ppd", {}, c.device);
    auto printer = CQOLYPTPMPrinter::createWithPrinterID(c.queue);
    ASSERT_TRUE(printer) << c.queue;
    // Starts as the wrong answer, so a call that leaves it unset fails the test.
    bool isRemote = !c.remote;
    EXPECT_EQ(pm::printerIsRemote(printer->pmPrinter(), &isRemote), kNoErr);
    EXPECT_EQ(isRemote, c.remote) << c.device;
  }
}

// Only names and numeric addresses that need no network to resolve.
TEST_F(PMPrinterTest, AQueueOfThisHostIsLocalByAnyOfItsNames) {
  char hostName[256] = "";
  // One byte less than the buffer is offered, so a name that fills it still ends in a zero byte.
  ASSERT_EQ(gethostname(hostName, sizeof hostName - 1), 0);
  std::vector<std::string> hosts = {
      "localhost.localdomain", "LOCALHOST.", "queue.localhost",    std::string(hostName) + ".",
      "127.0.0.2:8631",        "0x7f000001", "[::ffff:127.0.0.1]", "[0:0:0:0:0:0:0:1]"};
  // A computer with nothing but loopback has no such address, and the case is then left out.
  if (std::string own = ownNonLoopbackAddress(); !own.empty()) hosts.push_back(own);
  int index = 0;
  for (const std::string& host : hosts) {
    // Queues are numbered because the host texts contain characters such as colons and brackets.
    const std::string queue = "ThisHost" + std::to_string(index++);
    addQueue(queue, "basic.ppd", {}, "ipp://" + host + "/printers/other");
    auto printer = CQOLYPTPMPrinter::createWithPrinterID(queue);
    ASSERT_TRUE(printer) << host;
    bool isRemote = true;
    EXPECT_EQ(pm::printerIsRemote(printer->pmPrinter(), &isRemote), kNoErr);
    EXPECT_FALSE(isRemote) << host;
  }
}

TEST_F(PMPrinterTest, SessionCurrentPrinter) {
  addQueue("Current", "basic.ppd");
  auto session = CQOLYPTPMPrintSession::create();
  ASSERT_EQ(session->createPMPrintSession(), kNoErr);
  std::unique_ptr<CQOLYPTPMPrinter> printer;
  EXPECT_EQ(session->currentPMPrinter(printer), pm::kStatusNoCurrentPrinter);
  EXPECT_FALSE(printer);
  // A refused queue sets no printer, and the status names the reason, unlike the kParamErr of
  // createPMPrinterWithPrinterID.
  EXPECT_EQ(session->setCurrentPrinter("NoSuchQueue"), pm::kStatusNoSuchPrinter);
  ASSERT_EQ(session->setCurrentPrinter("Current"), kNoErr);
  ASSERT_EQ(session->currentPMPrinter(printer), kNoErr);
  ASSERT_TRUE(printer);
  EXPECT_EQ(pm::retainCount(printer->pmObject()), 2);  // the session's and the wrapper's

  auto second = CQOLYPTPMPrinter::createWithPMPrintSession(*session);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->pmPrinter(), printer->pmPrinter());
  // The session, the first wrapper and the second wrapper each hold one count of the same printer.
  EXPECT_EQ(pm::retainCount(printer->pmObject()), 3);

  session.reset();
  second.reset();
  // Only the first wrapper's count is left, so the printer stays usable after the session it came
  // from is gone.
  EXPECT_EQ(pm::retainCount(printer->pmObject()), 1);
  std::string id;
  EXPECT_EQ(printer->printerID(id), kNoErr);
  EXPECT_EQ(id, "Current");

  auto other = CQOLYPTPMPrintSession::create();
  ASSERT_EQ(other->createPMPrintSession(), kNoErr);
  ASSERT_EQ(other->setCurrentPMPrinter(*printer), kNoErr);
  std::unique_ptr<CQOLYPTPMPrinter> again;
  ASSERT_EQ(other->currentPMPrinter(again), kNoErr);
  // Setting the printer by its wrapper passes on the same object instead of looking the queue up
  // again.
  EXPECT_EQ(again->pmPrinter(), printer->pmPrinter());
}
