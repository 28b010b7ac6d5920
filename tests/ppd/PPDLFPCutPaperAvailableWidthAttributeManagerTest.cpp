#include <gtest/gtest.h>

#include <optional>

#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"

// Each width family reads its own keyword only, from a PPD opened through the source.
TEST(PPDLFPCutPaperAvailableWidthAttributeManager, ReadsOnlyItsOwnKeyword) {
  auto cutOnly =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("cut-widths.ppd"), std::nullopt);
  ASSERT_NE(cutOnly, nullptr);
  auto cut = cutOnly->ppdLFPCutPaperAvailableWidthAttributeManager();
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->ppdAvailableWidthAttributes().size(), 2u);
  EXPECT_TRUE(cut->isAvailableWidth(1550.0, 0.0));
  EXPECT_FALSE(cut->isAvailableWidth(1400.0, 0.0));
  auto ordinary = cutOnly->ppdAvailableWidthAttributeManager();
  ASSERT_NE(ordinary, nullptr);
  EXPECT_TRUE(ordinary->ppdAvailableWidthAttributes().empty());
  EXPECT_FALSE(ordinary->isAvailableWidth(500.0, 0.0));

  // A source without cut-paper lines: a manager with no records that accepts no width.
  auto none =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("no-records.ppd"), std::nullopt);
  ASSERT_NE(none, nullptr);
  auto empty = none->ppdLFPCutPaperAvailableWidthAttributeManager();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->ppdAvailableWidthAttributes().empty());
  EXPECT_FALSE(empty->isAvailableWidth(500.0, 0.0));
}
