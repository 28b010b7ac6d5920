/*
 * Checks how available-width ranges are read from attribute text and how a width with a margin is
 * tested against them. The first test asks the managers of a shared fixture; the others build a
 * manager from inline lines and inspect each parsed range. A width passes when one of the ranges
 * accepts it, so gaps between ranges are rejected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FamiliesFixture.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"

namespace {

TEST(PPDAvailableWidthAttributeManager, FitTest) {
  const auto manager = familiesPPD().ppdAvailableWidthAttributeManager();
  ASSERT_TRUE(manager);
  struct Case {
    double width;
    double margin;
    // The margin comes off the width before the comparison: 261.0 with margin 10.0 is tested as
    // 251.0 and fits, while 260.9 becomes 250.9 and does not.
    bool fits;
  } cases[] = {
      {251.0, 0.0, true},  {250.9, 0.0, false}, {613.0, 0.0, true},  {613.1, 0.0, false},
      {700.0, 0.0, false}, {843.0, 0.0, true},  {261.0, 10.0, true}, {260.9, 10.0, false},
      {623.0, 10.0, true}, {NAN, 0.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager->isAvailableWidth(c.width, c.margin), c.fits) << c.width << " " << c.margin;
  }
  const auto cut = familiesPPD().ppdLFPCutPaperAvailableWidthAttributeManager();
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->isAvailableWidth(1225.0, 0.0));
  // The cut-paper manager keeps its own ranges: 251.0 fits the general manager above but not this
  // one.
  EXPECT_FALSE(cut->isAvailableWidth(251.0, 0.0));
}

TEST(PPDAvailableWidthAttributeManager, BoundsAsWritten) {
  auto source = familySource("YULDAvailableWidth", {{"", "10 5"}, {"", "abc 1.5e2"}});
  auto manager = CQOLYPTPPDAvailableWidthAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto ranges = manager->ppdAvailableWidthAttributes();
  ASSERT_EQ(ranges.size(), 2u);
  // Reversed bounds are not swapped: "10 5" keeps 10 as its minimum, so 7.5 falls outside.
  EXPECT_FALSE(ranges[0]->isAvailableWidth(7.5, 0.0));
  // A word that is not a number reads as 0 and does not discard the line.
  EXPECT_EQ(ranges[1]->minimumWidth(), 0.0);
  EXPECT_EQ(ranges[1]->maximumWidth(), 150.0);
  auto empty =
      CQOLYPTPPDAvailableWidthAttributeManager::create(*familySource("YULDAvailableWidth", {}));
  EXPECT_FALSE(empty->isAvailableWidth(100.0, 0.0));
}

TEST(PPDAvailableWidthAttributeManager, BoundsOutOfRangeReadAsStrtodGivesThem) {
  auto source = familySource("YULDAvailableWidth",
                             {{"", "-1e-400 1e-400"}, {"", "4.9e-324 1e400"}, {"", "0 -1e999"}});
  auto manager = CQOLYPTPPDAvailableWidthAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto ranges = manager->ppdAvailableWidthAttributes();
  ASSERT_EQ(ranges.size(), 3u);
  // An underflow is 0 (keeping its sign), never an infinity.
  EXPECT_EQ(ranges[0]->minimumWidth(), 0.0);
  EXPECT_TRUE(std::signbit(ranges[0]->minimumWidth()));
  EXPECT_EQ(ranges[0]->maximumWidth(), 0.0);
  EXPECT_FALSE(std::signbit(ranges[0]->maximumWidth()));
  // Both bounds are zero, yet 1.0 is accepted, so the comparison allows some slack beyond a bound;
  // rejecting 500.0 shows the maximum did not become infinite.
  EXPECT_TRUE(ranges[0]->isAvailableWidth(1.0, 0.0));
  EXPECT_FALSE(ranges[0]->isAvailableWidth(500.0, 0.0));
  EXPECT_EQ(ranges[1]->minimumWidth(), 4.9e-324);  // the smallest subnormal
  EXPECT_EQ(ranges[1]->maximumWidth(), INFINITY);
  EXPECT_EQ(ranges[2]->maximumWidth(), -INFINITY);
}

}  // namespace
