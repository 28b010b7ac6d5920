// The derived keywords, answered as current values while the value store holds none, and
// the rotation angle.
#include <gtest/gtest.h>

#include "PaperDataManager.h"
#include "os/PrintManager.h"
#include "paper/PaperValues.h"
#include "platform/JobTemplateKeys.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {
namespace {

// The paper fixture over the sample driver's machine folder, whose feed source "1" is a roll
// and "3" a cut sheet.
PaperDataManager::Files overSampleMachine() {
  PaperDataManager::Files files;
  files.ppdText = replaced(files.ppdText, "*YULDMachineBundleName: \"Paper.bundle\"",
                           "*YULDMachineBundleName: \"RJ-2400.bundle\"");
  return files;
}

class DerivedKeywords : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(manager.build(overSampleMachine()), kNoErr); }
  std::optional<std::string> value(const char* keyword) {
    return manager.dataValueForKeyword(keyword);
  }
  std::string angle() {
    std::string text;
    EXPECT_EQ(manager.rotationAngle(text), kNoErr);
    return text;
  }

  ScopedEnvironment root{"YULD_ROOT", kSampleDriver.c_str()};
  PaperDataManager manager;
};

TEST_F(DerivedKeywords, InkSetDoubleSideUnitUtilityAndPrinterStatus) {
  // No ink set from the PPD, the driver preference or the job template.
  EXPECT_EQ(value("YULDInkSetNumCur"), "1");
  // Without the option "YULD_DSPr" there is no double-side unit.
  EXPECT_EQ(value("YULDDoubleSideUnitState"), "0");
  EXPECT_EQ(value("YULDUtilityInfo"), "0");
  EXPECT_EQ(value("YULD_PrntRoSw"), "0");
  EXPECT_EQ(value("YULD_RolNoSwt"), "0");
  EXPECT_EQ(value("YULDNoSuchDerivedKeyword"), std::nullopt);

  auto jobTemplate = std::shared_ptr<CQOLYPTJobTemplate>(CQOLYPTJobTemplate::create());
  ASSERT_EQ(jobTemplate->createPMTemplate(), kNoErr);
  ASSERT_EQ(pm::templateSetDefault(jobTemplate->pmTemplate(), pm::vendorKey(pm::kUtilityTypeSuffix),
                                   pm::TemplateValueType::kSInt32, Value::int32(1)),
            kNoErr);
  manager.setJobTemplate(jobTemplate);
  EXPECT_EQ(value("YULDUtilityInfo"), "Talvo Device Monitor 3");
  ASSERT_EQ(pm::templateSetDefault(jobTemplate->pmTemplate(), pm::vendorKey(pm::kUtilityTypeSuffix),
                                   pm::TemplateValueType::kSInt32, Value::int32(9)),
            kNoErr);
  EXPECT_EQ(value("YULDUtilityInfo"), "0");
}

TEST(DerivedKeywordsOfThePPD, DoubleSideUnitAndInkSet) {
  struct Case {
    const char* what;
    std::string lines;
    const char* doubleSide;
    const char* inkSet;
  };
  const std::string inkSetOption =
      "*OpenUI *YULD_PrnInSet/Ink Set: PickOne\n*DefaultYULD_PrnInSet: 0\n"
      "*YULD_PrnInSet 0/None: \"\"\n*YULD_PrnInSet 4/Four: \"\"\n*CloseUI: *YULD_PrnInSet\n";
  const Case cases[] = {
      {"built-in unit", "*YULDBuiltInDoubleSideUnit: \"1\"\n", "1", "1"},
      // The option without a driver preference: the unit counts as there.
      {"option",
       "*OpenUI *YULD_DSPr/Duplex: PickOne\n*DefaultYULD_DSPr: 0\n*YULD_DSPr 0/Off: \"\"\n"
       "*YULD_DSPr 1/On: \"\"\n*CloseUI: *YULD_DSPr\n",
       "1", "1"},
      {"ink set option", inkSetOption, "0", "1"},
  };
  for (const Case& c : cases) {
    PaperDataManager::Files files;
    files.ppdText += c.lines;
    PaperDataManager manager;
    ASSERT_EQ(manager.build(files), kNoErr) << c.what;
    EXPECT_EQ(manager.dataValueForKeyword("YULDDoubleSideUnitState"), c.doubleSide) << c.what;
    EXPECT_EQ(manager.dataValueForKeyword("YULDInkSetNumCur"), c.inkSet) << c.what;
  }
  // The ink set the PPD marks is found and remembered; a marked "0" reads as 1.
  PaperDataManager::Files files;
  files.ppdText += inkSetOption;
  PaperDataManager manager;
  ASSERT_EQ(manager.build(files), kNoErr);
  std::shared_ptr<CQOLYPTPPDOption> inkSet =
      manager.ppdFileType()->ppdOptionManager()->ppdOptionForKeyword("YULD_PrnInSet");
  inkSet->ppdChoiceForChoice("0")->setIsMarked(true);
  EXPECT_EQ(manager.dataValueForKeyword("YULDInkSetNumCur"), "1");
  EXPECT_EQ(manager.inkSet(), "0");
  PaperDataManager four;
  ASSERT_EQ(four.build(files), kNoErr);
  four.ppdFileType()
      ->ppdOptionManager()
      ->ppdOptionForKeyword("YULD_PrnInSet")
      ->ppdChoiceForChoice("4")
      ->setIsMarked(true);
  EXPECT_EQ(four.dataValueForKeyword("YULDInkSetNumCur"), "4");
  four.ppdFileType()
      ->ppdOptionManager()
      ->ppdOptionForKeyword("YULD_PrnInSet")
      ->ppdChoiceForChoice("4")
      ->setIsMarked(false);
  EXPECT_EQ(four.dataValueForKeyword("YULDInkSetNumCur"), "4");
  EXPECT_EQ(four.inkSet(), "4");
}

TEST_F(DerivedKeywords, RollPaperSourceAndFeedSourceMatch) {
  struct Case {
    const char* source;
    const char* feed;
    const char* roll;
    std::optional<std::string> match;
  };
  const Case cases[] = {
      // The source's own paper type: 8 is a roll.
      {"8", "3", "1", "2"},
      // 7 says nothing: the feed source decides.
      {"7", "1", "1", "2"},
      {"7", "3", "0", "1"},
      // A cut sheet matches while no decisioner reports the loaded paper.
      {"2", "1", "0", "1"},
  };
  for (const Case& c : cases) {
    manager.setValue("YULD_PSrc", c.source);
    manager.setValue("YULD_FdSo", c.feed);
    EXPECT_EQ(value("YULDRollPaperSource"), c.roll) << c.source << " " << c.feed;
    // For roll paper the width match "YULD_MtWd" (here "2").
    EXPECT_EQ(value("YULD_CFMtPrSz"), c.match) << c.source << " " << c.feed;
  }
  // The previous-value store alone decides the previous roll paper source.
  ASSERT_EQ(manager.previousDataValueManager()->setDataValue("8", "YULD_PSrc"), kNoErr);
  EXPECT_EQ(manager.previousRollPaperSource(), "1");
  ASSERT_EQ(manager.previousDataValueManager()->setDataValue("2", "YULD_PSrc"), kNoErr);
  ASSERT_EQ(manager.previousDataValueManager()->setDataValue("3", "YULD_FdSo"), kNoErr);
  EXPECT_EQ(manager.previousRollPaperSource(), "0");
}

TEST_F(DerivedKeywords, FeedSourceMatchOfACutSheet) {
  struct Case {
    double width, length;
    const char* match;
  };
  // The sheet of the paper path: a user-defined 100 x 200.
  const Case cases[] = {{110, 210, "1"}, {120, 190, "2"}, {80, 201, "2"}, {80, 190, "0"}};
  for (const Case& c : cases) {
    manager.setOutputPaper({0, 0, c.length, c.width}, {0, 0, c.length, c.width});
    EXPECT_EQ(feedSourceMatchSize(manager.engine(), std::string("-1"), "7", 100, 200), c.match)
        << c.width << " x " << c.length;
  }
  // A size code on the source names a page size (A4 on "7"); without one it cannot be read.
  manager.setOutputPaper({0, 0, 842, 595}, {0, 0, 842, 595});
  EXPECT_EQ(feedSourceMatchSize(manager.engine(), std::string("4"), "7", 0, 0), "1");
  manager.setOutputPaper({0, 0, 742, 495}, {0, 0, 742, 495});
  EXPECT_EQ(feedSourceMatchSize(manager.engine(), std::string("4"), "7", 0, 0), "0");
  EXPECT_EQ(feedSourceMatchSize(manager.engine(), std::string("4"), "2", 0, 0), "1");
}

TEST_F(DerivedKeywords, PaperKindAndAvailabilityMaskOfTheCurrentPaper) {
  EXPECT_EQ(value("YULDCurrentPaperInfo"), "0");
  EXPECT_EQ(value("YULDPaperSizeType"), "1");
  manager.setValue("YULD_Size", "-1");
  manager.setPaper(400, 600, 0, 0, 0, 0);
  EXPECT_EQ(value("YULDCurrentPaperInfo"), "1");
  manager.setPaper(1200, 600, 0, 0, 0, 0);
  EXPECT_EQ(value("YULDCurrentPaperInfo"), "2");
  manager.setValue("PageSize", "Custom");
  manager.setPaper(700, 800, 3, 3, 3, 3);
  EXPECT_EQ(value("YULDPaperSizeType"), std::to_string(0x2 | 0x800 | 0x1000));
}

TEST(DerivedKeywordsOfThePlugin, TheValueStoreAnswersForAnOptionOfTheSameKeyword) {
  PaperDataManager::Files files = overSampleMachine();
  files.pluginText +=
      "*OpenUI *YULD_PrntRoSw/Roll Switching: PickOne\n*DefaultYULD_PrntRoSw: 1\n"
      "*YULD_PrntRoSw 0/Off: \"0\"\n*YULD_PrntRoSw 1/On: \"1\"\n*CloseUI: *YULD_PrntRoSw\n";
  PaperDataManager withOption;
  ASSERT_EQ(withOption.build(files), kNoErr);
  EXPECT_EQ(withOption.dataValueForKeyword("YULD_PrntRoSw"), "1");
}

TEST_F(DerivedKeywords, RotationAngle) {
  // Roll width 600; a long paper of 602 still fits across it (2.835 points of slack).
  manager.setValue("YULD_RoWd", "600");
  manager.setValue("YULD_ARot", "1");
  manager.setPaper(500, 602, 0, 0, 0, 0);
  EXPECT_EQ(angle(), "90");
  manager.setValue("YULD_OSOr", "1");
  EXPECT_EQ(angle(), "270");
  manager.setPaper(500, 603, 0, 0, 0, 0);
  EXPECT_EQ(angle(), "0");
  manager.setPaper(700, 600, 0, 0, 0, 0);
  EXPECT_EQ(angle(), "0");
  manager.setValue("YULD_ARot", "0");
  manager.setPaper(500, 602, 0, 0, 0, 0);
  EXPECT_EQ(angle(), "0");

  // Expansion by ratio: the output paper decides.
  manager.setValue("YULD_ARot", "1");
  manager.setValue("YULD_ExpaPage", "1");
  manager.setValue("YULD_ExpaPurp", "1");
  manager.setValue("YULD_OSOr", "0");
  manager.setOutputPaper({0, 0, 590, 300}, {0, 0, 590, 300});
  EXPECT_EQ(angle(), "90");
  manager.setOutputPaper({0, 0, 610, 300}, {0, 0, 610, 300});
  EXPECT_EQ(angle(), "0");

  // Expansion to the roll size: the fit side against the orientation, without "YULD_ARot".
  manager.setValue("YULD_ARot", "0");
  manager.setValue("YULD_ExpaPurp", "0");
  struct Case {
    const char* fitSide;
    double width, length;
    const char* angle;
  };
  const Case cases[] = {
      {"1", 500, 700, "90"}, {"1", 700, 500, "0"}, {"0", 500, 700, "0"}, {"0", 700, 500, "90"}};
  for (const Case& c : cases) {
    manager.setValue("YULD_RFitSide", c.fitSide);
    manager.setPaper(c.width, c.length, 0, 0, 0, 0);
    EXPECT_EQ(angle(), c.angle) << c.fitSide << " " << c.width << " x " << c.length;
  }
  manager.setPaper(700, 500, 0, 0, 0, 0);
  ASSERT_EQ(angle(), "90");
  manager.setPDEVersion(1);
  EXPECT_FALSE(manager.isRotationAngle());
  manager.setPDEVersion(12);
  EXPECT_TRUE(manager.isRotationAngle());
  // High-speed printing never rotates.
  manager.setValue("YULD_HiPS", "1");
  EXPECT_EQ(angle(), "0");
  EXPECT_FALSE(manager.isRotationAngle());
}

}  // namespace
}  // namespace yuld::testing
