/*
 * Checks how a data manager is set up from a PPD, a print queue and the files of a sample driver.
 * The fixture tests run the whole set-up and look at which members exist afterwards, including
 * after a step has failed or when the set-up is run again. The remaining tests call single steps
 * on managers prepared by hand: the dialog extension version, the custom output papers in option
 * tables and ranges, and the output paper value. Environment variables redirect the driver root,
 * the home folder and the platform release, so each has to be set before the step that reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestDataManager.h"
#include "driverdata/DataFiles.h"
#include "driverdata/DriverPreference.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/SampleDriverRoot.h"
#include "os/TemporaryFolder.h"
#include "paper/PaperDataManager.h"
#include "platform/JobTemplate.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginChoice.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

using namespace yuld::testing;

namespace {

using Choices = std::vector<std::string>;

// Every call makes a new attribute manager. The PPD and the data manager are meant to share it, so
// a test passes the same system to samplePPD and to the set-up.
DataManagerSystemInfo systemOf(const std::string& printerID, std::int32_t clientInfo) {
  DataManagerSystemInfo system;
  system.printerID = printerID;
  system.clientInfo = clientInfo;
  system.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
  return system;
}

// Parses the sample PPD anew on each call, so two calls give two distinct objects. The test of a
// second set-up relies on this to tell the new PPD from the old.
std::shared_ptr<CQOLYPTPPDFileType> samplePPD(const DataManagerSystemInfo& system) {
  return CQOLYPTPPDFileType::createWithPPDFilePath(kSampleDriverPPD, std::nullopt,
                                                   system.attributeAnalyzeManager);
}

// Keeps the table's order and its duplicates, so a comparison with an expected list also catches a
// choice that moved or was added twice.
Choices choiceNames(const CQOLYPTPPDOption& option) {
  Choices names;
  for (const auto& choice : option.choices()) names.push_back(choice->choice());
  return names;
}

// The user's custom paper list under a home folder of the test's own.
class CustomPaperHome {
 public:
  // Only home_ is named in the initializer list, yet folder_ is constructed first because it is
  // declared first, so its path is ready to use.
  explicit CustomPaperHome(const yuld::Value& papers) : home_("HOME", folder_.path().c_str()) {
    std::filesystem::create_directories(folder_ / "Library/Preferences");
    writePlist(folder_ / "Library/Preferences/com.apple.print.custompapers.plist", papers);
  }

 private:
  // The declaration order matters: the folder has to exist before HOME points to it, and on
  // destruction home_ goes first, while the folder is still there.
  TemporaryFolder folder_;
  ScopedEnvironment home_;
};

// The keys and the names sort alike: A Album, B Banner, C Card. They are written here as B, A, C,
// so an expected list in key order cannot come from the order of writing.
yuld::Value threeCustomPapers() {
  return dict({{"B", customPaper("Banner", 612, 792, 18, 18, 36, 18)},
               {"A", customPaper("Album", 595, 842, 0, 0, 0, 0)},
               {"C", customPaper("Card", 300, 400, 5, 5, 5, 5)}});
}

}  // namespace

// Whole set-ups on a queue of the private scheduler over the sample driver.
class DataManagerWholeSetup : public ::testing::Test {
 protected:
  // The members are constructed before this runs, so YULD_ROOT already points to the sample root
  // when the queue is added. A fatal failure here makes GoogleTest skip the test body.
  void SetUp() override {
    std::string error = addSampleQueue("SetupSample");
    ASSERT_TRUE(error.empty()) << error;
  }
  // Has to stay above rootVariable_, whose initializer reads the path of this object.
  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
};

// Runs one complete set-up for each client kind and compares what differs between them: the global
// settings, absent for client 3 alone, and the source of the printer preference.
TEST_F(DataManagerWholeSetup, EveryClientKindGetsItsMembersAndFirstValues) {
  for (std::int32_t clientInfo : {1, 2, 3}) {
    SCOPED_TRACE(clientInfo);
    const DataManagerSystemInfo system = systemOf("SetupSample", clientInfo);
    std::shared_ptr<CQOLYPTDataManager> manager =
        CQOLYPTDataManager::createWithPPDFileType(samplePPD(system), system);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->clientInfo(), clientInfo);
    EXPECT_EQ(manager->pdeVersion(), 2);
    // The double negation turns each smart pointer into a plain bool for the list.
    // ppdOptionManager() gives a raw pointer and is compared with nullptr instead.
    for (bool made : {!!manager->dataValueManager(),
                      !!manager->previousDataValueManager(),
                      !!manager->dataRangeManager(),
                      !!manager->ppdFileType(),
                      !!manager->machinePluginType(),
                      !!manager->supportPrintersList(),
                      !!manager->convertTable(),
                      !!manager->commandData(),
                      !!manager->commandSpec(),
                      !!manager->systemDataConditionManager(),
                      !!manager->printerInfo(),
                      !!manager->paperSizeDataManager(),
                      manager->ppdOptionManager() != nullptr,
                      !!manager->dataManagerWrapperBundle(),
                      !!manager->dataManagerCommonInfo(),
                      !!manager->presetDataKeywordManager(),
                      !!manager->paperSourceManager(),
                      !!manager->attributeAnalyzeManager(),
                      !!manager->jobTemplate(),
                      !!manager->driverPreference(),
                      !!manager->paperSizeTable(),
                      !!manager->originalPaperSource(),
                      !!manager->connectiveMediaSpecInfoManager(),
                      !!manager->localizeManager()}) {
      EXPECT_TRUE(made);
    }
    // Pointer equality: the manager has to keep the instance it was given, not make another.
    EXPECT_EQ(manager->attributeAnalyzeManager(), system.attributeAnalyzeManager);
    EXPECT_EQ(!!manager->globalSetting(), clientInfo != 3);
    EXPECT_FALSE(manager->ppdChangedLogManager());
    EXPECT_FALSE(manager->ppdConstraintLogManager());
    EXPECT_FALSE(manager->paperSettingsDecisioner());  // the store has no "YULD_IsMedAut"
    EXPECT_FALSE(manager->userMediaCoordinator());
    // Only the Converter reads the preference file; the others the PPD's vendor keywords.
    yuld::Value printerURI;
    // The status is left unread on purpose, since the check is whether a string came back. That
    // happens for client 3 and not for clients 1 and 2.
    manager->driverPreference()->printerURI(printerURI);
    EXPECT_EQ(printerURI.isString(), clientInfo == 3);
    // The first computation ran: values and ranges agree, and the previous values are the
    // starting ones.
    EXPECT_EQ(manager->dataValueForKeyword("YULD_RoWd"), "610");
    const yuld::Setting* current = manager->dataValueManager()->allDatas();
    ASSERT_NE(current, nullptr);
    // Looks at every stored value, so a keyword whose value the first computation left outside its
    // range shows up by name in the failure text.
    for (const auto& [keyword, choice] : *current) {
      // Passes over keywords that give nothing to compare: those without a range, those that
      // accept any value, and those whose list of choices is absent or empty.
      std::shared_ptr<CQOLYPTDataRange> range = manager->nsDataRangeForKeyword(keyword);
      if (!range || range->isCanSetAnyValue() || !range->allDataRange() ||
          range->allDataRange()->empty()) {
        continue;
      }
      EXPECT_TRUE(range->isCanSetDataValue(choice)) << keyword << " " << choice;
    }
  }
}

TEST_F(DataManagerWholeSetup, OlderReleasesReadThePreferenceFileForEveryClient) {
  // Set before the set-up, which reads the release. Client 1 gets no printer URI in the test
  // above, so the URI found here is due to the older release alone.
  ScopedEnvironment platform("YULD_PLATFORM_RELEASE", "1000.0");
  const DataManagerSystemInfo system = systemOf("SetupSample", 1);
  std::shared_ptr<CQOLYPTDataManager> manager =
      CQOLYPTDataManager::createWithPPDFileType(samplePPD(system), system);
  ASSERT_TRUE(manager && manager->driverPreference());
  yuld::Value printerURI;
  EXPECT_EQ(manager->driverPreference()->printerURI(printerURI), kNoErr);
  EXPECT_EQ(printerURI.stringOr(), "socket://192.0.2.24:9100");
}

// Calls setPPDFileType on a local manager, because the partly built object can then be inspected.
// The create function, tried last on the same broken root, answers null and leaves nothing to look
// at.
TEST_F(DataManagerWholeSetup, AMandatoryDriverFileMissingEndsTheSetUpAtItsStep) {
  // Each test has a sample root of its own, so deleting a file here does not disturb the others.
  root_.remove(kSampleMachineResources + "PrinterInfo.xml");
  const DataManagerSystemInfo system = systemOf("SetupSample", 3);
  CQOLYPTDataManager manager;
  EXPECT_EQ(manager.setPPDFileType(samplePPD(system), system), kParamErr);
  // The steps before it stay made; none after it ran.
  EXPECT_TRUE(manager.ppdOptionManager());
  EXPECT_TRUE(manager.dataValueManager());
  EXPECT_FALSE(manager.printerInfo());
  EXPECT_FALSE(manager.convertTable());
  EXPECT_FALSE(manager.paperSizeDataManager());
  EXPECT_FALSE(CQOLYPTDataManager::createWithPPDFileType(samplePPD(system), system));
}

// Takes away two inputs at once, the paper data file and the queue's printer preference. The
// manager is still made, and just the two members that depend on them are absent.
TEST_F(DataManagerWholeSetup, OptionalStepsMayFailWithoutEndingIt) {
  root_.remove(kSampleMachineResources + "PaperData.xml");
  ASSERT_TRUE(addSampleQueue("SetupNoPreference", {}).empty());
  const DataManagerSystemInfo system = systemOf("SetupNoPreference", 3);
  std::shared_ptr<CQOLYPTDataManager> manager =
      CQOLYPTDataManager::createWithPPDFileType(samplePPD(system), system);
  ASSERT_TRUE(manager);
  EXPECT_FALSE(manager->paperSizeTable());
  EXPECT_FALSE(manager->driverPreference());  // the queue names no printer preference
  EXPECT_TRUE(manager->originalPaperSource());
}

// The first set-up reads a preference successfully. The job template is then exchanged for one of
// a queue without a preference, so the repeated step fails, and the pointer from before has to be
// still in place.
TEST_F(DataManagerWholeSetup, AFailingPreferenceReloadKeepsThePreferenceReadBefore) {
  const DataManagerSystemInfo system = systemOf("SetupSample", 3);
  TestDataManager manager;
  ASSERT_EQ(manager.setPPDFileType(samplePPD(system), system), kNoErr);
  std::shared_ptr<CQOLYPTDriverPreference> preference = manager.driverPreference();
  ASSERT_TRUE(preference);
  ASSERT_TRUE(addSampleQueue("SetupNoPreference", {}).empty());
  // The preference step finds its queue through the job template, so replacing the template is
  // enough to send it to the other queue.
  std::shared_ptr<CQOLYPTJobTemplate> jobTemplate = CQOLYPTJobTemplate::create();
  ASSERT_EQ(jobTemplate->createPMTemplateWithPrinterID("SetupNoPreference"), kNoErr);
  manager.setJobTemplate(jobTemplate);
  EXPECT_NE(manager.setupDriverPreference(), kNoErr);
  EXPECT_EQ(manager.driverPreference(), preference);
}

TEST_F(DataManagerWholeSetup, ASecondSetUpReplacesTheMembersItMakes) {
  const DataManagerSystemInfo system = systemOf("SetupSample", 1);
  CQOLYPTDataManager manager;
  ASSERT_EQ(manager.setPPDFileType(samplePPD(system), system), kNoErr);
  CQOLYPTPPDOptionManager* table = manager.ppdOptionManager();
  // Holding this reference keeps the old object alive through the second set-up, so a new one
  // cannot turn up at the same address and the comparison below means something.
  std::shared_ptr<CQOLYPTDataValueManager> values = manager.dataValueManager();
  std::shared_ptr<CQOLYPTPPDFileType> ppd = samplePPD(system);
  // Same system but a new PPD object: the manager must answer exactly this one afterwards, not the
  // PPD of the first run.
  ASSERT_EQ(manager.setPPDFileType(ppd, system), kNoErr);
  EXPECT_EQ(manager.ppdFileType(), ppd);
  EXPECT_NE(manager.ppdOptionManager(), table);
  EXPECT_NE(manager.dataValueManager(), values);
}

// Pins how early each missing input is noticed. A null PPD ends the set-up before the common
// information is made. A missing printer ID gets past that and ends it before there is a job
// template.
TEST_F(DataManagerWholeSetup, MissingInputsEndItFirst) {
  const DataManagerSystemInfo system = systemOf("SetupSample", 3);
  CQOLYPTDataManager manager;
  EXPECT_EQ(manager.setPPDFileType(nullptr, system), kParamErr);
  EXPECT_FALSE(manager.dataManagerCommonInfo());

  DataManagerSystemInfo noPrinter = system;
  noPrinter.printerID.reset();
  EXPECT_EQ(manager.setPPDFileType(samplePPD(noPrinter), noPrinter), kParamErr);
  EXPECT_TRUE(manager.dataManagerCommonInfo());  // made before the job template
  EXPECT_FALSE(manager.jobTemplate());
}

// The version comes from the last part of the extension's path, with or without a suffix. So
// "/a.b/YULDPDEPlugin01" gives 1 despite the dot in its folder, and a path ending in "/Contents"
// gives 0 although the folder above it names 02. Number 03 and an empty path give 0 as well, and
// the step reports no error for them.
TEST(DataManagerSetupSteps, DialogExtensionVersion) {
  struct Case {
    const char* extension;
    std::int32_t version;
  };
  TemporaryFolder folder;
  const std::string ppdText = fileText(kSampleDriverPPD);
  for (const Case& c : {Case{"/PDEs/YULDPDEPlugin02.plugin", 2}, Case{"YULDPDEPlugin12.bundle", 12},
                        Case{"/a.b/YULDPDEPlugin01", 1}, Case{"/PDEs/YULDPDEPlugin03.plugin", 0},
                        Case{"/PDEs/YULDPDEPlugin02.plugin/Contents", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.extension);
    // Each case overwrites the same file with the sample PPD, in which only the extension's path
    // is exchanged.
    writeText(folder / "dialog.ppd",
              replaced(ppdText, "/Library/Printers/TALVO/Dravenline2/PDEs/YULDPDEPlugin02.plugin",
                       c.extension));
    // A new manager for each case, so a version found in one cannot pass for the result of the
    // next.
    TestDataManager manager;
    manager.setPPDFile(
        CQOLYPTPPDFileType::createWithPPDFilePath(folder / "dialog.ppd", std::nullopt, nullptr));
    ASSERT_TRUE(manager.ppdFileType());
    EXPECT_EQ(manager.setupPDEVersion(), kNoErr);
    EXPECT_EQ(manager.pdeVersion(), c.version);
  }
}

TEST(DataManagerSetupSteps, ThePaperListFunctionIsLookedUpOnlyWhereItCanExist) {
  // The print manager here has no such function: the member stays absent whatever the
  // version or release, and the step never fails.
  for (const char* release : {"1100.0", "1138.0"}) {
    ScopedEnvironment platform("YULD_PLATFORM_RELEASE", release);
    for (std::int32_t version : {0, 2, 12}) {
      TestDataManager manager;
      manager.setPDEVersion(version);
      EXPECT_EQ(manager.setupPMPrinterCreatePaperInfoListForMenu(), kNoErr);
      EXPECT_FALSE(manager.hasPaperInfoListFunction());
    }
  }
}

// The paper fixture lacks what these two steps need. Both answer kNoErr and leave their member
// null, so callers have to test the member and not the status.
TEST(DataManagerSetupSteps, OnDemandStepsWithoutTheirClassesMakeNothing) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  EXPECT_EQ(manager.setupUserMediaCoordinator(), kNoErr);
  EXPECT_FALSE(manager.userMediaCoordinator());
  EXPECT_EQ(manager.setupPaperSettingsDecisioner(), kNoErr);
  EXPECT_FALSE(manager.paperSettingsDecisioner());
}

// Output custom papers over the paper fixture, whose output paper option has choices of the
// PPD with and without "_", and a plug-in option table of its own.
TEST(DataManagerOutputCustomPapers, ChoicesInKeyOrderWithTheirNames) {
  // Has to come before build(), which already reads the custom paper list while it sets up the
  // option table.
  CustomPaperHome home(threeCustomPapers());
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);  // its option table set-up adds them
  auto option = manager.ppdOptionManager()->ppdOptionForKeyword("YULD_OPapInfo");
  ASSERT_TRUE(option);
  // The first four choices are the PPD's, two of them with "_". The last three are added, numbered
  // from 10000 in key order, each number followed by the paper's six values with one decimal and
  // no separator: Card with 300, 400 and four fives becomes "10002_300.0400.05.05.05.05.0". The
  // Album choice appears twice because an added choice is not dropped when the PPD has an equal
  // one.
  const Choices expected = {"4",
                            "13",
                            "10000_595.0842.00.00.00.00.0",
                            "10001_300.0400.05.05.05.05.0",
                            "10000_595.0842.00.00.00.00.0",
                            "10001_612.0792.018.018.036.018.0",
                            "10002_300.0400.05.05.05.05.0"};
  EXPECT_EQ(choiceNames(*option), expected);
  // Index 4 is the first added choice. Index 2 has the same choice text but belongs to the PPD.
  EXPECT_EQ(option->choices()[4]->humanReadableText(), "Album");
  EXPECT_EQ(option->choices()[5]->humanReadableText(), "Banner");
  EXPECT_EQ(option->choices()[6]->humanReadableText(), "Card");
  // A second run replaces its own choices and keeps the PPD's.
  EXPECT_EQ(manager.setupOutputCustomPapers(*manager.ppdOptionManager()), kNoErr);
  // Still seven choices: had the second run only added, there would be ten.
  EXPECT_EQ(choiceNames(*option), expected);
}

TEST(DataManagerOutputCustomPapers, ThePluginFilesOwnChoicesStay) {
  CustomPaperHome home(dict({{"X", customPaper("Poster", 100, 200, 1, 2, 3, 4)}}));
  TemporaryFolder folder;
  // The file's second choice has the same shape as an added one, a number, "_" and six values. The
  // step therefore has to tell its own choices from the file's by something other than the
  // underscore.
  writeText(folder / "plugin.dat",
            "*OpenUI *YULD_OPapInfo/Output Paper: PickOne\n"
            "*DefaultYULD_OPapInfo: 4\n"
            "*YULD_OPapInfo 4/A4: \"4\"\n"
            "*YULD_OPapInfo 7_1.02.03.04.05.06.0/Own: \"7\"\n"
            "*CloseUI: *YULD_OPapInfo\n");
  auto plugin = CQOLYPTMachinePluginType::createWithMachinePluginFilePath(folder / "plugin.dat",
                                                                          std::nullopt, nullptr);
  ASSERT_TRUE(plugin);
  CQOLYPTPPDOptionManager& table = *plugin->ppdOptionManager();
  TestDataManager manager;
  // Two runs for each version, and version 12 starts from the table that version 2 left. Four runs
  // in all still leave a single Poster choice.
  for (std::int32_t version : {2, 12}) {
    manager.setPDEVersion(version);
    ASSERT_EQ(manager.setupOutputCustomPapers(table), kNoErr);
    ASSERT_EQ(manager.setupOutputCustomPapers(table), kNoErr);
    EXPECT_EQ(choiceNames(*table.ppdOptionForKeyword("YULD_OPapInfo")),
              (Choices{"4", "7_1.02.03.04.05.06.0", "10000_100.0200.01.02.03.04.0"}));
  }
  // Other versions have no custom papers: only the added choices go.
  manager.setPDEVersion(1);
  ASSERT_EQ(manager.setupOutputCustomPapers(table), kNoErr);
  EXPECT_EQ(choiceNames(*table.ppdOptionForKeyword("YULD_OPapInfo")),
            (Choices{"4", "7_1.02.03.04.05.06.0"}));
}

// The range keeps its own list of choices, apart from the option table, so it has a refresh step
// of its own whose order is tested here.
TEST(DataManagerOutputCustomPapers, TheRangeRefreshPutsCustomChoicesLast) {
  CustomPaperHome home(dict({{"X", customPaper("Poster", 100, 200, 1, 2, 3, 4)}}));
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  auto range = manager.dataRangeManager()->dataRangeForKeyword("YULD_OPapInfo");
  ASSERT_TRUE(range);
  // Removing "13" and adding it again moves it to the end, behind the Poster choice. The refresh
  // has to bring it forward to follow "4", while the PPD's two choices with "_" stay ahead of the
  // added one.
  ASSERT_EQ(range->removeFromAllDataRange("13"), kNoErr);
  ASSERT_EQ(range->addToAllDataRange("13"), kNoErr);  // a plain choice after the custom ones
  ASSERT_EQ(manager.setupOutputCustomPapersDataRangeManager(*manager.dataRangeManager()), kNoErr);
  EXPECT_EQ(*range->allDataRange(),
            (Choices{"4", "13", "10000_595.0842.00.00.00.00.0", "10001_300.0400.05.05.05.05.0",
                     "10000_100.0200.01.02.03.04.0"}));
}

// Follows one manager through four calls, each starting from the state the last one left: nothing
// stored with the flag clear, a plain store, a failed recomputation, and one that succeeds.
TEST(DataManagerOutputPaperValue, StoredAloneOrRecomputedByTheFlag) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  // These two values together select expansion to an output paper. Below, only the page value is
  // switched off and on again, and the purpose stays at "2".
  manager.setValue("YULD_ExpaPage", "1");
  manager.setValue("YULD_ExpaPurp", "2");
  // Expansion to an output paper with the flag clear: nothing changes.
  ASSERT_EQ(manager.setupOutputPaperDataValue("13"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "4");
  // Without expansion the value is stored, whatever the purpose.
  manager.setValue("YULD_ExpaPage", "0");
  ASSERT_EQ(manager.setupOutputPaperDataValue("13"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "13");
  EXPECT_FALSE(manager.isUpdateOutputPaperSizeOnSetPaperSize());

  // With the flag raised the output paper is recomputed; a failing recomputation keeps the
  // stored value and the flag.
  manager.setValue("YULD_ExpaPage", "1");
  // Source "2" with size "13" is the pair for which the recomputation fails. Source "7" with size
  // "4", set further down, lets it succeed.
  manager.setValue("YULD_PSrc", "2");
  manager.setValue("YULD_Size", "13");
  manager.raiseOutputPaperFlag();
  EXPECT_EQ(manager.setupOutputPaperDataValue("13"), kParamErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "13");
  // The flag stays raised after the failure, so the next call tries again. It is cleared only by
  // the recomputation that succeeds below.
  EXPECT_TRUE(manager.isUpdateOutputPaperSizeOnSetPaperSize());
  manager.setValue("YULD_PSrc", "7");
  manager.setValue("YULD_Size", "4");
  ASSERT_EQ(manager.setupOutputPaperDataValue("4"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "4");
  EXPECT_FALSE(manager.isUpdateOutputPaperSizeOnSetPaperSize());
}

// The arguments are the previous output paper, the name of the paper and the paper size, where
// "Custom" selects the rules for custom papers. The steps build on each other: a choice taken out
// of the range stays out for the rest of the test.
TEST(DataManagerOutputPaperValue, APaperChangeKeepsOrReplacesThePreviousOutputPaper) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  manager.setValue("YULD_ExpaPage", "1");
  manager.setValue("YULD_ExpaPurp", "2");
  manager.setValue("YULD_Size", "4");
  manager.setValue("YULD_PSrc", "7");
  // Number, name and measures match a choice that the fixture's option already has,
  // "10001_300.0400.05.05.05.05.0", so looking up the name "Card" can lead to it.
  manager.addCustomPaper("10001", customPaper("Card", 300, 400, 5, 5, 5, 5));
  auto range = manager.nsDataRangeForKeyword("YULD_OPapInfo");
  ASSERT_TRUE(range);

  // A standard size keeps an enabled output paper; one merely available becomes the size.
  manager.setValue("YULD_OPapInfo", "13");
  ASSERT_EQ(manager.setupOutputPaperDataValueWithBeforeOutputPaper("13", "A4", "YULD_4_7"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "13");
  // Takes "13" out of the enabled choices alone. It stays in the full list, as the next line makes
  // sure, and that is the difference between enabled and available which this case needs. With
  // "13" disabled, the output paper becomes "4", the value of YULD_Size.
  ASSERT_EQ(range->removeDataRangeValue("13"), kNoErr);
  ASSERT_TRUE(range->isAvailableDataValue("13"));
  ASSERT_EQ(manager.setupOutputPaperDataValueWithBeforeOutputPaper("13", "A4", "YULD_4_7"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "4");

  // A custom size keeps an available one; one no longer listed becomes the choice shown
  // by the paper's name.
  manager.setValue("YULD_OPapInfo", "4");
  ASSERT_EQ(manager.setupOutputPaperDataValueWithBeforeOutputPaper("4", "Card", "Custom"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "4");
  // This removes "4" from the full list, not just from the enabled choices, so it is no longer
  // available and the lookup by name takes over.
  ASSERT_EQ(range->removeFromAllDataRange("4"), kNoErr);
  ASSERT_EQ(manager.setupOutputPaperDataValueWithBeforeOutputPaper("4", "Card", "Custom"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "10001_300.0400.05.05.05.05.0");
  // No choice of that name: nothing changes.
  manager.setValue("YULD_OPapInfo", "13");
  // The previous paper "4" is gone from the list by now and the name matches nothing, so neither
  // rule gives a value and the stored "13" stays.
  ASSERT_EQ(manager.setupOutputPaperDataValueWithBeforeOutputPaper("4", "Nothing", "Custom"),
            kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "13");

  // Other purposes, and no previous value, leave it alone.
  manager.setValue("YULD_ExpaPurp", "1");
  // The same arguments replaced the value with the Card choice earlier. Only the purpose differs
  // now, so it is the purpose that keeps "13" in place.
  ASSERT_EQ(manager.setupOutputPaperDataValueWithBeforeOutputPaper("4", "Card", "Custom"), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OPapInfo"), "13");
}
