// The paper tests and accessors: custom and nearest paper, the virtual paper of borderless
// retain-size printing, orientation, output margins, borderless sources, draw source areas
// and the width limit of the KWTRX Lv5 command type.
#include <gtest/gtest.h>

#include <functional>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

// Paper data whose A4 record gives the large-format roll sources the area (in dots, 720 per
// inch: ten dots to the point).
Value paperDataWithRollArea(long long top, long long left, long long bottom, long long right) {
  Value data = samplePaperData();
  data.asDictionary()->get("4").asDictionary()->set(
      "LFPRollBorderlessRetainSizeDrawSourceArea",
      arr({num(top), num(left), num(bottom), num(right)}));
  return data;
}

TEST(PaperTests, APaperIsItsPageSizeWithinOnePointAfterStandardization) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  struct Case {
    PMRect paper;
    PMRect page;
    const char* name;
    bool custom;
  };
  const Case cases[] = {
      {{0, 0, 842, 595}, {10, 10, 832, 585}, "A4", false},
      // Both rectangles moved by the same amount: still A4.
      {{100, 50, 942, 645}, {110, 60, 932, 635}, "A4", false},
      {{0, 0, 842.9, 595}, {10, 10, 832, 585}, "A4", false},
      {{0, 0, 843, 595}, {10, 10, 832, 585}, "A4", true},
      {{0, 0, 842, 595}, {10, 9, 832, 585}, "A4", true},
      {{0, 0, 842, 595}, {10, 10, 832, 585}, "A4.Roll", true},
      {{0, 0, 842, 595}, {10, 10, 832, 585}, "NoSuchSize", true},
      {{0, 0, 842, 595}, {10, 10, 832, 585}, "Custom", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.isCustomPaper(c.paper, c.page, c.name), c.custom) << c.name;
  }
}

TEST(PaperTests, NearestPaperComparesSizesThenMargins) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  const CQOLYPTPaperSizeStandardization& a4 = *engine.ppdPageSizeForPageSize("A4")->paperSize();
  const CQOLYPTPaperSizeStandardization& a4Roll =
      *engine.ppdPageSizeForPageSize("A4.Roll")->paperSize();
  double sizeDif = -1.0;
  double marginDif = -1.0;
  ASSERT_EQ(CQOLYPTPaperSizeDataManager::paperSizeDif(a4Roll, a4, sizeDif, marginDif), kNoErr);
  EXPECT_EQ(sizeDif, 0.0);
  EXPECT_EQ(marginDif, 20.0);
  // Ties with another A4 of equal margins leave the candidate nearest.
  EXPECT_TRUE(engine.isNearestPaper(a4, a4, "A4"));
  // A4 itself has the smaller margin sum.
  EXPECT_FALSE(engine.isNearestPaper(a4Roll, a4, "A4.Roll"));
  std::unique_ptr<CQOLYPTPaperSizeStandardization> target =
      CQOLYPTPaperSizeStandardization::create({0, 0, 600, 420}, {10, 10, 590, 410});
  EXPECT_TRUE(
      engine.isNearestPaper(*engine.ppdPageSizeForPageSize("A5")->paperSize(), *target, "A5"));
  EXPECT_FALSE(engine.isNearestPaper(a4, *target, "A4"));
}

TEST(VirtualPaper, BorderlessRetainSizeMovesThePaperEdgesByTheDrawSourceArea) {
  struct Case {
    Value area;
    PMRect paper;
    PMRect page;
  };
  // A paper 400 x 600 with margins of 8 on every side: paper (-8, -8, 592, 392) and
  // imageable (0, 0, 584, 384) when standardized.
  const Case cases[] = {
      {paperDataWithRollArea(0, 0, 0, 0), {-8, -8, 592, 392}, {0, 0, 584, 384}},
      {paperDataWithRollArea(-100, -100, -100, -100), {-18, -18, 602, 402}, {0, 0, 584, 384}},
      // The top edge inside the imageable area: the page starts there.
      {paperDataWithRollArea(200, 0, 0, 0), {0, -8, 580, 392}, {0, 0, 572, 384}},
      // The bottom and right edges cut into it.
      {paperDataWithRollArea(0, 0, 300, 300), {-8, -8, 562, 362}, {0, 0, 562, 362}},
  };
  for (const Case& c : cases) {
    PaperDataManager::Files files;
    files.paperData = c.area;
    PaperDataManager manager;
    ASSERT_EQ(manager.build(files), kNoErr);
    manager.setValue("YULD_PSrc", "9");
    manager.setPaper(400, 600, 8, 8, 8, 8);
    PMRect paper;
    PMRect page;
    ASSERT_EQ(manager.engine().virtualPaperRect(paper, page), kNoErr);
    expectRect(paper, c.paper.top, c.paper.left, c.paper.bottom, c.paper.right);
    expectRect(page, c.page.top, c.page.left, c.page.bottom, c.page.right);
    std::unique_ptr<CQOLYPTPaperSizeStandardization> virtualPaper =
        manager.engine().virtualPaperRectFromBorderlessRetainPaper();
    EXPECT_DOUBLE_EQ(virtualPaper->width(), c.paper.right - c.paper.left);
  }
}

TEST(VirtualPaper, OtherSourcesKeepThePaperAndAMissingResolutionFails) {
  PaperDataManager::Files files;
  files.paperData = paperDataWithRollArea(-100, -100, -100, -100);
  PaperDataManager manager;
  ASSERT_EQ(manager.build(files), kNoErr);
  manager.setPaper(400, 600, 8, 8, 8, 8);
  PMRect paper;
  PMRect page;
  ASSERT_EQ(manager.engine().virtualPaperRect(paper, page), kNoErr);
  expectRect(paper, -8, -8, 592, 392);

  files.printerInfo = dict({{"CommandInfo", dict({{"CommandType", num(3)}})}});
  PaperDataManager withoutDriverInfo;
  ASSERT_EQ(withoutDriverInfo.build(files), kNoErr);
  withoutDriverInfo.setValue("YULD_PSrc", "9");
  withoutDriverInfo.setPaper(400, 600, 8, 8, 8, 8);
  paper = PMRect{1, 1, 1, 1};
  EXPECT_EQ(withoutDriverInfo.engine().virtualPaperRect(paper, page), kParamErr);
  expectRect(paper, 1, 1, 1, 1);
  // The object form falls back to the current paper.
  EXPECT_DOUBLE_EQ(withoutDriverInfo.engine().virtualPaperRectFromBorderlessRetainPaper()->width(),
                   400.0);
}

TEST(PaperAccessors, OrientationAndOutputMargins) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  manager.setPaper(595, 595, 0, 0, 0, 0);
  EXPECT_FALSE(engine.isVerticallyLongPaper());
  manager.setPaper(595, 842, 10, 5, 20, 5);
  EXPECT_TRUE(engine.isVerticallyLongPaper());
  manager.setOutputPaper({0, 0, 595, 842}, {0, 0, 595, 842});
  EXPECT_FALSE(engine.isVerticallyLongOutputPaper());

  struct Case {
    const char* pageSize;
    const char* source;
    PMRect margins;
  };
  const Case cases[] = {
      {"Custom", "9", {10, 0, 20, 0}},  // no margins at left and right
      {"Custom", "11", {0, 0, 0, 0}},   // none on four sides
      {"Custom", "7", {10, 5, 20, 5}},  // margins on four sides
      {"A4", "9", {10, 5, 20, 5}},      // a page size keeps its margins
  };
  for (const Case& c : cases) {
    manager.setValue("PageSize", c.pageSize);
    manager.setValue("YULD_PSrc", c.source);
    const PMRect margins = engine.outputPaperMarginSize();
    expectRect(margins, c.margins.top, c.margins.left, c.margins.bottom, c.margins.right);
  }
}

TEST(PaperAccessors, BorderlessSourcesAndTheirDrawSourceAreas) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  struct Case {
    const char* current;
    bool retainSize;
    bool autoExpand;
    const char* source;
    std::optional<std::string> expansion;
    PMRect area;
  };
  const Case cases[] = {
      // With borders every source has no area.
      {"7", false, false, "12", std::nullopt, {0, 0, 0, 0}},
      {"7", false, false, "14", std::string("1"), {0, 0, 0, 0}},
      // Retain size: the retain-size area of the source's kind (12: large-format sheet).
      {"9", true, false, "12", std::nullopt, {-20, -10, -30, -40}},
      // A kind the record has no area for.
      {"9", true, false, "9", std::nullopt, {0, 0, 0, 0}},
      // Auto expansion: the level asked for, else the first; 14 is the four-side kind.
      {"11", false, true, "14", std::string("1"), {5, 6, 7, 8}},
      {"11", false, true, "14", std::nullopt, {1, 2, 3, 4}},
      {"11", false, true, "14", std::string("9"), {0, 0, 0, 0}},
      {"11", false, true, "7", std::nullopt, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    manager.setValue("YULD_PSrc", c.current);
    EXPECT_EQ(engine.isBorderlessRetainSize(), c.retainSize) << c.current;
    EXPECT_EQ(engine.isBorderlessAutoExpand(), c.autoExpand) << c.current;
    const PMRect area = engine.drawSourceAreaForPaperSource(c.source, c.expansion);
    expectRect(area, c.area.top, c.area.left, c.area.bottom, c.area.right);
  }
}

TEST(PaperAccessors, WidthLimitOfTheKWTRXLv5CommandType) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  manager.setPaper(1080.5, 400, 0, 0, 0, 0);
  EXPECT_TRUE(manager.engine().isPaperWidthExceededMaxSizeWhenKWTRXLv5());
  manager.setPaper(1080, 400, 0, 0, 0, 0);
  EXPECT_FALSE(manager.engine().isPaperWidthExceededMaxSizeWhenKWTRXLv5());

  struct Case {
    const char* what;
    std::function<void(PaperDataManager::Files&)> change;
    bool exceeded;
  };
  const Case cases[] = {
      {"another command type", [](auto& files) { files.printerInfo = samplePrinterInfo(2); },
       false},
      {"no command information",
       [](auto& files) {
         files.printerInfo = dict({{"DriverInfo", dict({})}});
       },
       false},
      {"the source 48",
       [](auto& files) {
         files.ppdText = replaced(files.ppdText, "*YULD_PSrc 1/Sheet Feeder: \"\"",
                                  "*YULD_PSrc 1/Sheet Feeder: \"\"\n*YULD_PSrc 48/Roll 3: \"\"");
       },
       false},
      // Without a custom size range every paper is too wide.
      {"no size range",
       [](auto& files) {
         files.pluginText =
             replaced(files.pluginText, "*YULDCustomPaperSizeRange: \"252 360 1080 2160\"\n", "");
       },
       true},
  };
  for (const Case& c : cases) {
    PaperDataManager::Files files;
    c.change(files);
    PaperDataManager other;
    ASSERT_EQ(other.build(files), kNoErr) << c.what;
    other.setPaper(10, 400, 0, 0, 0, 0);
    EXPECT_EQ(other.engine().isPaperWidthExceededMaxSizeWhenKWTRXLv5(), c.exceeded) << c.what;
  }
}

}  // namespace
}  // namespace yuld::testing
