// The connective media entries: the manager's set-up from the common information,
// its lookup by option key, and the equality of its infos.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TestDataManager.h"
#include "driverdata/DataFiles.h"
#include "driverdata/DataManagerCommonInfo.h"
#include "engine/DataManager.h"
#include "os/Trace.h"
#include "paper/ConnectiveMediaSpecInfo.h"
#include "paper/ConnectiveMediaSpecInfoManager.h"

namespace yuld::testing {
namespace {

using Keys = std::vector<std::optional<std::string>>;
using Manager = CQOLYPTConnectiveMediaSpecInfoManager;

const std::string kConnectiveFixtures = std::string(YULD_FIXTURES_DIR) + "/paper/";
const std::string kConnectiveCommonInfo = kConnectiveFixtures + "connective-common-info.plist";

// The load is checked with EXPECT because gtest's ASSERT macros return without a value and so
// cannot stand in a function that returns one. After a failed load the test is marked as failed
// but still gets the object.
std::shared_ptr<CQOLYPTDataManagerCommonInfo> commonInfoFile(const std::string& path) {
  auto commonInfo = CQOLYPTDataManagerCommonInfo::create();
  EXPECT_EQ(commonInfo->loadPreference(path), kNoErr);
  return commonInfo;
}

// A manager without a list and one with an empty list both give empty Keys, so a test that must
// tell the two apart checks connectiveMediaSpecInfos() itself. An info without an option key stays
// in the result as nullopt, which keeps positions comparable with the file.
Keys optionKeys(const Manager& manager) {
  Keys keys;
  if (const Manager::Infos* infos = manager.connectiveMediaSpecInfos()) {
    for (const auto& info : *infos) keys.push_back(info->optionKey());
  }
  return keys;
}

Value entry(const char* optionKey, const char* mainKey, const char* connectiveKey) {
  return dict({{"OptionKey", str(optionKey)},
               {"MainKey", str(mainKey)},
               {"ConnectiveKey", str(connectiveKey)}});
}

}  // namespace

TEST(ConnectiveMediaSpecInfoManager, TheLibrarysCommonInformationGivesItsOneEntry) {
  TestDataManager dataManager;
  // The common information has to be in place before the manager is set up, because the entries
  // are taken from it.
  ASSERT_EQ(dataManager.setupDataManagerCommonInfo(), kNoErr);
  ASSERT_EQ(dataManager.setupConnectiveMediaSpecInfoManager(), kNoErr);
  ASSERT_TRUE(dataManager.connectiveMediaSpecInfoManager());
  const Manager& manager = *dataManager.connectiveMediaSpecInfoManager();
  EXPECT_EQ(optionKeys(manager), Keys{"YULD_FdSo"});
  const CQOLYPTConnectiveMediaSpecInfo* info = manager.connectiveMediaSpecInfo("YULD_FdSo");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->mainKey(), "YULD_Medi");
  EXPECT_EQ(info->connectiveKey(), "YULD_PSrc");
  // Only the option key is searched: "YULD_Medi" is the main key of this very entry and still
  // finds nothing.
  EXPECT_EQ(manager.connectiveMediaSpecInfo("YULD_Medi"), nullptr);
}

TEST(ConnectiveMediaSpecInfoManager, KeepsDictionariesInFileOrderAndFindsTheFirstOfAnOptionKey) {
  TestDataManager dataManager;
  dataManager.setCommonInfo(commonInfoFile(kConnectiveCommonInfo));
  ASSERT_EQ(dataManager.setupConnectiveMediaSpecInfoManager(), kNoErr);
  const Manager& manager = *dataManager.connectiveMediaSpecInfoManager();
  // The leading text is no entry; an option key that is no text names no option.
  EXPECT_EQ(optionKeys(manager),
            (Keys{"YULD_FdSo", std::nullopt, "YULD_FdSo", std::nullopt, "YULD_Bdls"}));

  const CQOLYPTConnectiveMediaSpecInfo* feedSource = manager.connectiveMediaSpecInfo("YULD_FdSo");
  ASSERT_TRUE(feedSource);
  EXPECT_EQ(feedSource->mainKey(), "YULD_Medi");
  // The option key stands at positions 0 and 2. Comparing addresses shows that the lookup returns
  // the first one, and that it hands out the manager's own info, not a copy.
  EXPECT_EQ(feedSource, manager.connectiveMediaSpecInfos()->front().get());
  // Entries without an option key and the stray text hide nothing behind them.
  const CQOLYPTConnectiveMediaSpecInfo* borderless = manager.connectiveMediaSpecInfo("YULD_Bdls");
  ASSERT_TRUE(borderless);
  EXPECT_EQ(borderless->connectiveKey(), "YULD_FdSo");
  // The match is exact and depends on case, so "yuld_fdso" misses "YULD_FdSo". The empty keyword
  // must not find the entries at positions 1 and 3, whose option key is nullopt.
  for (const char* keyword : {"YULD_Medi", "7", "", "yuld_fdso"}) {
    EXPECT_EQ(manager.connectiveMediaSpecInfo(keyword), nullptr) << keyword;
  }
  // An entry without a key answers none for it.
  const auto& keyless = manager.connectiveMediaSpecInfos()->at(3);
  EXPECT_EQ(keyless->mainKey(), "YULD_Medi");
  EXPECT_EQ(keyless->connectiveKey(), std::nullopt);
}

TEST(ConnectiveMediaSpecInfoManager, NoListGivesNoEntries) {
  // Without common information, without the list, or with a list that is no array.
  TestDataManager noCommonInfo;
  TestDataManager noList;
  noList.setCommonInfo(CQOLYPTDataManagerCommonInfo::create());
  TestDataManager notAList;
  notAList.setCommonInfo(commonInfoFile(kConnectiveFixtures + "connective-not-a-list.plist"));
  for (TestDataManager* dataManager : {&noCommonInfo, &noList, &notAList}) {
    // A missing or unusable list is no error here: set-up succeeds and leaves an empty list that
    // is not null, unlike a manager that was never set up, whose list is null.
    ASSERT_EQ(dataManager->setupConnectiveMediaSpecInfoManager(), kNoErr);
    const Manager& manager = *dataManager->connectiveMediaSpecInfoManager();
    ASSERT_TRUE(manager.connectiveMediaSpecInfos());
    EXPECT_TRUE(manager.connectiveMediaSpecInfos()->empty());
    EXPECT_EQ(manager.connectiveMediaSpecInfo("YULD_FdSo"), nullptr);
  }
}

TEST(ConnectiveMediaSpecInfoManager, SetUpReplacesTheInfosAndAFailureKeepsThem) {
  auto manager = Manager::create();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->connectiveMediaSpecInfos(), nullptr);
  EXPECT_EQ(manager->connectiveMediaSpecInfo("YULD_FdSo"), nullptr);

  ASSERT_EQ(manager->setupConnectiveMediaSpecInfo(arr({entry("A", "M", "C")})), kNoErr);
  // A second set-up replaces the list instead of adding to it: after "A" and then "B" the only key
  // is "B".
  ASSERT_EQ(manager->setupConnectiveMediaSpecInfo(arr({entry("B", "M", "C")})), kNoErr);
  EXPECT_EQ(optionKeys(*manager), Keys{"B"});
  EXPECT_EQ(manager->setupConnectiveMediaSpecInfo(str("B")), kParamErr);
  EXPECT_EQ(optionKeys(*manager), Keys{"B"});
  // The refusal leaves its cause for the set-up step that fails through it.
  yuld::trace::installLogFunction([](void*, std::int32_t, const char*) {}, nullptr, 1);
  // Any note already pending is taken first, so that the text compared below can only come from
  // the next call.
  yuld::trace::takeNote();
  EXPECT_EQ(manager->setupConnectiveMediaSpecInfo(str("B")), kParamErr);
  EXPECT_EQ(yuld::trace::takeNote(),
            "the common information's connective media entries are not a list");
  // The log function was installed through a free function and would outlast this test, so the
  // trace state is put back before going on.
  yuld::trace::resetForTesting();
  ASSERT_EQ(manager->setupConnectiveMediaSpecInfo(arr({})), kNoErr);
  EXPECT_EQ(optionKeys(*manager), Keys{});
  ASSERT_EQ(manager->setupConnectiveMediaSpecInfo(arr({entry("A", "M", "C")})), kNoErr);
  // An empty Value is accepted, while a text is refused with kParamErr. The entry "A" is set up
  // first so that the empty result shows the old infos were cleared.
  ASSERT_EQ(manager->setupConnectiveMediaSpecInfo(Value()), kNoErr);
  ASSERT_TRUE(manager->connectiveMediaSpecInfos());
  EXPECT_EQ(optionKeys(*manager), Keys{});
}

TEST(ConnectiveMediaSpecInfo, IsEqualToItsOptionKeyAndToNoOtherInfo) {
  Value shared = entry("YULD_FdSo", "YULD_Medi", "YULD_PSrc");
  auto info = CQOLYPTConnectiveMediaSpecInfo::create();
  auto twin = CQOLYPTConnectiveMediaSpecInfo::create();
  ASSERT_TRUE(info && twin);
  ASSERT_EQ(info->setupConnectiveMediaSpecInfo(shared), kNoErr);
  ASSERT_EQ(twin->setupConnectiveMediaSpecInfo(shared), kNoErr);
  // The info holds the very object it was given, so info and twin share one dictionary. They still
  // compare unequal below, which means that equality between infos goes by identity, not by
  // content.
  EXPECT_TRUE(info->connectiveMediaSpecInfoData().isSameObject(shared));
  EXPECT_TRUE(info->isEqual("YULD_FdSo"));
  EXPECT_FALSE(info->isEqual("YULD_Medi"));
  EXPECT_TRUE(info->isEqual(*info));
  EXPECT_FALSE(info->isEqual(*twin));

  // An entry of another kind is kept, but names no keyword and equals no text.
  ASSERT_EQ(info->setupConnectiveMediaSpecInfo(str("YULD_FdSo")), kNoErr);
  EXPECT_EQ(info->optionKey(), std::nullopt);
  EXPECT_EQ(info->mainKey(), std::nullopt);
  EXPECT_FALSE(info->isEqual("YULD_FdSo"));
  EXPECT_FALSE(info->isEqual(""));
}

}  // namespace yuld::testing
