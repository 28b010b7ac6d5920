// The trace of what the engine did (level 2) and why a choice is disabled (level 3), seen by
// a print dialog's client on the sample driver with rules added.
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "OptionConversation.h"
#include "TraceLog.h"
#include "os/TemporaryFolder.h"

using namespace yuld::testing;

namespace {

class TraceEngineConversation : public OptionConversation {
 protected:
  // The trace goes to the test's file from the next trace point on, up to the level.
  void traceUpTo(const char* level) {
    levelVariable_.reset();
    levelVariable_.emplace("YULD_DEBUG_LEVEL", level);
    yuld::trace::resetForTesting();
  }
  // The dialog on the rules fixture, whose plug-in disables c1 while the switch is on, with
  // the values that t2 takes away; then the switch turned on.
  void turnTheSwitchOn() {
    std::ofstream(root_.path() + "/" + kSampleMachineResources + "PDEData.dat", std::ios::app)
        << "\n*YULDUIConstraint: \"*YULD_TA t2|*YULD_TC c1\"\n";
    startDialog("TraceRules", fixtureLines("trace-rules.ppd"));
    ASSERT_EQ(setData("YULD_TB", "b2"), kNoErr);
    ASSERT_EQ(setData("YULD_TE", "e3"), kNoErr);
    ASSERT_EQ(setData("YULD_TA", "t2"), kNoErr);
  }
  std::string logText() const { return traceFileText(logPath_); }
  std::vector<std::string> logLines() const { return linesOf(logText()); }
  bool hasLine(const std::string& line) const {
    const std::vector<std::string> lines = logLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  void expectLines(std::initializer_list<const char*> lines) const {
    for (const char* line : lines) EXPECT_TRUE(hasLine(line)) << line << "\n" << logText();
  }

  TraceReset resetAtEnd_;
  TemporaryFolder logFolder_;
  std::string logPath_ = logFolder_ / "trace.log";
  ScopedEnvironment logVariable_{"YULD_DEBUG_LOG", logPath_.c_str()};
  std::optional<ScopedEnvironment> levelVariable_;
};

}  // namespace

TEST_F(TraceEngineConversation, ALoopThatDoesNotSettleNamesTheOptionsThatKeptChanging) {
  traceUpTo("2");
  startDialog("TraceUnsettled", fixtureLines("loop-oscillate-switch.ppd"));
  ASSERT_EQ(setData("YULD_Swch", "1"), kYDMErrUpdateDidNotSettle);
  const std::string log = logText();
  EXPECT_TRUE(hasLine("yuld:2 unsettled YULD_A YULD_B")) << log;
  // The loop of the set, its passes in order, the links that undo the repairs, its end.
  const std::regex loop(
      "yuld:2 loop begin set YULD_Swch=1\n"
      "(yuld:2 (repair|link) .*\n)*"
      "yuld:2 loop pass 1 changed .*\n"
      "(.*\n)*"
      "yuld:2 loop pass 2 changed .*YULD_A YULD_B.*\n"
      "(.*\n)*"
      "yuld:2 unsettled YULD_A YULD_B\n"
      "yuld:2 loop end status -9810 passes [0-9]+\n");
  EXPECT_TRUE(std::regex_search(log, loop)) << log;
  EXPECT_TRUE(std::regex_search(log, std::regex("yuld:2 repair YULD_A a[12] -> a[12] by default\n"
                                                "yuld:2 link YULD_B=b[12] from YULD_A=a[12]\n")))
      << log;
}

TEST_F(TraceEngineConversation, EachDisabledChoiceNamesItsRuleSourceAndPairs) {
  traceUpTo("3");
  turnTheSwitchOn();
  const std::string log = logText();
  expectLines({
      "yuld:3 range YULD_TB",
      "yuld:3 disabled YULD_TB=b2 by ui-constraint from ppd when YULD_TA=t2",
      "yuld:3 disabled YULD_TE=e3 by ui-constraint from ppd when YULD_TA=t2",
      "yuld:3 disabled YULD_TC=c1 by multi-constraint from plugin when YULD_TA=t2",
      // After the repair of YULD_TC, in the next pass.
      "yuld:3 disabled YULD_TB=b3 by multi-constraint from ppd when YULD_TA=t2 YULD_TC=c2",
      // The narrowing for the dialog after the set.
      "yuld:3 disabled YULD_TG=g1 by fixed-value from ppd when YULD_TA=t2",
      "yuld:3 disabled YULD_TH=h2 by extend-item from ppd",
  });
  // The sample's paper names its paper source: the others are out.
  EXPECT_TRUE(std::regex_search(
      log, std::regex("\nyuld:3 disabled YULD_PSrc=[0-9]+ by paper-source when PageSize=YULD_")))
      << log;
}

TEST_F(TraceEngineConversation, WhatTheEngineDidNamesItsCauseAndRule) {
  traceUpTo("2");
  turnTheSwitchOn();
  ASSERT_EQ(setData("YULD_TB", "b2"), kNoErr);  // refused: the switch disables it
  auto bulk = block<YDMSetPrintingDataBlock>();
  bulk.printingData = setting({{"YULD_TB", "b3"}, {"YULD_TF", "f1"}});
  ASSERT_EQ(send(kYDMMessageSetPrintingData, bulk), kNoErr);
  auto status = block<YDMSetPrinterStatusDataBlock>();
  status.operation = 3;  // the printer's paper settings
  ASSERT_EQ(send(kYDMMessageSetPrinterStatusData, status), kNoErr);
  const std::string log = logText();
  expectLines({
      "yuld:2 loop begin set YULD_TA=t2",
      "yuld:2 link YULD_TG=g2 from YULD_TA=t2",
      "yuld:2 preset YULD_TF=f2 from YULDTracePreset=t2",
      "yuld:2 repair YULD_TB b2 -> b1 by default",
      "yuld:2 repair YULD_TC c1 -> c2 by first-enabled",
      "yuld:2 repair YULD_TE e3 -> e2 by constrained-value",
      "yuld:2 link YULD_TG=g2 from YULD_TE=e2",
      "yuld:2 refused YULD_TB=b2 enabled b1",
      "yuld:2 loop begin bulk 2",
      "yuld:2 refused YULD_TB=b3 enabled b1",
      "yuld:2 loop begin set YULD_TF=f1",
      "yuld:2 loop begin status",
  });
  EXPECT_EQ(log.find("yuld:3 "), std::string::npos) << log;
}

// Level 1 has no line of the engine, nor one of the messages, which all answer 0.
TEST_F(TraceEngineConversation, LevelOneCarriesNoLineOfTheEngine) {
  traceUpTo("1");
  turnTheSwitchOn();
  ASSERT_EQ(setData("YULD_TB", "b2"), kNoErr);
  EXPECT_EQ(logLines(), std::vector<std::string>{});
}

// A condition value that its range excludes stands over the repair: the line names it, the
// rule that wrote it, and what the repair would have left.
TEST_F(TraceEngineConversation, TheLastWordNamesTheConditionValueAndTheRepairItOverrides) {
  traceUpTo("2");
  startDialog("TraceLastWord", fixtureLines("loop-condition-fight.ppd"));
  ASSERT_EQ(setData("YULD_QA", "qa1"), kNoErr);
  expectLines({"yuld:2 last word YULD_QX=qx1 by condition-value from ppd over repair -> qx0 "
               "enabled qx0 qx2"});
  EXPECT_FALSE(hasLine("yuld:2 unsettled YULD_QX")) << logText();
}
