// The custom paper availability mask and the preferred paper sources of a custom paper,
// over the library's paper source table.
#include <gtest/gtest.h>

#include "PaperDataManager.h"
#include "os/Bundle.h"

namespace yuld::testing {
namespace {

using Sources = std::vector<std::string>;

// The custom paper record's retain-size areas in dots at 720 per inch: the roll expands by
// 5 points, the sheet by 10, the large-format roll by 20, the large-format four-side sheet
// by 6; the large-format sheet not at all.
Value maskPaperData() {
  auto area = [](long long side) { return arr({num(0), num(side), num(0), num(side)}); };
  return dict({{"-1", dict({{"ConsumerRollBorderlessRetainSizeDrawSourceArea", area(25)},
                            {"ConsumerSheetBorderlessRetainSizeDrawSourceArea", area(50)},
                            {"LFPRollBorderlessRetainSizeDrawSourceArea", area(100)},
                            {"LFPSheetBorderlessRetainSizeDrawSourceArea", area(0)},
                            {"LFPSheet4SideBorderlessRetainSizeDrawSourceArea", area(30)}})}});
}

class CustomPaperMask : public ::testing::Test {
 protected:
  void build(const std::string& extraPluginLines = "") {
    PaperDataManager::Files files;
    files.paperData = maskPaperData();
    files.pluginText += extraPluginLines;
    ASSERT_EQ(manager.build(files), kNoErr);
    manager.setValue("PageSize", "Custom");
  }
  std::uint64_t mask(double width, double top, double left, double bottom, double right) {
    manager.setPaper(width, 800, top, left, bottom, right);
    return manager.engine().availablePaperSizeType();
  }

  PaperDataManager manager;
};

TEST_F(CustomPaperMask, MarginAndBottomMarginBits) {
  build();
  struct Case {
    double top, left, bottom, right;
    std::uint64_t mask;
  };
  // A width of 700 that no range accepts: no width bit.
  const Case cases[] = {
      {0, 0, 0, 0, 0x2 | 0x4 | 0x8 | 0x10 | 0x800},
      {3, 3, 3, 3, 0x2 | 0x800 | 0x1000},
      {3, 3, 40, 3, 0x2 | 0x800 | 0x1000},
      {3, 3, 40.01, 3, 0x2 | 0x800 | 0x1000 | 0x2000},
      {3, 3, 48, 3, 0x2 | 0x800 | 0x1000 | 0x2000},
      {3, 3, 48.01, 3, 0x2 | 0x800 | 0x1000 | 0x2000 | 0x4000},
      {55.99, 3, 56, 3, 0x2 | 0x800 | 0x1000 | 0x2000 | 0x4000},
      {56, 56, 56, 56, 0x2 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000},
      // Either edge suffices for 0x4; 0x8 needs both sides.
      {0, 3, 10, 3, 0x2 | 0x4 | 0x800 | 0x1000},
      {3, 0, 3, 5, 0x2 | 0x800 | 0x1000},
      {3, 0, 3, 0, 0x2 | 0x8 | 0x800 | 0x1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mask(700, c.top, c.left, c.bottom, c.right), c.mask)
        << c.top << " " << c.left << " " << c.bottom << " " << c.right;
  }
  EXPECT_EQ(manager.engine().paperSizeType(), std::to_string(0x2 | 0x8 | 0x800 | 0x1000));

  manager.setValue("PageSize", "A4");
  EXPECT_EQ(manager.engine().availablePaperSizeType(), 0x1u);
  EXPECT_EQ(manager.engine().paperSizeType(), "1");
  EXPECT_EQ(manager.dataValueForKeyword("YULDPaperSizeType"), "1");
}

TEST_F(CustomPaperMask, WidthBitsFollowTheRangesWidenedByOnePoint) {
  build();
  constexpr std::uint64_t kBase = 0x2 | 0x800 | 0x1000;
  struct Case {
    double width;
    std::uint64_t bits;
  };
  // Ranges 100-300 and 500-600; the roll retains with 5 points (104-306), the sheet with 10
  // (109-311).
  const Case cases[] = {
      {98.9, 0},
      {99.0, 0x40 | 0x100},
      {103.9, 0x40 | 0x100},
      {104.0, 0x40 | 0x80 | 0x100},
      {109.0, 0x20 | 0x40 | 0x80 | 0x100},
      {301.0, 0x20 | 0x40 | 0x80 | 0x100},
      {301.1, 0x20 | 0x80},
      {306.0, 0x20 | 0x80},
      {306.1, 0x20},
      {311.1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mask(c.width, 3, 3, 3, 3), kBase | c.bits) << c.width;
  }
  // Beyond the KWTRX Lv5 maximum (1080) the retain bits hold whatever the ranges say.
  EXPECT_EQ(mask(1100, 3, 3, 3, 3), kBase | 0x20 | 0x80);
}

TEST_F(CustomPaperMask, LargeFormatVersionsUseTheirAreasAndTheFourSideBits) {
  build("*YULDCustomPaperPaperSourceInfo 3/Large Format: \"1\"\n");
  EXPECT_EQ(manager.engine().customPaperPaperSourceInfoVersion(), "3");
  constexpr std::uint64_t kBase = 0x2 | 0x800 | 0x1000;
  // The large-format roll retains with 20 points (119-321), the sheet not at all, the
  // four-side sheet with 6 (105-307).
  EXPECT_EQ(mask(110, 3, 3, 3, 3), kBase | 0x40 | 0x100 | 0x200 | 0x400);
  EXPECT_EQ(mask(120, 3, 3, 3, 3), kBase | 0x40 | 0x80 | 0x100 | 0x200 | 0x400);
  EXPECT_EQ(mask(310, 3, 3, 3, 3), kBase | 0x80);
}

TEST_F(CustomPaperMask, CutPaperRangesOfTheirOwnReplaceTheGeneralOnes) {
  build("*YULDLFPCutAvailableWidth: \"700 800\"\n");
  constexpr std::uint64_t kBase = 0x2 | 0x800 | 0x1000;
  EXPECT_EQ(mask(200, 3, 3, 3, 3), kBase | 0x80 | 0x100);
  EXPECT_EQ(mask(750, 3, 3, 3, 3), kBase | 0x20 | 0x40);
  EXPECT_EQ(manager.engine().customPaperPaperSourceInfoVersion(), "0");
}

TEST_F(CustomPaperMask, AMissingTableOrResolutionMakesItAStandardPaper) {
  PaperDataManager::Files files;
  files.printerInfo = dict({{"CommandInfo", dict({{"CommandType", num(3)}})}});
  ASSERT_EQ(manager.build(files), kNoErr);
  manager.setValue("PageSize", "Custom");
  EXPECT_EQ(mask(200, 0, 0, 0, 0), 0x1u);
  // A record without draw source areas expands by nothing: only the auto-expand bits.
  PaperDataManager withoutAreas;
  files = PaperDataManager::Files{};
  files.paperData = dict({{"4", dict({})}});
  ASSERT_EQ(withoutAreas.build(files), kNoErr);
  withoutAreas.setValue("PageSize", "Custom");
  withoutAreas.setPaper(200, 800, 3, 3, 3, 3);
  EXPECT_EQ(withoutAreas.engine().availablePaperSizeType(), 0x2u | 0x800 | 0x1000 | 0x40 | 0x100);
  // Without a paper size table at all.
  PaperDataManager withoutTable;
  files.paperData = Value();
  ASSERT_EQ(withoutTable.build(files), kNoErr);
  withoutTable.setValue("PageSize", "Custom");
  EXPECT_EQ(withoutTable.engine().availablePaperSizeType(), 0x1u);
}

class PreferredSources : public CustomPaperMask {
 protected:
  std::optional<Sources> preferred(double width, double top, double left, double bottom,
                                   double right) {
    manager.setPaper(width, 800, top, left, bottom, right);
    return manager.engine().preferredPaperSources();
  }
};

TEST_F(PreferredSources, TheRulesInTheirOrder) {
  build();
  struct Case {
    const char* what;
    double width, top, left, bottom, right;
    Sources sources;
  };
  const Case cases[] = {
      // Too wide for the KWTRX Lv5 maximum: every retain-size source.
      {"retain size", 1100, 3, 3, 3, 3, {"9", "12", "14"}},
      // No margins: the four-side borderless sheets whose width bit holds (14 needs 0x200).
      {"no margins", 200, 0, 0, 0, 0, {"11", "13"}},
      // No margins, no width bit: no borderless source; the sources with margins of bottom
      // class 1 are the last that apply.
      {"no margins, too wide", 700, 0, 0, 0, 0, {"1", "3", "20"}},
      // No side margins, bottom 45: classes 5 and 4 fail, class 3 holds (the roll 9).
      {"no side margins", 200, 10, 0, 45, 0, {"9"}},
      // Margins of 60: no source of class 5 or 4; those of class 3.
      {"wide margins", 700, 60, 60, 60, 60, {"7", "8"}},
      // Bottom class 2 through the appended type of 7, which has the higher priority.
      {"small margins", 700, 3, 3, 3, 3, {"7", "2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(preferred(c.width, c.top, c.left, c.bottom, c.right), c.sources) << c.what;
    EXPECT_EQ(manager.engine().defaultPaperSource(), c.sources.front()) << c.what;
  }
  manager.setValue("PageSize", "A4");
  EXPECT_EQ(manager.engine().preferredPaperSources(), std::nullopt);
  EXPECT_EQ(manager.engine().defaultPaperSource(), "");
}

TEST_F(PreferredSources, ExpansionTypeOrdersBeforePriority) {
  build("*YULDCustomPaperPaperSourceInfo 4/Large Format: \"1\"\n");
  // The four-side source 14 (retain size, priority 4) now fits too and comes first.
  EXPECT_EQ(preferred(200, 0, 0, 0, 0), (Sources{"14", "11", "13"}));
  // Only available sources, by expansion type, priority and range order.
  EXPECT_EQ(manager.engine().sortedPaperSources({"13", "99", "7", "11", "3", "1"}),
            (Sources{"1", "7", "3", "11", "13"}));
}

TEST_F(PreferredSources, EachRuleAppendsOnlyWhatPassesIt) {
  build();
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  Sources result;
  // Bottom class 2 through the appended type of source 7.
  ASSERT_EQ(
      engine.addPreferredPaperSourcesMargin4Side(0x2 | 0x800 | 0x1000, 2, {"1", "2", "7"}, result),
      kNoErr);
  EXPECT_EQ(result, (Sources{"2", "7"}));
  // A class whose bit the mask lacks adds nothing.
  result.clear();
  ASSERT_EQ(engine.addPreferredPaperSourcesMargin4Side(0x2 | 0x800, 2, {"2", "7"}, result), kNoErr);
  EXPECT_TRUE(result.empty());
  // No source without margins at top and bottom: the last resort adds nothing either.
  ASSERT_EQ(engine.addPreferredPaperSourcesNoMarginTopBotom(0x4, {"1", "9", "11"}, result), kNoErr);
  EXPECT_TRUE(result.empty());
  // The side-margin rule tests the width bit without the large-format growth: 12 needs 0x20.
  ASSERT_EQ(engine.addPreferredPaperSourcesNoMarginLeftRight(0x8 | 0x800 | 0x1000 | 0x20,
                                                             {"9", "12", "21"}, result),
            kNoErr);
  EXPECT_EQ(result, (Sources{"12"}));
  // Appending keeps what the result held.
  ASSERT_EQ(engine.addPreferredPaperSourcesNoMargin4Side(0x10 | 0x40 | 0x200, {"11", "14"}, result),
            kNoErr);
  EXPECT_EQ(result, (Sources{"12", "11", "14"}));
}

}  // namespace
}  // namespace yuld::testing

namespace yuld::testing {
namespace {

// The paper fixture with the sources of a table of its own, which has sources without
// margins at top and bottom.
class PreferredSourcesOfAFixtureTable : public ::testing::Test {
 protected:
  void SetUp() override {
    PaperDataManager::Files files;
    files.paperData = maskPaperData();
    const std::string::size_type begin = files.ppdText.find("*OpenUI *YULD_PSrc");
    const std::string end = "*CloseUI: *YULD_PSrc\n";
    const std::string::size_type close = files.ppdText.find(end, begin);
    ASSERT_NE(close, std::string::npos);
    files.ppdText.replace(
        begin, close + end.size() - begin,
        "*OpenUI *YULD_PSrc/Paper Source: PickOne\n*DefaultYULD_PSrc: Margins\n"
        "*YULD_PSrc Margins/Margins: \"\"\n*YULD_PSrc TopBottomExpand/Top Bottom Expand: \"\"\n"
        "*YULD_PSrc SidesUntyped/Sides: \"\"\n*YULD_PSrc TopBottom/Top Bottom: \"\"\n" +
            end);
    ASSERT_EQ(manager.build(files), kNoErr);
    manager.setValue("PageSize", "Custom");
    // The paper source manager reads its table while the fixture's bundle is open.
    std::shared_ptr<Bundle> table =
        Bundle::withPath(kPaperFixtures + "preferred-table/YULDDataManager.bundle");
    ASSERT_TRUE(table);
    ASSERT_EQ(manager.setupPaperSourceManager(), kNoErr);
  }
  std::optional<Sources> preferred(double top, double left, double bottom, double right) {
    manager.setPaper(700, 800, top, left, bottom, right);
    return manager.engine().preferredPaperSources();
  }

  PaperDataManager manager;
};

TEST_F(PreferredSourcesOfAFixtureTable, NoMarginAtTopOrBottomAndTheLastResort) {
  // Without a top margin: the sources without margins at top and bottom, by expansion type
  // before priority.
  EXPECT_EQ(preferred(0, 5, 10, 5), (Sources{"TopBottom", "TopBottomExpand"}));
  // With margins all round nothing else applies (the source with margins has no bottom class):
  // the same sources as the last resort.
  EXPECT_EQ(preferred(3, 3, 3, 3), (Sources{"TopBottom", "TopBottomExpand"}));
  EXPECT_EQ(manager.engine().defaultPaperSource(), "TopBottom");
}

TEST_F(PreferredSourcesOfAFixtureTable, ASourceOfNoPaperTypeNeedsTheNoMarginBit) {
  // Paper type absent, auto expansion: the bit 1 << (2 + 2 + 0).
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  Sources result;
  ASSERT_EQ(engine.addPreferredPaperSourcesNoMarginLeftRight(0x8 | 0x800, {"SidesUntyped"}, result),
            kNoErr);
  EXPECT_TRUE(result.empty());
  ASSERT_EQ(engine.addPreferredPaperSourcesNoMarginLeftRight(0x8 | 0x10 | 0x800, {"SidesUntyped"},
                                                             result),
            kNoErr);
  EXPECT_EQ(result, (Sources{"SidesUntyped"}));
}

}  // namespace
}  // namespace yuld::testing
