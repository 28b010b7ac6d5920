// The paper range rules of the rebuild over the paper fixture and the library's paper source
// table: each rule's cases by client kind, custom paper source info version and the custom
// paper availability mask.
#include <gtest/gtest.h>

#include "RulePaperData.h"

namespace yuld::testing {
namespace {

using Choices = std::vector<std::string>;

// Client kinds as passed to setClientKind. The Converter is the one that departs from the
// narrowing rules below: it keeps both borderless choices at width 700, where the print dialog is
// left with "0", and it keeps the sheet feeder at width 900, where the Opener loses it.
constexpr std::int32_t kPrintDialog = 1;
constexpr std::int32_t kOpener = 2;
constexpr std::int32_t kConverter = 3;

// gtest makes a new fixture, and so a new manager, for each test. Tests whose cases share one set
// of files build this manager once; those whose files change by case build a local one in the
// loop.
class PaperRangeRules : public ::testing::Test {
 protected:
  // Paper data a caller puts in files is overwritten by the rule table. A failed ASSERT returns
  // only from this helper, so the test body would run on with a manager that did not build.
  void build(PaperDataManager::Files files = {}) {
    files.paperData = rulePaperData();
    ASSERT_EQ(manager.build(files), kNoErr);
  }
  // The range with its enabled choices reset to the available ones.
  CQOLYPTDataRange& range(const std::string& keyword) {
    // The reference leads to the range the manager itself holds: tests narrow it here and read the
    // result back through enabled(). Calling this again discards an earlier narrowing, because it
    // resets the range.
    std::shared_ptr<CQOLYPTDataRange> found = manager.nsDataRangeForKeyword(keyword);
    EXPECT_TRUE(found) << keyword;
    EXPECT_EQ(found->resetDataRange(), kNoErr);
    return *found;
  }
  // Returns a copy in the range's own order, so comparisons with it check the sequence as well as
  // the contents.
  Choices enabled(const std::string& keyword) const {
    return *manager.dataRangeForKeyword(keyword);
  }
  // A custom paper 800 long with the same margin on every side.
  void setCustomPaper(double width, double margin) {
    manager.setValue("PageSize", "Custom");
    manager.setPaper(width, 800, margin, margin, margin, margin);
  }

  PaperDataManager manager;
};

// The rule both trims and reorders. Preferred sources move to the front and the rest keep their
// sorted order: without margins 11 and 13 lead, with margins 7 and 2 do. The retain sources are 9,
// 12 and 14; width 100 drops exactly these, and width 1100 keeps nothing else.
TEST_F(PaperRangeRules, PaperSourcesFollowClientVersionAndMask) {
  struct Case {
    const char* name;
    std::int32_t client;
    const char* version;  // plug-in's custom paper source info specifier, "" for none
    double width;         // 0: the standard size A4
    double margin;
    const char* borderless;
    Choices before;  // enabled before the rule; empty: all available
    Choices expected;
  };
  // The order the rule gives all twelve sources, which is not numerical. The Converter case within
  // the Lv5 width expects the same twelve in numerical order, showing that neither sorting nor
  // trimming took place there.
  const Choices sorted{"1", "7", "11", "3", "8", "9", "13", "2", "12", "14", "20", "21"};
  // The six sources that also survive a custom paper with margins at width 200. As the Converter's
  // starting range they show the companions being appended behind them: 11, 12, 13, 9 and 21 join,
  // 14 does not.
  const Choices withBorders{"1", "2", "3", "7", "8", "20"};
  const Case cases[] = {
      {"standard paper: sorted only", kPrintDialog, "", 0, 0, "0", {}, sorted},
      {"standard paper for the Opener", kOpener, "", 0, 0, "0", {}, sorted},
      {"custom without margins, both roll bits: preferred lead",
       kOpener,
       "",
       200,
       0,
       "0",
       {},
       {"11", "13", "1", "7", "3", "8", "9", "2", "12", "14", "20", "21"}},
      {"custom with margins loses every borderless source",
       kPrintDialog,
       "",
       200,
       3,
       "0",
       {},
       {"7", "2", "1", "3", "8", "20"}},
      {"roll auto expansion only loses the retain sources",
       kPrintDialog,
       "",
       100,
       0,
       "0",
       {},
       {"11", "13", "1", "7", "3", "8", "2", "20", "21"}},
      {"wider than the Lv5 maximum keeps only retain sources",
       kPrintDialog,
       "",
       1100,
       3,
       "0",
       {},
       {"9", "12", "14"}},
      {"version 4: no trimming, no preferred lead", kPrintDialog, "4", 200, 3, "0", {}, sorted},
      {"version 2: no trimming, preferred lead",
       kPrintDialog,
       "2",
       200,
       3,
       "0",
       {},
       {"7", "2", "1", "11", "3", "8", "9", "13", "12", "14", "20", "21"}},
      {"Converter with borderless on adds the companions",
       kConverter,
       "",
       0,
       0,
       "1",
       withBorders,
       {"1", "2", "3", "7", "8", "20", "11", "12", "13", "9", "21"}},
      {"Converter within the Lv5 width stops there",
       kConverter,
       "",
       200,
       3,
       "0",
       {},
       {"1", "2", "3", "7", "8", "9", "11", "12", "13", "14", "20", "21"}},
      {"Converter beyond the Lv5 width runs the rest",
       kConverter,
       "",
       1100,
       3,
       "0",
       {},
       {"9", "12", "14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaperDataManager::Files files;
    // Without a version the line is left out altogether, so these cases run with no specifier in
    // the plug-in rather than with a blank one.
    if (*c.version != '\0') {
      files.pluginText +=
          std::string("*YULDCustomPaperPaperSourceInfo ") + c.version + "/Sources: \"1\"\n";
    }
    // The version is part of the plug-in text that build takes, so each case needs a manager of
    // its own instead of the fixture's.
    PaperDataManager current;
    files.paperData = rulePaperData();
    ASSERT_EQ(current.build(files), kNoErr);
    current.setClientKind(c.client);
    current.setValue("YULD_Bdls", c.borderless);
    if (c.width == 0) {
      current.setValue("PageSize", "A4");
    } else {
      current.setValue("PageSize", "Custom");
      current.setPaper(c.width, 800, c.margin, c.margin, c.margin, c.margin);
    }
    std::shared_ptr<CQOLYPTDataRange> sources = current.nsDataRangeForKeyword("YULD_PSrc");
    ASSERT_EQ(sources->resetDataRange(), kNoErr);
    // Clearing the enabled choices first leaves the range with just the listed sources, in the
    // order they are added. The Converter's expected result starts with that same order.
    if (!c.before.empty()) {
      ASSERT_EQ(sources->removeDataRangeValue(""), kNoErr);
      for (const std::string& source : c.before) ASSERT_EQ(sources->addDataRange(source), kNoErr);
    }
    // The rule is called directly, so the result shows its work alone, without the other steps of
    // a rebuild.
    ASSERT_EQ(current.updatePaperSourceDataRange(*sources, "YULD_PSrc"), kNoErr);
    EXPECT_EQ(*sources->dataRange(), c.expected);
  }
}

TEST_F(PaperRangeRules, BorderlessOffForACustomWidthWithoutRollAutoExpansion) {
  // Paper source 1 allows no borderless printing; every other source both choices.
  PaperDataManager::Files files;
  files.ppdText += "*UIConstraints: *YULD_PSrc 1 *YULD_Bdls 1\n";
  build(files);
  struct Case {
    std::int32_t client;
    double width;  // 0: the standard size A4
    const char* source;
    Choices expected;
  };
  // The width selects the roll bits: 200 allows roll auto expansion and keeps both choices, while
  // 303 and 700 do not and leave only "0". The margins are 3 throughout, so they play no part in
  // the difference.
  const Case cases[] = {
      {kPrintDialog, 700, "7", {"0"}},       // neither roll bit
      {kOpener, 303, "7", {"0"}},            // roll retain size only
      {kPrintDialog, 200, "7", {"0", "1"}},  // roll auto expansion allowed
      {kPrintDialog, 0, "7", {"0", "1"}},    // standard paper
      {kConverter, 700, "7", {"0", "1"}},    // not for the Converter
      {kPrintDialog, 700, "1", {"0"}},       // one choice allowed: the constraint's, not the rule's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.client) + " " + std::to_string(c.width) + " " + c.source);
    manager.setClientKind(c.client);
    manager.setValue("YULD_PSrc", c.source);
    if (c.width == 0) {
      manager.setValue("PageSize", "A4");
    } else {
      setCustomPaper(c.width, 3);
    }
    CQOLYPTDataRange& borderless = range("YULD_Bdls");
    // The rule runs here outside the rebuild, on a range just reset, so what the constraint leaves
    // for source 1 is set up by hand. The rule then receives only "0" and must leave it there.
    if (std::string(c.source) == "1") ASSERT_EQ(borderless.removeDataRangeValue("1"), kNoErr);
    ASSERT_EQ(manager.updateBorderlessPrintingDataRange(borderless, "YULD_Bdls"), kNoErr);
    EXPECT_EQ(enabled("YULD_Bdls"), c.expected);
  }
}

TEST_F(PaperRangeRules, OutputCustomPapersOutsideTheCustomLimitsOrSourceGo) {
  // Custom sizes from 100 x 200 to 1000 x 2000; source 8 takes no custom paper.
  PaperDataManager::Files files;
  // Each key is the paper's number followed by width, length and four margins, written with one
  // decimal and run together: 1000.0, 400.0 and four times 0.0 give 1000.0400.00.00.00.00.0. The
  // lines go in before the CloseUI line so that they belong to the option.
  const std::string papers =
      "*YULD_OPapInfo 10002_1000.0400.00.00.00.00.0/Widest: \"\"\n"
      "*YULD_OPapInfo 10003_1000.0400.00.00.00.00.0/Too Wide: \"\"\n"
      "*YULD_OPapInfo 10004_100.0199.90.00.00.00.0/Too Short: \"\"\n"
      "*CloseUI: *YULD_OPapInfo";
  files.ppdText = replaced(files.ppdText, "*CloseUI: *YULD_OPapInfo", papers) +
                  "*UIConstraints: *PageSize Custom *YULD_PSrc 8\n";
  build(files);
  manager.addCustomPaper("10000", customPaper("Poster", 595, 842, 0, 0, 0, 0));
  manager.addCustomPaper("10001", customPaper("Card", 300, 400, 5, 5, 5, 5));
  // Exactly the maximum width, and it stays: the limits are inclusive.
  manager.addCustomPaper("10002", customPaper("Widest", 1000, 400, 0, 0, 0, 0));
  // The key above shows this width as 1000.0, which would be within the limit. The paper must
  // still go, so the decision cannot rest on the digits of the key.
  manager.addCustomPaper("10003", customPaper("Too Wide", 1000.01, 400, 0, 0, 0, 0));
  // The width equals the minimum of 100, so only the length, 0.1 below 200, puts this paper
  // outside.
  manager.addCustomPaper("10004", customPaper("Too Short", 100, 199.9, 0, 0, 0, 0));
  // "4" and "13" are not custom papers, so neither the size limits nor the source constraint
  // removes them.
  const Choices inside{"4", "13", "10000_595.0842.00.00.00.00.0", "10001_300.0400.05.05.05.05.0",
                       "10002_1000.0400.00.00.00.00.0"};

  manager.setValue("YULD_PSrc", "7");
  CQOLYPTDataRange& outputPapers = range("YULD_OPapInfo");
  ASSERT_EQ(manager.updateOutputPaperInfoDataRange(outputPapers, "YULD_OPapInfo"), kNoErr);
  EXPECT_EQ(enabled("YULD_OPapInfo"), inside);

  // Source 8 is barred from custom paper by the constraint added above, so even the sizes within
  // the limits go. The range is fetched again to undo the first narrowing.
  manager.setValue("YULD_PSrc", "8");
  ASSERT_EQ(manager.updateOutputPaperInfoDataRange(range("YULD_OPapInfo"), "YULD_OPapInfo"),
            kNoErr);
  EXPECT_EQ(enabled("YULD_OPapInfo"), (Choices{"4", "13"}));

  // Without enabled choices there is nothing to narrow.
  CQOLYPTDataRange& none = range("YULD_OPapInfo");
  ASSERT_EQ(none.removeDataRangeValue(""), kNoErr);
  EXPECT_EQ(manager.updateOutputPaperInfoDataRange(none, "YULD_OPapInfo"), kNoErr);
  EXPECT_TRUE(enabled("YULD_OPapInfo").empty());
}

// Purpose "0" goes only when the fit side option exists and both of its sides have been ruled out:
// 10 x 800 loses it, while 100 x 800 still has side "1" and keeps all three purposes.
TEST_F(PaperRangeRules, FitSidesAndExpansionPurposeUnderRollExpansion) {
  struct Case {
    const char* name;
    bool withFitSides;
    const char* expansion;
    double width, length;
    Choices fitSides, purposes;
  };
  // On the 1000-point roll a paper 100 x 800 cannot span the roll with its width, one of
  // 10 x 800 with neither side, one of 500 x 600 with both.
  const Case cases[] = {
      {"one side unsupported", true, "1", 100, 800, {"1"}, {"0", "1", "2"}},
      {"both sides unsupported", true, "1", 10, 800, {}, {"1", "2"}},
      {"both supported", true, "1", 500, 600, {"0", "1"}, {"0", "1", "2"}},
      {"expansion off", true, "0", 10, 800, {"0", "1"}, {"0", "1", "2"}},
      // Without fit sides roll fitting is not withdrawn.
      {"no fit side option", false, "1", 500, 600, {}, {"0", "1", "2"}},
      {"no fit side option, paper too narrow", false, "1", 10, 800, {}, {"0", "1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaperDataManager::Files files;
    // Renaming the option's opening line, default and two choices leaves the PPD without
    // YULD_RFitSide, which is a different case from an option whose range has become empty.
    if (!c.withFitSides) {
      files.ppdText = replaced(files.ppdText, "*OpenUI *YULD_RFitSide", "*OpenUI *YULD_RFitSideX");
      files.ppdText = replaced(files.ppdText, "*DefaultYULD_RFitSide", "*DefaultYULD_RFitSideX");
      files.ppdText = replaced(files.ppdText, "*YULD_RFitSide 0/", "*YULD_RFitSideX 0/");
      files.ppdText = replaced(files.ppdText, "*YULD_RFitSide 1/", "*YULD_RFitSideX 1/");
    }
    PaperDataManager current;
    files.paperData = rulePaperData();
    ASSERT_EQ(current.build(files), kNoErr);
    current.setValue("YULD_ExpaPage", c.expansion);
    current.setValue("PageSize", "Custom");
    current.setPaper(c.width, c.length, 0, 0, 0, 0);
    // When the option has been renamed there is no range under this keyword to reset or check.
    if (c.withFitSides) {
      // The sides are narrowed in the manager's own range before the purposes are worked out, in
      // the same order as the expected columns.
      std::shared_ptr<CQOLYPTDataRange> sides = current.nsDataRangeForKeyword("YULD_RFitSide");
      ASSERT_EQ(sides->resetDataRange(), kNoErr);
      ASSERT_EQ(current.updateRollFitSideDataRange(*sides, "YULD_RFitSide"), kNoErr);
      EXPECT_EQ(*sides->dataRange(), c.fitSides);
    }
    std::shared_ptr<CQOLYPTDataRange> purposes = current.nsDataRangeForKeyword("YULD_ExpaPurp");
    ASSERT_EQ(purposes->resetDataRange(), kNoErr);
    ASSERT_EQ(current.updateExpandPurposeDataRange(*purposes, "YULD_ExpaPurp"), kNoErr);
    EXPECT_EQ(*purposes->dataRange(), c.purposes);
  }
}

TEST_F(PaperRangeRules, AWideOutputPaperTakesTheSheetFeederAway) {
  PaperDataManager::Files files;
  // Feeder "0" goes in ahead of "1" and tray "16" behind it, which gives the order 0, 1, 16, 3
  // that the cases expect.
  files.ppdText = replaced(files.ppdText, "*YULD_FdSo 1/Upper Roll: \"\"",
                           "*YULD_FdSo 0/Sheet Feeder: \"\"\n*YULD_FdSo 1/Upper Roll: \"\"\n"
                           "*YULD_FdSo 16/Rear Tray: \"\"");
  files.pluginText += "*YULDFeedSourceHardConstraintASF: \"True\"\n";
  build(files);
  struct Case {
    std::int32_t client;
    double width;
    Choices expected;
    const char* value;
  };
  // The limit is inclusive: 841.92 keeps the feeder and 842 loses it. The value then moves from
  // "0" to "16", although "1" comes first among the remaining choices.
  const Case cases[] = {
      {kPrintDialog, 841.92, {"0", "1", "16", "3"}, "0"},  // the widest the feeder takes
      {kPrintDialog, 842, {"1", "16", "3"}, "16"},
      {kOpener, 900, {"1", "16", "3"}, "16"},
      {kConverter, 900, {"0", "1", "16", "3"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.client) + " " + std::to_string(c.width));
    manager.setClientKind(c.client);
    // Set again for each case, because the rule itself moves the value to "16" when it takes the
    // feeder away.
    manager.setValue("YULD_FdSo", "0");
    // The rectangles hold the length before the width, here 1200 by the case's width. The second
    // is the first drawn in by 10 on every side.
    manager.setOutputPaper({0, 0, 1200, c.width}, {10, 10, 1190, c.width - 10});
    CQOLYPTDataRange& feeds = range("YULD_FdSo");
    ASSERT_EQ(manager.updateFeedSourceDataRange(feeds, "YULD_FdSo"), kNoErr);
    EXPECT_EQ(enabled("YULD_FdSo"), c.expected);
    EXPECT_EQ(manager.dataValueForKeyword("YULD_FdSo"), c.value);
  }
}

TEST_F(PaperRangeRules, OutputSizeSettingNeedsRoomBeyondThePaper) {
  // The plug-in's maximum custom paper is 1080 x 2160.
  PaperDataManager::Files files;
  files.ppdText +=
      "*OpenUI *YULD_OutSizSt/Output Size: PickOne\n*DefaultYULD_OutSizSt: 41\n"
      "*YULD_OutSizSt 41/Larger: \"\"\n*YULD_OutSizSt 0/Same: \"\"\n"
      "*YULD_OutSizSt 42/Other: \"\"\n*CloseUI: *YULD_OutSizSt\n";
  build(files);
  struct Case {
    double width, length;
    bool withSame;
    Choices expected;
    const char* value;
  };
  // One side short of room is enough to lose "41": 500 x 2150 has 580 to spare in width but only
  // 10 in length. The value then becomes "0" if that is enabled, otherwise "42".
  const Case cases[] = {
      {1063.2, 2143.2, true, {"41", "0", "42"}, "41"},  // 16.8 to spare on both sides
      {1070, 800, true, {"0", "42"}, "0"},              // 10 narrower than the maximum
      {1070, 800, false, {"42"}, "42"},
      {500, 2150, true, {"0", "42"}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.length));
    // An earlier case may have moved the value to "0" or "42", so each one starts again from "41".
    manager.setValue("YULD_OutSizSt", "41");
    manager.setPaper(c.width, c.length, 0, 0, 0, 0);
    CQOLYPTDataRange& settings = range("YULD_OutSizSt");
    if (!c.withSame) ASSERT_EQ(settings.removeDataRangeValue("0"), kNoErr);
    ASSERT_EQ(manager.updateOutputSizeSettingDataRange(settings, "YULD_OutSizSt"), kNoErr);
    EXPECT_EQ(enabled("YULD_OutSizSt"), c.expected);
    EXPECT_EQ(manager.dataValueForKeyword("YULD_OutSizSt"), c.value);
  }
  // With neither "0" nor "42" enabled the value stays.
  manager.setValue("YULD_OutSizSt", "41");
  // This relies on the paper left by the last case, 500 x 2150. Only "41" is enabled before the
  // call and the lack of room removes it too; if a paper with room on both sides came last, the
  // range would not end up empty.
  CQOLYPTDataRange& settings = range("YULD_OutSizSt");
  ASSERT_EQ(settings.removeDataRangeValue("0"), kNoErr);
  ASSERT_EQ(settings.removeDataRangeValue("42"), kNoErr);
  ASSERT_EQ(manager.updateOutputSizeSettingDataRange(settings, "YULD_OutSizSt"), kNoErr);
  EXPECT_TRUE(enabled("YULD_OutSizSt").empty());
  EXPECT_EQ(manager.dataValueForKeyword("YULD_OutSizSt"), "41");
}

// The rules run as the last step of every option's rebuild, each on its own keyword.
TEST_F(PaperRangeRules, TheRebuildAppliesTheRules) {
  build();
  manager.setClientKind(kPrintDialog);
  manager.setValue("YULD_PSrc", "7");
  setCustomPaper(700, 3);
  CQOLYPTDataRange& borderless = range("YULD_Bdls");
  // The range and the keyword differ on purpose. The rule is chosen by the keyword, so the
  // borderless range keeps both choices here, although its own rule would cut them to "0" at width
  // 700.
  EXPECT_EQ(manager.updatePaperDataRanges(borderless, "YULD_ExpaPurp"), kNoErr);
  EXPECT_EQ(enabled("YULD_Bdls"), (Choices{"0", "1"}));
  ASSERT_EQ(manager.updateDataRange("YULD_Bdls"), kNoErr);
  EXPECT_EQ(enabled("YULD_Bdls"), (Choices{"0"}));
  // No reset by hand is needed before updateDataRange, which rebuilds the choices and then applies
  // the rule. Width 700 with margins of 3 gives the same six sources as width 200 does in the
  // source test, led by 7 and 2.
  ASSERT_EQ(manager.updateDataRange("YULD_PSrc"), kNoErr);
  EXPECT_EQ(enabled("YULD_PSrc"), (Choices{"7", "2", "1", "3", "8", "20"}));
}

}  // namespace
}  // namespace yuld::testing
