// The output paper of every expansion mode, the size percentage after a paper change and
// the output paper info fix-up of the bulk set.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

// The manager is built anew for each test, so values, papers and range entries that one test
// changes do not reach the next. output() reads the engine's output paper, which the update calls
// below rewrite in place.
class OutputPaper : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(manager.build(), kNoErr); }
  CQOLYPTPaperSizeDataManager& engine() { return manager.engine(); }
  const CQOLYPTPaperSizeStandardization& output() { return *engine().outputPaperSize(); }

  PaperDataManager manager;
};

// The rectangles run top, left, bottom, right and start at the page's corner, so a paper edge at
// -10 stands for a margin of 10. The 1 x 1 output paper set first shows that the update really
// writes the result.
TEST_F(OutputPaper, ExpansionOffWidensTheCurrentPaperForJustSizePrinting) {
  // The marked A4: paper (-10, -10, 832, 585).
  manager.setOutputPaper({0, 0, 1, 1}, {0, 0, 1, 1});
  ASSERT_EQ(engine().updateOutputPaperAndPageRect(), kNoErr);
  expectRect(output().standardizedPaperRect(), -10, -10, 832, 585);

  // Just-size printing moves each paper edge out by 8.4 points, from -10 to -18.4, 832 to 840.4
  // and 585 to 593.4. The page rectangle stays 822 by 575, so the growth goes into the margins
  // alone.
  manager.setValue("YULD_JustSize", "1");
  ASSERT_EQ(engine().updateOutputPaperAndPageRect(), kNoErr);
  expectRect(output().standardizedPaperRect(), -18.4, -18.4, 840.4, 593.4);
  expectRect(output().standardizedPageRect(), 0, 0, 822, 575);

  // Only while "1" is enabled.
  ASSERT_EQ(manager.nsDataRangeForKeyword("YULD_JustSize")->removeDataRangeValue("1"), kNoErr);
  // The value is still "1" at this point and just its range entry is gone, so the widening depends
  // on the range as well as on the value.
  ASSERT_EQ(engine().updateOutputPaperAndPageRect(), kNoErr);
  expectRect(output().standardizedPaperRect(), -10, -10, 832, 585);
}

TEST_F(OutputPaper, ACustomSizeOutsideTheLimitsPrintsOnTheDefaultPageSize) {
  manager.setValue("YULD_Size", "-1");
  // The width of 1200 is above the 1080 that the plugin's custom size range allows, while the
  // length of 400 lies within 360 to 2160. One side out of range is enough to drop the custom
  // paper.
  manager.setPaper(1200.0, 400.0, 5.0, 5.0, 5.0, 5.0);
  ASSERT_EQ(engine().updateOutputPaperAndPageRect(), kNoErr);
  expectRect(output().standardizedPaperRect(), -10, -10, 832, 585);
}

// The output paper info is looked up together with the current paper source: code "4" gives the A4
// with side margins on source 7 and the one without them on source 8. A custom choice is found by
// the ID before its underscore.
TEST_F(OutputPaper, ExpansionToAnOutputPaperTakesItsPageSizeOrCustomPaper) {
  struct Case {
    const char* info;
    const char* source;
    const char* size;
    Status status;
    PMRect paper;
  };
  // An impossible paper that is put in place before each case. Where the update fails it must
  // still be there, which proves that a failure writes nothing.
  const PMRect unchanged{-1, -1, 1, 1};
  const Case cases[] = {
      {"4", "7", "4", kNoErr, {-10, -10, 832, 585}},
      {"4", "8", "4", kNoErr, {-10, 0, 832, 595}},
      // No page size for "YULD_4_2": the current size code with the same source.
      {"4", "2", "6", kNoErr, {-10, -10, 1674, 1181}},
      {"13", "2", "13", kParamErr, unchanged},
      // The custom paper table's numbers, not those of the choice text.
      {"10000_595.0842.00.00.00.00.0", "7", "-1", kNoErr, {-5, -6, 395, 294}},
      // A custom paper the table no longer lists keeps the output paper.
      {"10003_595.0842.00.00.00.00.0", "7", "-1", kParamErr, unchanged},
  };
  // The entry is 300 by 400 while the choice text says 595 by 842, so the expected (-5, -6, 395,
  // 294) can come from the table alone: 400 - 5 and 300 - 6. ID 10003 gets no entry and fails.
  manager.addCustomPaper("10000", customPaper("Card", 300, 400, 5, 6, 7, 8));
  for (const Case& c : cases) {
    manager.dataValueManager()->setDataValue(c.info, "YULD_OPapInfo");
    manager.setValue("YULD_PSrc", c.source);
    manager.setValue("YULD_Size", c.size);
    manager.setOutputPaper(unchanged, {0, 0, 0, 0});
    EXPECT_EQ(engine().updateOutputPaperAndPageRectForExpandOutputPaper(), c.status) << c.info;
    expectRect(output().standardizedPaperRect(), c.paper.top, c.paper.left, c.paper.bottom,
               c.paper.right);
  }
  // The custom paper's page: (0, 0, h - t - b, w - l - r).
  manager.dataValueManager()->setDataValue("10000_595.0842.00.00.00.00.0", "YULD_OPapInfo");
  // The source "7" and the size "-1" are left over from the last case; just the info had to go
  // back to a listed ID. The page is 400 - 5 - 7 = 388 by 300 - 6 - 8 = 286.
  ASSERT_EQ(engine().updateOutputPaperAndPageRectForExpandOutputPaper(), kNoErr);
  expectRect(output().standardizedPageRect(), 0, 0, 388, 286);
}

// The percentage applies to the whole paper, and the unscaled margins are then taken off. 700
// becomes 1400, which runs from -10 to 1390 and leaves a page of 1400 - 10 - 20 = 1370; 500
// becomes 1000 and leaves 1000 - 5 - 5 = 990.
TEST_F(OutputPaper, ExpansionByRatioScalesThePaperAndKeepsTheMargins) {
  manager.setPaper(500.0, 700.0, 10.0, 5.0, 20.0, 5.0);
  manager.setValue("YULD_ESizePer", "200");
  ASSERT_EQ(engine().updateOutputPaperAndPageRectForExpandRatio(), kNoErr);
  expectRect(output().standardizedPaperRect(), -10, -5, 1390, 995);
  expectRect(output().standardizedPageRect(), 0, 0, 1370, 990);
}

// The percentage is free text, so it may be no number, not positive, or too large to scale with.
// Each of these must be refused before the output paper is touched; the paper is set once, ahead
// of the loop, so a change made by one entry would also show in the later ones.
TEST_F(OutputPaper, APercentageThatScalesNoPaperKeepsTheOutputPaper) {
  manager.setPaper(500.0, 700.0, 10.0, 5.0, 20.0, 5.0);
  manager.setOutputPaper({0, 0, 10, 20}, {0, 0, 10, 20});
  // 1e308 percent of 700 points is beyond any double.
  for (const char* percent : {"1e308", "-50", "0", "nan", "abc"}) {
    manager.setValue("YULD_ESizePer", percent);
    EXPECT_EQ(engine().updateOutputPaperAndPageRectForExpandRatio(), kParamErr) << percent;
    expectRect(output().standardizedPaperRect(), 0, 0, 10, 20);
  }
}

TEST_F(OutputPaper, ExpansionToTheRollSizeSpansTheRollWidth) {
  // A landscape paper 842 wide and 595 long, imageable 832 x 585.
  manager.setPaper(842.0, 595.0, 5.0, 5.0, 5.0, 5.0);
  ASSERT_EQ(manager.dataValueForKeyword("YULD_RoWd"), "1000");
  // With "0" the paper's length lies across the roll. The margins keep their 5 points, so the
  // imageable 585 is scaled to 1000 - 10 = 990, and the other side becomes 832 x 990 / 585 = 1408
  // plus both margins, 1418.
  manager.setValue("YULD_RFitSide", "0");
  ASSERT_EQ(engine().updateOutputPaperAndPageRectForExpandRollPaperSize(), kNoErr);
  const double x = (1000.0 - 10.0) / 585.0 * 832.0 + 5.0;
  EXPECT_DOUBLE_EQ(output().length(), 1000.0);
  EXPECT_DOUBLE_EQ(output().width(), x + 5.0);
  EXPECT_DOUBLE_EQ(output().topMargin(), 5.0);

  // With "1" the width lies across the roll instead, and the imageable 832 is scaled to 990. The
  // length follows as 696.09375 plus the two margins.
  manager.setValue("YULD_RFitSide", "1");
  ASSERT_EQ(engine().updateOutputPaperAndPageRectForExpandRollPaperSize(), kNoErr);
  const double y = (1000.0 - 10.0) / 832.0 * 585.0 + 5.0;
  EXPECT_DOUBLE_EQ(output().width(), 1000.0);
  EXPECT_DOUBLE_EQ(output().length(), y + 5.0);

  // A custom paper on a source without side margins (margin type 3) loses its side margins.
  manager.setValue("PageSize", "Custom");
  manager.setValue("YULD_PSrc", "9");
  // Without side margins the full 1000 is divided by the imageable 832, which gives 703.125. The
  // top and bottom margins still add 5 each, so the length is 713.125.
  ASSERT_EQ(engine().updateOutputPaperAndPageRectForExpandRollPaperSize(), kNoErr);
  EXPECT_DOUBLE_EQ(output().length(), (1000.0 - 0.0) / 832.0 * 585.0 + 5.0 + 5.0);
  EXPECT_DOUBLE_EQ(output().leftMargin(), 0.0);
}

TEST_F(OutputPaper, AnUndefinedRollScaleKeepsTheOutputPaper) {
  manager.setOutputPaper({0, 0, 10, 20}, {0, 0, 10, 20});
  // A roll width choice whose code is no number.
  manager.setValue("YULD_RoWd", "0");
  EXPECT_EQ(engine().updateOutputPaperAndPageRectForExpandRollPaperSize(), kParamErr);
  // The valid roll width is restored so that the second failure has a cause of its own: the page
  // rectangle is empty, and the scale would divide by an imageable side of 0.
  manager.setValue("YULD_RoWd", "1000");
  manager.setPaper({0, 0, 100, 100}, {50, 50, 50, 50});
  EXPECT_EQ(engine().updateOutputPaperAndPageRectForExpandRollPaperSize(), kParamErr);
  expectRect(output().standardizedPaperRect(), 0, 0, 10, 20);
}

// Sets up expansion by a percentage, in which a paper change adapts the rate so that the scaled
// side keeps its size: new rate = old rate x side before / side after. Type "0" follows the width.
// The base SetUp has to run first, because the values need a built manager.
class Zoom : public OutputPaper {
 protected:
  void SetUp() override {
    OutputPaper::SetUp();
    // The Converter (kind 3) never rescales.
    manager.setClientKind(1);
    manager.setValue("YULD_ExpaPage", "1");
    manager.setValue("YULD_ExpaPurp", "1");
    manager.setValue("YULD_ESizeTyp", "0");
    manager.setValue("YULD_ESizePer", "100");
  }
  // Sets the after paper as the current paper (the engine's range reads it) and rescales.
  Status change(double beforeWidth, double beforeLength, double afterWidth, double afterLength) {
    // The allowed range comes from the current paper and not from the arguments, so the after
    // paper must be in place before the call. The rectangles take the length before the width, the
    // reverse of this helper's parameters.
    manager.setPaper(afterWidth, afterLength, 0, 0, 0, 0);
    return manager.updateZoomPercentageWithBeforePaper({0, 0, beforeLength, beforeWidth},
                                                       {0, 0, afterLength, afterWidth});
  }
  std::optional<std::string> percent() { return manager.dataValueForKeyword("YULD_ESizePer"); }
};

// The limits are the custom size range divided by the current paper's sides, taking the higher of
// the two minimums and the lower of the two maximums. For 250 x 400 that is 252 / 250 against 360
// / 400, and 1080 / 250 against 2160 / 400.
TEST_F(Zoom, KeepsTheScaledSideWithinTheAllowedRange) {
  // Allowed for 250 x 400: 100.8 to 432 percent.
  ASSERT_EQ(change(500, 400, 250, 400), kNoErr);
  EXPECT_EQ(percent(), "200.000000");
  EXPECT_DOUBLE_EQ(engine().outputPaperSize()->width(), 500.0);
  ASSERT_EQ(change(250, 400, 500, 400), kNoErr);
  EXPECT_EQ(percent(), "100.000000");
  // 200 x 100 / 50 would be 400: clamped to the maximum 1080 / 250.
  manager.setValue("YULD_ESizePer", "200");
  ASSERT_EQ(change(500, 400, 250, 400), kNoErr);
  // The step before gave 200 x 500 / 250 = 400, still below the limit. This one would give 400 x
  // 1000 / 250 = 1600 and is cut to 432.
  ASSERT_EQ(change(1000, 400, 250, 400), kNoErr);
  EXPECT_EQ(percent(), "432.000000");

  // The height under type "1"; any other type only clamps.
  manager.setValue("YULD_ESizeTyp", "1");
  manager.setValue("YULD_ESizePer", "100");
  ASSERT_EQ(change(300, 800, 300, 400), kNoErr);
  EXPECT_EQ(percent(), "200.000000");
  manager.setValue("YULD_ESizeTyp", "2");
  manager.setValue("YULD_ESizePer", "50");
  // Following the height would give 50 x 800 / 400 = 100. The result of 90 is the lower limit 360
  // / 400, which shows that the side ratio was not applied.
  ASSERT_EQ(change(300, 800, 300, 400), kNoErr);
  EXPECT_EQ(percent(), "90.000000");
}

TEST_F(Zoom, AZeroAfterSideKeepsTheClampedPercentage) {
  manager.setValue("YULD_ESizePer", "150");
  manager.setPaper(300, 400, 0, 0, 0, 0);
  // Called directly and not through change(), which would make the current paper zero wide too and
  // so spoil the range. With no width to divide by, the ratio is skipped, and 150 lies within the
  // 90 to 360 percent allowed for 300 x 400.
  ASSERT_EQ(manager.updateZoomPercentageWithBeforePaper({0, 0, 400, 300}, {0, 0, 400, 0}), kNoErr);
  EXPECT_EQ(percent(), "150.000000");
}

TEST_F(Zoom, OtherExpansionsResetTheRateAndSomeClientsKeepIt) {
  manager.setValue("YULD_ESizePer", "150");
  manager.setValue("YULD_ExpaPage", "0");
  manager.setOutputPaper({0, 0, 1, 1}, {0, 0, 1, 1});
  ASSERT_EQ(change(500, 400, 250, 400), kNoErr);
  EXPECT_EQ(percent(), "100.000000");
  // Purpose "1": the output paper follows the new percentage.
  EXPECT_DOUBLE_EQ(engine().outputPaperSize()->width(), 250.0);

  manager.setValue("YULD_ExpaPurp", "2");
  manager.setValue("YULD_ESizePer", "150");
  // The 1 x 1 output paper is a marker: with purpose "2" the rate is still reset to 100, but the
  // output width of 1 shows that the paper was not recomputed.
  manager.setOutputPaper({0, 0, 1, 1}, {0, 0, 1, 1});
  ASSERT_EQ(change(500, 400, 250, 400), kNoErr);
  EXPECT_EQ(percent(), "100.000000");
  EXPECT_DOUBLE_EQ(engine().outputPaperSize()->width(), 1.0);

  manager.setValue("YULD_ESizePer", "150");
  manager.setClientKind(3);
  ASSERT_EQ(change(500, 400, 250, 400), kNoErr);
  // The text is still "150" without six decimals, so the value was not even rewritten for this
  // client.
  EXPECT_EQ(percent(), "150");
}

TEST_F(Zoom, NumbersAreWrittenWithoutTheLocalesDecimalSeparator) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // A later setlocale call may overwrite the string behind the returned pointer, so the name is
  // copied before the locale changes.
  const std::string saved = old ? old : "C";
  TemporaryFolder locales;
  ScopedEnvironment localePath("LOCPATH", nullptr);
  bool hasComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  if (!hasComma) {
    // Compiled here when the system has the locale sources but no such locale.
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8") + "' >/dev/null 2>&1";
    // Just a shell that could not be started is ruled out here. localedef may report warnings
    // through its exit code, so whether the locale is usable is left to the next setlocale call.
    if (std::system(command.c_str()) != -1) {
      ::setenv("LOCPATH", locales.path().c_str(), 1);
      hasComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
  }
  if (!hasComma) GTEST_SKIP() << "no locale with a decimal comma";
  // Results are collected first and checked after the old locale is back, because a failing ASSERT
  // leaves the test at once and would keep the decimal comma for the tests that follow.
  const Status status = change(300, 400, 200, 400);
  manager.setPaper(595.3, 841.9, 0, 0, 0, 0);
  // The entry has the same numbers as the current paper, so the info can name its ID. The expected
  // text is the ID, an underscore and six numbers with one decimal each, run together without
  // separators.
  manager.addCustomPaper("10000", customPaper("Own", 595.3, 841.9, 0, 0, 0, 0));
  std::optional<std::string> info;
  const Status infoStatus = engine().outputPaperInfo("Custom", std::nullopt, info);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(status, kNoErr);
  EXPECT_EQ(percent(), "150.000000");
  ASSERT_EQ(infoStatus, kNoErr);
  EXPECT_EQ(info, "10000_595.3841.90.00.00.00.0");
}

TEST(ZoomLimits, WithoutACustomSizeRangeNothingIsClamped) {
  PaperDataManager::Files files;
  // The plugin text has to change before the build, so this test makes its own manager instead of
  // using the fixture. replaced() fails the test if the range line is not found.
  files.pluginText =
      replaced(files.pluginText, "*YULDCustomPaperSizeRange: \"252 360 1080 2160\"\n", "");
  PaperDataManager manager;
  ASSERT_EQ(manager.build(files), kNoErr);
  manager.setClientKind(1);
  for (const auto& [keyword, choice] : std::initializer_list<std::pair<const char*, const char*>>{
           {"YULD_ExpaPage", "1"}, {"YULD_ExpaPurp", "1"}, {"YULD_ESizePer", "120"}}) {
    manager.setValue(keyword, choice);
  }
  // The range is [0, 0]: the percentage keeps the scaled width (300 x 120 % = 150 x 240 %)
  // and is not clamped to 0.
  EXPECT_EQ(manager.updateZoomPercentageWithBeforePaper({0, 0, 400, 300}, {0, 0, 400, 150}),
            kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_ESizePer"), "240.000000");
  // Type "2" applies no side ratio, which would have made 480 of the 240, and without a range
  // there is nothing to clamp to either.
  manager.setValue("YULD_ESizeTyp", "2");
  EXPECT_EQ(manager.updateZoomPercentageWithBeforePaper({0, 0, 400, 300}, {0, 0, 400, 150}),
            kNoErr);
  EXPECT_EQ(manager.dataValueForKeyword("YULD_ESizePer"), "240.000000");
}

// The value is replaced in place. ID 10005 is not listed, but 10001 has the same numbers after the
// underscore and takes over; the flag stays false because the paper itself is the same.
TEST_F(OutputPaper, AnUnlistedOutputCustomPaperTakesItsListedTwinOrTheCurrentPaper) {
  std::string value = "10005_300.0400.05.05.05.05.0";
  ASSERT_EQ(manager.replacedOutputPaperInfoDataValue(value, "YULD_OPapInfo"), kNoErr);
  EXPECT_EQ(value, "10001_300.0400.05.05.05.05.0");
  EXPECT_FALSE(manager.isUpdateOutputPaperSizeOnSetPaperSize());

  for (const char* kept : {"10000_595.0842.00.00.00.00.0", "13"}) {
    value = kept;
    ASSERT_EQ(manager.replacedOutputPaperInfoDataValue(value, "YULD_OPapInfo"), kNoErr);
    EXPECT_EQ(value, kept);
  }
  value = "10005_1.02.03.04.05.06.0";
  // Under another keyword even an unlisted custom paper passes through unchanged, and that same
  // value is then used for the case without a twin.
  ASSERT_EQ(manager.replacedOutputPaperInfoDataValue(value, "YULD_Size"), kNoErr);
  EXPECT_EQ(value, "10005_1.02.03.04.05.06.0");

  // Without a twin: the current paper's output paper info ("A4").
  ASSERT_EQ(manager.replacedOutputPaperInfoDataValue(value, "YULD_OPapInfo"), kNoErr);
  EXPECT_EQ(value, "4");
  EXPECT_TRUE(manager.isUpdateOutputPaperSizeOnSetPaperSize());
}

// Appending must make the value both available and settable, and a second append must not list it
// twice. A plain size code such as "7" is accepted without an error but not added.
TEST_F(OutputPaper, TheConvertersUnlistedOutputCustomPaperBecomesAvailable) {
  const std::string value = "10005_1.02.03.04.05.06.0";
  ASSERT_EQ(manager.appendOutputPaperInfoDataRange(value, "YULD_OPapInfo"), kNoErr);
  std::shared_ptr<CQOLYPTDataRange> range = manager.nsDataRangeForKeyword("YULD_OPapInfo");
  EXPECT_TRUE(range->isAvailableDataValue(value));
  EXPECT_TRUE(range->isCanSetDataValue(value));
  EXPECT_EQ(std::count(range->allDataRange()->begin(), range->allDataRange()->end(), value), 1);
  ASSERT_EQ(manager.appendOutputPaperInfoDataRange(value, "YULD_OPapInfo"), kNoErr);
  EXPECT_EQ(std::count(range->allDataRange()->begin(), range->allDataRange()->end(), value), 1);
  ASSERT_EQ(manager.appendOutputPaperInfoDataRange("7", "YULD_OPapInfo"), kNoErr);
  EXPECT_FALSE(range->isAvailableDataValue("7"));
}

}  // namespace
}  // namespace yuld::testing
