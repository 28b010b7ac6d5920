// A print dialog's conversation on the sample driver: whatever a client sets, one value or
// many, and whatever printer status it hands over, every range it reads afterwards is the
// one a rebuild from the values it reads gives.
#include <string>
#include <vector>

#include "../bench/EngineDriver.h"
#include "OptionConversation.h"
#include "driverdata/DataFiles.h"
#include "engine/DataManager.h"
#include "engine/RangeAgreement.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

using yuld::testing::dict;
using yuld::testing::num;
using yuld::testing::rangesApartFromARebuild;

class RangeAgreementConversation : public OptionConversation {
 protected:
  Status setStatus(std::uint64_t operation, YDMObjectRef statusData) {
    auto data = block<YDMSetPrinterStatusDataBlock>();
    data.operation = operation;
    data.statusData = statusData;
    return send(kYDMMessageSetPrinterStatusData, data);
  }
  std::string apart(bool afterSet) { return rangesApartFromARebuild(*dataManager(), afterSet); }
  std::vector<std::string> enabledChoices(const std::string& keyword) {
    auto data = block<YDMGetDataRangeBlock>();
    data.keyword = string(keyword.c_str());
    if (send(kYDMMessageGetDataRange, data) != kNoErr) return {"(refused)"};
    std::vector<std::string> choices = texts(field(data, &YDMGetDataRangeBlock::dataRange));
    send(kYDMMessageGetDataRange | kReleaseDataBit, data);
    return choices;
  }
};

}  // namespace

TEST_F(RangeAgreementConversation, EveryRangeIsWhatARebuildFromTheValuesGives) {
  startDialog("RangeAgreement");
  ASSERT_TRUE(dataManager());
  EXPECT_EQ(apart(true), "");
  // Every enabled choice of every option, one set at a time.
  for (const auto& option : dataManager()->ppdOptionManager()->sortedPPDOptions()) {
    const std::string keyword = option->keyword();
    const std::vector<std::string>* range = dataManager()->dataRangeForKeyword(keyword);
    if (range == nullptr) continue;
    for (const std::string& choice : std::vector<std::string>(*range)) {
      ASSERT_EQ(setData(keyword, choice), kNoErr) << keyword << "=" << choice;
      EXPECT_EQ(apart(true), "") << "after " << keyword << "=" << choice;
    }
  }
  // Many at once: the borderless roll and back to a sheet.
  for (const yuld::Setting& values :
       {yuld::Setting{{"PageSize", "YULD_7_9"}, {"YULD_Medi", "2"}, {"YULD_Bdls", "1"}},
        yuld::Setting{{"PageSize", "YULD_4_2"}, {"YULD_PSrc", "2"}, {"YULD_FdSo", "1"}}}) {
    ASSERT_EQ(setPrintingData(values), kNoErr);
    EXPECT_EQ(apart(true), "") << "after " << values.begin()->second;
  }
  // The printer's preview data, then its paper settings: loops without the narrowing of a
  // set.
  const YDMObjectRef preview = keep(dict({{"Roll1Width", num(3600)}, {"Roll2Width", num(7200)}}));
  ASSERT_EQ(setStatus(0, preview), kNoErr);
  EXPECT_EQ(apart(false), "");
  ASSERT_EQ(setStatus(3, nullptr), kNoErr);
  EXPECT_EQ(apart(false), "");
}

// A PPD written by others, given the sample driver's vendor lines: its trays depend on the
// page region that follows the page size, which is written after the passes of a loop.
TEST_F(RangeAgreementConversation, TheTraysFollowThePageRegionOfABulkSet) {
  const std::string real = std::string(YULD_REAL_PPDS_DIR) + "/Lanier/PS/Lanier-LD232c_PS.ppd";
  const std::string ppd = root_.path() + "/Lanier.ppd";
  ASSERT_TRUE(yuld::bench::writeFile(ppd, yuld::bench::withVendorLines(yuld::bench::fileText(real))))
      << real;
  startDialogOnPPD("RangeAgreementLanier", ppd);
  ASSERT_TRUE(dataManager());
  ASSERT_EQ(setData("Option1", "2Cassette"), kNoErr);
  EXPECT_EQ(apart(true), "");
  ASSERT_EQ(setData("YULD_PageSize", "12x18"), kNoErr);
  EXPECT_EQ(apart(true), "");
  ASSERT_EQ(setPrintingData({{"YULD_PageSize", "Legal"}, {"InputSlot", "3Tray"}}), kNoErr);
  EXPECT_EQ(apart(true), "");
  EXPECT_EQ(enabledChoices("InputSlot"),
            (std::vector<std::string>{"MultiTray", "2Tray", "3Tray", "4Tray", "Auto"}));
  ASSERT_EQ(setStatus(3, nullptr), kNoErr);
  EXPECT_EQ(apart(false), "");
}
