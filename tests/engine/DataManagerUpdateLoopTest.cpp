// Setting values and the update loop: the accept tests, the bulk set, both loop forms, the
// bound of the loop and the bookkeeping frame around every set.

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "LoopDataManager.h"
#include "engine/DataKeywordManager.h"

using loop_test::LoopDataManager;
using Choices = std::vector<std::string>;

namespace {

const std::string kOscillatePPD = loop_test::kFixtures + "loop-oscillate.ppd";

std::size_t countOf(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

class DataManagerUpdateLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
    ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
    manager.paper->calls.clear();
  }
  LoopDataManager manager;
};

}  // namespace

TEST_F(DataManagerUpdateLoop, DefaultsSettleInOnePass) {
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  EXPECT_EQ(manager.passCount(), 1);
  // The plain loop: match sizes, passes, optimisation, then the Converter's range rules.
  EXPECT_EQ(manager.paper->calls, (Choices{"match size", "optimize", "opener"}));
  // The paper companions follow "PageSize".
  EXPECT_EQ(manager.value("PageRegion"), "A4");
  EXPECT_EQ(manager.value("YULD_Size"), "1");
  EXPECT_EQ(manager.value("YULD_IsCsPSiz"), "0");
  EXPECT_TRUE(manager.changedOptions().empty());
}

TEST_F(DataManagerUpdateLoop, SingleSetAcceptTest) {
  struct Case {
    const char* name;
    std::string keyword;
    std::string choice;
    bool stored;
  };
  // "YULD_Medi" 9 disables "YULD_Qual" 3 first.
  const Case cases[] = {
      {"enabled choice", "YULD_Qual", "1", true},  {"disabled choice", "YULD_Qual", "3", false},
      {"no such choice", "YULD_Qual", "7", false}, {"any value", "YULD_CirX", "33", true},
      {"no range", "YULDSharedClient", "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(manager.setDataValue("9", "YULD_Medi"), kNoErr);
    const yuld::Setting before = *manager.dataValueManager()->allDatas();
    const std::string old = manager.value(c.keyword);
    // A refused value answers 0 and changes nothing, yet the frame runs: the snapshot is
    // taken and the ranges are narrowed for the user interface.
    EXPECT_EQ(manager.setDataValue(c.choice, c.keyword), kNoErr);
    EXPECT_EQ(manager.value(c.keyword), c.stored ? c.choice : old);
    EXPECT_EQ(*manager.previousDataValueManager()->allDatas(), before);
    if (!c.stored) {
      EXPECT_TRUE(manager.changedOptions().empty());
    }
    EXPECT_EQ(manager.enabled("YULD_Bidi_Com"), Choices{});
  }
}

TEST_F(DataManagerUpdateLoop, ChangedOptionsAreTheDifferenceAgainstTheSnapshot) {
  for (const auto& [keyword, choice] : std::vector<std::pair<std::string, std::string>>{
           {"YULD_Colr", "Gray"}, {"YULD_Medi", "9"}, {"PageSize", "Letter"}, {"YULD_Qual", "2"}}) {
    SCOPED_TRACE(keyword);
    const yuld::Setting before = *manager.dataValueManager()->allDatas();
    ASSERT_EQ(manager.setDataValue(choice, keyword), kNoErr);
    EXPECT_EQ(manager.value(keyword), choice);
    std::vector<std::string> expected;
    for (const auto& [key, value] : *manager.dataValueManager()->allDatas()) {
      if (before.at(key) != value) expected.push_back(key);
    }
    EXPECT_EQ(manager.changedOptions(), expected);
    EXPECT_FALSE(expected.empty());
  }
  // The links of "YULD_Colr" Gray ran depth first, and "PageSize" carried its codes.
  EXPECT_EQ(manager.value("YULD_Lnk"), "L2");
  EXPECT_EQ(manager.value("YULD_Fix"), "B");
  EXPECT_EQ(manager.value("YULD_PSrc"), "3");
  EXPECT_EQ(manager.value("YULD_Size"), "2");
  EXPECT_EQ(manager.value("PageRegion"), "Letter");
}

TEST_F(DataManagerUpdateLoop, ADefaultSettingOptionPropagatesButKeepsItsValue) {
  ASSERT_EQ(manager.setDataValue("D2", "YULD_DfltOnly"), kNoErr);
  EXPECT_EQ(manager.value("YULD_DfltOnly"), "D1");
  EXPECT_EQ(manager.value("YULD_Prev"), "P2");
}

TEST_F(DataManagerUpdateLoop, BulkSetTakesOptionsInOrderValueWithOneLoopEach) {
  manager.store("YULD_Alt", "a");
  // "YULD_Bool" (order 33) comes before "YULD_Alt" (order 57): its "On" disables "b", which
  // is then refused and "a" stays. Taken in key order, "b" would be set and repaired to "c".
  ASSERT_EQ(manager.setDataValues({{"YULD_Alt", "b"}, {"YULD_Bool", "On"}, {"NoSuchKey", "1"}}),
            kNoErr);
  EXPECT_EQ(manager.value("YULD_Bool"), "On");
  EXPECT_EQ(manager.value("YULD_Alt"), "a");
  // The frame's loop and one loop for the one accepted option.
  EXPECT_EQ(countOf(manager.paper->calls, "optimize"), 2u);
  EXPECT_EQ(manager.value("NoSuchKey"), "<none>");
}

TEST_F(DataManagerUpdateLoop, BulkSetAcceptTest) {
  struct Case {
    const char* name;
    std::string keyword;
    std::string choice;
    bool stored;
  };
  const Case cases[] = {
      {"disabled", "YULD_Alt", "b", false},
      // Listed in "ForceEnabledDataValue": set although disabled, then repaired.
      {"forced", "YULD_Fix", "B", true},
      {"any value", "YULD_CirY", "12", true},
      // Nothing enabled: a choice the option has still counts.
      {"nothing enabled", "YULD_Qual", "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(manager.setDataValues({{"YULD_Bool", "On"}, {"YULD_Medi", "4"}}), kNoErr);
    manager.paper->calls.clear();
    ASSERT_EQ(manager.setDataValues({{c.keyword, c.choice}}), kNoErr);
    EXPECT_EQ(countOf(manager.paper->calls, "optimize"), c.stored ? 2u : 1u);
  }
  ASSERT_EQ(manager.setDataValues({}), kNoErr);
}

TEST_F(DataManagerUpdateLoop, PresetDataKeywordsAreStoredWithoutLinks) {
  // Its current value: nothing runs but the frame's own loop.
  ASSERT_EQ(manager.setDataValues({{"YULD_APri", "0"}}), kNoErr);
  ASSERT_TRUE(manager.presetDataKeywordManager()->isAvailableDataKeyword("YULD_APri"));
  EXPECT_EQ(countOf(manager.paper->calls, "optimize"), 1u);
  ASSERT_EQ(manager.setDataValues({{"YULD_APri", "1"}}), kNoErr);
  EXPECT_EQ(manager.value("YULD_APri"), "1");
  EXPECT_EQ(manager.value("YULD_Prev"), "P1");
  EXPECT_EQ(countOf(manager.paper->calls, "optimize"), 3u);
  // A single set of it follows the links.
  ASSERT_EQ(manager.setDataValue("0", "YULD_APri"), kNoErr);
  ASSERT_EQ(manager.setDataValue("1", "YULD_APri"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Prev"), "P2");
}

TEST_F(DataManagerUpdateLoop, AnotherInkSetAppliesTheDefaultsInstead) {
  ASSERT_EQ(manager.setDataValue("9", "YULD_Medi"), kNoErr);
  ASSERT_EQ(manager.setDataValues({{"YULD_ISNm", "5"}, {"YULD_Qual", "1"}}), kNoErr);
  EXPECT_EQ(manager.value("YULD_Medi"), "3");
  EXPECT_EQ(manager.value("YULD_Colr"), "Color");
  EXPECT_NE(manager.value("YULD_Qual"), "1");
  ASSERT_EQ(manager.setDataValues({{"YULD_ISNm", "1"}, {"YULD_Qual", "1"}}), kNoErr);
  EXPECT_EQ(manager.value("YULD_Qual"), "1");
}

TEST_F(DataManagerUpdateLoop, OpenerConvertsSizeAndSourceCodesIntoThePaper) {
  manager.setClientInfo(2);
  manager.store("YULD_PSrc", "3");
  ASSERT_EQ(manager.setDataValue("2", "YULD_Size"), kNoErr);
  EXPECT_EQ(manager.value("PageSize"), "Letter");
  EXPECT_EQ(manager.value("YULD_PSrc"), "3");
  EXPECT_EQ(countOf(manager.paper->calls, "paper Letter"), 1u);
  // A source the paper's size code does not offer: the default size code's paper of that
  // source, else the first enabled paper of it, else "Custom" (no rectangles then). The
  // accept test, which only lets "3" through now, is passed by here.
  ASSERT_EQ(manager.setDataValueInternal("7", "YULD_PSrc"), kNoErr);
  EXPECT_EQ(manager.value("PageSize"), "A4");
  manager.paper->driverNames["Postcard"] = "YULD_5_2";
  ASSERT_EQ(manager.setDataValueInternal("2", "YULD_PSrc"), kNoErr);
  EXPECT_EQ(manager.value("PageSize"), "Postcard");
  manager.paper->driverNames.erase("Postcard");
  manager.store("PageSize", "A4");
  manager.paper->calls.clear();
  EXPECT_EQ(manager.setDataValueInternal("2", "YULD_PSrc"), kNoErr);
  EXPECT_EQ(manager.value("PageSize"), "Custom");
  EXPECT_EQ(countOf(manager.paper->calls, "paper Custom"), 0u);
  // The Converter with a size that is not the driver's stores the source unchanged.
  manager.setClientInfo(3);
  ASSERT_EQ(manager.setDataValueInternal("3", "YULD_PSrc"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Size"), "-1");
  EXPECT_EQ(manager.value("YULD_PSrc"), "3");
  EXPECT_EQ(manager.value("PageSize"), "Custom");
  // The print dialog sets the codes as ordinary options.
  manager.setClientInfo(1);
  ASSERT_EQ(manager.setDataValueInternal("2", "YULD_Size"), kNoErr);
  EXPECT_EQ(manager.value("PageSize"), "Custom");
}

TEST_F(DataManagerUpdateLoop, KeywordAwareLoopRecomputesTheOutputPaper) {
  LoopDataManager versioned;
  ASSERT_EQ(versioned.build(loop_test::kLoopPPD, loop_test::kLoopPlugin, 1, 2), kNoErr);
  struct Case {
    std::string expand;
    std::string purpose;
    std::optional<std::string> keyword;
    std::optional<std::string> choice;
    Choices outputs;
  };
  using Update = CQOLYPTDataManagerPaperRules::OutputPaperUpdate;
  auto output = [](Update update) { return "output " + std::to_string(static_cast<int>(update)); };
  const Case cases[] = {
      {"0", "1", std::nullopt, std::nullopt, {output(Update::NoExpansion)}},
      {"1", "1", "YULD_ExpaPurp", "1", {output(Update::ExpandRatio)}},
      {"1", "2", "PageSize", "A4", {output(Update::ExpandOutputPaper)}},
      {"1", "0", "YULD_ExpaPage", "1", {output(Update::ExpandRollPaperSize)}},
      {"1", "1", "YULD_ExpaPage", "0", {}},
      {"1", "1", "YULD_Medi", "3", {}},
      {"1", "1", std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expand + c.purpose + c.keyword.value_or("none"));
    versioned.store("YULD_ExpaPage", c.expand);
    versioned.store("YULD_ExpaPurp", c.purpose);
    versioned.paper->calls.clear();
    ASSERT_EQ(versioned.updateDataValuesAndDataRanges(c.choice, c.keyword), kNoErr);
    Choices outputs;
    for (const std::string& call : versioned.paper->calls) {
      if (call.starts_with("output")) outputs.push_back(call);
    }
    EXPECT_EQ(outputs, c.outputs);
    // No match-size steps, the printer-preview values, and no Opener range rules.
    EXPECT_EQ(countOf(versioned.paper->calls, "match size"), 0u);
    EXPECT_EQ(countOf(versioned.paper->calls, "preview"), 1u);
    EXPECT_EQ(countOf(versioned.paper->calls, "opener"), 0u);
  }
  // Every caller picks this form for version 2.
  versioned.paper->calls.clear();
  ASSERT_EQ(versioned.setDataValue("Gray", "YULD_Colr"), kNoErr);
  EXPECT_EQ(countOf(versioned.paper->calls, "preview"), 1u);
  EXPECT_EQ(countOf(versioned.paper->calls, "match size"), 0u);
}

TEST_F(DataManagerUpdateLoop, AValueARuleWritesDuringTheRebuildRunsAnotherPass) {
  // The rule of "YULD_Medi" writes 9, which disables "YULD_Qual" 3 of an option rebuilt
  // before it in the same pass; the next pass sees it and repairs.
  manager.store("YULD_Qual", "3");
  manager.paper->rebuildWrite = std::make_pair(std::string("YULD_Medi"), std::string("9"));
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  EXPECT_EQ(manager.value("YULD_Medi"), "9");
  EXPECT_EQ(manager.value("YULD_Qual"), "1");
  EXPECT_GE(manager.passCount(), 2);
}

TEST(DataManagerUpdateBound, RepairsThatUndoEachOtherEndUnsettled) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(kOscillatePPD, std::nullopt), kNoErr);
  manager.keepChangeLog();
  // a1 is disabled by b1: A becomes a2 and links b2, which disables a2: A goes back...
  EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kYDMErrUpdateDidNotSettle);
  // ...until a pass ends in the values of an earlier pass, well below the bound.
  EXPECT_EQ(manager.passCount(), 3);
  EXPECT_EQ(manager.value("YULD_A"), "a2");
  EXPECT_EQ(manager.value("YULD_B"), "b2");
  ASSERT_TRUE(manager.ppdChangedLogItem());
  ASSERT_EQ(manager.ppdChangedLogItem()->subItemCount(), 1u);
  EXPECT_EQ(manager.ppdChangedLogItem()->subItemAtIndex(0)->readableLogText(),
            "<< UpdateDidNotSettle : *YULD_A a2 *YULD_B b2 >>");
  // The follow-up still ran; a set passes the code on too.
  EXPECT_EQ(manager.setDataValue("b2", "YULD_B"), kYDMErrUpdateDidNotSettle);
}

TEST(DataManagerUpdateBound, ASetFromInsideTheRebuildRunsWithinTheSameBound) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
  manager.paper->togglesMediaFromTheRebuild = true;
  EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kYDMErrUpdateDidNotSettle);
  manager.paper->togglesMediaFromTheRebuild = false;
  EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
}

// A rule that changes a value on every pass, never to a value it had: no end state repeats,
// and only the bound (every choice once, and two passes more) ends the loop. The rule stops
// after three times as many passes, so that without the bound the loop would end settled.
TEST(DataManagerUpdateBound, ALoopThatNeverRepeatsAnEndStateEndsAtTheBound) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  std::int32_t bound = 2;
  for (const auto& [keyword, range] : *manager.dataRangeManager()->dataRangeDictionary()) {
    const CQOLYPTDataRange& readRange = *range;
    if (readRange.allDataRange() != nullptr) {
      bound += static_cast<std::int32_t>(readRange.allDataRange()->size());
    }
  }
  manager.paper->newSizeCodePasses = 3 * bound;
  EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kYDMErrUpdateDidNotSettle);
  EXPECT_EQ(manager.passCount(), bound);
  EXPECT_EQ(manager.paper->newSizeCodePasses, 2 * bound);
}
