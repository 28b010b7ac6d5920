// A set-up whose first computation does not settle (repairs that undo each other at the
// PPD's defaults) goes on with the values of the last pass: every client kind gets a working
// conversation, whose messages answer as they would after any set that did not settle.
#include <algorithm>
#include <string>
#include <vector>

#include "LoopConversation.h"
#include "TraceLog.h"
#include "os/TemporaryFolder.h"

namespace {

// The engine's fixture whose repairs undo each other while its switch is on, the switch on
// at the defaults.
std::string switchedOnLines() {
  std::string lines = fixtureLines("loop-oscillate-switch.ppd");
  const std::string line = "*DefaultYULD_Swch: 0";
  lines.replace(lines.find(line), line.size(), "*DefaultYULD_Swch: 1");
  return lines;
}

class UnsettledSetupConversation : public LoopConversation {
 protected:
  void expectWorkingConversation() {
    Status status = kParamErr;
    const std::optional<yuld::Setting> values = printingData(&status);
    EXPECT_EQ(status, kNoErr);
    ASSERT_TRUE(values);
    // The values of the last pass: the switch as the PPD has it, A and B as the repairs left
    // them.
    EXPECT_EQ(data("YULD_Swch", &status), "1");
    EXPECT_EQ(status, kNoErr);
    const std::optional<std::string> a = data("YULD_A");
    EXPECT_TRUE(a == "a1" || a == "a2") << a.value_or("(none)");
    EXPECT_TRUE(dataRange("YULD_A", &status));
    EXPECT_EQ(status, kNoErr);
    // The fight goes on while the switch is on, and ends with it.
    EXPECT_EQ(setData("Resolution", "1200dpi"), kYDMErrUpdateDidNotSettle);
    EXPECT_EQ(data("Resolution"), "1200dpi");
    EXPECT_EQ(setData("YULD_Swch", "0"), kNoErr);
    EXPECT_EQ(setData("Resolution", "600dpi"), kNoErr);
    EXPECT_EQ(dataRange("YULD_A"), (std::vector<std::string>{"a1", "a2"}));
  }
};

}  // namespace

TEST_F(UnsettledSetupConversation, EveryClientKindGetsAWorkingConversation) {
  int queue = 0;
  for (Client client : kClients) {
    SCOPED_TRACE(clientName(client));
    ASSERT_EQ(startClient(client, "UnsettledSetup" + std::to_string(queue++), switchedOnLines()),
              kNoErr);
    expectWorkingConversation();
  }
}

// A second Opener on the same printer starts from a clone of the first one's data manager.
TEST_F(UnsettledSetupConversation, AClonedOpenerDataManagerIsSetUpAlike) {
  ASSERT_EQ(startClient(Client::Opener, "UnsettledSetupClone", switchedOnLines()), kNoErr);
  expectWorkingConversation();
  auto opener = newBlock<YDMOpenerInitializeBlock>();
  opener.printerID = string("UnsettledSetupClone");
  ASSERT_EQ(send(kYDMMessageOpenerInitialize, opener), kNoErr);
  endClient();
  start_ = blockOf<YDMPDEInitializeBlock>(opener);
  expectWorkingConversation();
}

// The set-up's line says which computation did not settle and names the options.
TEST_F(UnsettledSetupConversation, TheTraceNamesTheOptionsOfTheFirstComputation) {
  yuld::testing::TraceReset reset;
  yuld::testing::TemporaryFolder folder;
  const std::string log = folder / "trace.log";
  yuld::testing::ScopedEnvironment logVariable("YULD_DEBUG_LOG", log.c_str());
  yuld::testing::ScopedEnvironment levelVariable("YULD_DEBUG_LEVEL", "1");
  yuld::trace::resetForTesting();
  ASSERT_EQ(startClient(Client::Converter, "UnsettledSetupTrace", switchedOnLines()), kNoErr);
  EXPECT_EQ(data("YULD_Swch"), "1");
  const std::vector<std::string> lines = yuld::testing::linesOf(yuld::testing::traceFileText(log));
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "yuld:1 set-up step 30 of 31, initializeDataValuesAndDataRanges: the first "
                      "computation did not settle (-9810), unsettled YULD_A YULD_B; the set-up "
                      "goes on with the values of its last pass"),
            lines.end())
      << yuld::testing::traceFileText(log);
}
