/*
 * Checks how a paper rectangle and its imageable area are turned into coordinates whose origin is
 * the imageable area's top left corner. Sizes are built from a PPD record, from two rectangles or
 * from another size, then read back as the two shifted rectangles, width, length and margins. The
 * last cases compare sizes under a tight and a loose tolerance. All values are in points, and
 * rectangles list top, left, bottom, right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ppd/PPDRecords.h"
#include "ppd/PaperSizeStandardization.h"

namespace {

void expectRect(const PMRect& rect, double top, double left, double bottom, double right) {
  EXPECT_DOUBLE_EQ(rect.top, top);
  EXPECT_DOUBLE_EQ(rect.left, left);
  EXPECT_DOUBLE_EQ(rect.bottom, bottom);
  EXPECT_DOUBLE_EQ(rect.right, right);
}

// Letter paper with the imageable area given, paper right edge moved by the delta.
std::unique_ptr<CQOLYPTPaperSizeStandardization> letterWithRight(double right) {
  // The argument is the absolute right edge, not an offset: 612 gives zero margins and 613 a right
  // margin of 1.
  return CQOLYPTPaperSizeStandardization::create(PMRect{0, 0, 792, right}, PMRect{0, 0, 792, 612});
}

}  // namespace

TEST(PaperSizeStandardization, NewObjectIsAllZero) {
  auto size = CQOLYPTPaperSizeStandardization::create();
  ASSERT_NE(size, nullptr);
  expectRect(size->standardizedPaperRect(), 0, 0, 0, 0);
  expectRect(size->standardizedPageRect(), 0, 0, 0, 0);
  EXPECT_EQ(size->width(), 0.0);
  EXPECT_EQ(size->length(), 0.0);
  EXPECT_EQ(size->leftMargin() + size->rightMargin() + size->topMargin() + size->bottomMargin(),
            0.0);
}

TEST(PaperSizeStandardization, FromAPageSizeRecord) {
  // The record holds width, length, then the imageable left, bottom, right and top. The page
  // becomes 756 - 36 = 720 by 594 - 18 = 576, and the paper's left edge lands at 0 - 18 = -18.
  PPDSizeRecord letter{"Letter", nullptr, 612, 792, 18, 36, 594, 756};
  auto size = CQOLYPTPaperSizeStandardization::create(letter);
  ASSERT_NE(size, nullptr);
  expectRect(size->standardizedPageRect(), 0, 0, 720, 576);
  expectRect(size->standardizedPaperRect(), -36, -18, 756, 594);
  EXPECT_DOUBLE_EQ(size->width(), 612);
  EXPECT_DOUBLE_EQ(size->length(), 792);
  EXPECT_DOUBLE_EQ(size->leftMargin(), 18);
  EXPECT_DOUBLE_EQ(size->rightMargin(), 18);
  EXPECT_DOUBLE_EQ(size->topMargin(), 36);
  EXPECT_DOUBLE_EQ(size->bottomMargin(), 36);
}

TEST(PaperSizeStandardization, ShiftsByTheImageableOriginOnly) {
  auto size =
      CQOLYPTPaperSizeStandardization::create(PMRect{100, 50, 942, 645}, PMRect{110, 60, 932, 635});
  ASSERT_NE(size, nullptr);
  expectRect(size->standardizedPageRect(), 0, 0, 822, 575);
  // Paper edges are taken relative to the imageable origin (110, 60): top 100 - 110 = -10, bottom
  // 942 - 110 = 832, right 645 - 60 = 585.
  expectRect(size->standardizedPaperRect(), -10, -10, 832, 585);
  // Moving both rectangles by the same amount must cancel out.
  for (double dy : {-100.0, 37.0}) {
    for (double dx : {-3.0, 250.0}) {
      auto moved =
          CQOLYPTPaperSizeStandardization::create(PMRect{100 + dy, 50 + dx, 942 + dy, 645 + dx},
                                                  PMRect{110 + dy, 60 + dx, 932 + dy, 635 + dx});
      EXPECT_TRUE(moved->isEqualToPaperSize(*size));
      expectRect(moved->standardizedPaperRect(), -10, -10, 832, 585);
    }
  }
}

TEST(PaperSizeStandardization, ImageableAreaBeyondThePaperGivesNegativeMargins) {
  auto size =
      CQOLYPTPaperSizeStandardization::create(PMRect{0, 0, 792, 612}, PMRect{-5, -3, 797, 615});
  // Margins are signed and not clamped to zero: the right one is 612 - 615 = -3.
  EXPECT_DOUBLE_EQ(size->leftMargin(), -3);
  EXPECT_DOUBLE_EQ(size->rightMargin(), -3);
  EXPECT_DOUBLE_EQ(size->topMargin(), -5);
  EXPECT_DOUBLE_EQ(size->bottomMargin(), -5);
}

TEST(PaperSizeStandardization, CopiesAreIndependent) {
  auto original = letterWithRight(612);
  auto copy = CQOLYPTPaperSizeStandardization::create(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isEqualToPaperSize(*original));
  // Changing the source after copying shows that the copy shares no state with it.
  original->setPaperRect(PMRect{0, 0, 100, 100}, PMRect{0, 0, 100, 100});
  EXPECT_DOUBLE_EQ(copy->width(), 612);
  auto target = CQOLYPTPaperSizeStandardization::create();
  EXPECT_EQ(target->setPaperSizeStandardization(*copy), kNoErr);
  EXPECT_TRUE(target->isEqualToPaperSize(*copy));
}

TEST(PaperSizeStandardization, ComparesAllCoordinatesWithinTheTolerance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double right;
    bool tenthMillimetre;
    bool onePoint;
  } cases[] = {
      {612.0, true, true},   {612.28, true, true},  {612.29, false, true},
      {612.99, false, true}, {613.0, false, false}, {nan, false, false},
  };
  auto reference = letterWithRight(612);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    auto other = letterWithRight(c.right);
    EXPECT_EQ(other->isEqualToPaperSize(*reference), c.tenthMillimetre);
    EXPECT_EQ(other->isEqualInErrorRangeCustomPaperToPaperSize(*reference), c.onePoint);
  }
  // Same width and length, margins a point apart.
  auto shifted =
      CQOLYPTPaperSizeStandardization::create(PMRect{0, 0, 792, 612}, PMRect{1, 1, 791, 611});
  // The paper's top is -1 against 0, so equal width and length are not enough.
  EXPECT_FALSE(shifted->isEqualToPaperSize(*reference));
  EXPECT_FALSE(shifted->isEqualInErrorRangeCustomPaperToPaperSize(*reference));
}
