// The paper values the update loop derives: the match-size flags of the plug-in's size
// ranges, the output paper's aspect, the width match against the roll and the printer
// preview values.
#include <gtest/gtest.h>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

// Builds the PPD text of one pick-one option whose default is always 0, so the choices should
// include 0. They are separated by single spaces: "0 90 270" is cut at positions 1 and 4 and at
// the end, 8, and gives three choice lines.
std::string flagOption(const std::string& keyword, const std::string& choices = "0 1") {
  std::string text =
      "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*Default" + keyword + ": 0\n";
  std::string::size_type start = 0;
  while (start < choices.size()) {
    std::string::size_type end = choices.find(' ', start);
    // The last choice has no space behind it. If end stayed npos, end + 1 would wrap round to 0
    // and the loop would start over without end.
    if (end == std::string::npos) end = choices.size();
    text += "*" + keyword + " " + choices.substr(start, end - start) + "/Choice: \"\"\n";
    start = end + 1;
  }
  return text + "*CloseUI: *" + keyword + "\n";
}

// Size ranges 1 and 3 but not 2, and the box range, all from 100 x 150 to 500 x 700.
class DerivedPaperValues : public ::testing::Test {
 protected:
  void SetUp() override {
    PaperDataManager::Files files;
    files.ppdText += flagOption("YULD_MtS1") + flagOption("YULD_MtS2") + flagOption("YULD_MtS3") +
                     flagOption("YULD_BxMt") + flagOption("YULD_AspR") +
                     flagOption("YULD_RAng", "0 90 270");
    // The two added ranges leave a gap at 2, which the match-size test needs to show that the
    // search stops there.
    files.pluginText = replaced(files.pluginText, "\"100  150 500 700\"", "\"100 150 500 700\"") +
                       "*YULDCustomPaperConstraintSizeRange1: \"100 150 500 700\"\n"
                       "*YULDCustomPaperConstraintSizeRange3: \"100 150 500 700\"\n";
    ASSERT_EQ(manager.build(files), kNoErr);
  }
  std::string value(const std::string& keyword) const {
    return manager.dataValueForKeyword(keyword).value_or("<none>");
  }

  PaperDataManager manager;
};

TEST_F(DerivedPaperValues, MatchSizeFlagsAllowATolerance) {
  struct Case {
    const char* sizeCode;
    double width, length;
    const char* flag;
  };
  // The tolerance is 0.2 on each side of the range: a width of 99.8 still passes and 99.79 does
  // not, 500.2 passes and 500.21 does not. One side out of range is enough to set the flag.
  const Case cases[] = {
      {"4", 50, 50, "0"},  // a driver size is never outside
      {"-1", 300, 400, "0"},     {"-1", 99.8, 400, "0"},   {"-1", 99.79, 400, "1"},
      {"-1", 500.2, 700.2, "0"}, {"-1", 500.21, 400, "1"}, {"-1", 300, 149.79, "1"},
      {"-1", 300, 700.21, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sizeCode) + " " + std::to_string(c.width) + " x " +
                 std::to_string(c.length));
    manager.setValue("YULD_Size", c.sizeCode);
    // Range 3 starts at "1", a value that the sizes inside the range would turn to "0" if it were
    // looked at.
    manager.setValue("YULD_MtS3", "1");
    manager.setPaper(c.width, c.length, 0, 0, 0, 0);
    ASSERT_EQ(manager.updateMatchSizeCustomPapers(), kNoErr);
    EXPECT_EQ(value("YULD_MtS1"), c.flag);
    EXPECT_EQ(value("YULD_BxMt"), c.flag);
    // Range 2 is missing: range 3 is not looked at.
    EXPECT_EQ(value("YULD_MtS2"), "0");
    EXPECT_EQ(value("YULD_MtS3"), "1");
  }
}

TEST_F(DerivedPaperValues, AspectFollowsRotationAndOutputPaper) {
  struct Case {
    const char* angle;
    bool verticallyLong;
    const char* aspect;
  };
  // The aspect is "1" when exactly one of two things holds: the paper is wide, or it is turned by
  // a quarter. A long paper at 90 or 270 gives "1", a wide one at 90 gives "0" again.
  const Case cases[] = {{"90", true, "1"},
                        {"270", true, "1"},
                        {"0", true, "0"},
                        {"90", false, "0"},
                        {"0", false, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.angle) + (c.verticallyLong ? " long" : " wide"));
    manager.setValue("YULD_RAng", c.angle);
    if (c.verticallyLong) {
      // The rectangle's third number is the length and the fourth the width, so this paper is 500
      // wide and 800 long.
      manager.setOutputPaper({0, 0, 800, 500}, {0, 0, 800, 500});
    } else {
      manager.setOutputPaper({0, 0, 500, 800}, {0, 0, 500, 800});
    }
    ASSERT_EQ(manager.updateOutputPaperAspectRatio(), kNoErr);
    EXPECT_EQ(value("YULD_AspR"), c.aspect);
  }
}

TEST_F(DerivedPaperValues, WidthMatchAgainstTheRoll) {
  struct Case {
    const char* name;
    const char* source;
    const char* expansion;
    const char* rollWidth;
    const char* angle;
    double outputWidth, outputLength;
    const char* match;
  };
  // The current paper is 990 wide; the output paper counts while expansion is on.
  const Case cases[] = {
      {"cut sheet", "1", "1", "1000", "0", 1000, 1200, "0"},
      {"within 14.17", "8", "1", "1000", "0", 1014.16, 1200, "1"},
      {"14.17 wider", "8", "1", "1000", "0", 1014.171, 1200, "2"},
      {"narrower", "8", "1", "1000", "0", 980, 1200, "0"},
      {"quarter turn uses the length", "8", "1", "1000", "90", 500, 1000, "1"},
      {"a narrower roll", "8", "1", "600", "0", 1000, 1200, "2"},
      {"expansion off: the current paper", "8", "0", "1000", "0", 500, 1200, "1"},
  };
  // The compared width may exceed the roll by up to about 14.17: 1014.16 on a roll of 1000 gives
  // "1", 1014.171 gives "2". Below the roll there is slack too, since 990 still matches while 980
  // gives "0".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.setValue("YULD_PSrc", c.source);
    manager.setValue("YULD_ExpaPage", c.expansion);
    manager.setValue("YULD_RoWd", c.rollWidth);
    manager.setValue("YULD_RAng", c.angle);
    // The current paper stays at 990 in each case. With expansion off the output width of 500
    // would give "0", so the expected "1" can only come from the 990.
    manager.setPaper(990, 1200, 0, 0, 0, 0);
    manager.setOutputPaper({0, 0, c.outputLength, c.outputWidth},
                           {0, 0, c.outputLength, c.outputWidth});
    ASSERT_EQ(manager.updateMatchWidth(), kNoErr);
    EXPECT_EQ(value("YULD_MtWd"), c.match);
  }
}

TEST(DerivedPaperValuesWithoutPageExpansion, TheWidthMatchReadsTheCurrentPaper) {
  PaperDataManager manager;
  PaperDataManager::Files files;
  files.ppdText = withoutPageExpansion(files.ppdText);
  ASSERT_EQ(manager.build(files), kNoErr);
  // The option must really be absent, not merely "0". The update then acts as with expansion off:
  // 990 matches the roll of 1000, where the output width of 500 would not.
  ASSERT_FALSE(manager.dataValueForKeyword("YULD_ExpaPage"));
  manager.setValue("YULD_PSrc", "8");
  manager.setValue("YULD_RoWd", "1000");
  manager.setPaper(990, 1200, 0, 0, 0, 0);
  manager.setOutputPaper({0, 0, 1200, 500}, {0, 0, 1200, 500});
  ASSERT_EQ(manager.updateMatchWidth(), kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_MtWd"), "1");
}

TEST_F(DerivedPaperValues, PrinterPreviewWritesRotationAspectAndWidthMatch) {
  manager.setValue("YULD_RAng", "270");
  manager.setValue("YULD_AspR", "0");
  manager.setValue("YULD_PSrc", "1");
  manager.setOutputPaper({0, 0, 500, 800}, {0, 0, 500, 800});
  std::string angle;
  // The expected angle is asked for before the update, which overwrites the "270" set above. The
  // output paper is 800 wide and 500 long, so its aspect is "1" only at angle 0, and source "1" is
  // a cut sheet, which gives a width match of "0".
  ASSERT_EQ(manager.rotationAngle(angle), kNoErr);
  ASSERT_EQ(manager.updatePrinterPreviewAfterPasses(), kNoErr);
  EXPECT_EQ(value("YULD_RAng"), angle);
  EXPECT_EQ(value("YULD_AspR"), angle == "0" ? "1" : "0");
  EXPECT_EQ(value("YULD_MtWd"), "0");
  // Without a paper-settings decisioner the optimisation leaves every value.
  const Setting before = *manager.dataValueManager()->allDatas();
  ASSERT_EQ(manager.optimizePaperSettingsAfterPasses(), kNoErr);
  EXPECT_EQ(*manager.dataValueManager()->allDatas(), before);
}

}  // namespace
}  // namespace yuld::testing
