// Setting one value or many, reading every value, and the stored settings, through the
// entry point on a queue of the private scheduler whose PPD is the sample driver's.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Client.h"
#include "engine/SampleDriverRoot.h"
#include "os/Status.h"
#include "os/Value.h"

using namespace yuld::testing;

namespace {

constexpr const char* kQueue = "ValueSettingSample";

class ValueSettingConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error = addSampleQueue(kQueue);
    ASSERT_TRUE(error.empty()) << error;
    start();
  }
  void TearDown() override { end(); }

  void start() {
    auto block = newBlock<YDMPDEInitializeBlock>();
    block.printerID = string(kQueue);
    ASSERT_EQ(send(kYDMMessagePDEInitialize, block), kNoErr);
    handle_ = block.header.systemHandle;
  }
  void end() {
    auto block = newBlock<YDMTerminateBlock>();
    block.header.systemHandle = handle_;
    EXPECT_EQ(send(kYDMMessageTerminate, block), kNoErr);
    handle_ = nullptr;
  }
  template <class Block>
  Block conversationBlock() {
    Block block = newBlock<Block>();
    block.header.systemHandle = handle_;
    return block;
  }
  YDMObjectRef string(const char* text) {
    objects_.push_back(yuld::Value::string(text));
    return objects_.back().ref();
  }
  YDMObjectRef dictionary(const std::vector<std::pair<std::string, std::string>>& entries) {
    yuld::Dictionary dictionary;
    for (const auto& [key, value] : entries) dictionary.set(key, yuld::Value::string(value));
    objects_.push_back(yuld::Value::dictionary(std::move(dictionary)));
    return objects_.back().ref();
  }
  template <class Block>
  static Status send(std::uint32_t message, Block& block) {
    return SendMessageToCoreDataManagerT(message, &block, nullptr);
  }
  Status setData(const char* keyword, const char* value) {
    auto block = conversationBlock<YDMSetDataBlock>();
    block.keyword = keyword ? string(keyword) : nullptr;
    block.value = value ? string(value) : nullptr;
    return send(kYDMMessageSetData, block);
  }
  // Every value as 3200 hands it out; the result given back with the release form.
  yuld::Dictionary printingData() {
    auto block = conversationBlock<YDMGetPrintingDataBlock>();
    EXPECT_EQ(send(kYDMMessageGetPrintingData, block), kNoErr);
    EXPECT_EQ(block.header.resultFlag, 1);
    yuld::Value result = yuld::Value::retaining(block.printingData);
    EXPECT_EQ(send(kYDMMessageGetPrintingData | kReleaseDataBit, block), kNoErr);
    return result.asDictionary() ? *result.asDictionary() : yuld::Dictionary();
  }
  std::string value(const char* keyword) { return printingData().get(keyword).stringOr("(none)"); }

  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  std::vector<yuld::Value> objects_;
  void* handle_ = nullptr;
};

}  // namespace

TEST_F(ValueSettingConversation, EveryValueComesOutInTheExportedForm) {
  yuld::Dictionary all = printingData();
  EXPECT_EQ(all.get("YULD_RoWd").stringOr(), "610");
  EXPECT_EQ(all.get("YULD_Size").stringOr(), "31");
  EXPECT_TRUE(all.contains("YULD_PageSize"));
  EXPECT_TRUE(all.contains("YULD_PageRegion"));
  EXPECT_FALSE(all.contains("PageSize"));
  EXPECT_FALSE(all.contains("PageRegion"));
  EXPECT_TRUE(all.contains("YULDClientInfo"));
  EXPECT_TRUE(all.contains("YULDSharedClient"));

  // Two results on two blocks are two dictionaries, each the client's own.
  auto first = conversationBlock<YDMGetPrintingDataBlock>();
  auto second = conversationBlock<YDMGetPrintingDataBlock>();
  ASSERT_EQ(send(kYDMMessageGetPrintingData, first), kNoErr);
  ASSERT_EQ(send(kYDMMessageGetPrintingData, second), kNoErr);
  YDMObjectRef one = first.printingData, other = second.printingData;
  EXPECT_NE(one, other);
  EXPECT_TRUE(YDMEqual(one, other));
  EXPECT_EQ(send(kYDMMessageGetPrintingData | kReleaseDataBit, first), kNoErr);
  EXPECT_EQ(send(kYDMMessageGetPrintingData | kReleaseDataBit, second), kNoErr);
}

TEST_F(ValueSettingConversation, OneValueIsSetInTheEnginesKeywordForm) {
  ASSERT_EQ(setData("YULD_Medi", "2"), kNoErr);
  EXPECT_EQ(value("YULD_Medi"), "2");

  // The exported paper keyword reaches the engine's "PageSize"; the engine's form too.
  const std::string before = value("YULD_PageSize");
  const std::string wanted = before == "YULD_4_8" ? "YULD_5_8" : "YULD_4_8";
  ASSERT_EQ(setData("YULD_PageSize", wanted.c_str()), kNoErr);
  EXPECT_EQ(value("YULD_PageSize"), wanted);
  ASSERT_EQ(setData("PageSize", before.c_str()), kNoErr);
  EXPECT_EQ(value("YULD_PageSize"), before);

  // A choice that the option does not have is dropped and the answer is still 0.
  ASSERT_EQ(setData("YULD_Medi", "999"), kNoErr);
  EXPECT_EQ(value("YULD_Medi"), "2");
}

TEST_F(ValueSettingConversation, TheChangedOptionsAreThoseTheLastSetChanged) {
  auto changed = [this] {
    auto block = conversationBlock<YDMGetChangedOptionsBlock>();
    EXPECT_EQ(send(kYDMMessageGetChangedOptions, block), kNoErr);
    yuld::Value list = yuld::Value::retaining(block.changedOptions);
    EXPECT_EQ(send(kYDMMessageGetChangedOptions | kReleaseDataBit, block), kNoErr);
    std::vector<std::string> keywords;
    if (const yuld::Array* items = list.asArray()) {
      for (const yuld::Value& item : *items) keywords.push_back(item.stringOr());
    }
    return keywords;
  };
  // A1 on the borderless roll: the size, the source and the media follow the paper.
  const yuld::Dictionary before = printingData();
  ASSERT_EQ(setData("YULD_PageSize", "YULD_7_9"), kNoErr);
  const yuld::Dictionary after = printingData();
  std::vector<std::string> differing;
  for (const auto& [keyword, value] : after.entries()) {
    if (!(before.get(keyword) == value)) differing.push_back(keyword);
  }
  std::vector<std::string> listed = changed();
  EXPECT_FALSE(listed.empty());
  std::sort(listed.begin(), listed.end());
  std::sort(differing.begin(), differing.end());
  EXPECT_EQ(listed, differing);

  // A refused value still takes a fresh snapshot: nothing is listed after it.
  ASSERT_EQ(setData("YULD_Medi", "999"), kNoErr);
  EXPECT_TRUE(changed().empty());
}

TEST_F(ValueSettingConversation, MissingOrWrongFieldsOfTheOneValueMessage) {
  const yuld::Dictionary before = printingData();
  // No keyword names no option; no value is refused by a range of choices.
  EXPECT_EQ(setData(nullptr, "7"), kNoErr);
  EXPECT_EQ(setData("YULD_Size", nullptr), kNoErr);
  EXPECT_EQ(printingData(), before);
  // Where nothing would refuse it, a missing value cannot be stored.
  EXPECT_EQ(setData("YULDClientInfo", nullptr), kParamErr);
  EXPECT_EQ(printingData(), before);

  // A keyword that is no string; the release form sets nothing and leaves the client's
  // objects alone.
  auto block = conversationBlock<YDMSetDataBlock>();
  std::int32_t number = 7;
  yuld::Value notAString = yuld::Value::adopting(YDMNumberCreate(YDMNumberSInt32, &number));
  block.keyword = notAString.ref();
  block.value = string("7");
  EXPECT_EQ(send(kYDMMessageSetData, block), kParamErr);
  block.keyword = string("YULD_Size");
  EXPECT_EQ(send(kYDMMessageSetData | kReleaseDataBit, block), kNoErr);
  EXPECT_EQ(block.header.resultFlag, 0);
  EXPECT_EQ(printingData(), before);
}

TEST_F(ValueSettingConversation, ManyValuesAreSetFromOneDictionary) {
  auto block = conversationBlock<YDMSetPrintingDataBlock>();
  block.printingData = dictionary({{"YULD_Medi", "5"}, {"YULD_RoWd", "594"}, {"NoSuch", "1"}});
  ASSERT_EQ(send(kYDMMessageSetPrintingData, block), kNoErr);
  EXPECT_EQ(block.header.resultFlag, 0);
  yuld::Dictionary all = printingData();
  EXPECT_EQ(all.get("YULD_Medi").stringOr(), "5");
  EXPECT_EQ(all.get("YULD_RoWd").stringOr(), "594");
  EXPECT_FALSE(all.contains("NoSuch"));

  // The client kind's entry goes through the single-value set, which keeps the
  // conversation's own kind.
  const std::string clientInfo = all.get("YULDClientInfo").stringOr();
  block.printingData = dictionary({{"YULDClientInfo", "7"}});
  ASSERT_EQ(send(kYDMMessageSetPrintingData, block), kNoErr);
  EXPECT_EQ(value("YULDClientInfo"), clientInfo);

  // No dictionary: nothing changes.
  block.printingData = nullptr;
  ASSERT_EQ(send(kYDMMessageSetPrintingData, block), kNoErr);
  EXPECT_EQ(value("YULD_Medi"), "5");

  // What is no dictionary of strings is refused before anything is set.
  block.printingData = string("YULD_Size");
  EXPECT_EQ(send(kYDMMessageSetPrintingData, block), kParamErr);
  yuld::Dictionary numbers;
  numbers.set("YULD_Medi", yuld::Value::int32(4));
  objects_.push_back(yuld::Value::dictionary(std::move(numbers)));
  block.printingData = objects_.back().ref();
  EXPECT_EQ(send(kYDMMessageSetPrintingData, block), kParamErr);
  EXPECT_EQ(value("YULD_Medi"), "5");
}

TEST_F(ValueSettingConversation, ManyValuesTakeTheExportedPaperKeyword) {
  const std::string before = value("YULD_PageSize");
  const std::string wanted = before == "YULD_4_8" ? "YULD_5_8" : "YULD_4_8";
  auto block = conversationBlock<YDMSetPrintingDataBlock>();
  block.printingData = dictionary({{"YULD_PageSize", wanted}});
  ASSERT_EQ(send(kYDMMessageSetPrintingData, block), kNoErr);
  EXPECT_EQ(value("YULD_PageSize"), wanted);
}

TEST_F(ValueSettingConversation, GlobalSettingsSavedAndLoadedBackOnAnOlderRelease) {
  end();
  ScopedEnvironment release("YULD_PLATFORM_RELEASE", "1100.0");
  start();
  ASSERT_EQ(setData("YULD_RoWd", "594"), kNoErr);
  auto save = conversationBlock<YDMSaveGlobalDataBlock>();
  ASSERT_EQ(send(kYDMMessageSaveGlobalData, save), kNoErr);

  // Changed after the save; the load brings the saved choice back.
  ASSERT_EQ(setData("YULD_RoWd", "610"), kNoErr);
  ASSERT_EQ(value("YULD_RoWd"), "610");
  auto load = conversationBlock<YDMLoadGlobalDataBlock>();
  ASSERT_EQ(send(kYDMMessageLoadGlobalData, load), kNoErr);
  EXPECT_EQ(value("YULD_RoWd"), "594");

  // A new conversation starts from the saved file.
  end();
  start();
  EXPECT_EQ(value("YULD_RoWd"), "594");
}

TEST_F(ValueSettingConversation, OnTheCurrentReleaseNothingIsSaved) {
  const std::filesystem::path cache = root_.path() + "/Library/Caches";
  auto filesUnder = [&cache] {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
      count += entry.is_regular_file();
    }
    return count;
  };
  const std::size_t before = filesUnder();
  ASSERT_EQ(setData("YULD_RoWd", "594"), kNoErr);
  auto save = conversationBlock<YDMSaveGlobalDataBlock>();
  EXPECT_EQ(send(kYDMMessageSaveGlobalData, save), kNoErr);
  EXPECT_EQ(filesUnder(), before);
  auto load = conversationBlock<YDMLoadGlobalDataBlock>();
  EXPECT_EQ(send(kYDMMessageLoadGlobalData, load), kNoErr);
  EXPECT_EQ(value("YULD_RoWd"), "594");
  auto preferences = conversationBlock<YDMLoadDriverPrefDataBlock>();
  EXPECT_EQ(send(kYDMMessageLoadDriverPrefData, preferences), kNoErr);
}
