// Setting many values at once through the entry point: 3400 and the Opener's import of the
// print settings go on after an option whose loop does not settle, and 3402 after 3400
// reports what the whole request changed.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OpenerObjects.h"
#include "OptionConversation.h"
#include "engine/DataManager.h"
#include "engine/DataManagerKeywordConverter.h"
#include "engine/DataValueManager.h"

namespace {

using yuld::testing::vendorKey;

// The options and rules of the engine's fixture whose repairs undo each other while its
// switch is on.
std::string oscillateSwitchLines() { return fixtureLines("loop-oscillate-switch.ppd"); }

class BulkSetConversation : public OptionConversation {
 protected:
  // The keywords 3402 lists, in the engine's form, ascending.
  std::vector<std::string> changedOptions() {
    auto data = block<YDMGetChangedOptionsBlock>();
    EXPECT_EQ(send(kYDMMessageGetChangedOptions, data), kNoErr);
    std::vector<std::string> keywords;
    for (const std::string& keyword :
         texts(field(data, &YDMGetChangedOptionsBlock::changedOptions))) {
      keywords.push_back(CQOLYPTDataManagerKeywordConverter::dataManagerKeyword(keyword));
    }
    EXPECT_EQ(release(kYDMMessageGetChangedOptions, data), kNoErr);
    std::sort(keywords.begin(), keywords.end());
    return keywords;
  }
  yuld::Setting values() { return *dataManager()->dataValueManager()->allDatas(); }
};

}  // namespace

TEST_F(BulkSetConversation, ManyValuesGoOnAfterAnOptionThatDoesNotSettle) {
  startDialog("BulkSetUnsettled", oscillateSwitchLines());
  EXPECT_EQ(setPrintingData({{"YULD_Swch", "1"}, {"YULD_Last", "1"}, {"YULD_UseHDDOp", "0"}}),
            kYDMErrUpdateDidNotSettle);
  EXPECT_EQ(values()["YULD_Swch"], "1");
  EXPECT_EQ(values()["YULD_Last"], "1");
  EXPECT_EQ(values()["YULD_UseHDDOp"], "0");
}

TEST_F(BulkSetConversation, TheChangedOptionsAreThoseOfTheWholeRequest) {
  startDialog("BulkSetChanged");
  const yuld::Setting before = values();
  const std::vector<std::string>* media = dataManager()->dataRangeForKeyword("YULD_Medi");
  ASSERT_TRUE(media);
  auto other = std::find_if(media->begin(), media->end(), [&](const std::string& choice) {
    return choice != before.at("YULD_Medi");
  });
  ASSERT_NE(other, media->end());
  // The client information comes through a second set of the same request.
  ASSERT_EQ(setPrintingData({{"YULD_Medi", *other}, {"YULDClientInfo", "1"}}), kNoErr);
  std::vector<std::string> differing;
  for (const auto& [keyword, choice] : values()) {
    if (before.at(keyword) != choice) differing.push_back(keyword);
  }
  EXPECT_NE(std::find(differing.begin(), differing.end(), "YULD_Medi"), differing.end());
  EXPECT_EQ(changedOptions(), differing);
}

TEST(BulkSetOpener, TheImportGoesOnAfterAnOptionThatDoesNotSettle) {
  using namespace yuld::testing;
  SampleDriverRoot root;
  ScopedEnvironment rootVariable("YULD_ROOT", root.path().c_str());
  std::ifstream sample(kSampleDriverPPD);
  const std::string ppd = root.path() + "/BulkSetOpener.ppd";
  std::ofstream(ppd) << std::string((std::istreambuf_iterator<char>(sample)),
                                    std::istreambuf_iterator<char>())
                     << oscillateSwitchLines();
  ASSERT_EQ(CUPSScheduler::shared().addQueue("BulkSetOpener", ppd, {"yuld-pref-index-default=1"}),
            "");
  // Letter as the PPD has it, with its imageable area.
  PageFormat pageFormat =
      makePageFormat("YULD_13_7", {0.0, 0.0, 792.0, 612.0}, {8.5, 8.5, 783.5, 603.5});
  PrintSettings printSettings = makePrintSettings({{vendorKey("YULD_Swch"), "1"},
                                                   {vendorKey("YULD_Last"), "1"},
                                                   {vendorKey("Resolution"), "1200dpi"}});
  auto start = newBlock<YDMOpenerInitializeBlock>();
  yuld::Value printerID = yuld::Value::string("BulkSetOpener");
  start.printerID = printerID.ref();
  start.pageFormat = pageFormat.get();
  start.printSettings = printSettings.get();
  EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageOpenerInitialize, &start, nullptr),
            kYDMErrUpdateDidNotSettle);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(&start);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> manager = system->dataManager();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->dataValueForKeyword("YULD_Last"), "1");
  EXPECT_EQ(manager->dataValueForKeyword("Resolution"), "1200dpi");
  // The paper and the client kind came after the values.
  EXPECT_EQ(manager->dataValueForKeyword("PageSize"), "YULD_13_7");
  EXPECT_EQ(manager->clientInfo(), kClientInfoOpener);
  manager.reset();
  system.reset();
  auto terminate = blockOf<YDMTerminateBlock>(start);
  EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, &terminate, nullptr), kNoErr);
}
