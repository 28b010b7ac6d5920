/*
 * Checks the attribute source that is built on a machine plug-in file: how the file is found, how
 * its table answers queries by keyword, and how families of lines get their own managers. A lookup
 * takes bundle name, driver base path and ink set, and resolves them under the folder named by
 * YULD_ROOT, which has to be set before a source is made. Later tests change a living source, by
 * reading another file into it or by adding and removing lines. They check that table and managers
 * stay in step and that a refused change leaves both as they were.
 */
#include "ppd/MachinePluginType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "os/TemporaryFolder.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDHelpTagAttributeManager.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"
#include "ppd/PPDLinkValueAttributeManager.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

namespace {

// Driver base paths are resolved under the root folder: the fixtures folder here.
const std::string kDriverBasePath = "/machine";

// Spells out the expected path without asking the code under test. An empty subfolder gives
// "Resources/PDEData.dat" at the end, the subfolder "2" gives "Resources/2/PDEData.dat".
std::string pluginPath(const std::string& bundle, const std::string& subfolder = "") {
  return std::string(YULD_FIXTURES_DIR) + kDriverBasePath + "/Machine/" + bundle +
         "/Contents/Resources/" + (subfolder.empty() ? "" : subfolder + "/") + "PDEData.dat";
}

// Goes through the lookup by name, so a bundle without a file comes back as null. A new source and
// analyser are made on each call, so lines added in one test do not show up in another.
std::shared_ptr<CQOLYPTMachinePluginType> pluginSource(
    const std::string& bundle, const std::string& inkSet = "1",
    const std::optional<std::string>& language = std::nullopt) {
  return CQOLYPTMachinePluginType::createWithMachinePluginName(
      bundle, kDriverBasePath, language, inkSet, CQOLYPTAttributeAnalyzeManager::create());
}

// gtest builds a new fixture object for each test, so the root folder is set before the test body
// makes its first source.
class MachinePluginType : public ::testing::Test {
 protected:
  yuld::testing::ScopedEnvironment root_{"YULD_ROOT", YULD_FIXTURES_DIR};
};

// Reads the list through the base class, whatever the manager's own type. A null manager counts as
// 0, so a count above 0 also proves that the manager exists, while 0 does not tell a missing
// manager from an empty one.
template <class Manager>
std::size_t recordCount(const std::shared_ptr<Manager>& manager) {
  const CQOLYPTPPDAttributeManager* base = manager.get();
  return base ? base->ppdAttributes().size() : 0;
}

// The flag tells which of the two places gave the file: "ByInkSet.bundle" with ink set "2" is
// found in the subfolder and sets it to true, while "Both.bundle" is answered from the top and
// leaves it false although an ink set was given.
TEST_F(MachinePluginType, FindsTheFileAtTheTopElseInTheInkSetSubfolder) {
  const struct {
    const char* bundle;
    const char* inkSet;
    std::optional<std::string> path;  // none: no file
    bool isManualInkSet;
  } cases[] = {
      {"Top.bundle", "1", pluginPath("Top.bundle"), false},
      {"Both.bundle", "1", pluginPath("Both.bundle"), false},  // the top file wins
      {"ByInkSet.bundle", "2", pluginPath("ByInkSet.bundle", "2"), true},
      {"ByInkSet.bundle", "1", std::nullopt, false},
      // Only a plain name is a subfolder: nothing outside the resources is reached.
      {"ByInkSet.bundle", "..", std::nullopt, false},
      {"ByInkSet.bundle", ".", std::nullopt, false},
      {"ByInkSet.bundle", "", std::nullopt, false},
      {"ByInkSet.bundle", "../Resources/2", std::nullopt, false},
      {"ByInkSet.bundle", "2/", std::nullopt, false},
      {"Empty.bundle", "1", std::nullopt, false},
      {"", "1", std::nullopt, false},
      {"Missing.bundle", "1", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " / " + c.inkSet);
    // Starts as true, so that the rows expecting false prove that the lookup writes the flag even
    // when it finds no file.
    bool isManualInkSet = true;
    const auto path = CQOLYPTMachinePluginType::machinePluginPathWithName(
        c.bundle, kDriverBasePath, c.inkSet, &isManualInkSet);
    EXPECT_EQ(isManualInkSet, c.isManualInkSet);
    // The ink sets "../Resources/2" and "2/" lead to the very folder that holds the file for ink
    // set "2". That they find nothing shows that the text of the ink set is judged, not just
    // whether a file is there.
    if (!c.path) {
      EXPECT_FALSE(path) << *path;
      EXPECT_EQ(pluginSource(c.bundle, c.inkSet), nullptr);
      continue;
    }
    ASSERT_TRUE(path);
    // canonical() resolves links, dots and doubled slashes, so two spellings of one file compare
    // equal. It throws for a path that does not exist.
    EXPECT_EQ(std::filesystem::canonical(*path), std::filesystem::canonical(*c.path));
    const auto source = pluginSource(c.bundle, c.inkSet);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->isManualInkSet(), c.isManualInkSet);
  }
  double created = 0, modified = 0;
  EXPECT_EQ(CQOLYPTMachinePluginType::machinePluginDateInfo("Top.bundle", kDriverBasePath, "1",
                                                            &created, &modified),
            kNoErr);
  // Only a time above 0 can be asked for, since the exact value depends on the copy of the
  // fixtures on disk.
  EXPECT_GT(modified, 0.0);
  EXPECT_EQ(CQOLYPTMachinePluginType::machinePluginDateInfo("Empty.bundle", kDriverBasePath,
                                                            "1", &created, &modified),
            kParamErr);
}

// The sample driver's PPD names its driver base path and machine bundle as platform paths;
// the plug-in file is found under the root folder that holds the driver.
TEST(MachinePluginTypeOfTheSampleDriver, IsFoundThroughThePPDsDriverBasePath) {
  // This test needs a root folder of its own, so it does not use the fixture class. It also needs
  // its own suite name, because gtest does not allow TEST and TEST_F under one suite name.
  const std::string sampleDriver = std::string(YULD_FIXTURES_DIR) + "/sample-driver";
  yuld::testing::ScopedEnvironment root("YULD_ROOT", sampleDriver.c_str());
  const auto ppd = CQOLYPTPPDFileType::createWithPPDFilePath(
      sampleDriver + "/Library/Printers/PPDs/Contents/Resources/TALVO_RJ-2400.ppd", std::nullopt);
  ASSERT_NE(ppd, nullptr);
  std::string driverBasePath, inkSet;
  // The values for the lookup come from the PPD. ASSERT stops the test here, so that an empty path
  // or ink set left by a failed call is not mistaken for a failure of the lookup.
  ASSERT_EQ(ppd->driverBasePath(&driverBasePath), kNoErr);
  ASSERT_EQ(ppd->defaultInkSet(&inkSet), kNoErr);
  const auto bundleName = ppd->valueStringForKeyword("YULDMachineBundleName");
  ASSERT_TRUE(bundleName);

  bool isManualInkSet = true;
  const auto path = CQOLYPTMachinePluginType::machinePluginPathWithName(*bundleName, driverBasePath,
                                                                        inkSet, &isManualInkSet);
  ASSERT_TRUE(path);
  // The base path is appended to the root folder with no separator between them, so the path read
  // from the PPD has to begin with a slash.
  EXPECT_EQ(std::filesystem::canonical(*path),
            std::filesystem::canonical(sampleDriver + driverBasePath + "/Machine/" + *bundleName +
                                       "/Contents/Resources/PDEData.dat"));
  EXPECT_FALSE(isManualInkSet);
  const auto source = CQOLYPTMachinePluginType::createWithMachinePluginName(
      *bundleName, driverBasePath, ppd->language(), inkSet,
      CQOLYPTAttributeAnalyzeManager::create());
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->ppdOptionManager(), nullptr);
  // Finding one known keyword shows that the options were built from the file that was found, not
  // merely that the file was opened.
  EXPECT_NE(source->ppdOptionManager()->ppdOptionForKeyword("YULD_RoWd"), nullptr);
}

TEST_F(MachinePluginType, AnswersAttributesFromItsTable) {
  const auto source = pluginSource("Top.bundle", "1", "de");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->language(), "de");
  EXPECT_EQ(source->valueStringForKeyword("YULDModelCode"), "M100");
  EXPECT_EQ(source->valueStringForKeyword("YULDPPDFileMakerRevision"), "0123");
  // Two lines share this name, so 0 and 1 are its valid indexes; the check with index 2 further
  // down is the first one past the end.
  EXPECT_EQ(source->attributeCountForKeyword("YULDPreset"), 2u);
  EXPECT_EQ(source->attributeForKeyword("YULDPreset", 1)->specifierString(), "YULDQuality,Fine");

  // A name the table lacks: the count stays as the caller set it, nothing is handed out.
  std::uint32_t count = 7;
  EXPECT_EQ(source->attributeCountForKeywordCount("NoSuchName", &count), kNoErr);
  EXPECT_EQ(count, 7u);
  std::shared_ptr<CQOLYPTPPDAttribute> attribute;
  // A name the table lacks is no error here, but a known name with an index past its last record
  // is. A caller therefore has to look at the attribute as well as at the status, since kNoErr can
  // come with a null attribute.
  EXPECT_EQ(source->attributeDataForKeyword("NoSuchName", 0, &attribute), kNoErr);
  EXPECT_EQ(attribute, nullptr);
  EXPECT_EQ(source->attributeDataForKeyword("YULDPreset", 2, &attribute), kParamErr);
  // The short forms answer an unknown name with 0 for the count and with none, not an empty list,
  // for the records.
  EXPECT_EQ(source->attributeCountForKeyword("NoSuchName"), 0u);
  EXPECT_EQ(source->attributesForKeyword("NoSuchName"), std::nullopt);

  // Every family of the file has its manager; the localized strings of the language.
  EXPECT_EQ(recordCount(source->ppdPresetAttributeManager()), 2u);
  EXPECT_EQ(recordCount(source->ppdHelpTagAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdMultiUIConstraintAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdLinkValueAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdConstrainedValueAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdUICurrentValueFixAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdConditionValueAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdDynamicLocalizeAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdAvailableWidthAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdLFPCutPaperAvailableWidthAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdHierarchizedMenuInfoAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdExtendItemInfoAttributeManager()), 1u);
  ASSERT_NE(source->ppdLocalizedStringAttributeManager(), nullptr);
  EXPECT_EQ(source->ppdLocalizedStringAttributeManager()->ppdAttributes().front()->valueString(),
            "Entwurf");

  // The plug-in's own options, titled in the source's language.
  ASSERT_NE(source->ppdOptionManager(), nullptr);
  const auto quality = source->ppdOptionManager()->ppdOptionForKeyword("YULD_Quality");
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->defaultChoice(), "Normal");
  EXPECT_EQ(quality->order(), 60.0);
  EXPECT_EQ(quality->humanReadableTitle(), "Druckqualitaet");
  EXPECT_EQ(quality->choicesCount(), 3u);
}

// The constrained values of this bundle break their family's syntax, which leaves that one manager
// null. Their lines still count in the table, as the last test of this suite shows, so a null
// manager does not mean that the file has no such lines.
TEST_F(MachinePluginType, AFamilyThatCannotBeParsedLosesOnlyItsManager) {
  const auto source = pluginSource("BrokenFamily.bundle");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->ppdConstrainedValueAttributeManager(), nullptr);
  EXPECT_EQ(recordCount(source->ppdPresetAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdLinkValueAttributeManager()), 1u);
  EXPECT_NE(source->ppdHelpTagAttributeManager(), nullptr);
}

TEST_F(MachinePluginType, AFileThatCannotBeReadKeepsWhatTheSourceHad) {
  yuld::testing::TemporaryFolder folder;
  const std::string broken = folder / "PDEData.dat";
  // The stream is a temporary, so the text is flushed and the file closed at the end of this
  // statement, before the source reads it. The missing end quote is what makes the whole file
  // unreadable.
  std::ofstream(broken) << "*YULDModelCode: \"unclosed\n";
  const auto source = pluginSource("Top.bundle");
  ASSERT_NE(source, nullptr);
  // Kept to compare by pointer after the failed call: a manager rebuilt with the same contents
  // would not be equal.
  const auto presets = source->ppdPresetAttributeManager();
  EXPECT_EQ(source->setMachinePluginFilePath(broken, "ja", source->attributeAnalyzeManager()),
            kParamErr);
  EXPECT_EQ(source->ppdPresetAttributeManager(), presets);
  EXPECT_EQ(source->valueStringForKeyword("YULDModelCode"), "M100");
  // The failed call was given "ja", while the source was made without a language. The language
  // must not be taken over before the file has been read.
  EXPECT_EQ(source->language(), std::nullopt);
  // With no earlier state to keep, the same file gives no source at all.
  EXPECT_EQ(CQOLYPTMachinePluginType::createWithMachinePluginFilePath(broken, std::nullopt,
                                                                      nullptr),
            nullptr);
}

TEST_F(MachinePluginType, AddedLinesReachTableAndFamiliesAndGoAgain) {
  const auto source = pluginSource("Top.bundle", "1", "de");
  ASSERT_NE(source, nullptr);
  // The first three lines belong to families whose managers take additions; the third has a line
  // break inside its quotes and is still one line. The fourth is of a name outside those families.
  // The fifth has no slash, so "@@Key" is not split off as a specifier and becomes part of the
  // name.
  const std::vector<std::string> lines = {
      "*YULDPreset YULDQuality,Normal/@@Normal:\"*Resolution 600dpi\"",
      "*YULDLocalizedString /@@YULDUI_UserMediaNumber,10001:\"My paper\"",
      "*YULDDynamicLocalize YULD_MdGropID,10001/:\"|@@A\n|@@B\"",
      "*YULDPresetKeywordOrder YULDOther/:*YULD_Quality",
      "*YULDLocalizedString @@Key:\"no slash\"",
  };
  CQOLYPTMachinePluginType::AttributeTable added;
  ASSERT_EQ(source->addMachinePluginAttributes(&lines, &added), kNoErr);
  // The table is keyed by attribute name, and the five lines have five different names, since the
  // last one keeps "@@Key" in its name.
  EXPECT_EQ(added.size(), 5u);
  EXPECT_EQ(source->attributeCountForKeyword("YULDPreset"), 3u);
  EXPECT_EQ(recordCount(source->ppdPresetAttributeManager()), 3u);
  ASSERT_NE(source->ppdPresetAttributeManager()->ppdAttributeForKeyword("YULDQuality,Normal"),
            nullptr);
  // Localized strings go to the manager under the bare name, whatever language it read.
  EXPECT_EQ(recordCount(source->ppdLocalizedStringAttributeManager()), 2u);
  EXPECT_EQ(recordCount(source->ppdDynamicLocalizeAttributeManager()), 2u);
  // Names outside the families that take lines reach the table only.
  EXPECT_EQ(source->attributeCountForKeyword("YULDPresetKeywordOrder"), 2u);
  EXPECT_EQ(source->attributeCountForKeyword("YULDLocalizedString @@Key"), 1u);

  // The table filled by the addition is what names the lines to take out again, so a caller has to
  // keep it for as long as it may want to undo the addition. Presets go from 3 back to 2, and
  // names that came in with the addition go back to 0.
  EXPECT_EQ(source->removeMachinePluginAttributeInfos(&added), kNoErr);
  EXPECT_EQ(recordCount(source->ppdPresetAttributeManager()), 2u);
  EXPECT_EQ(source->ppdPresetAttributeManager()->ppdAttributeForKeyword("YULDQuality,Normal"),
            nullptr);
  EXPECT_EQ(recordCount(source->ppdLocalizedStringAttributeManager()), 1u);
  EXPECT_EQ(recordCount(source->ppdDynamicLocalizeAttributeManager()), 1u);
  // The table forgets the lines too.
  EXPECT_EQ(source->attributeCountForKeyword("YULDPreset"), 2u);
  EXPECT_EQ(source->attributeCountForKeyword("YULDPresetKeywordOrder"), 1u);
  EXPECT_EQ(source->attributeCountForKeyword("YULDLocalizedString @@Key"), 0u);
  EXPECT_EQ(source->attributeCountForKeyword("YULDDynamicLocalize"), 1u);

  // A null list of lines and a null table both mean that there is nothing to do, and are no error.
  EXPECT_EQ(source->addMachinePluginAttributes(nullptr, &added), kNoErr);
  EXPECT_EQ(source->removeMachinePluginAttributeInfos(nullptr), kNoErr);
}

TEST_F(MachinePluginType, AnAdditionThatFailsPartWayLeavesNothingAdded) {
  const auto source = pluginSource("Top.bundle");
  ASSERT_NE(source, nullptr);
  // Two ways to fail: in "family" the lines can be split into attributes but one family refuses
  // its value after others have taken theirs, so those have to be undone; in "line" the second
  // line has no colon and cannot be split at all.
  const struct {
    const char* name;
    std::vector<std::string> lines;
  } cases[] = {
      // The presets come before the constrained values, which refuse their line.
      {"family", {"*YULDPreset YULDQuality,Normal/@@N:\"*Resolution 600dpi\"",
                  "*YULDLinkValue:\"*A B|*C D|*E F\"", "*YULDConstrainedValue:\"one part\""}},
      {"line", {"*YULDPreset YULDQuality,Normal/@@N:\"*Resolution 600dpi\"", "*NoColon"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CQOLYPTMachinePluginType::AttributeTable added;
    // An entry the caller already had. The size must still be 1 after the failure, so the failed
    // call neither clears the table nor puts its lines into it.
    added["untouched"] = {};
    EXPECT_EQ(source->addMachinePluginAttributes(&c.lines, &added), kParamErr);
    EXPECT_EQ(added.size(), 1u);
    // Both rows use the same source, and these are the counts of the unchanged file, so anything
    // left over from the first row would show up in the second as well.
    EXPECT_EQ(recordCount(source->ppdPresetAttributeManager()), 2u);
    EXPECT_EQ(recordCount(source->ppdLinkValueAttributeManager()), 1u);
    EXPECT_EQ(recordCount(source->ppdConstrainedValueAttributeManager()), 1u);
    EXPECT_EQ(source->attributeCountForKeyword("YULDPreset"), 2u);
    EXPECT_EQ(source->attributeCountForKeyword("YULDLinkValue"), 1u);
    EXPECT_EQ(source->attributeCountForKeyword("YULDConstrainedValue"), 1u);
  }
}

TEST_F(MachinePluginType, AdditionsToAFamilyWithoutManagerOnlyReachTheTable) {
  const auto source = pluginSource("BrokenFamily.bundle");
  ASSERT_NE(source, nullptr);
  const std::vector<std::string> lines = {"*YULDConstrainedValue:\"|*Resolution 300dpi|\""};
  // The second argument may be null when the caller does not need the table of added lines.
  EXPECT_EQ(source->addMachinePluginAttributes(&lines, nullptr), kNoErr);
  EXPECT_EQ(source->ppdConstrainedValueAttributeManager(), nullptr);
  // The file's own two lines and the added one make three, although there is no manager to take
  // them.
  EXPECT_EQ(source->attributeCountForKeyword("YULDConstrainedValue"), 3u);
}

}  // namespace
