#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestDataManager.h"
#include "driverdata/GlobalSetting.h"
#include "engine/DataKeywordManager.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "os/TemporaryFolder.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

using Choices = std::vector<std::string>;
using yuld::testing::TestDataManager;

const std::string kFixtures = std::string(YULD_FIXTURES_DIR) + "/engine/";
const std::string kReaderPPD = kFixtures + "datamanager.ppd";
const std::string kReaderPlugin = kFixtures + "datamanager-plugin.dat";
const std::string kSampleDriver = std::string(YULD_FIXTURES_DIR) + "/sample-driver";
const std::string kSamplePPD =
    kSampleDriver + "/Library/Printers/PPDs/Contents/Resources/TALVO_RJ-2400.ppd";

// A data manager built from a PPD and a plug-in file by the read side's set-up steps, with
// the value stores unless asked otherwise, whose derived values are the test's alone. Client kind 3
// asks the print system nothing while the value stores are seeded.
Status buildReader(TestDataManager& manager, const std::string& ppdPath,
                   const std::optional<std::string>& pluginPath, std::int32_t clientInfo = 3,
                   bool withStores = true) {
  using Step = TestDataManager::Step;
  manager.ownDerivedValues = false;
  return manager.build({.ppd = ppdPath,
                        .plugin = pluginPath,
                        .printerID = "reader",
                        .clientInfo = clientInfo,
                        .steps = withStores ? TestDataManager::readSideAndStores()
                                            : std::vector<Step>{Step::Conditions, Step::Options}});
}

std::vector<std::string> keywordsOf(CQOLYPTPPDOptionManager& table) {
  std::vector<std::string> keywords;
  for (const auto& option : table.ppdOptions()) keywords.push_back(option->keyword());
  return keywords;
}

class DataManagerRead : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(buildReader(manager, kReaderPPD, kReaderPlugin), kNoErr); }
  TestDataManager manager;
};

}  // namespace

TEST(DataManagerLifecycle, NewDataManagerHoldsNothing) {
  std::shared_ptr<CQOLYPTDataManager> manager = CQOLYPTDataManager::create();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->clientInfo(), 0);
  EXPECT_EQ(manager->pdeVersion(), 0);
  EXPECT_FALSE(manager->dataValueManager());
  EXPECT_FALSE(manager->ppdOptionManager());
  EXPECT_FALSE(manager->ppdChangedLogManager());
  EXPECT_FALSE(manager->ppdConstraintLogManager());
  EXPECT_FALSE(manager->ppdChangedLogItem());
  // Without any store every query answers none or NO, and nothing fails.
  EXPECT_EQ(manager->dataValueForKeyword("PageSize"), std::nullopt);
  EXPECT_EQ(manager->dataRangeForKeyword("PageSize"), nullptr);
  EXPECT_FALSE(manager->isContainedConditionValue("A4", "PageSize"));
  EXPECT_TRUE(manager->isContainedConditionValues({}, {}));
  yuld::Setting defaults;
  EXPECT_EQ(manager->defaultDataDictionary(defaults), kParamErr);
  std::vector<std::string> range;
  EXPECT_EQ(manager->dataSpecRangeForKey("PageSize", "YULD_PSrc", "2", range), kParamErr);
}

TEST(DataManagerSetup, SetUpStepsFillTheReadSideMembers) {
  TestDataManager manager;
  ASSERT_EQ(buildReader(manager, kReaderPPD, kReaderPlugin), kNoErr);
  EXPECT_EQ(manager.clientInfo(), 3);
  ASSERT_TRUE(manager.systemDataConditionManager());
  EXPECT_EQ(manager.systemDataConditionManager()->clientInfo(), 3);
  ASSERT_TRUE(manager.dataRangeManager());
  ASSERT_TRUE(manager.dataValueManager());
  ASSERT_TRUE(manager.previousDataValueManager());
  ASSERT_TRUE(manager.presetDataKeywordManager());
  // The Converter has no global settings, and no step makes a log.
  EXPECT_FALSE(manager.globalSetting());
  EXPECT_FALSE(manager.ppdChangedLogManager());
  // The PPD's options come first, then the plug-in's; every option has a range and a value.
  // The library's common information leaves "YULD_PrStAppl" out for the Converter.
  std::vector<std::string> keywords = keywordsOf(*manager.ppdOptionManager());
  EXPECT_EQ(keywords, (std::vector<std::string>{"PageSize", "PageRegion", "YULD_PSrc", "YULD_FdSo",
                                                "YULD_Medi", "YULD_MdGropID", "YULD_NoDflt"}));
  for (const std::string& keyword : keywords) {
    EXPECT_TRUE(manager.nsDataRangeForKeyword(keyword)) << keyword;
  }
  EXPECT_EQ(manager.dataValueForKeyword("YULD_PSrc"), "7");
  EXPECT_EQ(manager.dataValueForKeyword("YULD_MdGropID"), "100");
  EXPECT_EQ(manager.dataValueForKeyword(kClientInfoKeyword), "3");
  EXPECT_EQ(manager.previousDataValueManager()->dataValueForKeyword("YULD_PSrc"), "7");
}

TEST(DataManagerSetup, SampleDriverFindsItsMachinePluginAndDefaultPreset) {
  yuld::testing::ScopedEnvironment root("YULD_ROOT", kSampleDriver.c_str());
  DataManagerSystemInfo system;
  system.clientInfo = 3;
  system.printerID = "sample";
  system.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
  auto ppd = CQOLYPTPPDFileType::createWithPPDFilePath(kSamplePPD, std::nullopt,
                                                       system.attributeAnalyzeManager);
  ASSERT_TRUE(ppd);
  CQOLYPTDataManager manager;
  ASSERT_EQ(manager.setupSystemMembers(ppd, system), kNoErr);
  int step = 0;
  for (Status status :
       {manager.setupDataManagerCommonInfo(), manager.setupMachinePluginType(),
        manager.setupSystemDataConditionManager(system), manager.setupMachinePluginTypeAddition(),
        manager.setupPPDOptionManager(), manager.setupGlobalSetting(),
        manager.setupDataRangeManager(), manager.setupDataValueManager(system),
        manager.setupPreviousDataValueManager(system), manager.setupPresetDataKeywordManager()}) {
    ASSERT_EQ(status, kNoErr) << "step " << step;
    ++step;
  }
  ASSERT_TRUE(manager.machinePluginType());
  ASSERT_TRUE(manager.dataManagerCommonInfo());
  // Plug-in options join the table; the plug-in's default preset gives their defaults.
  auto rollWidth = manager.ppdOptionManager()->ppdOptionForKeyword("YULD_RoWd");
  ASSERT_TRUE(rollWidth);
  EXPECT_EQ(rollWidth->defaultChoice(), "610");
  EXPECT_EQ(manager.dataValueForKeyword("YULD_RoWd"), "610");
  // A Converter has no global settings and no system language.
  EXPECT_FALSE(manager.globalSetting());
  EXPECT_EQ(manager.dataValueForKeyword(kSystemLanguageKeyword), std::nullopt);
  // The system's own ink set is taken as it is; "0" stands for the first ink set.
  std::string inkSet;
  ASSERT_EQ(manager.inkSetNumber(inkSet), kNoErr);
  EXPECT_EQ(inkSet, "1");
}

TEST(DataManagerSetup, AFailingStepKeepsTheMember) {
  TestDataManager manager;
  ASSERT_EQ(buildReader(manager, kReaderPPD, kReaderPlugin), kNoErr);
  std::shared_ptr<CQOLYPTDataRangeManager> ranges = manager.dataRangeManager();
  // The reader's PPD names no driver base path: the plug-in step fails and keeps nothing.
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = manager.machinePluginType();
  EXPECT_EQ(manager.setupMachinePluginType(), kParamErr);
  EXPECT_EQ(manager.machinePluginType(), plugin);
  EXPECT_EQ(manager.dataRangeManager(), ranges);
}

TEST(DataManagerInkSet, SystemInkSetElsePPDElseOne) {
  struct Case {
    std::optional<std::string> systemInkSet;
    std::string expected;
  };
  for (const Case& c : {Case{"3", "3"}, Case{"0", "1"}, Case{std::nullopt, "1"}}) {
    DataManagerSystemInfo system;
    system.inkSet = c.systemInkSet;
    CQOLYPTDataManager manager;
    ASSERT_EQ(manager.setupSystemMembers(
                  CQOLYPTPPDFileType::createWithPPDFilePath(kReaderPPD, std::nullopt), system),
              kNoErr);
    std::string inkSet;
    ASSERT_EQ(manager.inkSetNumber(inkSet), kNoErr);
    EXPECT_EQ(inkSet, c.expected);
  }
}

// Without an ink set of the system's, the PPD's marked ink set choice is the ink set; "0"
// and none stand for the first.
TEST(DataManagerInkSet, ThePPDsMarkedInkSetStandsWithoutTheSystems) {
  const std::string ppd =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n"
      "*LanguageEncoding: ISOLatin1\n*PCFileName: \"T.PPD\"\n*ModelName: \"T\"\n"
      "*NickName: \"T\"\n*ShortNickName: \"T\"\n"
      "*OpenUI *YULD_PrnInSet/Ink Set: PickOne\n*DefaultYULD_PrnInSet: 0\n"
      "*YULD_PrnInSet 0/None: \"\"\n*YULD_PrnInSet 4/Four: \"\"\n"
      "*CloseUI: *YULD_PrnInSet\n";
  struct Case {
    const char* marked;  // none: nothing marked
    std::optional<std::string> systemInkSet;
    std::string expected;
  };
  for (const Case& c : {Case{"4", std::nullopt, "4"}, Case{"0", std::nullopt, "1"},
                        Case{nullptr, std::nullopt, "1"}, Case{"4", "3", "3"}}) {
    SCOPED_TRACE(std::string(c.marked ? c.marked : "none") + " " + c.systemInkSet.value_or("none"));
    auto source = CQOLYPTPPDFileType::create();
    ASSERT_EQ(source->setPPDData(ppd, PPDSourceSystemInfo{}), kNoErr);
    if (c.marked) {
      source->ppdOptionManager()
          ->ppdOptionForKeyword("YULD_PrnInSet")
          ->ppdChoiceForChoice(c.marked)
          ->setIsMarked(true);
    }
    DataManagerSystemInfo system;
    system.inkSet = c.systemInkSet;
    CQOLYPTDataManager manager;
    ASSERT_EQ(manager.setupSystemMembers(source, system), kNoErr);
    std::string inkSet;
    ASSERT_EQ(manager.inkSetNumber(inkSet), kNoErr);
    EXPECT_EQ(inkSet, c.expected);
  }
}

TEST_F(DataManagerRead, ValueQueries) {
  EXPECT_EQ(manager.dataValueForKeyword("YULD_Medi"), "3");
  // Neither a stored keyword nor a derived one.
  EXPECT_EQ(manager.dataValueForKeyword("YULD_Unknown"), std::nullopt);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_PageSize"), std::nullopt);
  manager.derived["YULD_Derived"] = "1";
  EXPECT_EQ(manager.dataValueForKeyword("YULD_Derived"), "1");
  // The store wins over a derived value of the same keyword.
  manager.derived["YULD_Medi"] = "9";
  EXPECT_EQ(manager.dataValueForKeyword("YULD_Medi"), "3");

  EXPECT_EQ(manager.defaultValueForKeyword("YULD_PSrc"), "7");
  EXPECT_EQ(manager.defaultValueForKeyword(kClientInfoKeyword), "0");
  EXPECT_EQ(manager.defaultValueForKeyword("YULD_Unknown"), std::nullopt);
  EXPECT_EQ(manager.markedValueForKeyword("YULD_Unknown"), std::nullopt);
  // Plug-in choices are never marked.
  EXPECT_EQ(manager.markedValueForKeyword("YULD_MdGropID"), std::nullopt);
}

TEST_F(DataManagerRead, RangeQueriesAnswerTheLiveLists) {
  const Choices* enabled = manager.dataRangeForKeyword("PageSize");
  ASSERT_NE(enabled, nullptr);
  EXPECT_EQ(*enabled, (Choices{"A4", "Letter", "Custom"}));
  EXPECT_EQ(*manager.deviceAllDataRangeForKeyword("PageSize"), (Choices{"A4", "Letter"}));
  EXPECT_EQ(*manager.allDataRangeForKeyword("PageSize"), (Choices{"A4", "Letter", "Custom"}));
  manager.nsDataRangeForKeyword("PageSize")->removeDataRangeValue("Letter");
  EXPECT_EQ(*manager.dataRangeForKeyword("PageSize"), (Choices{"A4", "Custom"}));
  EXPECT_EQ(manager.dataRangeForKeyword("YULD_PageSize"), nullptr);
  EXPECT_EQ(manager.allDataRangeForKeyword("YULD_Unknown"), nullptr);
}

// The live test: current values, derived keywords visible, an empty choice holds.
TEST_F(DataManagerRead, LiveConditionTest) {
  manager.derived["YULD_ExpaPage"] = "1";
  struct Case {
    Choices choices;
    std::vector<std::string> keys;
    bool expected;
  };
  const Case cases[] = {
      {{}, {}, true},
      {{"", "1"}, {"YULD_Medi", "YULD_ExpaPage"}, true},
      {{"3", "1"}, {"YULD_Medi", "YULD_ExpaPage"}, true},
      {{"4", "1"}, {"YULD_Medi", "YULD_ExpaPage"}, false},
      {{"", "0"}, {"YULD_Medi", "YULD_ExpaPage"}, false},
      // A keyword without a value fails a choice that is not empty.
      {{"1"}, {"YULD_NoValue"}, false},
      {{""}, {"YULD_NoValue"}, true},
      // Fewer choices than keywords; extra choices are ignored.
      {{"3"}, {"YULD_Medi", "YULD_ExpaPage"}, false},
      {{"3", "1", "x"}, {"YULD_Medi", "YULD_ExpaPage"}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager.isContainedConditionValues(c.choices, c.keys), c.expected)
        << ::testing::PrintToString(c.choices) << " " << ::testing::PrintToString(c.keys);
  }
  EXPECT_TRUE(manager.isContainedConditionValue("3", "YULD_Medi"));
  EXPECT_FALSE(manager.isContainedConditionValue("4", "YULD_Medi"));
}

TEST_F(DataManagerRead, EnabledConditionTest) {
  EXPECT_TRUE(manager.isEnabledCondition({}));
  EXPECT_TRUE(manager.isEnabledCondition({{"YULD_PSrc", "2"}, {"YULD_Medi", "5"}}));
  EXPECT_FALSE(manager.isEnabledCondition({{"YULD_Derived", "1"}}));
  manager.nsDataRangeForKeyword("YULD_PSrc")->removeDataRangeValue("2");
  EXPECT_FALSE(manager.isEnabledCondition({{"YULD_PSrc", "2"}, {"YULD_Medi", "5"}}));
}

TEST_F(DataManagerRead, DefaultDataDictionary) {
  // A rule may leave an option without a default; a plug-in option has no record to fall
  // back on.
  manager.ppdOptionManager()->ppdOptionForKeyword("YULD_NoDflt")->updateDefaultChoice(std::nullopt);
  yuld::Setting defaults;
  ASSERT_EQ(manager.defaultDataDictionary(defaults), kNoErr);
  EXPECT_EQ(defaults.at("YULD_Medi"), "3");
  EXPECT_EQ(defaults.at("YULD_MdGropID"), "100");
  EXPECT_EQ(defaults.at(kClientInfoKeyword), "0");
  // An option without a default is left out; the others are all there.
  EXPECT_EQ(defaults.count("YULD_NoDflt"), 0u);
  EXPECT_EQ(defaults.size(), 7u);

  // Global settings replace the defaults of their options, never "YULDClientInfo".
  yuld::testing::TemporaryFolder root;
  yuld::testing::ScopedEnvironment rootVariable("YULD_ROOT", root.path().c_str());
  std::shared_ptr<CQOLYPTGlobalSetting> globalSetting = CQOLYPTGlobalSetting::create();
  ASSERT_EQ(globalSetting->loadGlobalSetting("YULD Reader"), kNoErr);
  ASSERT_EQ(globalSetting->setupGlobalSettingSupportOptions(manager.ppdOptionManager(),
                                                            manager.ppdFileType().get(),
                                                            manager.machinePluginType().get()),
            kNoErr);
  ASSERT_EQ(globalSetting->setGlobalSettingChoice("5", "YULD_Medi"), kNoErr);
  manager.setGlobalSetting(globalSetting);
  ASSERT_EQ(manager.defaultDataDictionary(defaults), kNoErr);
  EXPECT_EQ(defaults.at("YULD_Medi"), "5");
  EXPECT_EQ(defaults.at(kClientInfoKeyword), "0");
}

TEST_F(DataManagerRead, PrinterStatusApply) {
  EXPECT_FALSE(manager.isSupportPrinterStatusApply());
  manager.derived["YULD_DrPr"] = "0";
  EXPECT_TRUE(manager.isSupportPrinterStatusApply());
  manager.derived["YULD_DrPr"] = "1";
  EXPECT_FALSE(manager.isSupportPrinterStatusApply());
  manager.derived["YULD_PrStAppl"] = "1";
  EXPECT_TRUE(manager.isSupportPrinterStatusApply());
}

TEST_F(DataManagerRead, PrinterStatusQueryWithoutStatus) {
  yuld::Value info = yuld::Value::string("stale");
  EXPECT_EQ(manager.printerStatusDataInfoForMassage(1, yuld::Value(), info), kNoErr);
  EXPECT_TRUE(info.isNone());
}

TEST_F(DataManagerRead, SetClientInfo) {
  EXPECT_EQ(manager.setClientInfo(0), kNoErr);
  EXPECT_EQ(manager.clientInfo(), 0);
}

// Spec ranges read the constraints alone: no current value, no live range.
class DataSpecRange : public ::testing::Test {
 protected:
  Choices specRange(std::int32_t clientInfo, const std::string& key, const std::string& option,
                    const std::string& choice) {
    TestDataManager manager;
    EXPECT_EQ(buildReader(manager, kReaderPPD, kReaderPlugin, clientInfo, false), kNoErr);
    Choices range{"untouched"};
    EXPECT_EQ(manager.dataSpecRangeForKey(key, option, choice, range), kNoErr);
    return range;
  }
};

TEST_F(DataSpecRange, ConstraintsUnderTheAssumedChoice) {
  struct Case {
    std::int32_t clientInfo;
    std::string key, option, choice;
    Choices expected;
  };
  const Case cases[] = {
      // No constraint: the available choices, "Custom" included for the paper.
      {1, "PageSize", "YULD_PSrc", "2", {"A4", "Letter", "Custom"}},
      // The PPD's UI constraint applies to its own first pair only.
      {3, "YULD_PSrc", "PageSize", "Custom", {"2", "4", "7"}},
      {2, "YULD_PSrc", "PageSize", "A4", {"2", "3", "4", "7"}},
      // An empty disabled choice empties the range.
      {1, "YULD_PSrc", "YULD_Medi", "9", {}},
      // A vendor constraint of one pair; its empty disabled choice takes every choice.
      {1, "YULD_FdSo", "YULD_Medi", "5", {}},
      // Two ordinary pairs never narrow a spec range.
      {1, "YULD_FdSo", "PageSize", "Custom", {"1", "2", "3"}},
      {1, "YULD_FdSo", "YULD_Medi", "4", {"1", "2", "3"}},
      // A client condition that this client meets: the other pair decides. The PPD's
      // constraint is for the Opener, the plug-in's for the print dialog.
      {2, "YULD_PSrc", "PageSize", "Custom", {"4", "7"}},
      {1, "YULD_PSrc", "PageSize", "Custom", {"2", "4"}},
      {3, "YULD_PSrc", "PageSize", "Custom", {"2", "4", "7"}},
      // The client pair itself is not the assumed pair that decides.
      {2, "YULD_PSrc", "YULDClientInfo", "2", {"2", "3", "4", "7"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(specRange(c.clientInfo, c.key, c.option, c.choice), c.expected)
        << c.clientInfo << " " << c.key << " " << c.option << "=" << c.choice;
  }
}

TEST_F(DataSpecRange, CurrentValuesAndRangesPlayNoPart) {
  TestDataManager manager;
  ASSERT_EQ(buildReader(manager, kReaderPPD, kReaderPlugin, 1 /* values unasked */, false), kNoErr);
  Choices before;
  ASSERT_EQ(manager.dataSpecRangeForKey("YULD_PSrc", "PageSize", "Custom", before), kNoErr);
  TestDataManager withValues;
  ASSERT_EQ(buildReader(withValues, kReaderPPD, kReaderPlugin, 3), kNoErr);
  withValues.setValue("PageSize", "Letter");
  withValues.nsDataRangeForKeyword("YULD_PSrc")->removeDataRangeValue("7");
  withValues.setClientInfo(1);
  Choices after;
  ASSERT_EQ(withValues.dataSpecRangeForKey("YULD_PSrc", "PageSize", "Custom", after), kNoErr);
  EXPECT_EQ(after, before);
  // Nothing of the live state changed.
  EXPECT_EQ(*withValues.dataRangeForKeyword("YULD_PSrc"), (Choices{"2", "3", "4"}));
  EXPECT_EQ(withValues.dataValueForKeyword("PageSize"), "Letter");
}

TEST_F(DataSpecRange, UnknownKeywordFailsAndLeavesTheOut) {
  TestDataManager manager;
  ASSERT_EQ(buildReader(manager, kReaderPPD, kReaderPlugin, 1, false), kNoErr);
  Choices range{"untouched"};
  EXPECT_EQ(manager.dataSpecRangeForKey("YULD_Unknown", "PageSize", "Custom", range), kParamErr);
  EXPECT_EQ(range, (Choices{"untouched"}));
  EXPECT_EQ(manager.dataSpecRangeForKey("YULD_PageSize", "YULD_PSrc", "2", range), kParamErr);
}

TEST(DataSpecRangeConditions, HypotheticalPairsAreExact) {
  EXPECT_TRUE(CQOLYPTDataManager::isContainedDataSpecRangeConditionValue("2", "A", "A", "2"));
  // An empty choice is no wildcard.
  EXPECT_FALSE(CQOLYPTDataManager::isContainedDataSpecRangeConditionValue("", "A", "A", "2"));
  EXPECT_TRUE(CQOLYPTDataManager::isContainedDataSpecRangeConditionValue("", "A", "A", ""));
  CQOLYPTDataManager manager;
  manager.setClientInfo(2);
  EXPECT_TRUE(manager.isMatchedClientInfoCondition({"x", "2"}, {"A", "YULDClientInfo"}));
  EXPECT_FALSE(manager.isMatchedClientInfoCondition({"1"}, {"YULDClientInfo"}));
  // Only the first client pair counts.
  EXPECT_FALSE(
      manager.isMatchedClientInfoCondition({"1", "2"}, {"YULDClientInfo", "YULDClientInfo"}));
  EXPECT_FALSE(manager.isMatchedClientInfoCondition({}, {}));
  EXPECT_FALSE(manager.isContainedDataSpecRangeConditionValues({}, {}, "A", "2"));
  EXPECT_FALSE(manager.isContainedDataSpecRangeConditionValues({"2"}, {"A", "B"}, "A", "2"));
}

namespace {

std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> records(
    const yuld::Value& conditions) {
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> out;
  auto strings = [](const yuld::Value& list) {
    std::vector<std::string> texts;
    for (const yuld::Value& item : *list.asArray()) texts.push_back(item.stringOr());
    return texts;
  };
  for (const yuld::Value& record : *conditions.asArray()) {
    out.emplace_back(
        strings(record.asDictionary()->get(CQOLYPTDataManager::kConstraintConditionKeywords)),
        strings(record.asDictionary()->get(CQOLYPTDataManager::kConstraintConditionChoices)));
  }
  return out;
}

}  // namespace

TEST(ConstraintConditions, ConstraintsThatDisableAChoiceUnderAPair) {
  TestDataManager manager;
  ASSERT_EQ(buildReader(manager, kReaderPPD, kReaderPlugin, 1, false), kNoErr);
  using Records = decltype(records(yuld::Value()));
  struct Case {
    std::string key, choice, containsKey, containsChoice;
    Records expected;
  };
  const Case cases[] = {
      // The same constraint in the PPD and in the plug-in is reported twice, PPD first.
      {"YULD_FdSo",
       "1",
       "PageSize",
       "Custom",
       {{{"PageSize", "YULD_PSrc"}, {"Custom", "4"}},
        {{"PageSize", "YULD_PSrc"}, {"Custom", "4"}}}},
      {"YULD_FdSo", "2", "PageSize", "Custom", {}},
      {"YULD_FdSo", "2", "YULD_PSrc", "4", {{{"YULD_Medi", "YULD_PSrc"}, {"4", "4"}}}},
      // An empty disabled choice counts for every choice.
      {"YULD_FdSo", "3", "YULD_Medi", "5", {{{"YULD_Medi"}, {"5"}}}},
      // A PPD UI constraint has one pair, compared exactly.
      {"YULD_PSrc", "3", "PageSize", "Custom", {{{"PageSize"}, {"Custom"}}}},
      {"YULD_PSrc", "3", "PageSize", "A4", {}},
      {"YULD_PSrc", "2", "YULD_Medi", "9", {{{"YULD_Medi"}, {"9"}}}},
      // An empty condition choice is no wildcard.
      {"YULD_PSrc", "2", "YULD_Medi", "", {}},
  };
  for (const Case& c : cases) {
    yuld::Value conditions;
    ASSERT_EQ(manager.constraintConditionsForKey(c.key, c.choice, c.containsKey, c.containsChoice,
                                                 conditions),
              kNoErr);
    EXPECT_EQ(records(conditions), c.expected)
        << c.key << " " << c.choice << " " << c.containsKey << "=" << c.containsChoice;
  }
  yuld::Value untouched = yuld::Value::string("untouched");
  EXPECT_EQ(
      manager.constraintConditionsForKey("YULD_Unknown", "1", "PageSize", "Custom", untouched),
      kParamErr);
  EXPECT_EQ(untouched.stringOr(), "untouched");
}

TEST_F(DataManagerRead, MediaGroupsOfTheMachinePlugin) {
  ASSERT_TRUE(manager.mediaGroupIDConditionValueAttribute());
  struct Case {
    std::string media;
    std::optional<std::string> group;
    std::optional<Choices> grouped;
  };
  const Case cases[] = {
      {"3", "100", Choices{"4"}},
      // A line of media 4 belongs to it whatever its other conditions say.
      {"4", "100", Choices{"3"}},
      {"5", "200", std::nullopt},
      // Defined only in the PPD: not seen.
      {"9", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<std::string> group{"stale"};
    std::optional<Choices> grouped{Choices{"stale"}};
    ASSERT_EQ(manager.groupedMediaWithMedia(c.media, &group, &grouped), kNoErr);
    EXPECT_EQ(group, c.group) << c.media;
    EXPECT_EQ(grouped, c.grouped) << c.media;
  }
  EXPECT_EQ(manager.groupedMediaWithMedia("3", nullptr, nullptr), kNoErr);

  // The base media tests every condition of a line against the current values.
  EXPECT_EQ(manager.baseMediaOfGroupWithCurrentSetting(), "100");
  manager.setValue("YULD_Medi", "4");
  EXPECT_EQ(manager.baseMediaWithCurrentSetting(), "100");
  manager.setValue("YULD_PSrc", "2");
  EXPECT_EQ(manager.baseMediaWithCurrentSetting(), "300");
  manager.setValue("YULD_PSrc", "3");
  EXPECT_EQ(manager.baseMediaWithCurrentSetting(), std::nullopt);
}

TEST(DataManagerMediaGroups, WithoutTheGroupOptionTheCurrentMedia) {
  TestDataManager manager;
  ASSERT_EQ(buildReader(manager, kReaderPPD, kFixtures + "datamanager-plugin-nogroup.dat"), kNoErr);
  ASSERT_TRUE(manager.mediaGroupIDConditionValueAttribute());
  EXPECT_EQ(manager.dataValueForKeyword("YULD_MdGropID"), std::nullopt);
  manager.setValue("YULD_Medi", "4");
  EXPECT_EQ(manager.baseMediaWithCurrentSetting(), "4");
  EXPECT_EQ(manager.baseMediaOfGroupWithCurrentSetting(), "100");

  // Without a plug-in there are no groups, though the PPD defines one.
  TestDataManager plain;
  ASSERT_EQ(buildReader(plain, kReaderPPD, std::nullopt), kNoErr);
  EXPECT_FALSE(plain.mediaGroupIDConditionValueAttribute());
  std::optional<std::string> group{"stale"};
  ASSERT_EQ(plain.groupedMediaWithMedia("9", &group, nullptr), kNoErr);
  EXPECT_EQ(group, std::nullopt);
  EXPECT_EQ(plain.baseMediaWithCurrentSetting(), "3");
}
