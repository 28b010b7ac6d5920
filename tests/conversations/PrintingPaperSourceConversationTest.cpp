// The printing paper source message of a print dialog's conversation on the sample driver:
// the chosen paper source, or its borderless companion while borderless printing is on.
#include "BareConversation.h"
#include "OptionConversation.h"
#include "engine/DataValueManager.h"

namespace {

const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a5a5a);

class PrintingPaperSourceConversation : public OptionConversation {
 protected:
  using OptionConversation::field;
  using yuld::testing::SampleConversation::field;

  // The answer of 3900 (none for NULL), which sets the result flag also for NULL.
  std::optional<std::string> printingPaperSource(YDMObjectRef settings) {
    auto data = block<YDMGetPrintingPaperSourceDataBlock>();
    data.settingValues = settings;
    EXPECT_EQ(send(kYDMMessageGetPrintingPaperSourceData, data), kNoErr);
    EXPECT_EQ(data.header.resultFlag, 1);
    std::optional<std::string> answer = text(field(data.printPaperSource));
    EXPECT_EQ(release(kYDMMessageGetPrintingPaperSourceData, data), kNoErr);
    return answer;
  }
  // The value store's own values, set as a client's earlier messages left them.
  void storeValues(const yuld::Setting& values) {
    std::shared_ptr<CQOLYPTDataManager> manager = dataManager();
    ASSERT_TRUE(manager && manager->dataValueManager());
    for (const auto& [keyword, value] : values) {
      ASSERT_EQ(manager->dataValueManager()->setDataValue(value, keyword), kNoErr) << keyword;
    }
  }
};

}  // namespace

TEST_F(PrintingPaperSourceConversation, TheChosenPaperSourceOrItsBorderlessCompanion) {
  // Paper source 2 lists 12 and 14 as its companions; the PPD offers 14 only.
  const std::string manual = "*YULD_PSrc 2/Manual Feed: \"\"\n";
  startDialogEditingPPD("PrintingSource", [&](std::string& text) {
    text.replace(text.find(manual), manual.size(),
                 manual + "*YULD_PSrc 14/Manual (Borderless): \"\"\n");
  });
  const struct Case {
    yuld::Setting settings;
    std::optional<std::string> expected;
  } cases[] = {
      {{{"YULD_PSrc", "8"}, {"YULD_Bdls", "1"}}, "9"},
      {{{"YULD_PSrc", "2"}, {"YULD_Bdls", "1"}}, "14"},
      {{{"YULD_PSrc", "8"}, {"YULD_Bdls", "0"}}, "8"},
      {{{"YULD_PSrc", "8"}, {"YULD_Bdls", "on"}}, "8"},
      // Without a list of companions the paper source itself.
      {{{"YULD_PSrc", "9"}, {"YULD_Bdls", "1"}}, "9"},
      {{{"YULD_PSrc", "Unknown"}, {"YULD_Bdls", "1"}}, "Unknown"},
      // A missing entry is none; the current value does not stand in for it.
      {{{"YULD_PSrc", "8"}}, "8"},
      {{{"YULD_Bdls", "1"}}, std::nullopt},
      {{}, std::nullopt},
      // Keys are used as they come.
      {{{"YULD_PSrc", "8"}, {"yuld_bdls", "1"}}, "8"},
  };
  storeValues({{"YULD_Bdls", "1"}});
  for (const Case& c : cases) {
    EXPECT_EQ(printingPaperSource(setting(c.settings)), c.expected)
        << c.settings.size() << " " << c.expected.value_or("NULL");
  }
}

TEST_F(PrintingPaperSourceConversation, WithoutSettingsTheStoredValuesCount) {
  startDialog("PrintingSourceStored");
  // The sample starts on paper source 8 without borderless printing.
  EXPECT_EQ(printingPaperSource(nullptr), "8");
  storeValues({{"YULD_Bdls", "1"}});
  EXPECT_EQ(printingPaperSource(nullptr), "9");
  // No companion of 2 is offered.
  storeValues({{"YULD_PSrc", "2"}});
  EXPECT_EQ(printingPaperSource(nullptr), "2");
}

TEST_F(PrintingPaperSourceConversation, SettingsThatAreNoStringDictionaryAreRefused) {
  startDialog("PrintingSourceRefused");
  yuld::Dictionary numbers;
  numbers.set("YULD_PSrc", yuld::Value::int32(8));
  for (YDMObjectRef settings : {string("YULD_PSrc"), keep(yuld::Value::dictionary(numbers))}) {
    auto data = block<YDMGetPrintingPaperSourceDataBlock>();
    data.settingValues = settings;
    data.printPaperSource = kUntouched;
    EXPECT_EQ(send(kYDMMessageGetPrintingPaperSourceData, data), kParamErr);
    EXPECT_EQ(data.header.resultFlag, 0);
    EXPECT_EQ(field(data.printPaperSource), kUntouched);
  }
}

using PrintingPaperSourceWithoutDataManager = BareConversation;

TEST_F(PrintingPaperSourceWithoutDataManager, IsAFailureNotAnEmptyAnswer) {
  auto data = block<YDMGetPrintingPaperSourceDataBlock>();
  data.printPaperSource = kUntouched;
  EXPECT_EQ(send(kYDMMessageGetPrintingPaperSourceData, data), kParamErr);
  EXPECT_EQ(data.header.resultFlag, 0);
  EXPECT_EQ(field(data.printPaperSource), kUntouched);
}
