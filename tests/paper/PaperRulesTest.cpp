#include <gtest/gtest.h>

#include "engine/DataManagerPaperRules.h"
#include "engine/DataRange.h"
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

// The loop's own paper steps wait for the paper-size engine: before it they do nothing, where
// each would otherwise fail for want of it.
TEST(PaperRules, ThePaperStepsWaitForThePaperSizeEngine) {
  CQOLYPTDataManager bare;
  std::shared_ptr<CQOLYPTDataRange> sources = CQOLYPTDataRange::create();
  ASSERT_TRUE(sources);
  ASSERT_EQ(sources->addToAllDataRange("1"), kNoErr);
  EXPECT_EQ(bare.updatePaperRangeRules(*sources, "YULD_PSrc"), kNoErr);
  std::string outputPaper = "10000_100_200";
  EXPECT_EQ(bare.updateOutputPaperInfoDataValue(outputPaper, "YULD_OPapInfo"), kNoErr);
  EXPECT_EQ(outputPaper, "10000_100_200");
  EXPECT_EQ(bare.rollPaperSourceOrNone(), std::nullopt);
  EXPECT_EQ(bare.previousRollPaperSourceOrNone(), std::nullopt);
}
