// Automatic media on the sample driver, with an automatic media option and the printer media
// of two paper paths added to its PPD: the decisioner that the whole set-up makes, the media
// it applies from the PPD and from a printer status, and the match of the loaded cut sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/DataManager.h"
#include "engine/SampleDriverRoot.h"
#include "os/TemporaryFolder.h"
#include "os/Value.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/PrinterMediaConverter.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"

using namespace yuld::testing;

namespace {

// Printer media 19 is glossy photo paper ("5"), 17 coated paper ("2").
constexpr const char* kAutoMediaLines = R"(
*OpenUI *YULD_IsMedAut/Automatic Media: PickOne
*OrderDependency: 40 AnySetup *YULD_IsMedAut
*DefaultYULD_IsMedAut: 1
*YULD_IsMedAut 0/Off: ""
*YULD_IsMedAut 1/On: ""
*CloseUI: *YULD_IsMedAut
*YULDPrinterMedia_8_1: "19"
*YULDPrinterMedia_2_0: "17"
)";

yuld::Value text(const char* value) { return yuld::Value::string(value); }

yuld::Value paperSettings(std::initializer_list<std::map<const char*, const char*>> entries) {
  yuld::Array list;
  for (const auto& fields : entries) {
    yuld::Value entry = yuld::Value::dictionary();
    for (const auto& [key, value] : fields) entry.asDictionary()->set(key, text(value));
    list.push_back(entry);
  }
  yuld::Value status = yuld::Value::dictionary();
  status.asDictionary()->set("PaperSettingDatas", yuld::Value::array(std::move(list)));
  return status;
}

class SampleAutoMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error = addSampleQueue("AutoMediaSample");
    ASSERT_TRUE(error.empty()) << error;
    std::ifstream sample(kSampleDriverPPD);
    std::string ppd((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    std::ofstream(ppdPath_) << ppd << kAutoMediaLines;
    DataManagerSystemInfo system;
    system.printerID = "AutoMediaSample";
    system.clientInfo = 1;
    system.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
    manager_ = CQOLYPTDataManager::createWithPPDFileType(
        CQOLYPTPPDFileType::createWithPPDFilePath(ppdPath_, std::nullopt,
                                                  system.attributeAnalyzeManager),
        system);
    ASSERT_TRUE(manager_);
  }
  std::optional<std::string> value(const char* keyword) const {
    return manager_->dataValueForKeyword(keyword);
  }

  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  std::string ppdPath_ = root_.path() + "/AutoMedia.ppd";
  std::shared_ptr<CQOLYPTDataManager> manager_;
};

TEST_F(SampleAutoMedia, TheSetUpMakesTheDecisionerAndTheFirstValuesTakeThePrintersMedia) {
  ASSERT_TRUE(manager_->paperSettingsDecisioner());
  const CQOLYPTPrinterMediaConverter* converter =
      manager_->paperSettingsDecisioner()->printerMediaConverter();
  ASSERT_NE(converter, nullptr);
  EXPECT_EQ(converter->printerMediaTable(),
            (std::map<std::string, std::string>{{"2_3", "YULDPrinterMedia_2_0"},
                                                {"8_1", "YULDPrinterMedia_8_1"},
                                                {"8_2", "YULDPrinterMedia_8_2"},
                                                {"9_1", "YULDPrinterMedia_9_1"},
                                                {"9_2", "YULDPrinterMedia_9_2"}}));
  // The default roll 1 of the roll paper source: the PPD names glossy photo paper for it.
  EXPECT_EQ(value("YULD_PSrc"), "8");
  EXPECT_EQ(value("YULD_FdSo"), "1");
  EXPECT_EQ(value("YULD_Medi"), "5");
  // Roll 2 has no printer media in the PPD: the PPD's default media.
  ASSERT_EQ(manager_->setDataValue("2", "YULD_FdSo"), kNoErr);
  EXPECT_EQ(value("YULD_Medi"), "1");
}

TEST_F(SampleAutoMedia, APrinterStatusSetsTheMediaOfItsPaperPath) {
  ASSERT_EQ(manager_->setOptimizePaperSettingsPrinterStatus(
                paperSettings({{{"YULD_PSrc", "8"}, {"YULD_FdSo", "1"}, {"YULD_Medi", "10"}},
                               {{"YULD_PSrc", "2"}, {"YULD_FdSo", "3"}, {"YULD_Medi", "6"}}})),
            kNoErr);
  EXPECT_EQ(value("YULD_Medi"), "10");
  // Switched off, the media stays as the user sets it.
  ASSERT_EQ(manager_->setDataValue("0", "YULD_IsMedAut"), kNoErr);
  ASSERT_EQ(manager_->setDataValue("3", "YULD_Medi"), kNoErr);
  EXPECT_EQ(value("YULD_Medi"), "3");
  ASSERT_EQ(manager_->setDataValue("1", "YULD_IsMedAut"), kNoErr);
  EXPECT_EQ(value("YULD_Medi"), "10");
}

TEST_F(SampleAutoMedia, TheLoadedCutSheetAgainstTheOutputPaper) {
  // ARCH D on roll paper: the roll's width match answers.
  EXPECT_EQ(value("YULD_CFMtPrSz"), value("YULD_MtWd"));
  // The manual feed's cut sheet.
  ASSERT_EQ(manager_->setDataValue("YULD_31_2", "PageSize"), kNoErr);
  ASSERT_EQ(value("YULD_FdSo"), "3");
  ASSERT_EQ(value("YULDRollPaperSource"), "0");
  struct Case {
    std::map<const char*, const char*> loaded;
    const char* match;
  };
  // The output paper stays ARCH D, the PPD's default, which the engine starts from.
  const Case cases[] = {
      {{{"YULD_Size", "4"}}, "2"},
      {{{"YULD_Size", "31"}}, "1"},
      {{{"YULD_Size", "-1"},
        {"UserDefinitionUnit", "Millimeters"},
        {"UserDefinitionWidth", "10000"},
        {"UserDefinitionHeight", "10000"}},
       "0"},
      // Nothing known of the sheet: no mismatch.
      {{}, "1"},
  };
  for (const Case& c : cases) {
    std::map<const char*, const char*> entry = c.loaded;
    entry["YULD_PSrc"] = "2";
    entry["YULD_FdSo"] = "3";
    ASSERT_EQ(manager_->setOptimizePaperSettingsPrinterStatus(paperSettings({entry})), kNoErr);
    EXPECT_EQ(value("YULD_CFMtPrSz"), c.match) << c.match;
  }
}

}  // namespace
