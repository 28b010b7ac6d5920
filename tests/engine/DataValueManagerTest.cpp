#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "driverdata/GlobalSetting.h"
#include "driverdata/SystemInfo.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/StoreTestSupport.h"
#include "engine/Vocabulary.h"
#include "platform/CUPSScheduler.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {
namespace {

const std::string kPPD = std::string(YULD_FIXTURES_DIR) + "/engine/store-values.ppd";
const std::string kDeviceID = "Store Printer";

// The store's PPD, its conditions and its global settings: "YULD_ACut", "YULD_RoWd" and
// "Collate" are global-setting options, "Collate" is the platform's, and the settings file
// holds "bogus" for "YULD_RoWd".
class ValueStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ppd_ = CQOLYPTPPDFileType::createWithPPDFilePath(kPPD, std::nullopt);
    ASSERT_TRUE(ppd_);
    const std::string file = CQOLYPTGlobalSetting::globalSettingPath(kDeviceID);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    Value saved = Value::dictionary();
    saved.asDictionary()->set("YULD_RoWd", Value::string("bogus"));
    ASSERT_EQ(writePropertyListFile(file, saved, 0644), 0);
    mark("Quality", "Best");
    mark("YULD_ACut", "1");
  }

  CQOLYPTPPDOptionManager& table() { return *ppd_->ppdOptionManager(); }
  void mark(const char* keyword, const char* choice) {
    table().ppdOptionForKeyword(keyword)->ppdChoiceForChoice(choice)->setIsMarked(true);
  }
  std::shared_ptr<CQOLYPTGlobalSetting> globalSetting(bool load = true) {
    auto settings = CQOLYPTGlobalSetting::create();
    if (load) {
      EXPECT_EQ(settings->loadGlobalSetting(kDeviceID), 0);
    }
    EXPECT_EQ(settings->setupGlobalSettingSupportOptions(&table(), ppd_.get(), nullptr), 0);
    return settings;
  }
  static std::optional<std::string> saved(const CQOLYPTGlobalSetting& settings,
                                          const char* option) {
    std::optional<std::string> choice;
    EXPECT_EQ(settings.globalSettingChoiceForOption(option, choice), 0);
    return choice;
  }
  std::shared_ptr<CQOLYPTDataRangeManager> ranges() {
    auto store = CQOLYPTDataRangeManager::createWithPPDOptionManager(table(), nullptr, nullptr);
    EXPECT_TRUE(store);
    return store;
  }
  std::shared_ptr<CQOLYPTDataValueManager> store(
      int clientInfo, std::shared_ptr<CQOLYPTGlobalSetting> settings,
      std::shared_ptr<CQOLYPTDataRangeManager> rangeStore,
      const std::optional<std::string>& printerID = std::nullopt) {
    auto conditions = bundle_.conditions(*ppd_, clientInfo);
    auto values = CQOLYPTDataValueManager::createWithPPDOptionManager(
        table(), *conditions, std::move(settings), std::move(rangeStore), printerID);
    EXPECT_TRUE(values);
    return values;
  }

  TemporaryFolder root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  // Options keep global settings only before this release.
  ScopedEnvironment release_{"YULD_PLATFORM_RELEASE", "1137"};
  CommonInfoBundle bundle_{{conditionEntry(7, "Collate")},
                           strings({"YULD_ACut", "YULD_RoWd", "Collate"})};
  std::shared_ptr<CQOLYPTPPDFileType> ppd_;
};

TEST_F(ValueStore, SeedsFromMarksGlobalSettingsAndDefaults) {
  auto settings = globalSetting();
  auto values = store(3, settings, ranges());
  ASSERT_TRUE(values);
  const Setting expected = {
      {"Quality", "Best"},  // marked
      // A global-setting option takes its saved choice, else its default: never its mark.
      {"YULD_ACut", "0"},
      {"YULD_RoWd", "bogus"},   // saved, though no choice of the option: kept for the repair
      {"YULDClientInfo", "3"},  // the client value replaces the option's own
      {"YULDSharedClient", "0"},
  };
  EXPECT_EQ(*values->allDatas(), expected);
  EXPECT_FALSE(values->dataValueForKeyword("Collate"));
  EXPECT_FALSE(values->dataValueForKeyword(kSystemLanguageKeyword));
  EXPECT_EQ(values->globalSetting(), settings);
  // Every global-setting option's seed is written back, the platform's option's too.
  EXPECT_EQ(saved(*settings, "YULD_ACut"), "0");
  EXPECT_EQ(saved(*settings, "YULD_RoWd"), "bogus");
  EXPECT_EQ(saved(*settings, "Collate"), "True");
}

TEST_F(ValueStore, ThePreviousValueStoreSeedsFromMarksAndDefaultsAlone) {
  auto values = store(3, nullptr, nullptr);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->dataValueForKeyword("YULD_ACut"), "1");
  EXPECT_EQ(values->dataValueForKeyword("YULD_RoWd"), "594");
  EXPECT_EQ(values->globalSetting(), nullptr);
  EXPECT_EQ(values->setDataValue(std::string("610"), "YULD_RoWd"), 0);
  EXPECT_EQ(values->dataValueForKeyword("YULD_RoWd"), "610");
}

// The previous-value store follows the current one change by change; whatever else wrote
// it or set either up again since, it is written whole, and it always ends equal.
TEST_F(ValueStore, AMirrorEndsEqualWhoeverWroteEitherStoreBetween) {
  auto current = store(3, nullptr, nullptr);
  auto mirror = store(3, nullptr, nullptr);
  ASSERT_TRUE(current && mirror);
  auto expectEqual = [&](const char* step) {
    ASSERT_EQ(current->mirrorInto(*mirror), 0) << step;
    EXPECT_EQ(*mirror->allDatas(), *current->allDatas()) << step;
  };
  expectEqual("first, whole");
  ASSERT_EQ(current->setDataValue(std::string("610"), "YULD_RoWd"), 0);
  ASSERT_EQ(current->setDataValue(std::string("0"), "YULD_ACut"), 0);
  ASSERT_EQ(current->setDataValue(std::string("1"), "YULD_ACut"), 0);
  expectEqual("the changed keys");
  // Written by another between two mirrors: a key the current store did not change since.
  ASSERT_EQ(mirror->setDataValue(std::string("Draft"), "Quality"), 0);
  expectEqual("the mirror written by another");
  ASSERT_EQ(mirror->setDataValue(std::string("594"), "YULD_RoWd"), 0);
  ASSERT_EQ(current->setDataValue(std::string("0"), "YULD_ACut"), 0);
  expectEqual("both written");
  // The mirror set up again holds the marks' values, not the last mirrored ones.
  const Setting queue{{kSharedClientKeyword, "0"}, {kClientInfoKeyword, "3"}};
  ASSERT_EQ(
      mirror->setupDataValues(table(), *bundle_.conditions(*ppd_, 3), nullptr, nullptr, queue), 0);
  expectEqual("the mirror set up again");
  ASSERT_EQ(
      current->setupDataValues(table(), *bundle_.conditions(*ppd_, 3), nullptr, nullptr, queue), 0);
  ASSERT_EQ(current->setDataValue(std::string("Draft"), "Quality"), 0);
  expectEqual("the current store set up again");
  // Another mirror of the same store is written whole too.
  auto other = store(3, nullptr, nullptr);
  ASSERT_EQ(current->mirrorInto(*other), 0);
  EXPECT_EQ(*other->allDatas(), *current->allDatas());
  expectEqual("back to the first mirror");
}

// The previous-value store taken from the current one just seeded holds what its own seeding
// would: the marks and defaults of the global-setting options, not their stored settings;
// from a current store written since, or one of other conditions, it is seeded afresh.
TEST_F(ValueStore, APreviousStoreTakenFromTheCurrentOneHoldsItsOwnSeeds) {
  auto conditions = bundle_.conditions(*ppd_, 3);
  const Setting queue{{kSharedClientKeyword, "0"}, {kClientInfoKeyword, "3"}};
  auto seeded = [&](std::shared_ptr<CQOLYPTGlobalSetting> settings) {
    auto values = CQOLYPTDataValueManager::create();
    EXPECT_EQ(values->setupDataValues(table(), *conditions, std::move(settings), ranges(), queue),
              0);
    return values;
  };
  auto previousOf = [&](const CQOLYPTDataValueManager& current,
                        const CQOLYPTSystemDataConditionManager& from) {
    auto values = CQOLYPTDataValueManager::create();
    EXPECT_EQ(values->setupDataValuesWithoutGlobalSettings(current, table(), from, queue), 0);
    return values;
  };
  auto own = CQOLYPTDataValueManager::create();
  ASSERT_EQ(own->setupDataValues(table(), *conditions, nullptr, nullptr, queue), 0);
  auto current = seeded(globalSetting());
  ASSERT_EQ(current->dataValueForKeyword("YULD_RoWd"), "bogus");  // the stored setting
  auto previous = previousOf(*current, *conditions);
  EXPECT_EQ(*previous->allDatas(), *own->allDatas());
  EXPECT_EQ(previous->dataValueForKeyword("YULD_RoWd"), "594");
  EXPECT_EQ(previous->globalSetting(), nullptr);
  // Written since: its values are no seeds.
  ASSERT_EQ(current->setDataValue(std::string("Draft"), "Quality"), 0);
  EXPECT_EQ(*previousOf(*current, *conditions)->allDatas(), *own->allDatas());
  // Other conditions than those it was seeded under.
  auto fresh = seeded(globalSetting());
  auto otherConditions = bundle_.conditions(*ppd_, 3);
  EXPECT_EQ(*previousOf(*fresh, *otherConditions)->allDatas(), *own->allDatas());
}

TEST_F(ValueStore, GlobalSettingsFollowOnlyChoicesAmongSeveral) {
  auto settings = globalSetting();
  auto rangeStore = ranges();
  auto values = store(3, settings, rangeStore);
  ASSERT_TRUE(values);
  auto withoutRanges = store(3, settings, nullptr);
  ASSERT_TRUE(withoutRanges);
  struct Step {
    const char* what;
    CQOLYPTDataValueManager* store;
    const char* keyword;
    const char* choice;
    Status status;
    std::optional<std::string> stored;
    const char* savedACut;
  } steps[] = {
      {"two enabled choices", values.get(), "YULD_ACut", "1", 0, "1", "1"},
      {"no range store", withoutRanges.get(), "YULD_ACut", "0", 0, "0", "1"},
      {"one enabled choice", values.get(), "YULD_ACut", "0", 0, "0", "1"},
      {"no global setting", values.get(), "Quality", "Draft", 0, "Draft", "1"},
      {"none", values.get(), "YULD_ACut", nullptr, kParamErr, "0", "1"},
      // Keywords the store does not hold are left alone, the platform's option included.
      {"exported keyword", values.get(), "YULD_PageSize", "A4", 0, std::nullopt, "1"},
      {"platform's option", values.get(), "Collate", "False", 0, std::nullopt, "1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (std::string(step.what) == "one enabled choice") {
      ASSERT_EQ(rangeStore->dataRangeForKeyword("YULD_ACut")->removeDataRangeValue("1"), 0);
    }
    const auto choice = step.choice ? std::optional<std::string>(step.choice) : std::nullopt;
    EXPECT_EQ(step.store->setDataValue(choice, step.keyword), step.status);
    EXPECT_EQ(step.store->dataValueForKeyword(step.keyword), step.stored);
    EXPECT_EQ(saved(*settings, "YULD_ACut"), step.savedACut);
  }
  EXPECT_EQ(saved(*settings, "Collate"), "True");
  EXPECT_EQ(values->allDatas()->size(), 5u);
}

TEST_F(ValueStore, AppliedChoicesMustBeAvailableAndEnabled) {
  auto settings = globalSetting();
  auto values = store(3, settings, ranges());
  ASSERT_TRUE(values);
  auto range = CQOLYPTDataRange::createWithPPDOption(*table().ppdOptionForKeyword("Quality"),
                                                     nullptr, nullptr);
  ASSERT_TRUE(range);
  ASSERT_EQ(range->removeDataRangeValue("Best"), 0);  // enabled: Draft, Normal
  auto emptied = CQOLYPTDataRange::create();
  ASSERT_EQ(emptied->setupObjectDataWithDataRange(range.get()), 0);
  ASSERT_EQ(emptied->removeDataRangeValue(""), 0);
  struct Case {
    const CQOLYPTDataRange* range;
    const char* keyword;
    std::optional<std::string> choice;
    const char* stored;
  } cases[] = {
      {range.get(), "Quality", "Draft", "Draft"},
      {range.get(), "Quality", "Best", "Draft"},     // available, not enabled
      {emptied.get(), "Quality", "Best", "Best"},    // no choice enabled at all
      {emptied.get(), "Quality", "Superb", "Best"},  // never available
      {range.get(), "Quality", std::nullopt, "Best"},
      {nullptr, "Quality", "Normal", "Best"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice.value_or("none"));
    EXPECT_EQ(values->applyDataValueForKeyword(c.keyword, c.choice, c.range), 0);
    EXPECT_EQ(values->dataValueForKeyword(c.keyword), c.stored);
  }
  // A keyword the store lacks is not added; the global settings are never written.
  EXPECT_EQ(values->applyDataValueForKeyword("Collate", std::string("Draft"), range.get()), 0);
  EXPECT_FALSE(values->dataValueForKeyword("Collate"));
  auto cut = CQOLYPTDataRange::createWithPPDOption(*table().ppdOptionForKeyword("YULD_ACut"),
                                                   nullptr, nullptr);
  EXPECT_EQ(values->applyDataValueForKeyword("YULD_ACut", std::string("1"), cut.get()), 0);
  EXPECT_EQ(values->dataValueForKeyword("YULD_ACut"), "1");
  EXPECT_EQ(saved(*settings, "YULD_ACut"), "0");
}

TEST_F(ValueStore, AFailedSetUpKeepsWhatTheStoreHeld) {
  // Settings whose file was never read cannot answer.
  EXPECT_EQ(
      CQOLYPTDataValueManager::createWithPPDOptionManager(
          table(), *bundle_.conditions(*ppd_, 3), globalSetting(false), nullptr, std::nullopt),
      nullptr);

  auto values = CQOLYPTDataValueManager::create();
  ASSERT_TRUE(values);
  EXPECT_EQ(values->allDatas(), nullptr);
  EXPECT_FALSE(values->dataValueForKeyword("Quality"));
  EXPECT_EQ(values->setDataValue(std::string("Draft"), "Quality"), 0);
  EXPECT_EQ(values->allDatas(), nullptr);

  auto settings = globalSetting();
  auto converter = bundle_.conditions(*ppd_, 3);
  ASSERT_EQ(values->setupDataValues(table(), *converter, settings, nullptr, std::nullopt), 0);
  const Setting before = *values->allDatas();
  // Every other client asks the print system about its queue: without one, no set-up.
  auto dialog = bundle_.conditions(*ppd_, 1);
  EXPECT_EQ(values->setupDataValues(table(), *dialog, globalSetting(), ranges(), std::nullopt),
            kParamErr);
  EXPECT_EQ(*values->allDatas(), before);
  EXPECT_EQ(values->globalSetting(), settings);
}

TEST(ValueStoreClientInfo, OnlyTheThreeClientKindsHaveTheirOwnText) {
  struct Case {
    std::int32_t clientInfo;
    const char* text;
  } cases[] = {{1, "1"}, {2, "2"}, {3, "3"}, {0, "0"}, {4, "0"}, {-1, "0"}, {12, "0"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CQOLYPTDataValueManager::clientInfoDataValueForClientInfo(c.clientInfo), c.text)
        << c.clientInfo;
  }
}

// The client values of the clients that have a printer queue.
class ValueStoreQueue : public CUPSSchedulerTest {
 protected:
  ScopedEnvironment release_{"YULD_PLATFORM_RELEASE", "1137"};
};

TEST_F(ValueStoreQueue, ClientsOtherThanTheConverterAskTheQueue) {
  addQueue("StoreLocal", "basic.ppd");
  addQueue("StoreRemote", "basic.ppd", {}, "ipp://192.0.2.7/printers/office");
  ScopedEnvironment language("LANGUAGE", "de");
  std::string languageCode;
  ASSERT_EQ(CQOLYPTSystemInfo::systemLanguageCode(languageCode), 0);
  struct Case {
    std::int32_t clientInfo;
    const char* printerID;
    const char* clientText;
    const char* shared;
  } cases[] = {
      {1, "StoreLocal", "1", "0"},
      {2, "StoreRemote", "2", "1"},
      {0, "StoreRemote", "0", "1"},
      {7, "StoreLocal", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clientInfo);
    Setting values;
    ASSERT_EQ(CQOLYPTDataValueManager::setupAdditionalDataValues(values, c.clientInfo,
                                                                 std::string(c.printerID)),
              0);
    EXPECT_EQ(values, (Setting{{kSharedClientKeyword, c.shared},
                               {kClientInfoKeyword, c.clientText},
                               {kSystemLanguageKeyword, languageCode}}));
  }
  // The Converter never asks, so a queue that does not exist does not matter to it.
  Setting converter;
  ASSERT_EQ(
      CQOLYPTDataValueManager::setupAdditionalDataValues(converter, 3, std::string("StoreRemote")),
      0);
  EXPECT_EQ(converter, (Setting{{kSharedClientKeyword, "0"}, {kClientInfoKeyword, "3"}}));
  for (std::int32_t clientInfo : {0, 1, 2}) {
    Setting values = {{"Quality", "Best"}};
    EXPECT_EQ(CQOLYPTDataValueManager::setupAdditionalDataValues(values, clientInfo,
                                                                 std::string("NoSuchQueue")),
              kParamErr);
    EXPECT_EQ(values, (Setting{{"Quality", "Best"}}));
  }
}

TEST_F(ValueStoreQueue, WithoutALanguageThereIsNoLanguageValue) {
  addQueue("StoreLocal", "basic.ppd");
  ScopedEnvironment language("LANGUAGE", nullptr);
  ScopedEnvironment all("LC_ALL", "C");
  std::string languageCode;
  ASSERT_NE(CQOLYPTSystemInfo::systemLanguageCode(languageCode), 0);
  Setting values;
  ASSERT_EQ(
      CQOLYPTDataValueManager::setupAdditionalDataValues(values, 1, std::string("StoreLocal")), 0);
  EXPECT_EQ(values, (Setting{{kSharedClientKeyword, "0"}, {kClientInfoKeyword, "1"}}));
}

TEST_F(ValueStoreQueue, TheClientKindComesFromTheConditions) {
  addQueue("StoreLocal", "basic.ppd");
  ScopedEnvironment language("LANGUAGE", "de");
  CommonInfoBundle bundle({});
  auto ppd = CQOLYPTPPDFileType::createWithPPDFilePath(kPPD, std::nullopt);
  ASSERT_TRUE(ppd);
  auto conditions = bundle.conditions(*ppd, 2);
  auto values = CQOLYPTDataValueManager::createWithPPDOptionManager(
      *ppd->ppdOptionManager(), *conditions, nullptr, nullptr, std::string("StoreLocal"));
  ASSERT_TRUE(values);
  EXPECT_EQ(values->dataValueForKeyword(kClientInfoKeyword), "2");
  EXPECT_EQ(values->dataValueForKeyword("Collate"), "True");
  EXPECT_TRUE(values->dataValueForKeyword(kSystemLanguageKeyword));
  EXPECT_EQ(values->allDatas()->size(), 7u);
}

// The options a client is told changed: the keys whose values the other store holds
// otherwise or not at all, in ascending order.
TEST_F(ValueStore, TheChangedKeywordsAreThoseTheOtherStoreHoldsOtherwiseOrNotAtAll) {
  auto current = store(3, nullptr, nullptr);
  auto previous = store(3, nullptr, nullptr);
  ASSERT_TRUE(current && previous);
  EXPECT_TRUE(current->keywordsChangedSince(previous.get()).empty());
  ASSERT_EQ(current->setDataValue(std::string("610"), "YULD_RoWd"), 0);
  ASSERT_EQ(current->setDataValue(std::string("Draft"), "Quality"), 0);
  EXPECT_EQ(current->keywordsChangedSince(previous.get()),
            (std::vector<std::string>{"Quality", "YULD_RoWd"}));
  std::vector<std::string> all;
  for (const auto& [keyword, value] : *current->allDatas()) all.push_back(keyword);
  EXPECT_EQ(current->keywordsChangedSince(nullptr), all);

  // A store of another PPD, whose keys partly differ: each key is looked for in the other
  // store on its own.
  auto otherPPD = CQOLYPTPPDFileType::createWithPPDFilePath(
      std::string(YULD_FIXTURES_DIR) + "/ppd/constraints.ppd", std::nullopt);
  ASSERT_TRUE(otherPPD);
  auto other = CQOLYPTDataValueManager::createWithPPDOptionManager(
      *otherPPD->ppdOptionManager(), *bundle_.conditions(*otherPPD, 3), nullptr, nullptr,
      std::nullopt);
  ASSERT_TRUE(other);
  ASSERT_NE(*other->allDatas(), *previous->allDatas());
  for (const auto& [a, b] : {std::pair{current, other}, std::pair{other, current}}) {
    std::vector<std::string> expected;
    for (const auto& [keyword, value] : *a->allDatas()) {
      const std::string* held = b->heldDataValue(keyword);
      if (!held || *held != value) expected.push_back(keyword);
    }
    EXPECT_EQ(a->keywordsChangedSince(b.get()), expected);
  }
}

}  // namespace
}  // namespace yuld::testing
