#include <gtest/gtest.h>

#include "engine/DataManagerPaperRules.h"
#include "paper/PaperDataManager.h"

using yuld::testing::PaperDataManager;

// Once the paper-size engine is set up, the update loop's paper side is the engine's.
TEST(PaperRules, TheLoopAsksThePaperSizeEngine) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  CQOLYPTDataManagerPaperRules& rules = manager.paperRules();
  EXPECT_EQ(rules.yuldPaperNameFromOSPapername(manager, "A4.Roll"), "YULD_4_8");
  EXPECT_EQ(rules.osPaperNameFromYULDPaperName(manager, "YULD_4_8"), "A4.Roll");
  EXPECT_EQ(rules.yuldPaperNameFromOSPapername(manager, "Unknown"), "Unknown");
  EXPECT_EQ(manager.rollPaperSourceOrNone(), manager.rollPaperSource().empty()
                                                 ? std::nullopt
                                                 : std::optional(manager.rollPaperSource()));
  using Update = CQOLYPTDataManagerPaperRules::OutputPaperUpdate;
  EXPECT_EQ(rules.updateOutputPaperAndPageRect(manager, Update::NoExpansion),
            manager.engine().updateOutputPaperAndPageRect());

  // Without the engine the base stands in: names come back unchanged.
  CQOLYPTDataManager bare;
  EXPECT_EQ(bare.paperRules().yuldPaperNameFromOSPapername(bare, "A4.Roll"), "A4.Roll");
}
