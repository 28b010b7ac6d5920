// The global settings: written through while values are set, saved, read back by the next
// data manager of the model, loaded again and applied; and their rule in the value repair.

#include <gtest/gtest.h>

#include <filesystem>

#include "LoopDataManager.h"
#include "os/TemporaryFolder.h"

using loop_test::LoopDataManager;

namespace {

class DataManagerGlobalSetting : public ::testing::Test {
 protected:
  // The platform's cache folder exists; the driver's folders below it are made on save.
  void SetUp() override { std::filesystem::create_directories(root / "Library/Caches"); }
  Status build(LoopDataManager& manager, std::int32_t clientInfo) {
    if (Status status = manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin, clientInfo);
        status != kNoErr) {
      return status;
    }
    if (Status status = manager.useGlobalSetting(); status != kNoErr) return status;
    return manager.initializeDataValuesAndDataRanges();
  }
  std::string settingsFile() const { return CQOLYPTGlobalSetting::globalSettingPath("Loop"); }

  yuld::testing::TemporaryFolder root;
  yuld::testing::ScopedEnvironment rootVariable{"YULD_ROOT", root.path().c_str()};
  yuld::testing::ScopedEnvironment release{"YULD_PLATFORM_RELEASE", "1100.0"};
};

}  // namespace

TEST_F(DataManagerGlobalSetting, WrittenThroughSavedAndReadBack) {
  LoopDataManager first;
  ASSERT_EQ(build(first, 1), kNoErr);
  ASSERT_TRUE(first.globalSetting()->isAvailableGlobalSettingOption("YULD_Colr"));
  ASSERT_EQ(first.setDataValue("Gray", "YULD_Colr"), kNoErr);
  // The print dialog does not set a global-setting option through the bulk set.
  ASSERT_EQ(first.setDataValues({{"YULD_Colr", "Color"}}), kNoErr);
  EXPECT_EQ(first.value("YULD_Colr"), "Gray");
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
  ASSERT_EQ(first.saveGlobalSetting(), kNoErr);
  ASSERT_TRUE(std::filesystem::exists(settingsFile()));

  // The next data manager of the model starts from the saved choice.
  LoopDataManager second;
  ASSERT_EQ(build(second, 2), kNoErr);
  EXPECT_EQ(second.value("YULD_Colr"), "Gray");
  // A choice set but not saved is gone after a load, which reads the file again; the
  // options it changed are reported.
  ASSERT_EQ(second.setDataValues({{"YULD_Colr", "Color"}}), kNoErr);
  EXPECT_EQ(second.value("YULD_Colr"), "Color");
  ASSERT_EQ(second.loadGlobalSetting(), kNoErr);
  EXPECT_EQ(second.value("YULD_Colr"), "Gray");
  // The choice is stored without links; the loop repairs what it entails.
  EXPECT_EQ(second.value("YULD_Lnk"), "L1");
  EXPECT_EQ(second.value("YULD_Ext"), "e2");
  EXPECT_EQ(second.changedOptions(), (std::vector<std::string>{"YULD_Colr", "YULD_Ext"}));
}

TEST_F(DataManagerGlobalSetting, ASavedChoiceTheRangeDoesNotAllowStaysUnapplied) {
  LoopDataManager manager;
  ASSERT_EQ(build(manager, 2), kNoErr);
  ASSERT_EQ(manager.globalSetting()->setGlobalSettingChoice(std::string("Purple"),
                                                            std::string("YULD_Colr")),
            kNoErr);
  ASSERT_EQ(manager.saveGlobalSetting(), kNoErr);
  ASSERT_EQ(manager.loadGlobalSetting(), kNoErr);
  EXPECT_EQ(manager.value("YULD_Colr"), "Color");
  EXPECT_TRUE(manager.changedOptions().empty());
}

TEST_F(DataManagerGlobalSetting, TheRepairPrefersAnEnabledGlobalChoice) {
  LoopDataManager manager;
  ASSERT_EQ(build(manager, 2), kNoErr);
  manager.store("YULD_Colr", "Color");
  ASSERT_EQ(manager.globalSetting()->setGlobalSettingChoice(std::string("Gray"),
                                                            std::string("YULD_Colr")),
            kNoErr);
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  // With a single enabled choice the valid value stands.
  manager.nsDataRangeForKeyword("YULD_Colr")->removeDataRangeValue("Gray");
  std::int32_t count = -1;
  ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
  EXPECT_EQ(manager.value("YULD_Colr"), "Color");
  ASSERT_EQ(manager.updateDataRanges(), kNoErr);
  ASSERT_EQ(manager.updateDataValues(&count), kNoErr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(manager.value("YULD_Colr"), "Gray");
}

TEST_F(DataManagerGlobalSetting, NoOptionsFromTheNewerReleaseOnAndNoneForTheConverter) {
  yuld::testing::ScopedEnvironment newer("YULD_PLATFORM_RELEASE", nullptr);
  LoopDataManager manager;
  ASSERT_EQ(build(manager, 1), kNoErr);
  ASSERT_EQ(manager.setDataValue("Gray", "YULD_Colr"), kNoErr);
  EXPECT_EQ(manager.saveGlobalSetting(), kNoErr);
  EXPECT_EQ(manager.loadGlobalSetting(), kNoErr);
  EXPECT_EQ(manager.value("YULD_Colr"), "Gray");
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
  LoopDataManager converter;
  ASSERT_EQ(converter.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
  EXPECT_EQ(converter.saveGlobalSetting(), kNoErr);
  EXPECT_EQ(converter.loadGlobalSetting(), kNoErr);
  EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}
