// What follows from a stored value: the paper split, vendor links depth first, links with a
// previous condition, the roll paper presets, the colour circle, the client kind; presets
// and their nesting; cyclic vendor data.

#include <gtest/gtest.h>

#include "LoopDataManager.h"
#include "engine/DataKeywordManager.h"
#include "engine/Vocabulary.h"

using loop_test::LoopDataManager;
using Keywords = std::vector<std::string>;

namespace {

const std::string kCyclicPPD = loop_test::kFixtures + "loop-cyclic.ppd";

class DataManagerLinkValue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
    ASSERT_EQ(manager.resetPresetDataKeywordManager(), kNoErr);
  }
  const Keywords& presetKeywords() { return *manager.presetDataKeywordManager()->dataKeywords(); }
  LoopDataManager manager;
};

}  // namespace

TEST_F(DataManagerLinkValue, PaperSplitWritesTheCodesThatDiffer) {
  struct Case {
    std::string pageSize;
    std::string sizeBefore;
    std::string size;
    std::string source;
    std::string customFlag;
  };
  const Case cases[] = {
      // A driver paper: the source differs and is written, the size code too.
      {"Letter", "1", "2", "3", "0"},
      // A paper without a driver paper name: size "-1", the source untouched.
      {"Postcard", "2", "-1", "7", "0"},
      // The size code stands already: the flag is not written.
      {"Postcard", "-1", "-1", "7", "9"},
      // A driver paper name that cannot be split: size "-1", flag "1".
      {"Odd", "2", "-1", "7", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageSize + " " + c.sizeBefore);
    manager.store("YULD_PSrc", "7");
    manager.store("YULD_Size", c.sizeBefore);
    manager.store("YULD_IsCsPSiz", "9");
    ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue(c.pageSize, "PageSize"), kNoErr);
    EXPECT_EQ(manager.value("PageSize"), c.pageSize);
    EXPECT_EQ(manager.value("YULD_Size"), c.size);
    EXPECT_EQ(manager.value("YULD_PSrc"), c.source);
    EXPECT_EQ(manager.value("YULD_IsCsPSiz"), c.customFlag);
  }
}

TEST_F(DataManagerLinkValue, LinksRunDepthFirst) {
  // Gray links "YULD_Lnk" L2, whose own link sets "YULD_Cond" Y before the next link of
  // Gray tests its condition on "YULD_Cond".
  ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("Gray", "YULD_Colr"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Lnk"), "L2");
  EXPECT_EQ(manager.value("YULD_Cond"), "Y");
  EXPECT_EQ(manager.value("YULD_Fix"), "B");
  // A link of any choice fires for every choice; links store without asking the range.
  manager.store("YULD_CirX", "40");
  ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("7", "YULD_Qual"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Qual"), "7");
  EXPECT_EQ(manager.value("YULD_CirX"), "0");
}

TEST_F(DataManagerLinkValue, PreviousConditionLinksTestThePreviousValues) {
  for (const auto& [previous, expected] :
       std::vector<std::pair<std::string, std::string>>{{"3", "P2"}, {"4", "P1"}}) {
    manager.store("YULD_Prev", "P1");
    manager.store("YULD_Medi", previous);
    ASSERT_EQ(manager.updatePreviousDataValueManager(), kNoErr);
    ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("5", "YULD_Medi"), kNoErr);
    EXPECT_EQ(manager.value("YULD_Prev"), expected) << previous;
  }
}

TEST_F(DataManagerLinkValue, ExtendItemLinksAndTheClientKind) {
  ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("e2", "YULD_Ext"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Lnk"), "L2");
  EXPECT_EQ(manager.value("YULD_Prev"), "P2");
  ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("1", kClientInfoKeyword), kNoErr);
  EXPECT_EQ(manager.value(kClientInfoKeyword), "3");
}

TEST_F(DataManagerLinkValue, ColourCircleMovesTheOtherCoordinateInside) {
  struct Case {
    std::string keyword;
    std::string value;
    std::string other;
    std::string expected;
  };
  const Case cases[] = {
      {"YULD_CirX", "45", "70", "60"},
      {"YULD_CirX", "45", "-70", "-60"},
      {"YULD_CirX", "45", "59", "59"},
      {"YULD_CirY", "75", "3", "0"},
      {"YULD_CirY", "75", "0", "0"},
      {"YULD_CirX", "0", "75", "75"},
      {"YULD_CirX", "-50", "56", "55"},
      {"YULD_CirX", " +45x", "61", "60"},
      // Beyond the circle no other value fits: the other goes to 0, and then the circle
      // rule of that one brings the first back to the edge.
      {"YULD_CirX", "90", "10", "0"},
      {"YULD_CirX", "-99999999999", "-3", "0"},
      {"YULD_CirX", "none", "80", "75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword + "=" + c.value + " other " + c.other);
    const std::string other = c.keyword == "YULD_CirX" ? "YULD_CirY" : "YULD_CirX";
    manager.store(other, c.other);
    ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue(c.value, c.keyword), kNoErr);
    const bool outside = c.value == "90" || c.value == "-99999999999";
    EXPECT_EQ(manager.value(c.keyword), outside ? (c.value == "90" ? "75" : "-75") : c.value);
    EXPECT_EQ(manager.value(other), c.expected);
  }
}

TEST_F(DataManagerLinkValue, RollPaperPresetsFollowAChangedRollSource) {
  struct Case {
    std::optional<std::string> current;
    std::optional<std::string> previous;
    bool applied;
  };
  const Case cases[] = {{"R1", std::nullopt, true},
                        {"R1", "R1", false},
                        {"R1", "R2", true},
                        {std::nullopt, "R2", false}};
  manager.derived["YULDRollPaperSource"] = "R1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current.value_or("none") + " after " + c.previous.value_or("none"));
    manager.store("YULD_Alt", "c");
    manager.paper->rollSource = c.current;
    manager.paper->previousRollSource = c.previous;
    ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("3", "YULD_PSrc"), kNoErr);
    EXPECT_EQ(manager.value("YULD_Alt"), c.applied ? "a" : "c");
  }
  // The feed source re-applies them only with an original paper source table.
  manager.paper->rollSource = "R1";
  manager.paper->previousRollSource = std::nullopt;
  manager.store("YULD_Alt", "c");
  ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("1", "YULD_FdSo"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Alt"), "c");
}

TEST_F(DataManagerLinkValue, PresetsByKeywordOrderAndNested) {
  manager.store("YULD_Medi", "3");
  manager.store("YULD_Colr", "Color");
  // A link pair without a choice applies the preset it names: the PPD's preset for
  // "3,Color", whose nested preset sets "YULD_Prev" P1 before the outer pair sets P2.
  ASSERT_EQ(manager.setDataValueAndUpdateLinkedValue("L1", "YULD_Lnk"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Qual"), "3");
  EXPECT_EQ(manager.value("YULD_Fix"), "B");
  EXPECT_EQ(manager.value("YULD_Prev"), "P2");
  // After the default preset data keywords, each keyword a preset set, once.
  EXPECT_EQ(presetKeywords(), (Keywords{"YULD_APri", "YULD_Qual", "YULD_Fix", "YULD_Prev"}));
  // The PPD has no preset for "4,Color": the plug-in's own keyword order and preset.
  ASSERT_EQ(manager.resetPresetDataKeywordManager(), kNoErr);
  manager.store("YULD_Medi", "4");
  ASSERT_EQ(manager.setYULDPresetAdjustCurrentSetting("YULDQualPreset"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Qual"), "1");
  EXPECT_EQ(presetKeywords(), (Keywords{"YULD_APri", "YULD_Qual"}));
  // Neither source has one for "5": nothing changes, no failure.
  manager.store("YULD_Medi", "5");
  ASSERT_EQ(manager.setYULDPresetAdjustCurrentSetting("YULDQualPreset"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Qual"), "1");
  ASSERT_EQ(manager.setYULDPresetAdjustCurrentSetting("YULDNoSuchPreset"), kNoErr);
  // An order keyword without a current value is a failure.
  std::optional<std::vector<std::string>> order;
  ASSERT_EQ(manager.presetKeywordOrderKeywords("YULDQualPreset", order), kNoErr);
  EXPECT_EQ(order, (Keywords{"YULD_Medi", "YULD_Colr"}));
}

TEST_F(DataManagerLinkValue, ADictionaryOfLinkedValuesAppliesPresetsLast) {
  manager.store("YULD_Medi", "3");
  manager.store("YULD_Colr", "Gray");
  // The preset is looked up under "Color", which the plain pair sets first.
  ASSERT_EQ(manager.setDataValuesAndUpdateLinkedValue(
                {{"YULDNestedPreset", ""}, {"YULD_Colr", "Color"}, {"YULD_Qual", "9"}}),
            kNoErr);
  EXPECT_EQ(manager.value("YULD_Fix"), "B");
  EXPECT_EQ(manager.value("YULD_Qual"), "9");
  ASSERT_EQ(manager.setPresetDataValues({"1", "2"}, {"YULD_Qual", "YULD_Medi", "YULD_Colr"}),
            kNoErr);
  EXPECT_EQ(manager.value("YULD_Medi"), "2");
  EXPECT_EQ(manager.value("YULD_Colr"), "Color");
}

TEST(DataManagerCyclicData, CyclicLinksAndSelfNamingPresetsSettle) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(kCyclicPPD, std::nullopt), kNoErr);
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  // c2 -> d2 -> c1 -> d1 -> c1 stands already on the path: the walk ends there.
  ASSERT_EQ(manager.setDataValue("c2", "YULD_C"), kNoErr);
  EXPECT_EQ(manager.value("YULD_C"), "c1");
  EXPECT_EQ(manager.value("YULD_D"), "d1");
  // e3 applies a preset that names itself: the inner one is passed over.
  ASSERT_EQ(manager.setDataValue("e3", "YULD_E"), kNoErr);
  EXPECT_EQ(manager.value("YULD_E"), "e2");
  EXPECT_EQ(manager.value("YULD_D"), "d2");
  // Two presets that apply each other.
  ASSERT_EQ(manager.setYULDPresetAdjustCurrentSetting("YULDPing"), kNoErr);
  EXPECT_EQ(manager.value("YULD_E"), "e1");
  EXPECT_EQ(manager.value("YULD_D"), "d2");
}
