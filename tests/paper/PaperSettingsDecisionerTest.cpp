// The paper settings decisioner over the media fixture: the record of the current paper
// path, the proposal and its filter, the media fallbacks, the loaded paper size and its
// match with the output paper, the automatic media menu entry and the ASF width test.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MediaDataManager.h"
#include "driverdata/DataFiles.h"
#include "engine/DataRange.h"
#include "paper/PaperSettingData.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/UserMediaCoordinator.h"

namespace yuld::testing {
namespace {

using Opt = std::optional<std::string>;
using Records = CQOLYPTPaperSettingData::Records;

// The base media follow the media, so that the current base media is the current media.
constexpr const char* kMediaGroups =
    "\n*YULDConditionValue YULD_MdGropID: \"*YULD_Medi 4|4\n*YULD_Medi 7|7\"\n";

std::shared_ptr<CQOLYPTPaperSettingData> record(const Value& entry) {
  auto made = CQOLYPTPaperSettingData::paperSettingDataWithNSDictionary(entry);
  EXPECT_TRUE(made);
  return made;
}

// An entry as the status conversion writes it: feed source, paper sources and more.
Value entry(const char* feed, std::initializer_list<std::pair<const char*, Value>> more = {}) {
  Value fields = dict({{"YULD_FdSo", str(feed)}});
  for (const auto& [key, value] : more) fields.asDictionary()->set(key, value);
  return fields;
}

class PaperSettingsDecisioner : public ::testing::Test {
 protected:
  void build(MediaDataManager::Files files = MediaDataManager::mediaFiles()) {
    files.pluginText += kMediaGroups;
    ASSERT_EQ(m.build(files), kNoErr);
    m.setValue("YULD_PSrc", "7");
    m.setValue("YULD_FdSo", "3");
    ASSERT_EQ(m.setupUserMediaCoordinator(), kNoErr);
    ASSERT_EQ(m.setupPaperSettingsDecisioner(), kNoErr);
    ASSERT_TRUE(m.paperSettingsDecisioner());
  }
  void SetUp() override { build(); }
  void hold(std::initializer_list<Value> entries) {
    Records records;
    for (const Value& fields : entries) records.push_back(record(fields));
    ASSERT_EQ(decisioner().setPaperSettingData(std::move(records)), kNoErr);
  }
  void path(const char* source, const char* feed) {
    m.setValue("YULD_PSrc", source);
    m.setValue("YULD_FdSo", feed);
  }
  CQOLYPTPaperSettingsDecisioner& decisioner() { return m.decisioner(); }
  // The media of the record of the current paper path, which names the record.
  Opt currentRecord() {
    std::shared_ptr<CQOLYPTPaperSettingData> found =
        decisioner().paperSettingDataAtCurrentPaperPath();
    return found ? found->media().value_or("no media") : Opt();
  }

  MediaDataManager m;
};

TEST(PaperSettingsDecisionerSetup, MadeOnlyWhileTheValuesHoldAutomaticMedia) {
  MediaDataManager with;
  ASSERT_EQ(with.build(), kNoErr);
  with.setValue("YULD_IsMedAut", "0");
  ASSERT_EQ(with.setupPaperSettingsDecisioner(), kNoErr);
  ASSERT_TRUE(with.paperSettingsDecisioner());
  EXPECT_EQ(with.decisioner().printerMediaConverter()->printerMediaTable().size(), 4u);

  // A paper path table it cannot read still leaves a decisioner, with an empty table.
  MediaDataManager unreadable;
  ASSERT_EQ(unreadable.build(MediaDataManager::mediaFiles(), dict({})), kNoErr);
  ASSERT_EQ(unreadable.setupPaperSettingsDecisioner(), kNoErr);
  ASSERT_TRUE(unreadable.paperSettingsDecisioner());
  EXPECT_TRUE(unreadable.decisioner().printerMediaConverter()->printerMediaTable().empty());
}

TEST_F(PaperSettingsDecisioner, TheRecordOfTheCurrentPaperPath) {
  EXPECT_EQ(currentRecord(), std::nullopt) << "no records yet";
  hold({entry("1", {{"YULD_Medi", str("r0")},
                    {"PaperSources", arr({str("8")})},
                    {"PaperPath_m2", str("0")}}),
        entry("3", {{"YULD_Medi", str("r1")}, {"PaperSources", arr({str("2"), str("7")})}}),
        entry("3", {{"YULD_Medi", str("r2")},
                    {"PaperSources", arr({str("7")})},
                    {"PaperPath_m2", str("1")}})});
  struct Case {
    const char* source;
    const char* feed;
    const char* rollSwitch;
    Opt found;
  };
  const Case cases[] = {
      // A feed source that can be chosen: its first record, whatever the paper sources.
      {"7", "1", "0", "r0"},
      {"2", "3", "0", "r1"},
      // The automatic roll: the record of the roll that the roll switch names.
      {"7", "11", "1", "r0"},
      {"7", "11", "2", "r2"},
      {"7", "11", "0", std::nullopt},
      // A feed source that cannot be chosen: the last record that lists the paper source.
      {"7", "5", "1", "r2"},
      {"2", "5", "1", "r1"},
      {"9", "5", "1", std::nullopt},
  };
  for (const Case& c : cases) {
    path(c.source, c.feed);
    m.setValue("YULD_PrntRoSw", c.rollSwitch);
    EXPECT_EQ(currentRecord(), c.found) << c.source << "_" << c.feed << " roll " << c.rollSwitch;
  }
  // A feed source the constraints disable now counts as one that cannot be chosen.
  ASSERT_EQ(m.nsDataRangeForKeyword("YULD_FdSo")->removeDataRangeValue("1"), kNoErr);
  path("8", "1");
  EXPECT_EQ(currentRecord(), "r0");
  path("7", "1");
  EXPECT_EQ(currentRecord(), "r2");
  ASSERT_EQ(decisioner().setPaperSettingData(std::nullopt), kNoErr);
  EXPECT_EQ(currentRecord(), std::nullopt);
}

TEST_F(PaperSettingsDecisioner, ProposalsStayOnlyWhereTheyDifferAndAreAvailable) {
  struct Case {
    const char* name;
    Value printerEntry;
    yuld::Setting filtered;
    Opt currentMedia = "4";
  };
  const Case cases[] = {
      {"other media", entry("3", {{"YULD_Medi", str("7")}}), {{"YULD_Medi", "7"}}},
      {"the current base media", entry("3", {{"YULD_Medi", str("4")}}), {}},
      {"media not in the range", entry("3", {{"YULD_Medi", str("9")}}), {}},
      {"unknown printer media stays",
       entry("3", {{"YULD_Medi", str("65535")}}),
       {{"YULD_Medi", "65535"}}},
      {"no current base media counts as different",
       entry("3", {{"YULD_Medi", str("4")}}),
       {{"YULD_Medi", "4"}},
       "10"},
      {"a user media of a base media the range lacks",
       entry("3", {{"YULD_Medi", str("3")}, {"UserMediaNumber", str("1")}}),
       {{"YULD_UserMedi", "10003"}, {"YULD_UsrMedID", "1"}}},
      {"a user media the ranges lack",
       entry("3", {{"YULD_Medi", str("7")}, {"UserMediaNumber", str("5")}}),
       {{"YULD_Medi", "7"}}},
  };
  for (const Case& c : cases) {
    m.setValue("YULD_Medi", *c.currentMedia);
    m.setValue("YULD_UserMedi", "0");
    m.setValue("YULD_UsrMedID", "0");
    hold({c.printerEntry});
    EXPECT_EQ(decisioner().getOptimizedPaperSetting(), c.filtered) << c.name;
  }
  // The raw proposal holds every value found, the user media pair from the coordinator.
  EXPECT_EQ(
      decisioner().optimizePaperSetting(),
      (yuld::Setting{{"YULD_Medi", "7"}, {"YULD_UserMedi", "10007"}, {"YULD_UsrMedID", "5"}}));
  hold({entry("3", {{"YULD_Medi", str("7")}})});
  EXPECT_EQ(decisioner().optimizePaperSetting(),
            (yuld::Setting{{"YULD_Medi", "7"}, {"YULD_UserMedi", "0"}, {"YULD_UsrMedID", "0"}}));
}

TEST_F(PaperSettingsDecisioner, TheMediaFallsBackToThePrinterMediaThenToTheDefault) {
  struct Case {
    const char* source;
    const char* feed;
    Opt media;
  };
  const Case cases[] = {
      // The held record has no media: the PPD's printer media of the path decides.
      {"7", "3", "4"},
      {"3", "3", "7"},
      // A printer media the command data does not know, or no row: the default media.
      {"8", "2", "4"},
      {"2", "1", "4"},
  };
  hold({entry("3"), entry("1")});
  for (const Case& c : cases) {
    path(c.source, c.feed);
    const std::optional<yuld::Setting> proposal = decisioner().optimizePaperSetting();
    ASSERT_TRUE(proposal);
    auto media = proposal->find("YULD_Medi");
    EXPECT_EQ(media == proposal->end() ? Opt() : Opt(media->second), c.media)
        << c.source << "_" << c.feed;
  }
  EXPECT_EQ(decisioner().defaultMedia(), "4");

  // A printer status without a record for the path reads as a record that knows nothing:
  // the same fallbacks, and no loaded paper size.
  ASSERT_EQ(m.setupPrinterStatusDataManager(dict({{"PrinterStatusPaperInfomationDatas",
                                                   arr({dict({{"Media", str("16")},
                                                              {"PaperPath_m1", str("8")},
                                                              {"PaperPath_m2", str("1")}})})}})),
            kNoErr);
  path("3", "3");
  std::shared_ptr<CQOLYPTPaperSettingData> empty =
      decisioner().paperSettingDataAtCurrentPaperPath();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->media(), std::nullopt);
  EXPECT_EQ(decisioner().optimizePaperSetting()->at("YULD_Medi"), "7");
  double width = -1.0;
  double height = -1.0;
  EXPECT_EQ(decisioner().paperSizeAtCurrentFeedSouceWithUserDefinedWidth(width, height),
            std::nullopt);
  EXPECT_EQ(width, -1.0);
}

TEST_F(PaperSettingsDecisioner, TheLoadedPaperSize) {
  struct Case {
    const char* name;
    Value printerEntry;
    Opt size;
    double width, height;  // -1: the outs are left
  };
  const auto userDefined = [](const char* size, const char* unit, const char* w, const char* h) {
    Value fields = entry("3", {{"UserDefinitionUnit", str(unit)},
                               {"UserDefinitionWidth", str(w)},
                               {"UserDefinitionHeight", str(h)}});
    if (size) fields.asDictionary()->set("YULD_Size", str(size));
    return fields;
  };
  const Case cases[] = {
      {"a size code", entry("3", {{"YULD_Size", str("4")}}), "4", -1, -1},
      {"tenths of a millimetre", userDefined("-1", "Millimeters", "2100", "2970"), "-1",
       2100 * 0.01 / 2.54 * 72, 2970 * 0.01 / 2.54 * 72},
      {"hundredths of an inch", userDefined("-1", "Inches", "850", "1100"), "-1", 612, 792},
      {"no code, a size", userDefined(nullptr, "Millimeters", "1000", "1000"), std::nullopt,
       1000 * 0.01 / 2.54 * 72, 1000 * 0.01 / 2.54 * 72},
      {"another unit", userDefined("-1", "Points", "100", "100"), std::nullopt, -1, -1},
      {"a size beyond 16 bits", userDefined("-1", "Inches", "65536", "100"), std::nullopt, -1, -1},
      {"no record at the path", entry("1", {{"YULD_Size", str("4")}}), std::nullopt, -1, -1},
  };
  for (const Case& c : cases) {
    hold({c.printerEntry});
    double width = -1.0;
    double height = -1.0;
    EXPECT_EQ(decisioner().paperSizeAtCurrentFeedSouceWithUserDefinedWidth(width, height), c.size)
        << c.name;
    EXPECT_DOUBLE_EQ(width, c.width) << c.name;
    EXPECT_DOUBLE_EQ(height, c.height) << c.name;
  }
}

TEST_F(PaperSettingsDecisioner, TheAutomaticMediaEntryOfTheCustomMediaMenu) {
  const auto node = [](const char* id, const char* value) {
    return dict({{"DataID", str(id)}, {"DataValue", str(value)}});
  };
  const auto menu = [&](const char* id = "YULD_CumMedMu", const char* value = "0") {
    Value tree = node(id, value);
    tree.asDictionary()->set("SubItems", arr({node("YULD_IsMedAut", "1"), node("YULD_Medi", "4"),
                                              node("YULD_IsMedAut", "2"), node("YULD_Medi", "7")}));
    return tree;
  };
  // The menu less its later automatic media entry.
  Value without = menu();
  without.asDictionary()
      ->findArray("SubItems")
      ->erase(without.asDictionary()->findArray("SubItems")->begin() + 2);

  struct Case {
    const char* name;
    bool newUI;
    Opt bidirectional, directPrint;
    bool removed;
  };
  const Case cases[] = {
      {"no bidirectional communication", false, "0", "1", true},
      {"the new UI without printer status", true, "1", "1", true},
      {"the new UI applying printer status", true, "1", "0", false},
      {"another UI", false, "1", "1", false},
  };
  for (const Case& c : cases) {
    MediaDataManager::Files files = MediaDataManager::mediaFiles();
    if (c.newUI) files.pluginText += "\n*YULDUIType: \"NewUI_J\"\n";
    MediaDataManager manager;
    ASSERT_EQ(manager.build(files), kNoErr);
    manager.setValue("YULD_Bidi_Com", *c.bidirectional);
    manager.setValue("YULD_DrPr", *c.directPrint);
    ASSERT_EQ(manager.setupPaperSettingsDecisioner(), kNoErr);
    Value tree = menu();
    EXPECT_EQ(manager.decisioner().checkMediaAutoMenu(tree), kNoErr) << c.name;
    EXPECT_EQ(tree, c.removed ? without : menu()) << c.name;
    // Other menus, and the custom media menu of another choice, are never edited.
    for (Value other : {menu("YULD_CumMedMu", "1"), menu("YULD_Medi"), str("no menu")}) {
      const Value before = other.deepCopy();
      EXPECT_EQ(manager.decisioner().checkMediaAutoMenu(other), kNoErr) << c.name;
      EXPECT_EQ(other, before) << c.name;
    }
  }
}

TEST_F(PaperSettingsDecisioner, TheASFWidth) {
  for (const auto& [width, fits] : {std::pair{841.92, true}, {841.93, false}, {100.0, true}}) {
    m.setOutputPaper({0, 0, 1000, width}, {0, 0, 1000, width});
    EXPECT_EQ(CQOLYPTPaperSettingsDecisioner::isLessThanASFWidth(&m), fits) << width;
  }
  EXPECT_FALSE(CQOLYPTPaperSettingsDecisioner::isLessThanASFWidth(nullptr));
}

// Over the sample driver's machine folder, whose feed source "3" is a cut sheet and "1" a
// roll, and whose paper source "7" says nothing of its own.
class LoadedPaperMatch : public PaperSettingsDecisioner {
 protected:
  void SetUp() override {
    MediaDataManager::Files files = MediaDataManager::mediaFiles();
    files.ppdText = replaced(files.ppdText, "*YULDMachineBundleName: \"Paper.bundle\"",
                             "*YULDMachineBundleName: \"RJ-2400.bundle\"");
    build(files);
  }
  ScopedEnvironment root{"YULD_ROOT", kSampleDriver.c_str()};
};

TEST_F(LoadedPaperMatch, TheCutSheetOfTheCurrentPaperPathAgainstTheOutputPaper) {
  const Value a4 = entry("3", {{"YULD_Size", str("4")}});
  const Value userDefined = entry("3", {{"YULD_Size", str("-1")},
                                        {"UserDefinitionUnit", str("Millimeters")},
                                        {"UserDefinitionWidth", str("2100")},
                                        {"UserDefinitionHeight", str("2970")}});
  const auto inches = [](const char* width, const char* height) {
    return entry("3", {{"YULD_Size", str("-1")},
                       {"UserDefinitionUnit", str("Inches")},
                       {"UserDefinitionWidth", str(width)},
                       {"UserDefinitionHeight", str(height)}});
  };
  Value unreadable = userDefined.deepCopy();
  unreadable.asDictionary()->set("UserDefinitionUnit", str("Points"));
  struct Case {
    const char* name;
    Value printerEntry;
    double width, length;
    const char* match;
  };
  const Case cases[] = {
      {"A4 on A4", a4, 595, 842, "1"},
      {"wider than A4", a4, 700, 842, "2"},
      {"smaller than A4", a4, 495, 742, "0"},
      {"a user-defined size in points", userDefined, 600, 845, "1"},
      {"longer than the user-defined size", userDefined, 595, 900, "2"},
      // Hundredths of an inch: 827 x 1169 is 595.44 x 841.68 points, 900 x 1300 is 648 x 936.
      {"A4 on a sheet given in inches", inches("827", "1169"), 595, 842, "1"},
      {"A4 on a larger sheet given in inches", inches("900", "1300"), 595, 842, "0"},
      // Nothing known of the loaded sheet: no mismatch is reported.
      {"a size that cannot be read", unreadable, 100, 100, "1"},
      {"no record at the path", entry("1", {{"YULD_Size", str("4")}}), 100, 100, "1"},
  };
  for (const Case& c : cases) {
    hold({c.printerEntry});
    m.setOutputPaper({0, 0, c.length, c.width}, {0, 0, c.length, c.width});
    EXPECT_EQ(m.dataValueForKeyword("YULD_CFMtPrSz"), c.match) << c.name;
  }
  // Roll paper answers the width match.
  path("7", "1");
  EXPECT_EQ(m.dataValueForKeyword("YULD_CFMtPrSz"), m.dataValueForKeyword("YULD_MtWd"));
}

// The engine applies the filtered proposal of each printer status when automatic media is
// on, after the loop's passes.
TEST_F(PaperSettingsDecisioner, ThePrinterStatusSetsTheMediaOnlyWithAutomaticMedia) {
  const Value status =
      dict({{"PaperSettingDatas",
             arr({entry("3", {{"YULD_Medi", str("7")}}), entry("1", {{"YULD_Medi", str("4")}})})}});
  m.setValue("YULD_IsMedAut", "0");
  ASSERT_EQ(m.setOptimizePaperSettingsPrinterStatus(status), kNoErr);
  EXPECT_EQ(m.dataValueForKeyword("YULD_Medi"), "4");

  m.setValue("YULD_IsMedAut", "1");
  ASSERT_EQ(m.setOptimizePaperSettingsPrinterStatus(status), kNoErr);
  EXPECT_EQ(m.dataValueForKeyword("YULD_Medi"), "7");
  // Another paper path brings its own media with the next set.
  ASSERT_EQ(m.setDataValue("1", "YULD_FdSo"), kNoErr);
  EXPECT_EQ(m.dataValueForKeyword("YULD_Medi"), "4");
}

}  // namespace
}  // namespace yuld::testing
