// The Opener's whole conversation through the entry point, with a page format and print
// settings made by the library's exported functions, on a queue of the private scheduler
// whose PPD is the sample driver's with the Opener's own options added.
#include <YULDDataManager/YDMPrintObjects.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Client.h"
#include "OpenerObjects.h"
#include "TraceLog.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/RangeDependencies.h"
#include "engine/SampleDriverRoot.h"
#include "interface/DataManagerContext.h"
#include "interface/DataManagerStocker.h"
#include "interface/DataManagerSystem.h"
#include "interface/OpenerInitialize.h"
#include "interface/OpenerSystem.h"
#include "paper/PaperSizeDataManager.h"
#include "ppd/PaperSizeStandardization.h"

using namespace yuld::testing;

namespace {

constexpr const char* kQueue = "OpenerSample";
constexpr const char* kOtherQueue = "OpenerSampleOther";

// The options that an application's print settings reach besides the driver's own.
constexpr const char* kOpenerOptions = R"(
*OpenUI *YULD_DoneOpnr/Opener Import Done: PickOne
*OrderDependency: 40 AnySetup *YULD_DoneOpnr
*DefaultYULD_DoneOpnr: 0
*YULD_DoneOpnr 0/No: ""
*YULD_DoneOpnr 1/Yes: ""
*CloseUI: *YULD_DoneOpnr

*OpenUI *YULD_OSColMat/Color Matching: PickOne
*OrderDependency: 41 AnySetup *YULD_OSColMat
*DefaultYULD_OSColMat: 1
*YULD_OSColMat 0/Off: ""
*YULD_OSColMat 1/Vendor: ""
*YULD_OSColMat 2/Application: ""
*CloseUI: *YULD_OSColMat

*% Named against their order, so that only the PPD's order sets "2" before "3".
*OpenUI *YULDTestZ/Links Another: PickOne
*OrderDependency: 45 AnySetup *YULDTestZ
*DefaultYULDTestZ: 0
*YULDTestZ 0/Off: ""
*YULDTestZ 1/On: ""
*CloseUI: *YULDTestZ

*OpenUI *YULDTestA/Linked: PickOne
*OrderDependency: 50 AnySetup *YULDTestA
*DefaultYULDTestA: 1
*YULDTestA 1/One: ""
*YULDTestA 2/Two: ""
*YULDTestA 3/Three: ""
*CloseUI: *YULDTestA

*YULDLinkValue: "*YULDTestZ 1||*YULDTestA 2"
)";

class OpenerConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CUPSScheduler::shared().error().empty()) << CUPSScheduler::shared().error();
    std::ifstream sample(kSampleDriverPPD);
    std::string ppd((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    ppd += kOpenerOptions;
    const std::string ppdPath = root_.path() + "/Opener.ppd";
    std::ofstream(ppdPath) << ppd;
    for (const char* queue : {kQueue, kOtherQueue}) {
      std::string error =
          CUPSScheduler::shared().addQueue(queue, ppdPath, {"yuld-pref-index-default=1"});
      ASSERT_TRUE(error.empty()) << error;
    }
    // A configuration file of the test's own: the scheduler rewrites its own whenever it
    // likes. Set after the scheduler started, which sets the variable itself.
    std::ofstream(printersConf()) << "# queues\n";
    serverRoot_.emplace("CUPS_SERVERROOT", serverRootFolder_.path().c_str());
  }
  void TearDown() override {
    serverRoot_.reset();
    // Every conversation ended: the stock went with the last Opener system.
    EXPECT_FALSE(CQOLYPTOpenerSystem::dataManagerStocker());
  }

  std::string printersConf() const { return serverRootFolder_ / "printers.conf"; }
  // Moves the file's modification date, as the scheduler does when queues change.
  void touchPrintersConf() {
    const auto date = std::filesystem::last_write_time(printersConf());
    std::filesystem::last_write_time(printersConf(), date + std::chrono::seconds(10));
  }

  YDMOpenerInitializeBlock start(const char* queue, YDMPageFormatRef pageFormat,
                                 YDMPrintSettingsRef printSettings, Status expected = kNoErr) {
    auto block = newBlock<YDMOpenerInitializeBlock>();
    YDMObjectRef printerID = queue != nullptr ? YDMStringCreate(queue) : nullptr;
    block.printerID = printerID;
    block.pageFormat = pageFormat;
    block.printSettings = printSettings;
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageOpenerInitialize, &block, nullptr),
              expected);
    YDMRelease(printerID);
    block.printerID = nullptr;
    return block;
  }
  static std::shared_ptr<CQOLYPTDataManager> dataManagerOf(const YDMOpenerInitializeBlock& block) {
    std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(&block);
    return system ? system->dataManager() : nullptr;
  }
  static void end(const YDMOpenerInitializeBlock& block) {
    auto terminate = blockOf<YDMTerminateBlock>(block);
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, &terminate, nullptr), kNoErr);
  }
  static std::size_t stockCount() {
    std::shared_ptr<CQOLYPTDataManagerStocker> stocker = CQOLYPTOpenerSystem::dataManagerStocker();
    return stocker ? stocker->count() : 0;
  }

  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  TemporaryFolder serverRootFolder_;
  std::optional<ScopedEnvironment> serverRoot_;
};

}  // namespace

TEST_F(OpenerConversation, ImportsThePrintSettingsAndThePaper) {
  // Letter as the PPD has it, with its imageable area.
  PageFormat pageFormat =
      makePageFormat("YULD_13_7", {0.0, 0.0, 792.0, 612.0}, {8.5, 8.5, 783.5, 603.5});
  PrintSettings printSettings = makePrintSettings({
      {vendorKey("Resolution"), "1200dpi"},
      {vendorKey("YULD_DoneOpnr"), "0"},
      {vendorKey("YULDClientInfo"), "1"},
      {"AP_ColorMatchingMode", "AP_ApplicationColorMatching"},
  });
  auto block = start(kQueue, pageFormat.get(), printSettings.get());
  std::shared_ptr<CQOLYPTDataManager> manager = dataManagerOf(block);
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->dataValueForKeyword("Resolution"), "1200dpi");
  EXPECT_EQ(manager->dataValueForKeyword("YULD_OSColMat"), "2");
  EXPECT_EQ(manager->dataValueForKeyword("PageSize"), "YULD_13_7");
  // An option the print settings do not carry keeps its value.
  EXPECT_EQ(manager->dataValueForKeyword("YULD_UseHDDOp"), "1");
  // The done mark after the imported "0". The print settings' client information is set
  // last, and the engine puts the client kind back over it, as over any client's.
  EXPECT_EQ(manager->dataValueForKeyword("YULD_DoneOpnr"), "1");
  EXPECT_EQ(manager->dataValueForKeyword(kClientInfoKeyword), "2");
  EXPECT_EQ(manager->clientInfo(), kClientInfoOpener);
  EXPECT_EQ(systemOfBlock(&block)->clientInfo(), kClientInfoOpener);

  // Again, with settings that carry neither colour matching nor client information: the
  // mark stays "1", colour matching is off and the client kind's own text stands.
  PrintSettings plain = makePrintSettings({{vendorKey("Resolution"), "600dpi"}});
  block.printerID = YDMStringCreate(kQueue);
  block.pageFormat = pageFormat.get();
  block.printSettings = plain.get();
  EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageOpenerInitialize, &block, nullptr), kNoErr);
  YDMRelease(block.printerID);
  EXPECT_EQ(dataManagerOf(block), manager);  // the same printer keeps its data manager
  EXPECT_EQ(manager->dataValueForKeyword("Resolution"), "600dpi");
  EXPECT_EQ(manager->dataValueForKeyword("YULD_OSColMat"), "0");
  EXPECT_EQ(manager->dataValueForKeyword("YULD_DoneOpnr"), "1");
  EXPECT_EQ(manager->dataValueForKeyword(kClientInfoKeyword), "2");
  manager.reset();
  end(block);
}

TEST_F(OpenerConversation, ImportsInThePPDsOrderAndMapsTheColorMatching) {
  PageFormat pageFormat = makePageFormat("YULD_4_7");
  struct Case {
    const char* mode;  // none: no key
    const char* choice;
  };
  const Case cases[] = {{"AP_VendorColorMatching", "1"},
                        {"AP_ApplicationColorMatching", "2"},
                        {"AP_Other", "0"},
                        {nullptr, "0"}};
  {
    PrintSettings linkOnly = makePrintSettings({{vendorKey("YULDTestZ"), "1"}});
    auto block = start(kQueue, pageFormat.get(), linkOnly.get());
    ASSERT_TRUE(dataManagerOf(block));
    EXPECT_EQ(dataManagerOf(block)->dataValueForKeyword("YULDTestA"), "2");
    end(block);
  }
  for (const Case& colorMatching : cases) {
    // The first option's link sets the second to "2"; the second's own choice comes after.
    std::map<std::string, std::string> values = {{vendorKey("YULDTestZ"), "1"},
                                                 {vendorKey("YULDTestA"), "3"}};
    if (colorMatching.mode != nullptr) values["AP_ColorMatchingMode"] = colorMatching.mode;
    PrintSettings printSettings = makePrintSettings(values);
    auto block = start(kQueue, pageFormat.get(), printSettings.get());
    std::shared_ptr<CQOLYPTDataManager> manager = dataManagerOf(block);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->dataValueForKeyword("YULDTestZ"), "1");
    EXPECT_EQ(manager->dataValueForKeyword("YULDTestA"), "3");
    EXPECT_EQ(manager->dataValueForKeyword("YULD_OSColMat"), colorMatching.choice)
        << (colorMatching.mode ? colorMatching.mode : "(no key)");
    // A paper ID that is no page size is named by the default page size's text.
    EXPECT_EQ(CQOLYPTOpenerInitialize::ppdPageSizeText("YULD_99_7", *manager),
              "ARCH D (Roll Paper)");
    EXPECT_EQ(CQOLYPTOpenerInitialize::ppdPageSizeText("YULD_4_7", *manager), "A4 (Automatic)");
    manager.reset();
    end(block);
  }
}

TEST_F(OpenerConversation, APaperThatIsNoPageSizeIsACustomOne) {
  PageFormat pageFormat =
      makePageFormat("YULD_4_7", {0.0, 0.0, 1000.0, 700.0}, {8.5, 8.5, 991.5, 691.5});
  PrintSettings printSettings = makePrintSettings({});
  auto block = start(kQueue, pageFormat.get(), printSettings.get());
  std::shared_ptr<CQOLYPTDataManager> manager = dataManagerOf(block);
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->dataValueForKeyword("PageSize"), "Custom");
  ASSERT_TRUE(manager->paperSizeDataManager());
  const CQOLYPTPaperSizeStandardization* paper = manager->paperSizeDataManager()->paperSize();
  ASSERT_NE(paper, nullptr);
  EXPECT_NEAR(paper->width(), 700.0, 0.01);
  EXPECT_NEAR(paper->length(), 1000.0, 0.01);
  EXPECT_EQ(manager->clientInfo(), kClientInfoOpener);
  manager.reset();
  end(block);
}

TEST_F(OpenerConversation, WithoutPageFormatOrPrintSettingsNothingIsBuilt) {
  PageFormat pageFormat = makePageFormat("YULD_4_7");
  PrintSettings printSettings = makePrintSettings({{vendorKey("Resolution"), "1200dpi"}});
  auto withoutPageFormat = start(kQueue, nullptr, printSettings.get());
  auto withoutPrintSettings = start(kQueue, pageFormat.get(), nullptr);
  EXPECT_EQ(systemOfBlock(&withoutPageFormat)->clientInfo(), kClientInfoOpener);
  EXPECT_EQ(stockCount(), 0u);
  // Built on first use, then stocked; the other conversation clones it.
  std::shared_ptr<CQOLYPTDataManager> first = dataManagerOf(withoutPageFormat);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->dataValueForKeyword("Resolution"), "600dpi");
  EXPECT_EQ(stockCount(), 1u);
  EXPECT_EQ(CQOLYPTOpenerSystem::dataManagerStocker()->dataManagerForPrinterID(kQueue), first);
  first.reset();
  end(withoutPageFormat);
  end(withoutPrintSettings);
}

TEST_F(OpenerConversation, AnOverlappingConversationGetsACloneWithItsOwnValues) {
  PageFormat pageFormat = makePageFormat("YULD_4_7");
  PrintSettings fine = makePrintSettings({{vendorKey("Resolution"), "1200dpi"}});
  auto first = start(kQueue, pageFormat.get(), fine.get());
  std::shared_ptr<CQOLYPTDataManager> stocked = dataManagerOf(first);
  ASSERT_TRUE(stocked);
  EXPECT_EQ(CQOLYPTOpenerSystem::dataManagerStocker()->dataManagerForPrinterID(kQueue), stocked);

  // The second starts from the printer's defaults, not from the first one's values.
  auto second = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> clone = dataManagerOf(second);
  ASSERT_TRUE(clone);
  EXPECT_NE(clone, stocked);
  EXPECT_EQ(clone->dataValueForKeyword("Resolution"), "600dpi");
  EXPECT_EQ(clone->dataValueForKeyword("YULD_DoneOpnr"), "0");
  // The parsed printer data is shared; the values and ranges are its own.
  EXPECT_EQ(clone->ppdFileType(), stocked->ppdFileType());
  EXPECT_EQ(clone->ppdOptionManager(), stocked->ppdOptionManager());
  EXPECT_EQ(clone->machinePluginType(), stocked->machinePluginType());
  EXPECT_EQ(clone->convertTable(), stocked->convertTable());
  EXPECT_EQ(clone->jobTemplate(), stocked->jobTemplate());
  EXPECT_EQ(clone->paperSizeTable(), stocked->paperSizeTable());
  // Tables nothing writes after their load are shared too.
  EXPECT_TRUE(stocked->originalPaperSource());
  EXPECT_EQ(clone->originalPaperSource(), stocked->originalPaperSource());
  EXPECT_EQ(clone->paperSizeDataManager()->osPaperNameInfo(),
            stocked->paperSizeDataManager()->osPaperNameInfo());
  EXPECT_NE(clone->dataValueManager(), stocked->dataValueManager());
  EXPECT_NE(clone->previousDataValueManager(), stocked->previousDataValueManager());
  EXPECT_NE(clone->dataRangeManager(), stocked->dataRangeManager());
  EXPECT_NE(clone->paperSizeDataManager(), stocked->paperSizeDataManager());
  // What the ranges read comes from the shared printer data: worked out once.
  ASSERT_TRUE(stocked->rangeDependencies().plan());
  EXPECT_EQ(clone->rangeDependencies().plan(), stocked->rangeDependencies().plan());
  EXPECT_EQ(clone->clientInfo(), kClientInfoOpener);
  EXPECT_EQ(stockCount(), 1u);  // a clone is not stocked

  // Each imports into its own data manager.
  PrintSettings coarse =
      makePrintSettings({{vendorKey("Resolution"), "600dpi"}, {vendorKey("YULD_UseHDDOp"), "0"}});
  second.printerID = YDMStringCreate(kQueue);
  second.pageFormat = pageFormat.get();
  second.printSettings = coarse.get();
  EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageOpenerInitialize, &second, nullptr), kNoErr);
  YDMRelease(second.printerID);
  EXPECT_EQ(clone->dataValueForKeyword("YULD_UseHDDOp"), "0");
  EXPECT_EQ(clone->dataValueForKeyword("YULD_DoneOpnr"), "1");
  EXPECT_EQ(stocked->dataValueForKeyword("YULD_UseHDDOp"), "1");
  EXPECT_EQ(stocked->dataValueForKeyword("Resolution"), "1200dpi");
  ASSERT_EQ(stocked->setDataValue("600dpi", "Resolution"), kNoErr);
  ASSERT_EQ(clone->setDataValue("1200dpi", "Resolution"), kNoErr);
  EXPECT_EQ(stocked->dataValueForKeyword("Resolution"), "600dpi");
  EXPECT_EQ(clone->dataValueForKeyword("Resolution"), "1200dpi");

  // A third, begun after the first ended, is cloned from the data manager still stocked.
  end(first);
  auto third = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> later = dataManagerOf(third);
  ASSERT_TRUE(later);
  EXPECT_NE(later, stocked);
  EXPECT_EQ(later->ppdFileType(), stocked->ppdFileType());
  EXPECT_EQ(later->dataValueForKeyword("Resolution"), "600dpi");

  // Another printer is built and stocked for itself.
  auto other = start(kOtherQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> otherManager = dataManagerOf(other);
  ASSERT_TRUE(otherManager);
  EXPECT_NE(otherManager->ppdFileType(), stocked->ppdFileType());
  EXPECT_EQ(stockCount(), 2u);

  stocked.reset();
  clone.reset();
  later.reset();
  otherManager.reset();
  end(second);
  end(third);
  end(other);
}

// What a clone takes over from the stocked manager is what a whole set-up would make, also
// after the stocked manager's own conversation changed its values and ranges.
TEST_F(OpenerConversation, ACloneStartsAsAWholeSetUpStarts) {
  auto first = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> stocked = dataManagerOf(first);
  ASSERT_TRUE(stocked);
  ASSERT_EQ(stocked->setDataValue("1200dpi", "Resolution"), kNoErr);
  // A list that the stocked manager's rules widened since stays its own.
  ASSERT_EQ(
      stocked->dataRangeManager()->dataRangeForKeyword("Resolution")->addToAllDataRange("2400dpi"),
      kNoErr);
  auto second = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> clone = dataManagerOf(second);
  touchPrintersConf();
  auto third = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> whole = dataManagerOf(third);
  ASSERT_TRUE(clone && whole);
  ASSERT_NE(whole->ppdFileType(), stocked->ppdFileType());  // built, not cloned

  EXPECT_EQ(*clone->dataValueManager()->allDatas(), *whole->dataValueManager()->allDatas());
  const auto& ranges = *clone->dataRangeManager()->dataRangeDictionary();
  ASSERT_EQ(ranges.size(), whole->dataRangeManager()->dataRangeDictionary()->size());
  auto lists = [](const CQOLYPTDataRange& range) {
    return std::vector<std::vector<std::string>>{*range.deviceAllDataRange(), *range.allDataRange(),
                                                 *range.dataRange()};
  };
  for (const auto& [keyword, range] : ranges) {
    std::shared_ptr<CQOLYPTDataRange> built =
        whole->dataRangeManager()->dataRangeForKeyword(keyword);
    ASSERT_TRUE(built) << keyword;
    EXPECT_EQ(lists(*range), lists(*built)) << keyword;
  }
  EXPECT_EQ(clone->paperSizeDataManager()->osPaperNameInfo(),
            whole->paperSizeDataManager()->osPaperNameInfo());
  EXPECT_EQ(clone->paperSizeDataManager()->reverseOSPaperNameInfo(),
            whole->paperSizeDataManager()->reverseOSPaperNameInfo());

  stocked.reset();
  clone.reset();
  whole.reset();
  for (const auto* block : {&first, &second, &third}) end(*block);
}

TEST_F(OpenerConversation, AChangedPrinterConfigurationEmptiesTheStock) {
  auto first = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> stocked = dataManagerOf(first);
  ASSERT_TRUE(stocked);

  touchPrintersConf();
  auto second = start(kQueue, nullptr, nullptr);
  EXPECT_EQ(stockCount(), 0u);
  std::shared_ptr<CQOLYPTDataManager> rebuilt = dataManagerOf(second);
  ASSERT_TRUE(rebuilt);
  EXPECT_NE(rebuilt->ppdFileType(), stocked->ppdFileType());  // built, not cloned
  EXPECT_EQ(CQOLYPTOpenerSystem::dataManagerStocker()->dataManagerForPrinterID(kQueue), rebuilt);
  // The first conversation keeps its own.
  EXPECT_EQ(dataManagerOf(first), stocked);

  // Unchanged dates keep the stock.
  auto third = start(kQueue, nullptr, nullptr);
  ASSERT_TRUE(dataManagerOf(third));
  EXPECT_EQ(dataManagerOf(third)->ppdFileType(), rebuilt->ppdFileType());

  // Without the file every set-up counts as a change.
  std::filesystem::remove(printersConf());
  auto fourth = start(kQueue, nullptr, nullptr);
  EXPECT_EQ(stockCount(), 0u);
  std::shared_ptr<CQOLYPTDataManager> fourthManager = dataManagerOf(fourth);
  ASSERT_TRUE(fourthManager);
  auto fifth = start(kQueue, nullptr, nullptr);
  EXPECT_EQ(stockCount(), 0u);
  ASSERT_TRUE(dataManagerOf(fifth));
  EXPECT_NE(dataManagerOf(fifth)->ppdFileType(), fourthManager->ppdFileType());

  stocked.reset();
  rebuilt.reset();
  fourthManager.reset();
  for (const auto* block : {&first, &second, &third, &fourth, &fifth}) end(*block);
}

// Print settings where the page format belongs once reached the import, which set the
// print settings' values and failed at the paper (-9701). Another kind of object is refused
// before anything of either is read.
TEST_F(OpenerConversation, PrintSettingsWhereThePageFormatBelongsAreRefusedBeforeAnyImport) {
  PrintSettings printSettings = makePrintSettings({{vendorKey("Resolution"), "1200dpi"}});
  auto block = start(kQueue, reinterpret_cast<YDMPageFormatRef>(printSettings.get()),
                     printSettings.get(), kParamErr);
  // Nothing was built, so nothing was imported.
  EXPECT_FALSE(dataManagerOf(block));
  EXPECT_EQ(stockCount(), 0u);
  end(block);
}

TEST_F(OpenerConversation, WithoutPrinterIDNothingIsStocked) {
  PageFormat pageFormat = makePageFormat("YULD_4_7");
  PrintSettings printSettings = makePrintSettings({});
  // No queue to build from: the import finds no data manager.
  auto block = start(nullptr, pageFormat.get(), printSettings.get(), kParamErr);
  EXPECT_EQ(stockCount(), 0u);
  end(block);
}

TEST(OpenerPrintObjects, RefuseWhatIsNoPageFormatOrPrintSettings) {
  const double nan = std::nan("");
  struct Case {
    const char* paperID;
    YDMRect paper;
    YDMRect page;
  };
  const Case cases[] = {
      {nullptr, kA4Paper, kA4Page},                              // no paper ID
      {"A4", {0.0, 0.0, 0.0, 595.28}, {0.0, 0.0, 0.0, 595.28}},  // no height
      {"A4", {0.0, 595.28, 841.89, 0.0}, kA4Page},               // no width
      {"A4", kA4Paper, {-1.0, 10.0, 831.89, 585.28}},            // page above the paper
      {"A4", kA4Paper, {10.0, 10.0, 831.89, 600.0}},             // page right of it
      {"A4", kA4Paper, {10.0, 10.0, 10.0, 585.28}},              // empty page
      {"A4", {0.0, 0.0, nan, 595.28}, kA4Page},                  // not finite
  };
  for (const Case& bad : cases) {
    YDMPageFormatRef pageFormat = reinterpret_cast<YDMPageFormatRef>(1);
    EXPECT_EQ(YDMPageFormatCreate(bad.paperID, nullptr, &bad.paper, &bad.page, &pageFormat),
              kParamErr)
        << (bad.paperID ? bad.paperID : "(none)") << " " << bad.paper.bottom << " " << bad.page.top;
    EXPECT_EQ(pageFormat, nullptr);
  }
  EXPECT_EQ(YDMPageFormatCreate("A4", nullptr, &kA4Paper, &kA4Page, nullptr), kParamErr);
  YDMPageFormatRef pageFormat = nullptr;
  EXPECT_EQ(YDMPageFormatCreate("A4", nullptr, &kA4Paper, nullptr, &pageFormat), kParamErr);
  // A page as large as the paper is a borderless one.
  ASSERT_EQ(YDMPageFormatCreate("A4", nullptr, &kA4Paper, &kA4Paper, &pageFormat), kNoErr);
  YDMPageFormatRelease(pageFormat);

  YDMObjectRef notDictionary = YDMStringCreate("Resolution");
  YDMPrintSettingsRef printSettings = nullptr;
  EXPECT_EQ(YDMPrintSettingsCreate(notDictionary, &printSettings), kParamErr);
  EXPECT_EQ(printSettings, nullptr);
  YDMRelease(notDictionary);
  EXPECT_EQ(YDMPrintSettingsCreate(nullptr, nullptr), kParamErr);
  ASSERT_EQ(YDMPrintSettingsCreate(nullptr, &printSettings), kNoErr);  // empty ones
  YDMPrintSettingsRelease(printSettings);
  YDMPageFormatRelease(nullptr);
  YDMPrintSettingsRelease(nullptr);
}

TEST_F(OpenerConversation, AnotherInkSetGivesTheCloneItsOwnOptionTable) {
  // On older releases the driver preference file tells the printer's current ink set.
  ScopedEnvironment release("YULD_PLATFORM_RELEASE", "1000");
  auto first = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> stocked = dataManagerOf(first);
  ASSERT_TRUE(stocked);
  std::string inkSet;
  ASSERT_EQ(stocked->inkSetNumber(inkSet), kNoErr);
  ASSERT_EQ(inkSet, "1");

  const std::string preference =
      root_.path() + "/Library/Caches/Talvo/Orvane/DriverPreference/com.talvo.1.dp.plist";
  std::ifstream in(preference);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string current = "<key>InkSetNumCur</key>\n\t<integer>1</integer>";
  ASSERT_NE(text.find(current), std::string::npos);
  text.replace(text.find(current), current.size(),
               "<key>InkSetNumCur</key>\n\t<integer>2</integer>");
  std::ofstream(preference) << text;

  auto second = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> clone = dataManagerOf(second);
  ASSERT_TRUE(clone);
  ASSERT_EQ(clone->inkSetNumber(inkSet), kNoErr);
  EXPECT_EQ(inkSet, "2");
  EXPECT_EQ(clone->ppdFileType(), stocked->ppdFileType());
  EXPECT_EQ(clone->convertTable(), stocked->convertTable());
  EXPECT_NE(clone->ppdOptionManager(), stocked->ppdOptionManager());
  EXPECT_NE(clone->machinePluginType(), stocked->machinePluginType());
  EXPECT_NE(clone->systemDataConditionManager(), stocked->systemDataConditionManager());
  ASSERT_TRUE(clone->rangeDependencies().plan());
  EXPECT_NE(clone->rangeDependencies().plan(), stocked->rangeDependencies().plan());
  EXPECT_NE(clone->paperSizeTable(), stocked->paperSizeTable());
  EXPECT_TRUE(clone->paperSizeTable());
  stocked.reset();
  clone.reset();
  end(first);
  end(second);
}

TEST_F(OpenerConversation, AFailingCloneIsTriedAgainWithoutAWholeSetUp) {
  auto first = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManager> stocked = dataManagerOf(first);
  ASSERT_TRUE(stocked);

  const std::string printerInfo = root_.path() + "/" + kSampleMachineResources + "PrinterInfo.xml";
  const std::string keptAside = root_.path() + "/PrinterInfo.xml";
  std::filesystem::rename(printerInfo, keptAside);
  auto second = start(kQueue, nullptr, nullptr);
  std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(&second);
  ASSERT_TRUE(system);
  std::shared_ptr<CQOLYPTDataManager> none;
  EXPECT_NE(system->requireDataManager(none), kNoErr);
  EXPECT_FALSE(none);
  EXPECT_EQ(CQOLYPTOpenerSystem::dataManagerStocker()->dataManagerForPrinterID(kQueue), stocked);

  std::filesystem::rename(keptAside, printerInfo);
  std::shared_ptr<CQOLYPTDataManager> clone = system->dataManager();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->ppdFileType(), stocked->ppdFileType());
  stocked.reset();
  clone.reset();
  end(first);
  end(second);
}

// At level 2 the import's loops name it, and a value the range does not take is named with
// the choices it enables.
TEST_F(OpenerConversation, TheTraceNamesTheImportAndWhatItRefused) {
  TraceReset resetAtEnd;
  TemporaryFolder logFolder;
  const std::string logPath = logFolder / "trace.log";
  ScopedEnvironment log("YULD_DEBUG_LOG", logPath.c_str());
  ScopedEnvironment level("YULD_DEBUG_LEVEL", "2");
  TraceReset resetAtStart;
  PageFormat pageFormat = makePageFormat("YULD_4_7");
  PrintSettings printSettings = makePrintSettings({{vendorKey("Resolution"), "9999dpi"}});
  auto block = start(kQueue, pageFormat.get(), printSettings.get());
  end(block);
  const std::vector<std::string> lines = linesOf(traceFileText(logPath));
  for (const char* line :
       {"yuld:2 refused Resolution=9999dpi enabled 600dpi 1200dpi", "yuld:2 loop begin import"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n"
                                                                        << traceFileText(logPath);
  }
}
