// The range rebuild of every option and the repair pass that follows it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "LoopDataManager.h"
#include "driverdata/DataFiles.h"
#include "os/TemporaryFolder.h"
#include "os/Trace.h"

using loop_test::LoopDataManager;
using Choices = std::vector<std::string>;
using Values = std::vector<std::pair<std::string, std::string>>;

namespace {

class DataManagerRangeRepair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
  }
  void storeAll(const Values& values) {
    for (const auto& [keyword, choice] : values) manager.store(keyword, choice);
  }
  LoopDataManager manager;
};

}  // namespace

TEST_F(DataManagerRangeRepair, RebuildRemovesWhatConditionsAndConstraintsDisable) {
  struct Case {
    Values values;
    std::string keyword;
    Choices enabled;
  };
  const Case cases[] = {
      // PPD UI constraint, vendor constraint of the PPD, of the plug-in (clears all).
      {{{"YULD_Medi", "9"}}, "YULD_Qual", {"1", "2"}},
      {{{"YULD_Medi", "5"}}, "YULD_Qual", {"2", "3"}},
      {{{"YULD_Medi", "4"}}, "YULD_Qual", {}},
      {{{"YULD_Medi", "3"}, {"YULD_Colr", "Gray"}}, "YULD_Qual", {"1", "3"}},
      // A constraint without a first choice holds unless its option is switched off.
      {{{"YULD_Bool", "On"}}, "YULD_Fix", {"A"}},
      {{{"YULD_Bool", "Off"}}, "YULD_Fix", {"A", "B"}},
      // A driver paper size names the paper source alone; other papers leave the source to
      // its rules, here a system data condition that takes "9" away.
      {{{"PageSize", "A4"}}, "YULD_PSrc", {"7"}},
      {{{"PageSize", "Letter"}}, "YULD_PSrc", {"3"}},
      {{{"PageSize", "Postcard"}}, "YULD_PSrc", {"2", "3", "7"}},
      // An extend item whose line no longer holds loses its choice.
      {{{"YULD_Colr", "Color"}}, "YULD_Ext", {"e1", "e2"}},
      {{{"YULD_Colr", "Gray"}}, "YULD_Ext", {"e2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword + " " + c.values.front().first + "=" + c.values.front().second);
    storeAll(c.values);
    ASSERT_EQ(manager.updateDataRanges(), kNoErr);
    EXPECT_EQ(manager.enabled(c.keyword), c.enabled);
    storeAll({{"YULD_Medi", "3"}, {"YULD_Colr", "Color"}, {"YULD_Bool", "Off"}});
  }
}

// A UIConstraints choice that differs from its option's choice in case alone names that
// choice, as libcups reads it, on both sides of the line.
TEST(DataManagerRangeCase, AConstraintsChoiceMatchesItsOptionsChoiceWhateverItsCase) {
  std::ifstream in(loop_test::kLoopPPD);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  yuld::testing::TemporaryFolder folder;
  const std::string path = folder / "case.ppd";
  yuld::testing::writeText(path, text +
                                     "*UIConstraints: *YULD_Bool on *YULD_Fix a\n"
                                     "*UIConstraints: *YULD_Medi 5 *YULD_Fix b\n");
  LoopDataManager manager;
  ASSERT_EQ(manager.build(path, loop_test::kLoopPlugin), kNoErr);
  struct Case {
    Values values;
    Choices enabled;
  };
  const Case cases[] = {
      {{{"YULD_Bool", "On"}, {"YULD_Medi", "3"}}, {}},
      {{{"YULD_Bool", "Off"}, {"YULD_Medi", "5"}}, {"A"}},
      {{{"YULD_Bool", "Off"}, {"YULD_Medi", "3"}}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values.front().second + " " + c.values.back().second);
    for (const auto& [keyword, choice] : c.values) manager.store(keyword, choice);
    ASSERT_EQ(manager.updateDataRanges(), kNoErr);
    EXPECT_EQ(manager.enabled("YULD_Fix"), c.enabled);
  }
}

TEST_F(DataManagerRangeRepair, ARebuildStartsFromTheAvailableChoices) {
  manager.store("YULD_Medi", "4");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Qual"), Choices{});
  manager.store("YULD_Medi", "3");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Qual"), (Choices{"1", "2", "3"}));
  // One option alone, its extend items included; a keyword without a range is refused.
  manager.store("YULD_Colr", "Gray");
  ASSERT_EQ(manager.updateDataRange("YULD_Ext"), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Ext"), Choices{"e2"});
  EXPECT_EQ(manager.updateDataRange("YULDClientInfo"), kParamErr);
}

TEST_F(DataManagerRangeRepair, RepairChoosesConstrainedValueDefaultOrFirstEnabled) {
  struct Case {
    const char* name;
    Values values;
    Values expected;
  };
  const Case cases[] = {
      // The constrained value is enabled: it is taken, with its linked values.
      {"constrained",
       {{"YULD_Medi", "9"}, {"YULD_Qual", "3"}},
       {{"YULD_Qual", "1"}, {"YULD_Colr", "Gray"}}},
      // No constrained value holds: the default choice.
      {"default", {{"YULD_Medi", "5"}, {"YULD_Qual", "1"}}, {{"YULD_Qual", "2"}}},
      // The default is disabled too: the first enabled choice.
      {"first enabled",
       {{"YULD_Medi", "3"}, {"YULD_Colr", "Gray"}, {"YULD_Qual", "2"}},
       {{"YULD_Qual", "1"}}},
      // Nothing enabled: the plug-in's constrained value is stored all the same.
      {"nothing enabled", {{"YULD_Medi", "4"}, {"YULD_Qual", "2"}}, {{"YULD_Qual", "3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeAll({{"YULD_Medi", "3"}, {"YULD_Colr", "Color"}, {"YULD_Qual", "2"}});
    storeAll(c.values);
    ASSERT_EQ(manager.updateDataRanges(), kNoErr);
    std::int32_t count = -1;
    ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
    EXPECT_GE(count, 1);
    for (const auto& [keyword, choice] : c.expected) EXPECT_EQ(manager.value(keyword), choice);
  }
}

TEST_F(DataManagerRangeRepair, ValidValuesAndExcludedOptionsAreNotRepaired) {
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  std::int32_t count = -1;
  ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
  EXPECT_EQ(count, 0);
  // The driver size code is never repaired, whatever its range says.
  manager.store("YULD_Size", "77");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(manager.value("YULD_Size"), "77");
  // A repaired extend-item option is stored without its links.
  manager.store("YULD_Colr", "Gray");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
  EXPECT_EQ(manager.value("YULD_Ext"), "e2");
  EXPECT_EQ(manager.value("YULD_Prev"), "P1");
}

// The plug-in's constrained value stands although nothing enables it; listed as forced, it
// is applied again on the next pass but repairs nothing, so the loop settles.
TEST_F(DataManagerRangeRepair, AForcedConstrainedValueThatStandsRepairsNothing) {
  manager.store("YULD_Medi", "4");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  std::int32_t count = -1;
  ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(manager.value("YULD_Qual"), "3");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  EXPECT_EQ(manager.value("YULD_Qual"), "3");
}

TEST_F(DataManagerRangeRepair, ConstrainedValuesPPDFirstThenPlugin) {
  manager.store("YULD_Medi", "9");
  EXPECT_EQ(manager.constrainedValueForKeyword("YULD_Qual"), "1");
  EXPECT_EQ(manager.constrainedLinkValuesForKeyword("YULD_Qual"),
            (yuld::Setting{{"YULD_Colr", "Gray"}}));
  // The PPD's attribute fails, the plug-in's holds; it links nothing.
  manager.store("YULD_Medi", "4");
  EXPECT_EQ(manager.constrainedValueForKeyword("YULD_Qual"), "3");
  EXPECT_EQ(manager.constrainedLinkValuesForKeyword("YULD_Qual"), std::nullopt);
  manager.store("YULD_Medi", "3");
  EXPECT_EQ(manager.constrainedValueForKeyword("YULD_Qual"), std::nullopt);
  // The paper source falls back to the default source of a custom paper, never to "".
  EXPECT_EQ(manager.constrainedValueForKeyword("YULD_PSrc"), std::nullopt);
  manager.paper->defaultSource = "";
  EXPECT_EQ(manager.constrainedValueForKeyword("YULD_PSrc"), std::nullopt);
  manager.paper->defaultSource = "3";
  EXPECT_EQ(manager.constrainedValueForKeyword("YULD_PSrc"), "3");
  EXPECT_EQ(manager.constrainedLinkValuesForKeyword("YULD_PSrc"), std::nullopt);
}

// A paper side that fails while the repair asks it for the source of a custom paper.
class FailingPaperRules : public loop_test::StandInPaperRules {
 public:
  std::optional<std::string> defaultPaperSource(const CQOLYPTDataManager&) const override {
    throw std::length_error("paper source list too long");
  }
};

// A lookup that fails is a failed repair, not "no constrained value": the repair answers its
// failure and the trace says where and why.
TEST_F(DataManagerRangeRepair, AFailingConstrainedValueFailsTheRepairAndSaysWhy) {
  std::vector<std::string> lines;
  yuld::trace::installLogFunction(
      [](void* context, std::int32_t, const char* line) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(line);
      },
      &lines, 1);
  manager.setPaperRules(std::make_shared<FailingPaperRules>());
  manager.store("YULD_Medi", "3");
  manager.store("YULD_PSrc", "42");
  const Status status = manager.updateDataValues(nullptr);
  yuld::trace::resetForTesting();
  EXPECT_EQ(status, kParamErr);
  EXPECT_THAT(lines, ::testing::Contains("yuld:1 caught CQOLYPTDataManager::updateDataValues: "
                                         "paper source list too long"));
}

// The rebuild walks the options in their order, not in the keywords' dictionary order:
// "YULD_Zeta" loses z1 before "YULD_Alpha" asks whether z1, the value its line sets, can
// still be set.
TEST(DataManagerRangeWalk, ExtendItemsAreRebuiltInOptionOrder) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(loop_test::kFixtures + "walk-order.ppd", std::nullopt), kNoErr);
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Zeta"), Choices{"z2"});
  EXPECT_EQ(manager.enabled("YULD_Alpha"), Choices{"a2"});
}
