/*
 * Checks the parsers of trace lines against literal lines, comparing the parsed fields one by one.
 * A parser answers with an empty optional for a line it does not take, so accepted lines stand
 * beside near misses that must be turned down. disablingRules works on a whole list of lines,
 * where their order counts, and nearestNames on plain names without any trace. The tests share no
 * state, and a change to the wording of a trace line has to be matched here.
 */
#include <gtest/gtest.h>

#include "Names.h"
#include "TraceLines.h"

namespace inspect {
namespace {

// A cut line is read without its mark and the word the cut may have split, and says so;
// the undone value of an option that follows another.
TEST(TraceLines, CutLinesAndUndoneValues) {
  // The "c" before the mark could be the front of a longer choice such as "c3", so it is dropped
  // and c1 and c2 remain.
  std::optional<RefusedLine> refused =
      refusedLine("yuld:2 refused YULD_Many=c9 enabled c1 c2 c [cut]");
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->cut);
  EXPECT_EQ(refused->enabled, (std::vector<std::string>{"c1", "c2"}));
  EXPECT_FALSE(refusedLine("yuld:2 refused YULD_Many=c9 enabled c1 c2")->cut);
  // "D=" may have lost its value to the cut, so the pair is left out instead of being read as an
  // empty value.
  std::optional<DisabledLine> disabled =
      disabledLine("yuld:3 disabled A=a by multi-constraint from ppd when B=b C=c D= [cut]");
  ASSERT_TRUE(disabled);
  EXPECT_TRUE(disabled->cut);
  EXPECT_EQ(disabled->when, (std::vector<Pair>{{"B", "b"}, {"C", "c"}}));

  std::optional<UndoneLine> undone =
      undoneLine("yuld:2 undone PageRegion=YULD_13_8 follows PageSize=YULD_31_8");
  ASSERT_TRUE(undone);
  EXPECT_EQ(undone->undone, (Pair{"PageRegion", "YULD_13_8"}));
  EXPECT_EQ(undone->leader, (Pair{"PageSize", "YULD_31_8"}));
  // In turn: no second pair, "by" where "follows" belongs, and a line of another kind.
  for (const char* other :
       {"yuld:2 undone PageRegion=A4", "yuld:2 undone PageRegion=A4 by PageSize=A3",
        "yuld:2 refused PageRegion=A4 enabled A3"}) {
    EXPECT_FALSE(undoneLine(other)) << other;
  }
}

TEST(TraceLines, DisabledLinesInEveryForm) {
  struct Case {
    const char* line;
    DisabledLine expected;
  };
  // The expected fields are the disabled pair, the rule, the source and the conditions. Without
  // "from" the source is empty, and without "when" there are no conditions. The level prefix may
  // be missing, a rule may contain a colon, two quote characters stand for an empty value, and a
  // final newline is not part of the last value.
  const Case cases[] = {
      {"yuld:3 disabled YULD_PSrc=2 by ui-constraint from ppd when PageSize=YULD_7_9",
       {{"YULD_PSrc", "2"}, "ui-constraint", "ppd", {{"PageSize", "YULD_7_9"}}}},
      {"disabled YULD_Bdls=1 by paper-rule:borderless",
       {{"YULD_Bdls", "1"}, "paper-rule:borderless", "", {}}},
      {"yuld:3 disabled Resolution=\"\" by multi-constraint from plugin when YULD_Medi=2 "
       "YULD_PSrc=\"\"",
       {{"Resolution", ""}, "multi-constraint", "plugin", {{"YULD_Medi", "2"}, {"YULD_PSrc", ""}}}},
      {"yuld:3 disabled YULD_Size=-1 by system-condition when YULD_FdSo=3\n",
       {{"YULD_Size", "-1"}, "system-condition", "", {{"YULD_FdSo", "3"}}}},
      {"yuld:3 disabled YULD_ExpaPurp=2 by paper-rule:unmade-output-paper when YULD_ExpaPage=1 "
       "YULD_OPapInfo=10009_600.0800.00.00.00.00.0",
       {{"YULD_ExpaPurp", "2"},
        "paper-rule:unmade-output-paper",
        "",
        {{"YULD_ExpaPage", "1"}, {"YULD_OPapInfo", "10009_600.0800.00.00.00.00.0"}}}},
  };
  for (const Case& c : cases) {
    std::optional<DisabledLine> parsed = disabledLine(c.line);
    // The fields below are read through the optional, so an unparsed line has to end the test
    // here.
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(parsed->disabled, c.expected.disabled) << c.line;
    EXPECT_EQ(parsed->rule, c.expected.rule) << c.line;
    EXPECT_EQ(parsed->source, c.expected.source) << c.line;
    EXPECT_EQ(parsed->when, c.expected.when) << c.line;
  }
  // A disabled line needs "by" and a rule, its option needs a value, each condition must be a
  // pair, and pairs may follow the source only after "when".
  for (const char* other : {"yuld:3 range YULD_PSrc", "yuld:3 disabled YULD_PSrc=2",
                            "yuld:3 disabled YULD_PSrc by ui-disable",
                            "yuld:3 disabled YULD_PSrc=2 by ui-disable when nopair",
                            "yuld:3 disabled YULD_PSrc=2 by ui-disable from ppd PageSize=A4",
                            "yuld:2 loop begin set YULD_PSrc=2"}) {
    EXPECT_FALSE(disabledLine(other)) << other;
  }
}

TEST(TraceLines, RangeRefusedAndSetUpStepLines) {
  EXPECT_EQ(rangeLine("yuld:3 range PageSize"), "PageSize");
  EXPECT_FALSE(rangeLine("yuld:3 range"));
  EXPECT_FALSE(rangeLine("yuld:2 repair YULD_PSrc 2 -> 8 by first-enabled"));

  // The quoted empty choice counts as an entry of its own, so the list has two elements.
  std::optional<RefusedLine> refused = refusedLine("yuld:2 refused YULD_PSrc=2 enabled 8 \"\"");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->refused, (Pair{"YULD_PSrc", "2"}));
  EXPECT_EQ(refused->enabled, (std::vector<std::string>{"8", ""}));
  // Nothing after "enabled" is still a valid line: it parses, with an empty list.
  refused = refusedLine("refused YULD_Medi=9 enabled");
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->enabled.empty());
  // With a colon straight after "refused" this is another message, not a refused value.
  EXPECT_FALSE(refusedLine("yuld:1 refused: no data manager (its set-up answered -50)"));

  // The cause is the whole rest after the colon behind the status, spaces and path included; a
  // line that ends at the status has an empty cause.
  std::optional<SetupStepLine> step = setupStepLine(
      "yuld:1 set-up step 21 of 30, setupPrinterInfo, failed (-50): cannot find PrinterInfo.xml "
      "in /root/Machine/RJ-2400.bundle");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->step, 21);
  EXPECT_EQ(step->of, 30);
  EXPECT_EQ(step->name, "setupPrinterInfo");
  EXPECT_EQ(step->status, -50);
  EXPECT_EQ(step->cause, "cannot find PrinterInfo.xml in /root/Machine/RJ-2400.bundle");
  step = setupStepLine("yuld:1 set-up step 3 of 30, setupJobTemplate, failed (-9704)");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->status, -9704);
  EXPECT_EQ(step->cause, "");
  // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647; the line is turned
  // down, not given a wrapped number.
  EXPECT_FALSE(setupStepLine("yuld:1 set-up step 99999999999 of 30, setupX, failed (-50)"));
  EXPECT_FALSE(setupStepLine("yuld:1 message 3201, client PDE: -50 in 0.1 ms"));
}

// The warnings of check: a refused vendor line, with or without a specifier, and a repair;
// the level of a line.
TEST(TraceLines, VendorAndRepairLines) {
  // The keyword loses its asterisk, and the reason runs to the end of the line with its quotes,
  // bars and semicolon intact.
  std::optional<VendorLine> vendor = vendorLine(
      "yuld:1 vendor line *YULDExtendItemInfo YULD_Medi,2 refused: 1 \"|\" where 3 are needed in "
      "\"*A B|x\"; no YULDExtendItemInfo line of this source is used");
  ASSERT_TRUE(vendor);
  EXPECT_EQ(vendor->keyword, "YULDExtendItemInfo");
  EXPECT_EQ(vendor->specifier, "YULD_Medi,2");
  EXPECT_EQ(vendor->reason,
            "1 \"|\" where 3 are needed in \"*A B|x\"; no YULDExtendItemInfo line of this source "
            "is used");
  vendor = vendorLine("vendor line *YULDUIConstraint refused: 0 \"|\" where 1 are needed");
  ASSERT_TRUE(vendor);
  EXPECT_EQ(vendor->specifier, "");
  // Without the asterisk the word is not taken as a keyword.
  EXPECT_FALSE(vendorLine("yuld:1 vendor line YULDUIConstraint refused: x"));

  std::optional<RepairLine> repair =
      repairLine("yuld:2 repair YULD_Medi 999 -> 1 by first-enabled");
  ASSERT_TRUE(repair);
  EXPECT_EQ(repair->option, "YULD_Medi");
  EXPECT_EQ(repair->from, "999");
  EXPECT_EQ(repair->to, "1");
  EXPECT_EQ(repair->rule, "first-enabled");
  repair = repairLine("repair YULD_A \"\" -> a1 by default");
  ASSERT_TRUE(repair);
  EXPECT_EQ(repair->from, "");
  EXPECT_FALSE(repairLine("yuld:2 repair YULD_A a1 a2 by default"));

  // The level comes from the prefix alone, whatever follows it. The parsers accept a line without
  // the prefix, but such a line has no level.
  EXPECT_EQ(traceLevel("yuld:2 repair YULD_A a1 -> a2 by default"), 2);
  EXPECT_EQ(traceLevel("yuld:1 message 3201"), 1);
  EXPECT_FALSE(traceLevel("repair YULD_A a1 -> a2 by default"));
  EXPECT_FALSE(traceLevel("yuld:x line"));
}

// The reasons are those of the option's last range rebuild: a rebuild of another option
// between them changes nothing, a later rebuild of the same option replaces them.
TEST(TraceLines, TheLastRebuildOfTheOptionsRangeGivesTheRules) {
  const std::vector<std::string> lines = {
      "yuld:3 range YULD_PSrc",
      "yuld:3 disabled YULD_PSrc=2 by ui-constraint from ppd when PageSize=A4",
      "yuld:2 loop begin set PageSize=YULD_7_9",
      "yuld:3 range YULD_PSrc",
      "yuld:3 disabled YULD_PSrc=2 by paper-source",
      "yuld:3 range YULD_Medi",
      "yuld:3 disabled YULD_Medi=2 by ui-disable",
      "yuld:3 disabled YULD_PSrc=2 by fixed-value from plugin",
      "yuld:3 disabled YULD_PSrc=7 by ui-disable",
  };
  // The second range line of YULD_PSrc discards the ui-constraint found before it. The range of
  // YULD_Medi does not end the collecting, so fixed-value still counts; the last line is about
  // value 7, not 2.
  const std::vector<DisabledLine> rules = disablingRules(lines, {"YULD_PSrc", "2"});
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].rule, "paper-source");
  EXPECT_EQ(rules[1].rule, "fixed-value");
  EXPECT_EQ(rules[1].source, "plugin");
  // A choice that no line disables and an empty trace both give an empty list.
  EXPECT_TRUE(disablingRules(lines, {"YULD_PSrc", "8"}).empty());
  EXPECT_TRUE(disablingRules({}, {"YULD_PSrc", "2"}).empty());
}

TEST(Names, TheNearestNamesCaseAndVendorPrefixAside) {
  const std::vector<std::string> options = {"YULD_PageSize", "YULD_PSrc", "YULD_Medi", "Resolution",
                                            "YULD_Size"};
  // One missing letter still finds the name, and less similar candidates such as YULD_Size are not
  // listed with it.
  EXPECT_EQ(nearestNames("YULD_PageSze", options), std::vector<std::string>{"YULD_PageSize"});
  EXPECT_EQ(nearestNames("medi", options), std::vector<std::string>{"YULD_Medi"});
  EXPECT_EQ(nearestNames("PageSize", options), std::vector<std::string>{"YULD_PageSize"});
  EXPECT_EQ(nearestNames("resolutoin", options), std::vector<std::string>{"Resolution"});
  // Ties keep the candidates' order, at most five.
  const std::vector<std::string> choices = {"1", "2", "3", "5", "6", "10"};
  // Nothing here resembles "9" more than the other single digits do, so the first five come back
  // in their given order and "10" is left out.
  EXPECT_EQ(nearestNames("9", choices), (std::vector<std::string>{"1", "2", "3", "5", "6"}));
  EXPECT_TRUE(nearestNames("x", {}).empty());
}

}  // namespace
}  // namespace inspect
