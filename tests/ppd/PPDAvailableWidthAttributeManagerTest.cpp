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
  EXPECT_FALSE(cut->isAvailableWidth(251.0, 0.0));
}

TEST(PPDAvailableWidthAttributeManager, BoundsAsWritten) {
  auto source = familySource("YULDAvailableWidth", {{"", "10 5"}, {"", "abc 1.5e2"}});
  auto manager = CQOLYPTPPDAvailableWidthAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto ranges = manager->ppdAvailableWidthAttributes();
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_FALSE(ranges[0]->isAvailableWidth(7.5, 0.0));
  EXPECT_EQ(ranges[1]->minimumWidth(), 0.0);
  EXPECT_EQ(ranges[1]->maximumWidth(), 150.0);
  auto empty =
      CQOLYPTPPDAvailableWidthAttributeManager::create(*familySource("YULDAvailableWidth", {}));
  EXPECT_FALSE(empty->isAvailableWidth(100.0, 0.0));
}

}  // namespace
