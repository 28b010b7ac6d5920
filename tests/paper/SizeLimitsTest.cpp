// The size limits: the size-percent range, the limit rectangles, paper kinds and the roll
// fit sides that cannot be printed.
#include <gtest/gtest.h>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

using Sides = std::vector<std::string>;

// An empty line takes the size range out of the plugin text altogether. The text searched for
// includes its line break, so a replacement has to bring its own or the attribute after it would
// run on in the same line.
PaperDataManager::Files withSizeRange(const std::string& line) {
  PaperDataManager::Files files;
  files.pluginText =
      replaced(files.pluginText, "*YULDCustomPaperSizeRange: \"252 360 1080 2160\"\n", line);
  return files;
}

TEST(SizePercentRange, KeepsTheScaledPaperWithinTheCustomSizeLimits) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  manager.setValue("YULD_ExpaPage", "1");
  manager.setPaper(595.3, 841.9, 0, 0, 0, 0);
  double minimum = 0.0;
  double maximum = 0.0;
  ASSERT_EQ(manager.engine().sizePercentDoubleValueRangeMinValue(minimum, maximum), kNoErr);
  // Both sides have to stay within their limits, so the larger of the two lower ratios and the
  // smaller of the two upper ones count. The width allows 42.33 to 181.42 percent and the length
  // 42.76 to 256.56, which leaves 42.76 to 181.42.
  EXPECT_DOUBLE_EQ(minimum, 100.0 * std::max(252 / 595.3, 360 / 841.9));
  EXPECT_DOUBLE_EQ(maximum, 100.0 * std::min(1080 / 595.3, 2160 / 841.9));
  EXPECT_NEAR(minimum, 42.76, 0.005);
  EXPECT_NEAR(maximum, 181.42, 0.005);

  // Without expansion the range is the current percentage.
  manager.setValue("YULD_ExpaPage", "0");
  manager.setValue("YULD_ESizePer", "150");
  ASSERT_EQ(manager.engine().sizePercentDoubleValueRangeMinValue(minimum, maximum), kNoErr);
  EXPECT_EQ(minimum, 150.0);
  EXPECT_EQ(maximum, 150.0);
}

TEST(SizePercentRange, UnreadableLimitsGiveBoundsOfZeroAndInvertedOnesOrAPaperWithoutSizeFail) {
  struct Case {
    const char* what;
    std::string line;
    Status status;
    double bound;  // both bounds; -1: left
  };
  const Case cases[] = {
      {"missing", "", kNoErr, 0.0},
      {"three numbers", "*YULDCustomPaperSizeRange: \"252 360 1080\"\n", kNoErr, 0.0},
      {"five numbers", "*YULDCustomPaperSizeRange: \"252 360 1080 2160 1\"\n", kNoErr, 0.0},
      {"two blanks", "*YULDCustomPaperSizeRange: \"252  360 1080 2160\"\n", kNoErr, 0.0},
      {"maximum below minimum", "*YULDCustomPaperSizeRange: \"1080 360 252 2160\"\n", kParamErr,
       -1.0},
  };
  for (const Case& c : cases) {
    // The limits are part of the plugin text handed to build, so a case needs a manager of its
    // own.
    PaperDataManager manager;
    ASSERT_EQ(manager.build(withSizeRange(c.line)), kNoErr) << c.what;
    manager.setValue("YULD_ExpaPage", "1");
    // Starting at -1 tells a zero written for unreadable limits from a bound that a failing call
    // left alone.
    double minimum = -1.0;
    double maximum = -1.0;
    EXPECT_EQ(manager.engine().sizePercentDoubleValueRangeMinValue(minimum, maximum), c.status)
        << c.what;
    EXPECT_EQ(minimum, c.bound) << c.what;
    EXPECT_EQ(maximum, c.bound) << c.what;
  }
  // The fixture's own limits are readable and in order, so this failure comes from the paper
  // alone: a side of zero has no ratio to a limit.
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  manager.setValue("YULD_ExpaPage", "1");
  manager.setPaper({0, 0, 0, 0}, {0, 0, 0, 0});
  double minimum = -1.0;
  double maximum = -1.0;
  EXPECT_EQ(manager.engine().sizePercentDoubleValueRangeMinValue(minimum, maximum), kParamErr);
  EXPECT_EQ(minimum, -1.0);
}

TEST(SizeLimits, LimitRectanglesOfThePluginAndThePPD) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  // The range gives width before length and a rectangle is top, left, bottom, right, so the
  // minimum "252 360" becomes a bottom of 360 and a right of 252.
  expectRect(engine.standardizedMinimumRect(), 0, 0, 360, 252);
  expectRect(engine.standardizedMaximumRect(), 0, 0, 2160, 1080);
  expectRect(
      engine.customPaperConstraintSizeMinimumRectForKeyword("YULDCustomPaperConstraintSizeRange"),
      0, 0, 150, 100);
  expectRect(
      engine.customPaperConstraintSizeMaximumRectForKeyword("YULDCustomPaperConstraintSizeRange"),
      0, 0, 700, 500);
  // Two blanks in a row make five parts.
  expectRect(engine.customPaperConstraintSizeMaximumRectForKeyword(
                 "YULDBoxCustomPaperConstraintSizeRange"),
             0, 0, 0, 0);
  // A keyword the plugin lacks gives the same empty rectangle as a malformed range, so callers
  // cannot tell the two apart.
  expectRect(engine.customPaperConstraintSizeMinimumRectForKeyword("YULDNoSuchRange"), 0, 0, 0, 0);
  expectRect(engine.minimumCustomPaperRect(), 0, 0, 200, 100);
  expectRect(engine.maximumCustomPaperRect(), 0, 0, 2000, 1000);
}

TEST(SizeLimits, PaperKindsAndTheirBoundaries) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  const CQOLYPTPaperSizeDataManager& engine = manager.engine();
  struct Case {
    PMRect rect;
    const char* sizeCode;
    std::int32_t kind;
  };
  // With size code "4" even 5000 x 5000 is kind 0. Under "-1" the limits of 100 to 1000 wide and
  // 200 to 2000 long decide, both ends included: kind 1 within them, kind 2 once a single side is
  // a thousandth outside.
  const Case cases[] = {
      {{0, 0, 5000, 5000}, "4", 0},
      {{0, 0, 2000, 1000}, "-1", 1},
      // Any position: only width and length count.
      {{-500, 40, 1500, 1040}, "-1", 1},
      {{0, 0, 200, 100}, "-1", 1},
      {{0, 0, 2000, 1000.001}, "-1", 2},
      {{0, 0, 2000.001, 1000}, "-1", 2},
      {{0, 0, 200, 99.999}, "-1", 2},
      {{0, 0, 199.999, 100}, "-1", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.paperKind(c.rect, c.sizeCode), c.kind)
        << c.rect.bottom - c.rect.top << " x " << c.rect.right - c.rect.left;
  }
}

TEST(SizeLimits, RollFitSidesThatLeaveTheLimits) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  // Roll width 1000; custom sizes 100-1000 wide and 200-2000 long.
  struct Case {
    double width, length;
    Sides sides;
  };
  // Each side in turn is scaled to the roll width of 1000 and the other follows. 500 x 700 becomes
  // 1000 x 1400 or 714.3 x 1000, both within the limits. In these cases "0" names the shorter side
  // and "1" the longer, with the width's result listed first.
  const Case cases[] = {
      {500, 700, {}},
      // Long: its width across the roll makes it 7000 long ("0"); its length fits.
      {100, 700, {"0"}},
      // Wide: across the roll it becomes 142.9 long ("1"), along it 7000 wide ("0").
      {700, 100, {"1", "0"}},
  };
  for (const Case& c : cases) {
    manager.setPaper(c.width, c.length, 0, 0, 0, 0);
    std::optional<Sides> sides;
    ASSERT_EQ(manager.engine().unsupportedRollFitSide(sides), kNoErr);
    // The optional has to hold a list even when both sides fit: an empty Sides does not equal an
    // optional without a value.
    EXPECT_EQ(sides, c.sides) << c.width << " x " << c.length;
    // The same paper given elsewhere.
    manager.setPaper({300, 200, 300 + c.length, 200 + c.width},
                     {300, 200, 300 + c.length, 200 + c.width});
    ASSERT_EQ(manager.engine().unsupportedRollFitSide(sides), kNoErr);
    EXPECT_EQ(sides, c.sides);
  }
  // Without an imageable area neither side can be scaled.
  manager.setPaper({0, 0, 700, 500}, {10, 10, 10, 10});
  std::optional<Sides> sides;
  ASSERT_EQ(manager.engine().unsupportedRollFitSide(sides), kNoErr);
  EXPECT_EQ(sides, (Sides{"0", "1"}));
}

}  // namespace
}  // namespace yuld::testing
