// The value, default and range messages of a print dialog's conversation on the sample
// driver: answers in both keyword forms, refusals that leave the block as the client
// filled it, and the release forms.
#include <filesystem>

#include "OptionConversation.h"
#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "os/PropertyList.h"

namespace {

constexpr const char* kQueue = "ValueConversation";

class ValueConversation : public OptionConversation {
 protected:
  // The global settings file of the sample model, holding the saved choices.
  void saveGlobalSettings(const yuld::Setting& saved) {
    const std::string file = CQOLYPTGlobalSetting::globalSettingPath("RJ-2400");
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    yuld::Value table = yuld::Value::dictionary();
    for (const auto& [key, value] : saved)
      table.asDictionary()->set(key, yuld::Value::string(value));
    ASSERT_EQ(yuld::writePropertyListFile(file, table, 0644), kNoErr);
  }

  // Sends the keyword message and answers what lands in the out field, or none.
  template <class Block, YDMObjectRef Block::*Answer>
  YDMObjectRef ask(std::uint32_t message, Block& data, const char* keyword) {
    data = block<Block>();
    data.keyword = string(keyword);
    const Status status = send(message, data);
    EXPECT_EQ(status, kNoErr) << message << " " << keyword;
    EXPECT_EQ(data.header.resultFlag, status == kNoErr ? 1 : 0);
    return field(data, Answer);
  }
  std::optional<std::string> value(std::uint32_t message, const char* keyword) {
    YDMGetDataBlock data;  // 3201 and 3301 share the layout
    static_assert(sizeof(YDMGetDataBlock) == sizeof(YDMGetDefaultDataBlock));
    std::optional<std::string> answer =
        text(ask<YDMGetDataBlock, &YDMGetDataBlock::value>(message, data, keyword));
    EXPECT_EQ(release(message, data), kNoErr);
    return answer;
  }
  std::vector<std::string> range(std::uint32_t message, const char* keyword) {
    YDMGetDataRangeBlock data;  // 3500 and 3501 share the layout
    static_assert(sizeof(YDMGetDataRangeBlock) == sizeof(YDMGetAllDataRangeBlock));
    YDMObjectRef answer =
        ask<YDMGetDataRangeBlock, &YDMGetDataRangeBlock::dataRange>(message, data, keyword);
    EXPECT_TRUE(answer != nullptr && YDMGetType(answer) == YDMTypeArray) << keyword;
    std::vector<std::string> choices = texts(answer);
    EXPECT_EQ(release(message, data), kNoErr);
    return choices;
  }

  // The keyword messages refuse without touching the out field or setting the flag.
  template <class Block, YDMObjectRef Block::*Answer>
  void expectRefusals(std::uint32_t message) {
    YDMObjectRef untouched = string("as the client left it");
    const YDMObjectRef keywords[] = {string("YULD_NoSuchOption"), nullptr,
                                     keep(yuld::Value::int32(3201))};
    for (YDMObjectRef keyword : keywords) {
      Block data = block<Block>();
      data.keyword = keyword;
      setField(data, Answer, untouched);
      data.header.resultFlag = 1;
      EXPECT_EQ(send(message, data), kParamErr) << message;
      EXPECT_EQ(data.header.resultFlag, 0) << message;
      EXPECT_EQ(field(data, Answer), untouched) << message;
    }
  }
};

}  // namespace

TEST_F(ValueConversation, CurrentValuesInEitherKeywordForm) {
  startDialog(kQueue);
  EXPECT_EQ(value(kYDMMessageGetData, "YULD_PageSize"), "YULD_31_8");
  EXPECT_EQ(value(kYDMMessageGetData, "PageSize"), "YULD_31_8");
  EXPECT_EQ(value(kYDMMessageGetData, "YULD_PageRegion"), "YULD_31_8");
  EXPECT_EQ(value(kYDMMessageGetData, "YULD_RoWd"), "610");  // a plug-in option
  // A derived keyword that the value store does not hold: the kind of the current paper.
  EXPECT_EQ(value(kYDMMessageGetData, "YULDCurrentPaperInfo"), "0");
}

TEST_F(ValueConversation, EnabledAndAvailableChoices) {
  startDialog(kQueue);
  // The roll paper source disables the manual feed, which stays available.
  EXPECT_EQ(range(kYDMMessageGetDataRange, "YULD_FdSo"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(range(kYDMMessageGetAllDataRange, "YULD_FdSo"),
            (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(range(kYDMMessageGetAllDataRange, "YULD_RoWd"),
            (std::vector<std::string>{"594", "610"}));
  const std::vector<std::string> pageSizes = range(kYDMMessageGetAllDataRange, "YULD_PageSize");
  EXPECT_EQ(pageSizes, range(kYDMMessageGetAllDataRange, "PageSize"));
  EXPECT_FALSE(pageSizes.empty());

  // An option whose every choice is disabled answers an empty list.
  std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
  ASSERT_TRUE(manager);
  std::shared_ptr<CQOLYPTDataRange> borderless = manager->nsDataRangeForKeyword("YULD_Bdls");
  ASSERT_TRUE(borderless);
  borderless->removeDataRangeValue("");
  EXPECT_EQ(range(kYDMMessageGetDataRange, "YULD_Bdls"), std::vector<std::string>{});
  EXPECT_EQ(range(kYDMMessageGetAllDataRange, "YULD_Bdls"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(ValueConversation, DefaultsPreferTheSavedGlobalSettings) {
  saveGlobalSettings({{"YULD_RoWd", "594"}});
  startDialog(kQueue);
  EXPECT_EQ(value(kYDMMessageGetDefaultData, "YULD_RoWd"), "594");  // the plug-in says 610
  EXPECT_EQ(value(kYDMMessageGetDefaultData, "YULD_ACut"), "1");    // nothing saved
  EXPECT_EQ(value(kYDMMessageGetDefaultData, "YULD_PageSize"), "YULD_31_8");
  EXPECT_EQ(value(kYDMMessageGetDefaultData, "YULD_Medi"), "1");
  EXPECT_EQ(value(kYDMMessageGetDefaultData, "YULDClientInfo"), "0");

  auto data = block<YDMGetDefaultPrintingDataBlock>();
  std::memset(data.unused, 0xA5, sizeof data.unused);
  ASSERT_EQ(send(kYDMMessageGetDefaultPrintingData, data), kNoErr);
  EXPECT_EQ(data.header.resultFlag, 1);
  for (std::uint8_t byte : data.unused) EXPECT_EQ(byte, 0xA5);
  std::optional<yuld::Setting> defaults = entries(data.printingData);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->count("PageSize"), 0u);
  EXPECT_EQ(defaults->count("PageRegion"), 0u);
  EXPECT_EQ((*defaults)["YULD_PageSize"], "YULD_31_8");
  EXPECT_EQ((*defaults)["YULD_PageRegion"], "YULD_31_8");
  EXPECT_EQ((*defaults)["YULD_RoWd"], "594");
  EXPECT_EQ((*defaults)["YULD_ACut"], "1");
  EXPECT_EQ((*defaults)["YULDClientInfo"], "0");
  EXPECT_EQ(release(kYDMMessageGetDefaultPrintingData, data), kNoErr);
}

TEST_F(ValueConversation, RefusalsLeaveTheBlockAsTheClientFilledIt) {
  startDialog(kQueue);
  expectRefusals<YDMGetDataBlock, &YDMGetDataBlock::value>(kYDMMessageGetData);
  expectRefusals<YDMGetDefaultDataBlock, &YDMGetDefaultDataBlock::value>(kYDMMessageGetDefaultData);
  expectRefusals<YDMGetDataRangeBlock, &YDMGetDataRangeBlock::dataRange>(kYDMMessageGetDataRange);
  expectRefusals<YDMGetAllDataRangeBlock, &YDMGetAllDataRangeBlock::allDataRange>(
      kYDMMessageGetAllDataRange);
}

TEST_F(ValueConversation, NoDataManagerAnswersParamErr) {
  // A queue without the driver's data: every message fails and the next one tries again.
  root_.remove(yuld::testing::kSampleMachineResources + "PrinterInfo.xml");
  startDialog(kQueue);
  auto current = block<YDMGetDataBlock>();
  current.keyword = string("YULD_RoWd");
  EXPECT_EQ(send(kYDMMessageGetData, current), kParamErr);
  EXPECT_EQ(YDMObjectRef{current.value}, nullptr);
  auto defaults = block<YDMGetDefaultPrintingDataBlock>();
  EXPECT_EQ(send(kYDMMessageGetDefaultPrintingData, defaults), kParamErr);
  EXPECT_EQ(YDMObjectRef{defaults.printingData}, nullptr);
}
