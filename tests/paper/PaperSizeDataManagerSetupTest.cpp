// The engine's set-up, its platform paper name maps, the output paper info of a paper, the
// custom paper table and the paper name conversions.
#include <gtest/gtest.h>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

TEST(PaperSizeDataManagerSetup, MapsPlatformNamesToDriverNamesAndSizeCodes) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  // A3's codes 5 and 55 are not available sizes; "YULD_" names are the driver's own; a single
  // code counts even when it is not available (A5: 3).
  const Setting toDriver = {{"A4", "YULD_4_7"},
                            {"A4.Roll", "YULD_4_8"},
                            {"Letter", "YULD_13_7"},
                            {"A5", "YULD_3_7"},
                            {"A2.Manual", "YULD_6_2"},
                            {"A1.Borderless", "YULD_7_9"},
                            {"A1.RollBorderless", "YULD_7_9"},
                            // No source for the suffix: the plug-in's default source.
                            {"Tabloid.Nowhere", "YULD_15_7"}};
  EXPECT_EQ(engine.osPaperNameInfo(), toDriver);
  const Setting toSize = {{"A4", "4"},
                          {"A4.Roll", "4"},
                          {"Letter", "13"},
                          {"A5", "3"},
                          {"A2.Manual", "6"},
                          {"A1.Borderless", "7"},
                          {"A1.RollBorderless", "7"},
                          {"Tabloid.Nowhere", "15"}};
  EXPECT_EQ(engine.osPaperNameInfoToYULDSizeID(), toSize);
  // Of two page sizes with one driver name the later in PPD order wins.
  EXPECT_EQ(engine.reverseOSPaperNameInfo().at("YULD_7_9"), "A1.RollBorderless");
  EXPECT_EQ(engine.reverseOSPaperNameInfo().size(), 7u);

  // Both papers start as the marked page size; the custom paper table is empty.
  expectRect(engine.paperSize()->standardizedPaperRect(), -10, -10, 832, 585);
  expectRect(engine.outputPaperSize()->standardizedPageRect(), 0, 0, 822, 575);
  ASSERT_TRUE(engine.customPaperInfos().isDictionary());
  EXPECT_TRUE(engine.customPaperInfos().asDictionary()->empty());
}

// An engine set up before over the same printer data lends its maps; they are its own, not
// read again, while the size range is the one they were made from.
TEST(PaperSizeDataManagerSetup, TakesTheMapsOfAnEngineMadeFromTheSameSizeRange) {
  PaperDataManager::Files withoutLetter;
  for (const char* line : {"*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n",
                           "*ImageableArea Letter/US Letter: \"18 36 594 756\"\n",
                           "*PaperDimension Letter/US Letter: \"612 792\"\n"}) {
    withoutLetter.ppdText = replaced(withoutLetter.ppdText, line, "");
  }
  PaperDataManager lender;
  ASSERT_EQ(lender.build(withoutLetter), kNoErr);
  ASSERT_EQ(lender.engine().osPaperNameInfo().count("Letter"), 0u);
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);

  std::shared_ptr<CQOLYPTPaperSizeDataManager> lent = CQOLYPTPaperSizeDataManager::create();
  ASSERT_EQ(lent->setupDataWithDataManager(manager, &lender.engine()), kNoErr);
  EXPECT_EQ(lent->osPaperNameInfo(), lender.engine().osPaperNameInfo());
  EXPECT_EQ(lent->reverseOSPaperNameInfo(), lender.engine().reverseOSPaperNameInfo());
  EXPECT_EQ(lent->osPaperNameInfoToYULDSizeID(), lender.engine().osPaperNameInfoToYULDSizeID());

  // Another size range picks other codes: the maps are made anew.
  ASSERT_EQ(manager.dataRangeManager()->dataRangeForKeyword("YULD_Size")->addToAllDataRange("5"),
            kNoErr);
  std::shared_ptr<CQOLYPTPaperSizeDataManager> own = CQOLYPTPaperSizeDataManager::create();
  ASSERT_EQ(own->setupDataWithDataManager(manager, &lender.engine()), kNoErr);
  EXPECT_EQ(own->osPaperNameInfo().at("Letter"), "YULD_13_7");
  EXPECT_EQ(own->osPaperNameInfoToYULDSizeID().at("A3"), "5");
  // An engine never set up lends nothing.
  std::shared_ptr<CQOLYPTPaperSizeDataManager> unset = CQOLYPTPaperSizeDataManager::create();
  std::shared_ptr<CQOLYPTPaperSizeDataManager> fresh = CQOLYPTPaperSizeDataManager::create();
  ASSERT_EQ(fresh->setupDataWithDataManager(manager, unset.get()), kNoErr);
  EXPECT_EQ(fresh->osPaperNameInfo(), own->osPaperNameInfo());
}

TEST(PaperSizeDataManagerSetup, FailsWithoutThePluginsDefaultPaperSource) {
  PaperDataManager::Files files;
  files.pluginText = replaced(files.pluginText, "*YULDNQVADSDefaultPaperSource: \"7\"\n", "");
  PaperDataManager withoutDefault;
  EXPECT_EQ(withoutDefault.build(files), kParamErr);
  EXPECT_FALSE(withoutDefault.paperSizeDataManager());
}

TEST(PaperSizeDataManagerSetup, WithoutAMarkedPageSizeTakesTheFirst) {
  PaperDataManager::Files files;
  files.ppdText = replaced(files.ppdText, "*DefaultPageSize: A4", "*DefaultPageSize: Nothing");
  PaperDataManager unmarked;
  ASSERT_EQ(unmarked.build(files), kNoErr);
  expectRect(unmarked.engine().paperSize()->standardizedPaperRect(), -10, -10, 832, 585);
}

TEST(PaperSizeDataManagerNames, ConvertsAndSplitsDriverPaperNames) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  EXPECT_EQ(engine.yuldPaperNameFromOSPapername("A4.Roll"), "YULD_4_8");
  EXPECT_EQ(engine.osPaperNameFromYULDPaperName("YULD_4_8"), "A4.Roll");
  EXPECT_EQ(engine.yuldPaperNameFromOSPapername("Unknown"), "Unknown");
  EXPECT_EQ(engine.osPaperNameFromYULDPaperName("YULD_99_7"), "YULD_99_7");

  struct Case {
    const char* name;
    Status status;
    const char* size;
    const char* source;
  };
  const Case cases[] = {
      {"YULD_-1_7", kNoErr, "-1", "7"},  {"YULD__", kNoErr, "", ""},
      {"YULD_4_7_1", kParamErr, "", ""}, {"yuld_4_7", kParamErr, "", ""},
      {"YULD_4", kParamErr, "", ""},     {"A4", kParamErr, "", ""},
  };
  for (const Case& c : cases) {
    std::string size = "untouched";
    std::string source = "untouched";
    EXPECT_EQ(CQOLYPTPaperSizeDataManager::paperSourceAndPageSizeFromYULDPaperName(c.name, &source,
                                                                                   &size),
              c.status)
        << c.name;
    EXPECT_EQ(size, c.status == kNoErr ? c.size : "untouched") << c.name;
    EXPECT_EQ(source, c.status == kNoErr ? c.source : "untouched") << c.name;
    // Without outs the name is only checked.
    EXPECT_EQ(CQOLYPTPaperSizeDataManager::paperSourceAndPageSizeFromYULDPaperName(c.name, nullptr,
                                                                                   nullptr),
              c.status);
  }
  std::string size;
  std::string source;
  EXPECT_EQ(engine.paperSourceAndPageSizeFromOSPaperName("A2.Manual", &source, &size), kNoErr);
  EXPECT_EQ(size, "6");
  EXPECT_EQ(source, "2");
  EXPECT_EQ(engine.paperSourceAndPageSizeFromOSPaperName("A3", &source, &size), kParamErr);
  EXPECT_EQ(engine.paperSourceAndPageSizeFromOSPaperName("YULD_5_8", &source, &size), kNoErr);
  EXPECT_EQ(size, "5");
  EXPECT_TRUE(engine.ppdPageSizeForPageSize("A4.Roll"));
  EXPECT_FALSE(engine.ppdPageSizeForPageSize("Custom"));
}

TEST(PaperSizeDataManagerOutputPaperInfo, AnswersTheSizeCodeACustomPaperOrTheDefault) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  CQOLYPTPaperSizeDataManager& engine = manager.engine();
  std::optional<std::string> info;
  ASSERT_EQ(engine.outputPaperInfo("Letter", std::nullopt, info), kNoErr);
  EXPECT_EQ(info, "13");
  // No code and no custom paper yet: the default page size's code.
  ASSERT_EQ(engine.outputPaperInfo("Custom", std::nullopt, info), kNoErr);
  EXPECT_EQ(info, "4");

  manager.setPaper(300.0, 400.0, 5.0, 5.0, 5.0, 5.0);
  manager.addCustomPaper("10000", customPaper("Far", 800, 900, 0, 0, 0, 0));
  // Each of the six numbers 0.9 point away still matches.
  manager.addCustomPaper("10001", customPaper("Near", 300.9, 399.1, 5.9, 4.1, 5.9, 4.1));
  manager.addCustomPaper("10002", customPaper("Same", 300, 400, 5, 5, 5, 5));
  ASSERT_EQ(engine.outputPaperInfo("Custom", std::nullopt, info), kNoErr);
  EXPECT_EQ(info, "10001_300.9399.15.94.15.94.1");
  // A name match wins whatever the size, and answers the paper's own numbers.
  ASSERT_EQ(engine.outputPaperInfo("Custom", std::string("Far"), info), kNoErr);
  EXPECT_EQ(info, "10000_800.0900.00.00.00.00.0");

  // 1.0 point away in one number is no match.
  manager.setPaper(301.0, 400.0, 5.0, 5.0, 5.0, 5.0);
  manager.addCustomPaper("10001", customPaper("Near", 300, 400, 5, 5, 5, 5));
  manager.addCustomPaper("10002", customPaper("Same", 300, 400, 5, 5, 5, 5));
  ASSERT_EQ(engine.outputPaperInfo("Custom", std::nullopt, info), kNoErr);
  EXPECT_EQ(info, "4");
}

TEST(PaperSizeDataManagerOutputPaperInfo, OutsideTheCustomLimitsAnswersTheDefaultPageSize) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  // A custom size wider than the PPD's maximum of 1000 points.
  manager.setValue("YULD_Size", "-1");
  manager.setPaper(1200.0, 400.0, 5.0, 5.0, 5.0, 5.0);
  ASSERT_EQ(manager.dataValueForKeyword("YULDCurrentPaperInfo"), "2");
  std::optional<std::string> info;
  ASSERT_EQ(manager.engine().outputPaperInfo("Letter", std::nullopt, info), kNoErr);
  EXPECT_EQ(info, "4");

  // A default page size whose name has a list entry has no single code: none.
  PaperDataManager::Files files;
  files.ppdText = replaced(files.ppdText, "*DefaultPageSize: A4", "*DefaultPageSize: Letter");
  PaperDataManager letter;
  ASSERT_EQ(letter.build(files), kNoErr);
  letter.setValue("YULD_Size", "-1");
  letter.setPaper(1200.0, 400.0, 5.0, 5.0, 5.0, 5.0);
  info = "stale";
  ASSERT_EQ(letter.engine().outputPaperInfo("A4", std::nullopt, info), kNoErr);
  EXPECT_EQ(info, std::nullopt);
}

TEST(PaperSizeDataManagerCustomPapers, NumbersTheUsersPapersInKeyOrderFrom10000) {
  TemporaryFolder home;
  ScopedEnvironment environment("HOME", home.path().c_str());
  writePlist(home / "Library/Preferences/com.apple.print.custompapers.plist",
             dict({{"b", customPaper("b", 100, 200, 1, 2, 3, 4)},
                   {"B", customPaper("B", 300, 400, 0, 0, 0, 0)},
                   {"A", customPaper("A", 500, 600, 0, 0, 0, 0)}}));
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  CQOLYPTPaperSizeDataManager& engine = manager.engine();
  ASSERT_EQ(engine.setupCustomPaperInfos(), kNoErr);
  const Dictionary* table = engine.customPaperInfos().asDictionary();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 3u);
  EXPECT_EQ(table->get("10000").asDictionary()->get("name").stringOr(), "A");
  EXPECT_EQ(table->get("10001").asDictionary()->get("name").stringOr(), "B");
  EXPECT_EQ(table->get("10002").asDictionary()->get("name").stringOr(), "b");

  // Dialog extension versions without custom papers leave the table empty.
  manager.setPDEVersion(1);
  ASSERT_EQ(engine.setupCustomPaperInfos(), kNoErr);
  EXPECT_TRUE(engine.customPaperInfos().asDictionary()->empty());
}

}  // namespace
}  // namespace yuld::testing
