// The roll switch decision over the paper fixture: the rolls that the paper path gives or
// the printer forces, and the automatic roll choice by media, width fit, least margin area,
// just roll and remaining paper, with the active roll where nothing decides.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PaperDataManager.h"
#include "paper/PrintRollSwitchDecisioner.h"

namespace yuld::testing {
namespace {

using Entries = std::vector<std::pair<const char*, Value>>;

// Roll widths and remaining lengths are sent in 1/360 inch.
Value units(double points) { return real(points * 5.0); }

// Takes the keys as a flat list so that a case can leave one out altogether, which is not the same
// to the decisioner as sending it with the value 0.
Value preview(const Entries& entries) {
  Value data = dict({});
  for (const auto& [key, value] : entries) data.asDictionary()->set(key, value);
  return data;
}

// Judgment settings present, with the width judgment given.
Entries judged(std::int32_t widthJudgment, Entries more = {}) {
  // The presence of this key is what makes the judgment settings count. With the value 0 the roll
  // function is still read; without the key it is not.
  more.emplace_back("PPJudgmentInfoWidth", num(widthJudgment));
  return more;
}

class PrintRollSwitch : public ::testing::Test {
 protected:
  void SetUp() override { setUpWith(true); }
  // Without page expansion the PPD has no option for it.
  void setUpWith(bool pageExpansion) {
    PaperDataManager::Files files;
    if (!pageExpansion) {
      files.ppdText = withoutPageExpansion(files.ppdText);
    }
    // Feeds 2 and 11 and the automatic media option are added to the PPD text before the build,
    // because the tests select them through setValue.
    files.ppdText = replaced(files.ppdText, "*YULD_FdSo 3/Top: \"\"",
                             "*YULD_FdSo 2/Roll 1: \"\"\n*YULD_FdSo 3/Top: \"\"\n"
                             "*YULD_FdSo 11/Automatic Roll: \"\"") +
                    "\n" + fileText(kPaperFixtures + "usermedia-options.ppd") +
                    "\n*OpenUI *YULD_IsMedAut/Automatic Media: PickOne\n"
                    "*DefaultYULD_IsMedAut: 0\n*YULD_IsMedAut 0/Off: \"\"\n"
                    "*YULD_IsMedAut 1/On: \"\"\n*CloseUI: *YULD_IsMedAut\n";
    ASSERT_EQ(m.build(files), kNoErr);
    // Roll paper, the automatic roll, plain paper, the output paper as the paper decided
    // on, no rotation.
    m.setValue("YULD_PSrc", "8");
    // Feed 11 leaves the choice to the media, width and remaining paper rules. Feeds 2 and 3
    // settle the roll before those rules are asked.
    m.setValue("YULD_FdSo", "11");
    // The cases send this same 4 as Roll1MediaID or Roll2MediaID when a roll is to hold the wanted
    // media.
    m.setValue("YULD_Medi", "4");
    // With 1 the output paper is measured against the rolls, with 0 the virtual paper. A PPD
    // without the option gets no value here and also ends up on the virtual paper.
    if (pageExpansion) m.setValue("YULD_ExpaPage", "1");
    m.setValue("YULD_ARot", "0");
    decisioner = CQOLYPTPrintRollSwitchDecisioner::create();
    ASSERT_TRUE(decisioner);
    // The decisioner goes on reading m after this call, so a test changes settings through m and
    // needs no second setup.
    ASSERT_EQ(decisioner->setupPrintRollSwitchDecisioner(&m), kNoErr);
  }
  // PMRect runs top, left, bottom, right, so the length comes before the width. Paper and page are
  // the same rectangle, which leaves the output paper without margins.
  void paper(double width, double length) {
    m.setOutputPaper({0, 0, length, width}, {0, 0, length, width});
  }
  // Handing over the preview also decides the switch again with the present settings of m, so
  // settings have to be changed before this call. The status is checked with EXPECT because the
  // ASSERT macros of gtest cannot be used in a function that returns a value.
  std::int32_t decide(const Entries& entries) {
    EXPECT_EQ(decisioner->setPrinterStatusDataInfo(preview(entries)), kNoErr);
    return decisioner->printRollSwitch();
  }
  // Only roll 2 is as wide as the virtual paper; the output paper would fit neither.
  void expectTheVirtualPaperDecides() {
    // With a virtual width of 500, for example, the rolls are 490 and 500 and the output paper is
    // 700. The virtual paper fits roll 2 alone; the output paper would fit neither and leave the
    // active roll 1. The answer 2 therefore shows which paper was measured.
    m.setPaper(500, 700, 0, 0, 0, 0);
    const std::unique_ptr<CQOLYPTPaperSizeStandardization> virtualPaper =
        m.engine().virtualPaperRectFromBorderlessRetainPaper();
    ASSERT_TRUE(virtualPaper);
    const double width = virtualPaper->width();
    paper(width + 200, 900);
    EXPECT_EQ(decide({{"Roll1Width", units(width - 10)},
                      {"Roll2Width", units(width)},
                      {"PaperWidthSensor", num(1)},
                      {"ActiveRoll", num(1)}}),
              2);
  }

  // Declared before the decisioner, and so destroyed after it, because the decisioner works on a
  // plain pointer to this manager.
  PaperDataManager m;
  std::shared_ptr<CQOLYPTPrintRollSwitchDecisioner> decisioner;
};

// The cut sheet source gives 0 whatever the printer sends. On roll paper a roll forced through the
// judgment settings beats the feed, and otherwise feed 3 means roll 2 while feeds 1 and 2 mean
// roll 1.
TEST_F(PrintRollSwitch, ThePaperPathGivesTheRollUnlessThePrinterForcesOne) {
  struct Case {
    const char* name;
    const char* source;
    const char* feed;
    Entries preview;
    std::int32_t expected;
  };
  // Where a roll is forced, the feed or the active roll points to the other one, so the two
  // answers cannot be confused. The roll switch is read from a number or from text. A value of 3
  // is passed over, and feed 3 still gives roll 2.
  const Case cases[] = {
      {"cut sheet", "1", "11", judged(1, {{"PPJudgmentInfoRollSwitch", num(2)}}), 0},
      {"roll 1 feed", "8", "2", {}, 1},
      {"roll 2 feed", "8", "3", {}, 2},
      {"another roll feed", "8", "1", {}, 1},
      {"roll function forces roll 2", "8", "2", judged(1, {{"PPJudgmentInfoRollfunction", num(1)}}),
       2},
      {"roll function forces roll 2 on the automatic roll", "8", "11",
       judged(1, {{"PPJudgmentInfoRollfunction", num(1)}, {"ActiveRoll", num(1)}}), 2},
      {"no judgment settings: roll function not read",
       "8",
       "2",
       {{"PPJudgmentInfoRollfunction", num(1)}},
       1},
      {"roll switch 1", "8", "3", judged(1, {{"PPJudgmentInfoRollSwitch", num(1)}}), 1},
      {"roll switch 2", "8", "2", judged(1, {{"PPJudgmentInfoRollSwitch", str("2")}}), 2},
      {"another roll switch", "8", "3", judged(1, {{"PPJudgmentInfoRollSwitch", num(3)}}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.setValue("YULD_PSrc", c.source);
    m.setValue("YULD_FdSo", c.feed);
    EXPECT_EQ(decide(c.preview), c.expected);
  }

  // No paper source at all: no roll paper.
  ASSERT_EQ(decide({}), 2);
  // The switch stands at 2 from the check above, so the "0" below shows that it was decided again
  // on a manager that has no paper source.
  const std::shared_ptr<CQOLYPTDataManager> bare = CQOLYPTDataManager::create();
  ASSERT_EQ(decisioner->setupPrintRollSwitchDecisioner(bare.get()), kNoErr);
  EXPECT_EQ(decisioner->updatePrintSettingData(), kNoErr);
  EXPECT_EQ(decisioner->printRollSwitchValueString(), "0");
}

// The active roll is 1 and the width rule gives 2, so where the media names no roll the answer
// tells which of the two rules decided.
TEST_F(PrintRollSwitch, TheAutomaticRollFollowsTheMediaFirst) {
  paper(600, 800);
  // Only roll 2 holds the paper, so the width rule picks roll 2.
  const Entries widths{{"Roll1Width", units(500)},
                       {"Roll2Width", units(700)},
                       {"PaperWidthSensor", Value::boolean(true)},
                       {"ActiveRoll", num(1)}};
  auto with = [&](Entries more) {
    Entries all = widths;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  struct Case {
    const char* name;
    const char* automaticMedia;
    Entries preview;
    std::int32_t expected;
  };
  // One roll alone holding media 4 wins. If both hold it, or neither does but their media are
  // equal, the width decides. If neither holds it and their media differ, the width is not asked:
  // roll 2 would fit, yet the active roll 1 is the answer. Without judgment settings the media
  // rule applies as it does with media judgment 1.
  const Case cases[] = {
      {"media on roll 1 only", "0", with({{"Roll1MediaID", num(4)}, {"Roll2MediaID", num(7)}}), 1},
      {"media on roll 2 only", "0", with({{"Roll1MediaID", num(7)}, {"Roll2MediaID", num(4)}}), 2},
      {"media on both: the width decides", "0",
       with({{"Roll1MediaID", num(4)}, {"Roll2MediaID", num(4)}}), 2},
      {"media on neither, same media: the width decides", "0",
       with({{"Roll1MediaID", num(-1)}, {"Roll2MediaID", num(-1)}}), 2},
      {"media on neither, different media: the active roll", "0",
       with({{"Roll1MediaID", num(7)}, {"Roll2MediaID", num(-1)}}), 1},
      {"automatic media: the width decides", "1",
       with({{"Roll1MediaID", num(4)}, {"Roll2MediaID", num(7)}}), 2},
      {"media judgment 0: the width decides", "0",
       with(judged(
           1,
           {{"PPJudgmentInfoMedia", num(0)}, {"Roll1MediaID", num(4)}, {"Roll2MediaID", num(7)}})),
       2},
      {"media judgment 1: the media decides", "0",
       with(judged(
           1,
           {{"PPJudgmentInfoMedia", num(1)}, {"Roll1MediaID", num(4)}, {"Roll2MediaID", num(7)}})),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case leaves this at "0", and the check after the loop relies on that to have the
    // roll media compared.
    m.setValue("YULD_IsMedAut", c.automaticMedia);
    EXPECT_EQ(decide(c.preview), c.expected);
  }
  // Rolls of different media and no active roll: nothing decided.
  EXPECT_EQ(decide({{"Roll1MediaID", num(7)}, {"Roll2MediaID", num(-1)}}), 0);
}

// A roll may be up to 2.835 points narrower than the paper and still fit: 597.165 + 2.835 = 600 is
// accepted, while 597.16 falls short by 0.005.
TEST_F(PrintRollSwitch, WidthFitLeastMarginAndJustRoll) {
  struct Case {
    const char* name;
    double width, length;
    double roll1, roll2;
    // 1 picks the fitting roll with the least margin. 2 picks a just roll, whose width matches an
    // edge of the paper: for an edge of 600 a roll of 601 matches and one of 650 does not.
    std::int32_t widthJudgment;
    // Turning needs this at "1" and highSpeed at "0". Turned on roll 1, the 300 x 900 paper leaves
    // 910 - 900 = 10 points, less than the 320 - 300 = 20 on roll 2. Unturned, roll 1 leaves 610
    // and roll 2 wins. For a just roll the length is matched first, so 899 beats 301.
    const char* autoRotate;
    const char* highSpeed;
    std::int32_t expected;
  };
  // The active roll is 2: a case that decides nothing answers 2 too, so those cases pick
  // roll 1 where they can.
  const Case cases[] = {
      {"the margin is inclusive", 600, 800, 597.165, 500, 1, "0", "0", 1},
      {"just below the margin", 600, 800, 597.16, 500, 1, "0", "0", 2},
      {"only roll 2 fits", 600, 800, 500, 650, 1, "0", "0", 2},
      {"neither fits: the active roll", 600, 800, 500, 550, 1, "0", "0", 2},
      {"least margin, no rotation", 600, 800, 610, 620, 1, "0", "0", 1},
      {"least margin, the other way round", 600, 800, 620, 610, 1, "0", "0", 2},
      {"least margin, roll 1 turned", 300, 900, 910, 320, 1, "1", "0", 1},
      {"high speed forbids turning", 300, 900, 910, 320, 1, "1", "1", 2},
      {"automatic rotation off", 300, 900, 910, 320, 1, "0", "0", 2},
      {"just roll along the width", 600, 800, 601, 650, 2, "0", "0", 1},
      {"just roll across the length first", 300, 900, 301, 899, 2, "1", "0", 2},
      {"just roll along the width when no roll matches the length", 300, 900, 301, 350, 2, "1", "0",
       1},
      {"no just roll: nothing decided", 600, 800, 650, 700, 2, "0", "0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paper(c.width, c.length);
    m.setValue("YULD_ARot", c.autoRotate);
    m.setValue("YULD_HiPS", c.highSpeed);
    // The sensor flag makes the widths sent here count instead of the chosen roll width, and media
    // judgment 0 keeps the media rule out.
    EXPECT_EQ(decide(judged(c.widthJudgment, {{"Roll1Width", units(c.roll1)},
                                              {"Roll2Width", units(c.roll2)},
                                              {"PaperWidthSensor", num(1)},
                                              {"ActiveRoll", num(2)},
                                              {"PPJudgmentInfoMedia", num(0)}})),
              c.expected);
  }
}

TEST_F(PrintRollSwitch, RemainingPaperPrefersTheRollWithLessLeft) {
  paper(600, 800);
  struct Case {
    const char* name;
    std::int32_t widthJudgment;
    // 0 leaves the remaining paper out. 2 takes the roll with less left even if that is too short
    // for the paper: 100 units win although 4000 are needed. 1 also prefers the roll with less
    // left but requires it to hold the paper, exactly 4000 being enough, and otherwise tries the
    // other roll.
    std::int32_t remainJudgment;
    double remain1, remain2;  // 1/360 inch
    std::int32_t expected;
  };
  // The paper needs 800 points (4000 units) of a roll; the active roll is 1.
  const Case cases[] = {
      {"no remaining paper judgment: the active roll", 0, 0, 100, 9000, 1},
      {"less paper left on roll 2", 0, 2, 9000, 100, 2},
      {"less paper left on roll 1", 0, 2, 100, 9000, 1},
      {"a tie prefers roll 2", 0, 2, 4000, 4000, 2},
      {"truncated to whole units before comparing", 0, 2, 4000.2, 4000.9, 2},
      {"the preferred roll holds the paper", 0, 1, 4000, 9000, 1},
      {"roll 1 has less but too little: roll 2", 0, 1, 3999, 9000, 2},
      {"neither holds the paper: the active roll", 0, 1, 3999, 3000, 1},
      // Equal margin areas of the same width hand over to the remaining paper.
      {"equal margins", 1, 2, 9000, 100, 2},
      {"equal roll widths, just roll", 2, 2, 9000, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both rolls get the same width so that the width rule ends in a tie: 600 matches the paper as
    // a just roll, and 650 leaves 50 points on either roll. With width judgment 0 the width has no
    // say at all.
    const double roll = c.widthJudgment == 2 ? 600 : 650;
    EXPECT_EQ(decide(judged(c.widthJudgment, {{"PPJudgmentInfoRemain", num(c.remainJudgment)},
                                              {"Roll1PaperRemain", real(c.remain1)},
                                              {"Roll2PaperRemain", real(c.remain2)},
                                              {"Roll1Width", units(roll)},
                                              {"Roll2Width", units(roll)},
                                              {"PaperWidthSensor", Value::boolean(true)},
                                              {"ActiveRoll", num(1)},
                                              {"PPJudgmentInfoMedia", num(0)}})),
              c.expected);
  }
  // Without judgment settings the remaining paper decides nothing.
  EXPECT_EQ(decide({{"Roll1PaperRemain", real(100)},
                    {"Roll2PaperRemain", real(9000)},
                    {"ActiveRoll", num(2)},
                    {"Roll1MediaID", num(4)},
                    {"Roll2MediaID", num(4)}}),
            2);
}

TEST_F(PrintRollSwitch, WithoutTheSensorBothRollsHaveTheChosenWidth) {
  // With the sensor these widths would give roll 1 in both cases.
  const Entries remaining = judged(1, {{"PPJudgmentInfoRemain", num(2)},
                                       {"Roll1PaperRemain", real(9000)},
                                       {"Roll2PaperRemain", real(100)},
                                       {"Roll1Width", units(2000)},
                                       {"Roll2Width", units(300)},
                                       {"ActiveRoll", num(2)},
                                       {"PPJudgmentInfoMedia", num(0)}});
  // The preview has no PaperWidthSensor key, which reads as sensor off, so this choice replaces
  // both widths sent. The 590 point paper then leaves 10 points on either roll, and the remaining
  // paper breaks the tie.
  m.setValue("YULD_RoWd", "600");
  paper(590, 800);
  EXPECT_EQ(decide(remaining), 2) << "equal margins: less paper left on roll 2";
  EXPECT_FALSE(decisioner->isPrintRollPaperWidthSensorOn());
  paper(700, 800);
  EXPECT_EQ(decide(remaining), 2) << "the chosen width is too narrow: the active roll";
}

TEST_F(PrintRollSwitch, PageExpansionOffDecidesOnTheVirtualPaper) {
  m.setValue("YULD_ExpaPage", "0");
  expectTheVirtualPaperDecides();
}

class PrintRollSwitchWithoutPageExpansion : public PrintRollSwitch {
 protected:
  // The option has to be gone before the manager is built, so this fixture replaces the whole
  // setup instead of changing a setting afterwards.
  void SetUp() override { setUpWith(false); }
};

TEST_F(PrintRollSwitchWithoutPageExpansion, DecidesOnTheVirtualPaperAsExpansionOffDoes) {
  // Makes sure that the keyword has no value at all; a value of "0" would only repeat the test
  // above.
  ASSERT_FALSE(m.dataValueForKeyword("YULD_ExpaPage"));
  expectTheVirtualPaperDecides();
}

// Feed 2 gives roll 1 and the roll function forces roll 2, so the switch shows along with the flag
// whether the judgment settings of the latest preview were used.
TEST_F(PrintRollSwitch, TheStatusInformationFlagFollowsEachPreview) {
  m.setValue("YULD_FdSo", "2");
  EXPECT_EQ(decide(judged(1, {{"PPJudgmentInfoRollfunction", num(1)}})), 2);
  EXPECT_TRUE(decisioner->isSupportStatusInfo());
  // The next printer sends no judgment settings: they no longer force roll 2.
  EXPECT_EQ(decide({{"PPJudgmentInfoRollfunction", num(1)}}), 1);
  EXPECT_FALSE(decisioner->isSupportStatusInfo());
  EXPECT_EQ(decide(judged(0, {{"PPJudgmentInfoRollfunction", num(1)}})), 2);
  // An empty value is accepted as a preview. It clears the flag, and the feed decides again.
  EXPECT_EQ(decisioner->setPrinterStatusDataInfo(Value()), kNoErr);
  EXPECT_FALSE(decisioner->isSupportStatusInfo());
  EXPECT_EQ(decisioner->printRollSwitch(), 1);
}

TEST_F(PrintRollSwitch, TheHandOverKeepsItsOwnCopy) {
  m.setValue("YULD_FdSo", "3");
  Value data = preview({{"Roll1Width", num(3600)}, {"Roll2Width", num(7200)}});
  ASSERT_EQ(decisioner->setPrinterStatusDataInfo(data), kNoErr);
  // Changes the caller's dictionary after the hand-over. The width of roll 2 must stay 7200 / 5 =
  // 1440 points; reading this dictionary would give 0.2.
  data.asDictionary()->set("Roll2Width", num(1));
  EXPECT_DOUBLE_EQ(decisioner->printRollPaperWidth(), 1440.0);
}

TEST_F(PrintRollSwitch, WidthAndTextOfTheSwitch) {
  const Entries rolls{{"Roll1Width", num(3600)}, {"Roll2Width", real(7200)}};
  EXPECT_DOUBLE_EQ(decisioner->printRollPaperWidth(), 0.0) << "no preview data";
  struct Case {
    const char* feed;
    // 0 means that the key is not sent.
    std::int32_t activeRoll;
    const char* text;
    double width;
  };
  // Widths come back in points, 3600 / 5 = 720 and 7200 / 5 = 1440. The last two cases share the
  // text "0" but not the width: an undecided switch takes the smaller of the two, a reported 5
  // takes none.
  const Case cases[] = {
      {"2", 0, "1", 720.0},
      {"3", 0, "2", 1440.0},
      // Rolls of different media and no active roll: switch 0, the narrower roll.
      {"11", 0, "0", 720.0},
      // A switch the printer reports out of range reads as no roll, and no width.
      {"11", 5, "0", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed + std::string(" active ") + std::to_string(c.activeRoll));
    m.setValue("YULD_FdSo", c.feed);
    Entries entries = rolls;
    // Neither roll holds media 4 and the two differ, so on feed 11 the decision falls through to
    // the active roll.
    entries.emplace_back("Roll1MediaID", num(7));
    entries.emplace_back("Roll2MediaID", num(-1));
    if (c.activeRoll != 0) entries.emplace_back("ActiveRoll", num(c.activeRoll));
    decide(entries);
    EXPECT_EQ(decisioner->printRollSwitchValueString(), c.text);
    EXPECT_DOUBLE_EQ(decisioner->printRollPaperWidth(), c.width);
  }
}

TEST_F(PrintRollSwitch, WithoutAnEngineNothingChanges) {
  m.setValue("YULD_FdSo", "3");
  ASSERT_EQ(decide({}), 2);
  // Removing the engine is not an error and keeps the last decision, 2.
  ASSERT_EQ(decisioner->setupPrintRollSwitchDecisioner(nullptr), kNoErr);
  // The call fails because nothing can be decided without an engine, yet the data is stored. It
  // has no Roll2Width, so the width for switch 2 is 0.
  EXPECT_EQ(decisioner->setPrinterStatusDataInfo(preview({{"Roll1Width", num(3600)}})), kParamErr);
  EXPECT_EQ(decisioner->printRollSwitch(), 2);
  EXPECT_DOUBLE_EQ(decisioner->printRollPaperWidth(), 0.0) << "the new data replaced the old";
}

}  // namespace
}  // namespace yuld::testing
