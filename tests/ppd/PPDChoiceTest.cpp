/*
 * A choice created from two null arguments must read as empty text and ignore an attempt to mark
 * it.
 */
#include <gtest/gtest.h>

#include "ppd/PPDChoice.h"

TEST(PPDChoice, WithoutARecordHasNoKeywordAndNoMark) {
  auto choice = CQOLYPTPPDChoice::create(nullptr, nullptr);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->choice(), "");
  EXPECT_EQ(choice->humanReadableText(), "");
  EXPECT_EQ(choice->keyword(), std::nullopt);
  choice->setIsMarked(true);
  EXPECT_FALSE(choice->isMarked());
}
