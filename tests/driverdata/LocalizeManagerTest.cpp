#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DataFiles.h"
#include "TestDataManager.h"
#include "driverdata/LocalizeManager.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"

namespace yuld::testing {
namespace {

const std::string kLocalizeFixtures = std::string(YULD_FIXTURES_DIR) + "/localize/";

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text with every occurrence of `from` replaced; the test fails when there is none.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  for (; at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A data manager over a PPD and a plug-in file with its stores, its paper-size engine and
// its localisation manager. Client kind 3 asks the print system nothing.
class LocalizeDataManager : public TestDataManager {
 public:
  Status build(const std::string& ppdText = fileText(kLocalizeFixtures + "localize.ppd"),
               const std::string& pluginText = fileText(kLocalizeFixtures +
                                                        "localize-plugin.dat")) {
    writeText(folder_ / "localize.ppd", ppdText);
    writeText(folder_ / "plugin.dat", pluginText);
    return TestDataManager::build(
        {.ppd = folder_ / "localize.ppd",
         .plugin = folder_ / "plugin.dat",
         .printerID = "localize",
         .steps = {Step::Conditions, Step::Options, Step::Ranges, Step::Values,
                   Step::PreviousValues, Step::PaperSize, Step::Localize}});
  }
  CQOLYPTLocalizeManager& localize() const { return *localizeManager(); }

 private:
  TemporaryFolder folder_;
};

// What a caption lookup answered.
struct Answer {
  Status status;
  std::optional<std::string> text;
  bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer) {
  return out << answer.status << " " << answer.text.value_or("<none>");
}

constexpr const char* kUntouched = "<untouched>";

// A failing lookup leaves the out-parameter as it was: it then answers "<untouched>".
Answer caption(CQOLYPTLocalizeManager& localize, const std::string& keyword,
               const std::optional<std::string>& choice, const yuld::Setting* conditions) {
  std::optional<std::string> text = kUntouched;
  Status status = localize.localizeControlCaptionString(keyword, choice, conditions, &text);
  return {status, text};
}

Answer toolHint(CQOLYPTLocalizeManager& localize, const std::string& keyword,
                const std::optional<std::string>& choice) {
  std::optional<std::string> text = kUntouched;
  Status status = localize.toolHintCaptionStringForOption(keyword, choice, &text);
  return {status, text};
}

Answer ok(std::optional<std::string> text) { return {kNoErr, std::move(text)}; }
const Answer kFailed{kParamErr, kUntouched};

class LocalizeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(manager.build(), kNoErr); }
  CQOLYPTLocalizeManager& localize() { return manager.localize(); }

  LocalizeDataManager manager;
};

TEST_F(LocalizeManagerTest, TheDataManagerBindsTheManagerItOwns) {
  std::shared_ptr<CQOLYPTLocalizeManager> first = manager.localizeManager();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->dataManager(), static_cast<const CQOLYPTLocalizeDataReader*>(&manager));
  // The step again replaces the manager by a new one, bound the same way.
  ASSERT_EQ(manager.setupLocalizeManager(), kNoErr);
  ASSERT_TRUE(manager.localizeManager());
  EXPECT_NE(manager.localizeManager(), first);
  EXPECT_EQ(manager.localizeManager()->dataManager(),
            static_cast<const CQOLYPTLocalizeDataReader*>(&manager));
}

TEST(LocalizeManagerUnbound, LookupsFailAndResolutionAnswersNone) {
  std::shared_ptr<CQOLYPTLocalizeManager> localize = CQOLYPTLocalizeManager::create();
  ASSERT_TRUE(localize);
  EXPECT_EQ(localize->dataManager(), nullptr);
  const yuld::Setting conditions{{"YULD_Medi", "1"}};
  EXPECT_EQ(caption(*localize, "YULD_Qual", std::nullopt, nullptr), kFailed);
  EXPECT_EQ(caption(*localize, "YULD_APri", "1", &conditions), kFailed);
  EXPECT_EQ(toolHint(*localize, "YULD_Qual", std::nullopt), kFailed);
  std::optional<std::string> text = kUntouched;
  EXPECT_EQ(localize->controlCaptionStringForOption("YULD_Qual", std::nullopt, &text), kParamErr);
  EXPECT_EQ(localize->autoPriorityControlCaptionString("1", conditions, &text), kParamErr);
  EXPECT_EQ(text, kUntouched);
  std::string names = kUntouched;
  EXPECT_EQ(localize->doubleSidePrintableMediaNames(names), kParamErr);
  EXPECT_EQ(localize->doubleSidePrintablePageNames(names), kParamErr);
  EXPECT_EQ(names, kUntouched);
  bool isConstrained = true;
  EXPECT_EQ(localize->isDoubleSidePrintConstrainedCondition(conditions, isConstrained), kParamErr);
  EXPECT_EQ(localize->updateLocalizeString("@@Shared"), std::nullopt);
  EXPECT_EQ(localize->updateLocalizeString("plain"), std::nullopt);
  EXPECT_EQ(localize->localizableStringFromAttributeDataType("@@Shared"), std::nullopt);
}

TEST_F(LocalizeManagerTest, CaptionsByStepAndSource) {
  using Setting = yuld::Setting;
  struct Case {
    std::string keyword;
    std::optional<std::string> choice;
    Setting conditions;
    Answer expected;
  };
  const Case cases[] = {
      // The PPD's conditional caption before the plug-in's; else the title's "@@" key.
      {"YULD_Qual", std::nullopt, {{"YULD_Medi", "3"}}, ok("Film Quality")},
      {"YULD_Qual", std::nullopt, {{"YULD_Medi", "2"}}, ok("Plugin Photo Quality")},
      {"YULD_Qual", std::nullopt, {{"YULD_Medi", "1"}}, ok("Print Quality")},
      // With a choice only the choice's attribute counts, never the option's.
      {"YULD_Qual", "2", {{"YULD_Medi", "3"}}, ok("High")},
      // A choice the option lacks fails, unless a conditional caption comes first.
      {"YULD_Qual", "8", {}, kFailed},
      {"YULD_Qual", "9", {}, ok("Hidden Quality")},
      // Both keyword forms name the option; the conditions are not converted.
      {"YULD_PageSize", std::nullopt, {{"YULD_PSrc", "2"}}, ok("Manual Media Size")},
      {"PageSize", std::nullopt, {{"YULD_PSrc", "2"}}, ok("Manual Media Size")},
      {"YULD_PageSize", "YULD_4_2", {}, ok("A4 (Manual)")},
      {"YULD_Size", std::nullopt, {{"PageSize", "YULD_4_2"}}, ok("Manual A4 Size")},
      {"YULD_Size", std::nullopt, {{"YULD_PageSize", "YULD_4_2"}}, ok("Paper Size")},
      // An empty conditional text is the caption.
      {"YULD_Medi", "1", {{"YULD_Ink_", "2"}}, ok("Plain Paper (Pigment)")},
      {"YULD_Medi", "1", {{"YULD_Qual", "2"}}, ok("")},
      {"YULD_Medi", "2", {}, ok("Photo Paper")},
      // Extended items: only the PPD's are asked once it names the option, and a line
      // without a text is passed over.
      {"YULD_PSrc", "2", {{"YULD_Medi", "3"}}, ok("Manual Film")},
      {"YULD_PSrc", "2", {{"YULD_Medi", "1"}}, ok("Manual")},
      {"YULD_PSrc", "7", {{"YULD_Medi", "3"}}, ok("Automatic")},
      {"YULD_Ink_", "2", {}, ok("Pigment Ink")},
      {"YULD_Ink_", std::nullopt, {}, ok("Ink")},
      // Auto priority: the plug-in's preset first; no preset fails the whole lookup.
      {"YULD_APri", "1", {{"YULD_Medi", "2"}}, ok("Plugin Auto Photo")},
      {"YULD_APri", "1", {{"YULD_Medi", "1"}}, ok("Auto for Localize 100")},
      {"YULD_APri", "1", {{"YULD_Medi", "3"}}, kFailed},
      {"YULD_APri", "0", {{"YULD_Medi", "1"}}, kFailed},
      {"YULD_APri", std::nullopt, {{"YULD_Medi", "1"}}, ok("Auto Priority")},
      // Without an option only the option's "@@" key is left, for the choices too.
      {"YULD_Nothing", std::nullopt, {}, ok(std::nullopt)},
      {"YULD_Nothing", "1", {}, ok(std::nullopt)},
      {"YULD_Extra", std::nullopt, {}, ok("Extra caption")},
      {"YULD_Extra", "3", {}, ok("Extra caption")},
      // A plug-in option's text, resolved through the plug-in's string.
      {"YULD_Note", "0", {}, ok("Off on Localize 100")},
  };
  for (const Case& c : cases) {
    const Setting before = c.conditions;
    EXPECT_EQ(caption(localize(), c.keyword, c.choice, &c.conditions), c.expected)
        << c.keyword << "," << c.choice.value_or("<none>");
    EXPECT_EQ(c.conditions, before);
  }
}

TEST_F(LocalizeManagerTest, NoConditionsMeansTheCurrentValues) {
  manager.setValue("YULD_Medi", "3");
  EXPECT_EQ(caption(localize(), "YULD_Qual", std::nullopt, nullptr), ok("Film Quality"));
  // An empty dictionary is taken as it is.
  const yuld::Setting empty;
  EXPECT_EQ(caption(localize(), "YULD_Qual", std::nullopt, &empty), ok("Print Quality"));
  manager.setValue("YULD_Medi", "2");
  manager.setValue("YULD_APri", "1");
  EXPECT_EQ(caption(localize(), "YULD_APri", "1", nullptr), ok("Plugin Auto Photo"));
}

TEST_F(LocalizeManagerTest, ToolHintsOfOptionsAndChoices) {
  EXPECT_EQ(toolHint(localize(), "YULD_Qual", std::nullopt),
            ok("Choose the quality of the Localize 100"));
  EXPECT_EQ(toolHint(localize(), "YULD_Qual", "1"), ok("Standard hint"));
  // The option's tag does not stand in for a choice's.
  EXPECT_EQ(toolHint(localize(), "YULD_Qual", "2"), ok(std::nullopt));
  EXPECT_EQ(toolHint(localize(), "YULD_Medi", "2"), ok("Plugin only"));
  EXPECT_EQ(toolHint(localize(), "YULD_Medi", std::nullopt), ok(std::nullopt));
}

TEST_F(LocalizeManagerTest, ResolutionOfKeysAndPlaceholders) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"@@Shared", "PPD text"},
      {"@@PluginOnly", "Plugin only"},
      // A key found nowhere stays, placeholders filled; a text without "@@" is no key.
      {"@@Missing", "@@Missing"},
      {"@@Missing ^0", "@@Missing Localize 100"},
      {"Shared", "Shared"},
      {"On ^0", "On Localize 100"},
      {"^0 and ^0", "Localize 100 and ^0"},
      // Without a device monitor "^1" is "0".
      {"Monitor ^1", "Monitor 0"},
      {"^2", "Plain Paper, Photo Paper"},
      {"^3", "A4, Letter"},
      {"^3|^2|^1|^0", "A4, Letter|Plain Paper, Photo Paper|0|Localize 100"},
      {"", ""},
      {"^ and ^4", "^ and ^4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localize().updateLocalizeString(c.text), c.expected) << c.text;
  }
  EXPECT_EQ(localize().localizableStringFromAttributeDataType("@@Missing"), std::nullopt);
  EXPECT_EQ(localize().localizableStringFromAttributeDataType("Shared"), std::nullopt);
}

TEST_F(LocalizeManagerTest, DoubleSidedListsFollowTheCurrentValues) {
  // The media's captions are taken under the current values.
  manager.setValue("YULD_Ink_", "2");
  std::string names;
  ASSERT_EQ(localize().doubleSidePrintableMediaNames(names), kNoErr);
  EXPECT_EQ(names, "Plain Paper (Pigment), Photo Paper");
  // Size 4 twice (two sources) is listed once; A3 keeps no double-sided printing; the
  // postcard names no driver paper.
  ASSERT_EQ(localize().doubleSidePrintablePageNames(names), kNoErr);
  EXPECT_EQ(names, "A4, Letter");
}

TEST_F(LocalizeManagerTest, DoubleSidedConstraintsMatchExactPairs) {
  struct Case {
    yuld::Setting condition;
    bool expected;
  };
  const Case cases[] = {
      {{{"YULD_Medi", "3"}, {"YULD_Ink_", "2"}}, true},  // the PPD's constraint
      {{{"YULD_Medi", "1"}, {"YULD_Ink_", "1"}}, true},  // the plug-in's
      {{{"YULD_Medi", "1"}, {"YULD_Ink_", "2"}}, false},
      {{{"YULD_Medi", "2"}, {"YULD_Ink_", "1"}}, false},  // its constraint has a third pair
      {{{"YULD_Medi", "2"}, {"YULD_Ink_", "1"}, {"YULD_Qual", "2"}}, true},
      {{{"YULD_Medi", "3"}, {"YULD_Ink_", "2"}, {"YULD_Qual", "2"}}, false},
      {{{"YULD_Medi", "3"}}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    bool isConstrained = !c.expected;
    ASSERT_EQ(localize().isDoubleSidePrintConstrainedCondition(c.condition, isConstrained), kNoErr);
    EXPECT_EQ(isConstrained, c.expected) << c.condition.size();
  }
}

TEST_F(LocalizeManagerTest, JoinedCaptions) {
  std::string joined = kUntouched;
  ASSERT_EQ(localize().connectLocalizedStringForOption("YULD_Medi", {"3", "1"}, " / ", joined),
            kNoErr);
  EXPECT_EQ(joined, "Film / Plain Paper");
  ASSERT_EQ(localize().connectLocalizedStringForOption("YULD_Medi", {}, " / ", joined), kNoErr);
  EXPECT_EQ(joined, "");
  // A failing caption and a missing one both fail the join.
  joined = kUntouched;
  EXPECT_EQ(localize().connectLocalizedStringForOption("YULD_Medi", {"1", "8"}, ", ", joined),
            kParamErr);
  EXPECT_EQ(localize().connectLocalizedStringForOption("YULD_Nothing", {"1"}, ", ", joined),
            kParamErr);
  EXPECT_EQ(joined, kUntouched);
}

TEST_F(LocalizeManagerTest, TheManagerTitlesTheMenuTrees) {
  std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttributeManager> menus =
      manager.ppdFileType()->ppdHierarchizedMenuInfoAttributeManager();
  ASSERT_TRUE(menus);
  const yuld::Value root = menus->hierarchizedMenuInfoForKeyword("YULD_Medi", "0", &localize());
  ASSERT_TRUE(root);
  EXPECT_EQ(root.asDictionary()->get("Title").stringOr(), "Media");
  const yuld::Array* items = root.asDictionary()->findArray("SubItems");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].asDictionary()->get("Title").stringOr(), "Plain Paper");
  EXPECT_EQ((*items)[1].asDictionary()->get("Title").stringOr(), "Photo Paper");
}

// Printers whose data leave a placeholder without its value.
TEST(LocalizeManagerPrinters, PlaceholdersWithoutTheirValues) {
  const std::string ppd = fileText(kLocalizeFixtures + "localize.ppd");
  struct Case {
    const char* what;
    std::string ppdText;
    std::string text;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"no device ID", replacedAll(ppd, "*Product: \"(YULD Localize 100)\"\n", ""), "On ^0",
       std::nullopt},
      {"no device ID, no placeholder", replacedAll(ppd, "*Product: \"(YULD Localize 100)\"\n", ""),
       "@@Shared", "PPD text"},
      // The ink range cannot be computed: the media list fails, the size list does not.
      {"no ink option", replacedAll(ppd, "YULD_Ink_", "YULD_InkX"), "^2", std::nullopt},
      {"no ink option, sizes", replacedAll(ppd, "YULD_Ink_", "YULD_InkX"), "^3", "A4, Letter"},
      {"no media option", replacedAll(ppd, "YULD_Medi", "YULD_MedX"), "^2", std::nullopt},
      {"no page sizes", replacedAll(ppd, "PageSize", "PaperSizeX"), "^3", std::nullopt},
      {"no double-sided option", replacedAll(ppd, "YULD_DSPr", "YULD_DSPX"), "[^2][^3]", "[][]"},
      // A caption that names a list again keeps that placeholder.
      {"caption naming a list",
       replacedAll(ppd, "@@MediaPhoto: \"Photo Paper\"", "@@MediaPhoto: \"Photo ^2 Paper\""), "^2",
       "Plain Paper, Photo ^2 Paper"},
  };
  for (const Case& c : cases) {
    LocalizeDataManager manager;
    ASSERT_EQ(manager.build(c.ppdText), kNoErr) << c.what;
    EXPECT_EQ(manager.localize().updateLocalizeString(c.text), c.expected) << c.what;
  }
}

TEST(LocalizeManagerPrinters, SampleDriver) {
  ScopedEnvironment root("YULD_ROOT", kSampleDriver.c_str());
  LocalizeDataManager manager;
  ASSERT_EQ(manager.build(fileText(kSamplePPD),
                          fileText(kSampleDriver + kSampleBasePath + "/Machine/" + kSampleMachine +
                                   "/Contents/Resources/PDEData.dat")),
            kNoErr);
  CQOLYPTLocalizeManager& localize = *manager.localizeManager();
  EXPECT_EQ(caption(localize, "YULD_PageSize", "YULD_31_8", nullptr), ok("ARCH D (Roll Paper)"));
  EXPECT_EQ(caption(localize, "YULD_ACut", "1", nullptr), ok("Yes"));
  std::optional<std::string> text;
  ASSERT_EQ(localize.uiControlCaptionStringForOption("YULD_ACut", &text), kNoErr);
  EXPECT_EQ(text, "Automatic Cutting");
  ASSERT_EQ(localize.uiControlCaptionStringForOption("YULD_Bdls", &text), kNoErr);
  EXPECT_EQ(text, std::nullopt);
  // No double-sided printing: both lists are empty.
  EXPECT_EQ(localize.updateLocalizeString("^0: [^2] [^3]"), "RJ-2400: [] []");
  EXPECT_EQ(toolHint(localize, "YULD_ACut", std::nullopt), ok(std::nullopt));
}

}  // namespace
}  // namespace yuld::testing
