// The marks the update loop compares the value store with instead of copies.

#include <gtest/gtest.h>

#include "LoopDataManager.h"
#include "engine/ValueStoreMark.h"

using loop_test::LoopDataManager;

// A value changed and changed back is the state of the mark again; the values at a mark stay
// readable under later changes and later marks.
TEST(ValueStoreMark, ComparesWithTheValuesAtTheMarkWithoutACopy) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
  CQOLYPTDataValueManager& store = *manager.dataValueManager();
  const yuld::Setting before = *store.allDatas();
  const CQOLYPTValueStoreMark mark(store);
  EXPECT_TRUE(mark.isCurrent());
  ASSERT_EQ(before.at("YULD_Colr"), "Color");
  manager.store("YULD_Medi", "4");
  manager.store("YULD_Medi", "5");
  manager.store("YULD_Colr", "Gray");
  EXPECT_FALSE(mark.isCurrent());
  {
    const CQOLYPTValueStoreMark later(store);
    manager.store("YULD_Colr", "Color");
    EXPECT_FALSE(later.isCurrent());
    EXPECT_EQ(later.values().at("YULD_Colr"), "Gray");
    EXPECT_EQ(mark.values(), before);
  }
  EXPECT_FALSE(mark.isCurrent());
  manager.store("YULD_Medi", before.at("YULD_Medi"));
  EXPECT_TRUE(mark.isCurrent());
  EXPECT_EQ(mark.values(), before);
}
