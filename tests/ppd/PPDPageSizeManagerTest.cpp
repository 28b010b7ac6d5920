/*
 * Checks the page sizes that a PPD source reports: their order, rectangles, lookup by name and
 * marks. Each test makes a source, from a fixture path or from a ppd_file_t record, and works
 * through that source's page size manager. The marks belong to the record, so objects over one
 * record share them, and a record handed to a source has to stay alive while the source is in use.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PPDPageSizeManager.h"
#include "ppd/PaperSizeStandardization.h"

TEST(PPDPageSizeManager, HoldsThePageSizesInPPDOrderWithTheirRectangles) {
  auto source =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("page-sizes.ppd"), std::nullopt);
  ASSERT_NE(source, nullptr);
  CQOLYPTPPDPageSizeManager* manager = source->ppdPageSizeManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->ppdPageSizes().size(), 2u);
  EXPECT_EQ(manager->ppdPageSizes()[0]->name(), "Letter");
  EXPECT_EQ(manager->ppdPageSizes()[1]->name(), "A4");
  auto letter = manager->ppdPageSizeForPageSize("Letter");
  ASSERT_NE(letter, nullptr);
  const CQOLYPTPaperSizeStandardization* paper = letter->paperSize();
  ASSERT_NE(paper, nullptr);
  // Both rectangles count from the top left corner of the page area, so the sheet begins at
  // negative coordinates. The sheet is 756 + 36 = 792 high and 594 + 18 = 612 wide, with margins
  // of 36 above and below (756 - 720) and 18 at either side (594 - 576).
  const PMRect page = paper->standardizedPageRect();
  const PMRect sheet = paper->standardizedPaperRect();
  EXPECT_DOUBLE_EQ(page.bottom, 720);
  EXPECT_DOUBLE_EQ(page.right, 576);
  EXPECT_DOUBLE_EQ(sheet.top, -36);
  EXPECT_DOUBLE_EQ(sheet.left, -18);
  EXPECT_DOUBLE_EQ(sheet.bottom, 756);
  EXPECT_DOUBLE_EQ(sheet.right, 594);
  // Names are matched with their case, and opening the file does not mark a size by itself.
  EXPECT_EQ(manager->ppdPageSizeForPageSize("letter"), nullptr);
  EXPECT_EQ(manager->markedPPDPageSize(), nullptr);
}

TEST(PPDPageSizeManager, APPDWithoutPageSizesHasNone) {
  auto source =
      CQOLYPTPPDFileType::createWithPPDFilePath(ppdFixture("no-records.ppd"), std::nullopt);
  ASSERT_NE(source, nullptr);
  CQOLYPTPPDPageSizeManager* manager = source->ppdPageSizeManager();
  // The manager exists even when the PPD has no sizes; the empty list and the null lookups tell
  // the difference.
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->ppdPageSizes().empty());
  EXPECT_EQ(manager->markedPPDPageSize(), nullptr);
  EXPECT_EQ(manager->ppdPageSizeForPageSize("Letter"), nullptr);
}

TEST(PPDPageSizeManager, MarksAreTheRecordsOwn) {
  OwnedPPD ppd = openWithLibcups(ppdFixture("page-sizes.ppd"));
  auto source = CQOLYPTPPDFileType::createWithPPDFileType(ppd.get(), std::nullopt);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // The defaults are marked after the source was made, so finding A4 below shows that the marks
  // are not a copy taken at that moment.
  ppdMarkDefaults(ppd.get());
#pragma GCC diagnostic pop
  CQOLYPTPPDPageSizeManager* manager = source->ppdPageSizeManager();
  ASSERT_NE(manager->markedPPDPageSize(), nullptr);
  EXPECT_EQ(manager->markedPPDPageSize()->name(), "A4");
  // Another object on the same record sees a change at once.
  std::shared_ptr<CQOLYPTPPDPageSize> another;
  ASSERT_EQ(source->pageSizeDataAtIndex(0, &another), kNoErr);
  manager->ppdPageSizeForPageSize("Letter")->setIsMarked(true);
  EXPECT_TRUE(another->isMarked());
  // setIsMarked writes through to the libcups struct, where Letter is the size at index 0.
  EXPECT_EQ(ppd->sizes[0].marked, 1);
}

TEST(PPDPageSizeManager, SameNamesAndMarksFollowTheFirst) {
  HandMadePPD mine;
  mine.addSize("Letter", 612, 792, 0);
  mine.addSize("A4", 595, 842, 1);
  mine.addSize("Letter", 612, 792, 1);
  mine.addSize("A3", 842, 1191, 1);
  auto mySource = CQOLYPTPPDFileType::createWithPPDFileType(mine.record(), std::nullopt);
  ASSERT_NE(mySource, nullptr);
  CQOLYPTPPDPageSizeManager* manager = mySource->ppdPageSizeManager();
  // Two marked: the first in PPD order; two of one name: the first is found.
  EXPECT_EQ(manager->markedPPDPageSize()->name(), "A4");
  EXPECT_EQ(manager->ppdPageSizeForPageSize("Letter"), manager->ppdPageSizes()[0]);

  HandMadePPD theirs;
  theirs.addSize("Letter", 612, 792, 1);
  theirs.addSize("Letter", 612, 792, 0);
  theirs.addSize("A4", 595, 842, 0);
  auto theirSource = CQOLYPTPPDFileType::createWithPPDFileType(theirs.record(), std::nullopt);
  // The marks go from 0, 1, 1, 1 to 1, 0, 1, 1. The other side's second Letter is unmarked, so a
  // lookup that took the last of two equal names would clear both Letters here.
  EXPECT_EQ(manager->setMarkedPageSize(theirSource->ppdPageSizeManager()), kNoErr);
  const auto& sizes = manager->ppdPageSizes();
  // Both Letters take the other's first Letter's mark; A4 takes the other's; A3, which the
  // other lacks, keeps its own.
  EXPECT_TRUE(sizes[0]->isMarked());
  EXPECT_FALSE(sizes[1]->isMarked());
  EXPECT_TRUE(sizes[2]->isMarked());
  EXPECT_TRUE(sizes[3]->isMarked());
}
