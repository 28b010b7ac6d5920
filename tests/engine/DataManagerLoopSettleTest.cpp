// When the update loop has settled: a pass counts as changing whatever rule changed a
// value, the bound lets a long but settling loop finish, a bulk set goes on after an option
// that does not settle, and the values written after the passes leave no range behind.

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "LoopDataManager.h"
#include "RangeAgreement.h"
#include "driverdata/DataFiles.h"
#include "os/TemporaryFolder.h"

using loop_test::LoopDataManager;
using yuld::testing::rangesApartFromARebuild;
using Choices = std::vector<std::string>;

namespace {

const std::string kForcedLinkPPD = loop_test::kFixtures + "loop-forced-link.ppd";
const std::string kOscillateSwitchPPD = loop_test::kFixtures + "loop-oscillate-switch.ppd";
const std::string kRegionConstraintPPD = loop_test::kFixtures + "loop-region-constraint.ppd";

constexpr std::int32_t kPrintDialog = 1;

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Two options of n choices each: A = a_i disables b0 ... b_i, B = b_j disables a0 ...
// a_(j-1). From a0 and b0 each pass moves one of them one step, with no state repeated.
std::string staircasePPD(int n) {
  std::ostringstream text;
  text << "*PPD-Adobe: \"4.3\"\n*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
       << "*PCFileName: \"STAIR.PPD\"\n*Manufacturer: \"YULD\"\n*ModelName: \"YULD Stair\"\n"
       << "*NickName: \"YULD Stair\"\n";
  for (const char* option : {"A", "B"}) {
    const char letter = option[0] == 'A' ? 'a' : 'b';
    text << "*OpenUI *YULD_" << option << "/" << option << ": PickOne\n"
         << "*OrderDependency: " << (letter == 'a' ? 10 : 11) << " AnySetup *YULD_" << option
         << "\n*DefaultYULD_" << option << ": " << letter << "0\n";
    for (int i = 0; i < n; ++i) text << "*YULD_" << option << " " << letter << i << ": \"\"\n";
    text << "*CloseUI: *YULD_" << option << "\n";
  }
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k <= i; ++k)
      text << "*UIConstraints: *YULD_A a" << i << " *YULD_B b" << k << "\n";
    for (int k = 0; k < i; ++k)
      text << "*UIConstraints: *YULD_B b" << i << " *YULD_A a" << k << "\n";
  }
  return text.str();
}

}  // namespace

// A forced constrained value that already stands repairs nothing itself, but its links
// change other values: the pass counts as changing.
TEST(DataManagerLoopSettle, AForcedValueWhoseLinksChangeValuesRunsAnotherPass) {
  struct Case {
    std::string a;
    Status status;
    std::string b;
    std::string c;
  };
  const Case cases[] = {
      // The link sets B b1, which disables C's c1: the next pass repairs C and settles.
      {"a2", kNoErr, "b1", "c0"},
      // A a1 disables b2, yet the link sets it again after every repair: no end.
      {"a1", kYDMErrUpdateDidNotSettle, "b2", "c1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    LoopDataManager manager;
    ASSERT_EQ(manager.build(kForcedLinkPPD, std::nullopt, kPrintDialog), kNoErr);
    ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
    EXPECT_EQ(manager.setDataValue(c.a, "YULD_A"), c.status);
    EXPECT_EQ(manager.value("YULD_Qual"), "3");
    EXPECT_EQ(manager.value("YULD_B"), c.b);
    EXPECT_EQ(manager.value("YULD_C"), c.c);
    if (c.status == kNoErr) {
      EXPECT_EQ(manager.enabled("YULD_C"), Choices{"c0"});
      EXPECT_EQ(rangesApartFromARebuild(manager, true), "");
    }
  }
}

TEST(DataManagerLoopSettle, AStaircaseSettlesWhereTwoRulesThatUndoEachOtherDoNot) {
  yuld::testing::TemporaryFolder folder;
  for (int n : {10, 40}) {
    SCOPED_TRACE(n);
    const std::string path = folder / ("stair" + std::to_string(n) + ".ppd");
    yuld::testing::writeText(path, staircasePPD(n));
    LoopDataManager manager;
    ASSERT_EQ(manager.build(path, std::nullopt, kPrintDialog), kNoErr);
    EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
    // A step a pass, far more passes than the store holds keywords.
    EXPECT_GE(manager.passCount(), 2 * n - 1);
    EXPECT_EQ(manager.value("YULD_A"), "a" + std::to_string(n - 1));
    EXPECT_EQ(manager.value("YULD_B"), "b" + std::to_string(n - 1));
    // The last A leaves B nothing to take instead.
    EXPECT_EQ(manager.enabled("YULD_B"), Choices{});
  }
}

TEST(DataManagerLoopSettle, ABulkSetGoesOnAfterAnOptionThatDoesNotSettle) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(kOscillateSwitchPPD, std::nullopt, kPrintDialog), kNoErr);
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  EXPECT_EQ(manager.setDataValues({{"YULD_Swch", "1"}, {"YULD_Last", "1"}}),
            kYDMErrUpdateDidNotSettle);
  EXPECT_EQ(manager.value("YULD_Swch"), "1");
  EXPECT_EQ(manager.value("YULD_Last"), "1");
  // Settled again once the switch is off.
  EXPECT_EQ(manager.setDataValue("0", "YULD_Swch"), kNoErr);
  EXPECT_EQ(manager.setDataValues({{"YULD_Last", "0"}}), kNoErr);
  EXPECT_EQ(manager.value("YULD_Last"), "0");
}

// "PageRegion" follows "PageSize" after the passes; the tray range depends on it.
TEST(DataManagerLoopSettle, AValueWrittenAfterThePassesLeavesNoRangeBehind) {
  for (std::int32_t pdeVersion : {0, 2}) {
    SCOPED_TRACE(pdeVersion);
    LoopDataManager manager;
    ASSERT_EQ(manager.build(kRegionConstraintPPD, std::nullopt, kPrintDialog, pdeVersion), kNoErr);
    ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
    ASSERT_EQ(manager.setDataValue("t3", "YULD_Tray"), kNoErr);
    // The postcard disables the third tray: its value is repaired, its range narrows.
    ASSERT_EQ(manager.setDataValue("Postcard", "PageSize"), kNoErr);
    EXPECT_EQ(manager.value("PageRegion"), "Postcard");
    EXPECT_EQ(manager.value("YULD_Tray"), "t1");
    EXPECT_EQ(manager.enabled("YULD_Tray"), Choices{"t1"});
    EXPECT_EQ(rangesApartFromARebuild(manager, true), "");
    // Back on A4 within one bulk set: the tray that A4 allows again is taken.
    ASSERT_EQ(manager.setDataValues({{"PageSize", "A4"}, {"YULD_Tray", "t3"}}), kNoErr);
    EXPECT_EQ(manager.value("YULD_Tray"), "t3");
    EXPECT_EQ(manager.enabled("YULD_Tray"), (Choices{"t1", "t3"}));
    EXPECT_EQ(rangesApartFromARebuild(manager, true), "");
    // A letter that "PageRegion" cannot take: the passes put A4 back each time, "PageRegion"
    // follows the paper all the same, and the trays are those of the letter.
    ASSERT_EQ(manager.setDataValue("Letter", "PageSize"), kNoErr);
    EXPECT_EQ(manager.value("PageRegion"), "Letter");
    EXPECT_EQ(manager.enabled("YULD_Tray"), (Choices{"t1", "t2", "t3"}));
    EXPECT_EQ(rangesApartFromARebuild(manager, true), "");
  }
}

// A paper that disables itself through "PageRegion": every run of the passes undoes what
// the condition values wrote after the last one.
TEST(DataManagerLoopSettle, PassesThatUndoTheConditionValuesEndUnsettled) {
  yuld::testing::TemporaryFolder folder;
  const std::string path = folder / "region-cycle.ppd";
  yuld::testing::writeText(path, fileText(kRegionConstraintPPD) +
                                     "*UIConstraints: *PageRegion A4 *PageSize A4\n"
                                     "*UIConstraints: *PageRegion Postcard *PageSize Postcard\n");
  LoopDataManager manager;
  ASSERT_EQ(manager.build(path, std::nullopt, kPrintDialog), kNoErr);
  EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kYDMErrUpdateDidNotSettle);
  EXPECT_LT(manager.passCount(), 10);
}

// A rule that sets a value from inside every rebuild nests loops for ever; with many
// choices the bound of passes alone would let them go deeper than the stack holds.
TEST(DataManagerLoopSettle, LoopsNestedWithoutEndStopWithinTheStack) {
  yuld::testing::TemporaryFolder folder;
  std::string text =
      fileText(loop_test::kLoopPPD) + "*OpenUI *YULD_Many/Many: PickOne\n*DefaultYULD_Many: m0\n";
  for (int i = 0; i < 3000; ++i) text += "*YULD_Many m" + std::to_string(i) + ": \"\"\n";
  const std::string path = folder / "many.ppd";
  yuld::testing::writeText(path, text + "*CloseUI: *YULD_Many\n");
  LoopDataManager manager;
  ASSERT_EQ(manager.build(path, loop_test::kLoopPlugin), kNoErr);
  manager.paper->togglesMediaFromTheRebuild = true;
  EXPECT_EQ(manager.initializeDataValuesAndDataRanges(), kYDMErrUpdateDidNotSettle);
}
