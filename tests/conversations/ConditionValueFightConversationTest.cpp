// A condition value that a constraint of the same option excludes: the condition value has
// the last word after the repair, whatever the requests before, and a set of an option the
// fight does not involve answers 0.
#include <string>

#include "LoopConversation.h"

namespace {

// The engine's fixture of a condition value that a constraint excludes, its fight true at
// the defaults when QA's default is qa1.
std::string fightLines(const char* defaultQA) {
  std::string lines = fixtureLines("loop-condition-fight.ppd");
  const std::string line = "*DefaultYULD_QA: qa0";
  lines.replace(lines.find(line), line.size(), std::string("*DefaultYULD_QA: ") + defaultQA);
  return lines;
}

using Choices = std::vector<std::string>;

class ConditionValueFight : public LoopConversation {
 protected:
  // The fight's answer: QX holds the condition value that its range excludes.
  void expectConditionValueStands() {
    EXPECT_EQ(data("YULD_QA"), "qa1");
    EXPECT_EQ(data("YULD_QX"), "qx1");
    EXPECT_EQ(dataRange("YULD_QX"), (Choices{"qx0", "qx2"}));
  }
};

}  // namespace

TEST_F(ConditionValueFight, TheConditionValueStandsAndAnUnrelatedSetAnswersZero) {
  for (Client client : {Client::Dialog, Client::Converter}) {
    SCOPED_TRACE(clientName(client));
    ASSERT_EQ(startClient(client, std::string("FightSet") + (client == Client::Dialog ? "D" : "C"),
                          fightLines("qa0")),
              kNoErr);
    EXPECT_EQ(setData("YULD_QA", "qa1"), kNoErr);
    expectConditionValueStands();
    // Twice, and the fight's own option again: the same values give the same answer.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(setData("Resolution", "1200dpi"), kNoErr);
      expectConditionValueStands();
    }
    EXPECT_EQ(setData("YULD_QA", "qa1"), kNoErr);
    expectConditionValueStands();
    // The user's choice of QX yields to the condition value while it holds.
    EXPECT_EQ(setData("YULD_QX", "qx2"), kNoErr);
    expectConditionValueStands();
    // The condition gone, nothing excludes the value it left.
    EXPECT_EQ(setData("YULD_QA", "qa0"), kNoErr);
    EXPECT_EQ(data("YULD_QX"), "qx1");
    EXPECT_EQ(dataRange("YULD_QX"), (Choices{"qx0", "qx1", "qx2"}));
  }
}

TEST_F(ConditionValueFight, AFightTrueAtTheDefaultsLeavesEverySetAnsweringZero) {
  for (Client client : {Client::Dialog, Client::Converter}) {
    SCOPED_TRACE(clientName(client));
    ASSERT_EQ(
        startClient(client, std::string("FightDefault") + (client == Client::Dialog ? "D" : "C"),
                    fightLines("qa1")),
        kNoErr);
    expectConditionValueStands();
    EXPECT_EQ(setData("Resolution", "1200dpi"), kNoErr);
    EXPECT_EQ(setData("YULD_QA", "qa1"), kNoErr);
    EXPECT_EQ(setPrintingData({{"Resolution", "600dpi"}}), kNoErr);
    EXPECT_EQ(setPrintingData({{"YULD_QA", "qa1"}, {"YULD_QX", "qx2"}}), kNoErr);
    EXPECT_EQ(setPrintingData({}), kNoErr);
    expectConditionValueStands();
  }
}

TEST_F(ConditionValueFight, ABulkSetAnswersAlikeWithOrWithoutTheClientValue) {
  std::optional<yuld::Setting> values[2];
  std::optional<Choices> ranges[2];
  const yuld::Setting requests[2] = {{{"YULD_QA", "qa1"}},
                                     {{"YULD_QA", "qa1"}, {"YULDClientInfo", "1"}}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(startClient(Client::Dialog, "FightBulk" + std::to_string(i), fightLines("qa0")),
              kNoErr);
    EXPECT_EQ(setPrintingData(requests[i]), kNoErr);
    expectConditionValueStands();
    values[i] = printingData();
    ranges[i] = dataRange("YULD_QX");
  }
  ASSERT_TRUE(values[0] && values[1]);
  EXPECT_EQ(*values[0], *values[1]);
  EXPECT_EQ(ranges[0], ranges[1]);
}
