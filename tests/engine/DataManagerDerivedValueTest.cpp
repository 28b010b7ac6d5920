// What the update loop derives after its passes and what frames every set: condition data
// values, the narrowing for the user interface, the original paper source values, and the
// default-choice rules of the option table.

#include <gtest/gtest.h>

#include "LoopDataManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

using loop_test::LoopDataManager;
using Choices = std::vector<std::string>;
using Values = std::vector<std::pair<std::string, std::string>>;

namespace {

const std::string kDefaultsPPD = loop_test::kFixtures + "loop-defaults.ppd";
const std::string kDefaultsPlugin = loop_test::kFixtures + "loop-defaults-plugin.dat";

class DataManagerDerivedValue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
    ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  }
  void storeAll(const Values& values) {
    for (const auto& [keyword, choice] : values) manager.store(keyword, choice);
  }
  LoopDataManager manager;
};

std::optional<std::string> defaultOf(CQOLYPTDataManager& manager, const std::string& keyword) {
  return manager.ppdOptionManager()->ppdOptionForKeyword(keyword)->defaultChoice();
}

}  // namespace

TEST_F(DataManagerDerivedValue, PaperCompanionsFollowPageSize) {
  struct Case {
    std::string pageSize;
    std::string size;
    std::string source;
    std::string customFlag;
  };
  const Case cases[] = {
      {"A4", "1", "7", "0"},
      // No driver paper name: the source stays.
      {"Postcard", "-1", "2", "1"},
      // The prefix and a single "_" is no driver paper name either, and no failure.
      {"Odd", "-1", "2", "1"},
      // Everything between the first and the last "_" is the size code.
      {"Wide", "12_5", "3", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageSize);
    storeAll({{"PageSize", c.pageSize}, {"YULD_PSrc", "2"}});
    ASSERT_EQ(manager.updateConditionDataValues(), kNoErr);
    EXPECT_EQ(manager.value("PageRegion"), c.pageSize);
    EXPECT_EQ(manager.value("YULD_Size"), c.size);
    EXPECT_EQ(manager.value("YULD_PSrc"), c.source);
    EXPECT_EQ(manager.value("YULD_IsCsPSiz"), c.customFlag);
  }
}

TEST_F(DataManagerDerivedValue, ConditionValuesPluginFirstThenPPD) {
  struct Case {
    Values values;
    std::string expected;
  };
  const Case cases[] = {
      // The plug-in gives Y; the PPD's first holding line names W, which the option does
      // not have, so its next holding line decides: X.
      {{{"YULD_Colr", "Gray"}, {"YULD_Qual", "2"}}, "X"},
      {{{"YULD_Colr", "Color"}, {"YULD_Qual", "1"}}, "Z"},
      // No line holds: the value stays.
      {{{"YULD_Colr", "Color"}, {"YULD_Qual", "2"}}, "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    storeAll(c.values);
    manager.store("YULD_Cond", "Y");
    ASSERT_EQ(manager.updateConditionDataValues(), kNoErr);
    EXPECT_EQ(manager.value("YULD_Cond"), c.expected);
  }
}

TEST_F(DataManagerDerivedValue, ExtendItemValueIsTheFirstChoiceWhoseValuesStand) {
  struct Case {
    Values values;
    std::string expected;
  };
  const Case cases[] = {
      {{{"YULD_Lnk", "L1"}, {"YULD_Colr", "Color"}, {"YULD_Prev", "P1"}}, "e1"},
      {{{"YULD_Lnk", "L2"}, {"YULD_Colr", "Color"}, {"YULD_Prev", "P2"}}, "e2"},
      // e2's link part does not stand: no choice qualifies, the value stays.
      {{{"YULD_Lnk", "L2"}, {"YULD_Colr", "Color"}, {"YULD_Prev", "P1"}}, "e1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    manager.store("YULD_Ext", "e1");
    storeAll(c.values);
    ASSERT_EQ(manager.updateExtendItemConditionDataValues(), kNoErr);
    EXPECT_EQ(manager.value("YULD_Ext"), c.expected);
  }
}

TEST_F(DataManagerDerivedValue, NarrowingPinsFixedValuesAndTakesUIDisabledChoices) {
  // A system data condition takes every choice of "YULD_Bidi_Com" from the Converter's UI.
  EXPECT_EQ(manager.enabled("YULD_Bidi_Com"), Choices{});
  EXPECT_EQ(manager.value("YULD_Bidi_Com"), "1");
  EXPECT_EQ(manager.enabled("YULD_Fix"), (Choices{"A", "B"}));
  ASSERT_EQ(manager.setDataValue("5", "YULD_Medi"), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Fix"), Choices{"A"});
  // Pinned, a set of another value is refused.
  ASSERT_EQ(manager.setDataValue("B", "YULD_Fix"), kNoErr);
  EXPECT_EQ(manager.value("YULD_Fix"), "A");
  // A current value the option does not offer leaves nothing enabled.
  manager.store("YULD_Fix", "Q");
  ASSERT_EQ(manager.updateUICurrenValueFixedDataRanges(), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Fix"), Choices{});
  // The next rebuild lifts the narrowing.
  manager.store("YULD_Fix", "A");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Fix"), (Choices{"A", "B"}));
  EXPECT_EQ(manager.enabled("YULD_Bidi_Com"), (Choices{"0", "1"}));
}

TEST_F(DataManagerDerivedValue, NarrowingAgainStartsFromTheLastRebuild) {
  ASSERT_EQ(manager.setDataValue("5", "YULD_Medi"), kNoErr);
  const Choices quality = manager.enabled("YULD_Qual");
  // Whatever happened to the ranges since, narrowing again gives the same ranges.
  manager.nsDataRangeForKeyword("YULD_Qual")->removeDataRangeValue("");
  ASSERT_EQ(manager.updateUICurrenValueFixedDataRanges(), kNoErr);
  ASSERT_EQ(manager.updateUICurrenValueFixedDataRanges(), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Qual"), quality);
  EXPECT_EQ(manager.enabled("YULD_Fix"), Choices{"A"});
  // The print dialog's size code is pinned as well.
  manager.setClientInfo(1);
  ASSERT_EQ(manager.updateUICurrenValueFixedDataRanges(), kNoErr);
  EXPECT_EQ(manager.enabled("YULD_Size"), Choices{"1"});
}

TEST_F(DataManagerDerivedValue, OriginalPaperSourceValuesAfterEverySet) {
  // Without a table nothing is written.
  ASSERT_EQ(manager.setDataValue("1", "YULD_FdSo"), kNoErr);
  EXPECT_EQ(manager.value("YULD_OrgnPSrc"), "0");
  auto table = CQOLYPTOriginalPaperSource::create();
  ASSERT_EQ(table->loadPreference(loop_test::kFixtures + "loop-original-paper-source.plist"),
            kNoErr);
  manager.setOriginalPaperSource(table);
  struct Case {
    std::string pageSize;
    std::string original;
    std::string originalFeed;
  };
  // The paper names the source; a row of feed source -1 matches any feed source, and an
  // original feed source of -1 is not written.
  const Case cases[] = {{"Letter", "8", "1"}, {"A4", "2", "1"}, {"Postcard", "2", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageSize);
    ASSERT_EQ(manager.setDataValue(c.pageSize, "PageSize"), kNoErr);
    EXPECT_EQ(manager.value("YULD_OrgnPSrc"), c.original);
    EXPECT_EQ(manager.value("YULD_OrgnFdSo"), c.originalFeed);
  }
  // A refused set rewrites the same values: no option is reported changed.
  ASSERT_EQ(manager.setDataValue("9", "YULD_PSrc"), kNoErr);
  EXPECT_TRUE(manager.changedOptions().empty());
}

TEST(DataManagerDefaultChoice, CompanionsPreferenceAndPluginDecideDefaults) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(kDefaultsPPD, std::nullopt), kNoErr);
  // No driver preference: the hard disk default is "1"; the default media 202 switches
  // automatic media on; the copy rules fill their targets, "YULD_ACut" before "YULD_LbAc".
  EXPECT_EQ(defaultOf(manager, "YULD_UseHDDOp"), "1");
  EXPECT_EQ(defaultOf(manager, "YULD_Medi"), "202");
  EXPECT_EQ(defaultOf(manager, "YULD_IsMedAut"), "1");
  EXPECT_EQ(defaultOf(manager, "YULD_ACut"), "2");
  EXPECT_EQ(defaultOf(manager, "YULD_LbAc"), "1");
  EXPECT_EQ(defaultOf(manager, "YULD_LbNt"), "2");
  EXPECT_EQ(defaultOf(manager, "YULD_LbPs"), "2");

  auto preference = CQOLYPTDriverPreference::create();
  ASSERT_EQ(preference->loadPreference(loop_test::kFixtures + "loop-driver-preference.plist"),
            kNoErr);
  manager.setDriverPreference(preference);
  CQOLYPTPPDOptionManager& table = *manager.ppdOptionManager();
  ASSERT_EQ(manager.updateHDDOptionDefaultChoice(table), kNoErr);
  EXPECT_EQ(defaultOf(manager, "YULD_UseHDDOp"), "0");

  struct Case {
    const char* name;
    Values defaults;
    std::string automatic;
  };
  const Case cases[] = {
      {"communication off", {{"YULD_Bidi_Com", "0"}}, "0"},
      {"other default media", {{"YULD_DfltMedi", "3"}}, "0"},
      {"communication on", {{"YULD_Bidi_Com", "1"}, {"YULD_DfltMedi", "202"}}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [keyword, choice] : c.defaults) {
      table.ppdOptionForKeyword(keyword)->updateDefaultChoice(choice);
    }
    ASSERT_EQ(manager.updateMediaDefaultChoice(table), kNoErr);
    EXPECT_EQ(defaultOf(manager, "YULD_IsMedAut"), c.automatic);
  }
}

TEST(DataManagerDefaultChoice, TheNewDialogTypeLooksAtDirectPrinting) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(kDefaultsPPD, kDefaultsPlugin), kNoErr);
  EXPECT_EQ(defaultOf(manager, "YULD_IsMedAut"), "1");
  CQOLYPTPPDOptionManager& table = *manager.ppdOptionManager();
  table.ppdOptionForKeyword("YULD_DrPr")->updateDefaultChoice(std::string("1"));
  ASSERT_EQ(manager.updateMediaDefaultChoice(table), kNoErr);
  EXPECT_EQ(defaultOf(manager, "YULD_IsMedAut"), "0");
}

TEST_F(DataManagerDerivedValue, MediaInkSetNumberFollowsTheDriverPreference) {
  // Without a preference nothing happens.
  ASSERT_EQ(manager.updateMediaInkSetNumberDefault(), kNoErr);
  EXPECT_EQ(manager.value("YULD_MeInSeNm"), "1");
  auto preference = CQOLYPTDriverPreference::create();
  ASSERT_EQ(preference->loadPreference(loop_test::kFixtures + "loop-driver-preference.plist"),
            kNoErr);
  manager.setDriverPreference(preference);
  ASSERT_EQ(manager.updateMediaInkSetNumberDefault(), kNoErr);
  EXPECT_EQ(manager.value("YULD_MeInSeNm"), "4");
  // Equal already: no set runs, so no new snapshot either.
  manager.store("YULD_Qual", "1");
  ASSERT_EQ(manager.updateMediaInkSetNumberDefault(), kNoErr);
  EXPECT_EQ(manager.changedOptions(), (Choices{"YULD_MeInSeNm", "YULD_Qual"}));
  // A set that fails passes its code on.
  manager.store("YULD_MeInSeNm", "1");
  manager.dropPresetDataKeywordManager();
  EXPECT_EQ(manager.updateMediaInkSetNumberDefault(), kParamErr);
}
