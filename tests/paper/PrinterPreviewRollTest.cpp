// The roll switch as the settings engine sees it: the derived keywords of the roll switch
// and the roll-function judgment, the printer-preview step that decides the switch again,
// and the decided roll's width in rotation and the width match.
#include <gtest/gtest.h>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

// Roll widths are sent in 1/360 inch.
Value units(double points) { return real(points * 5.0); }

class PrinterPreviewRoll : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(build()); }
  void build() {
    m = std::make_unique<PaperDataManager>();
    PaperDataManager::Files files;
    files.ppdText = replaced(files.ppdText, "*YULD_FdSo 3/Top: \"\"",
                             "*YULD_FdSo 2/Roll 1: \"\"\n*YULD_FdSo 3/Top: \"\"") +
                    "\n" + fileText(kPaperFixtures + "usermedia-options.ppd") +
                    "\n*OpenUI *YULD_RAng/Angle: PickOne\n*DefaultYULD_RAng: 0\n"
                    "*YULD_RAng 0/0: \"\"\n*YULD_RAng 90/90: \"\"\n*YULD_RAng 270/270: \"\"\n"
                    "*CloseUI: *YULD_RAng\n"
                    "*OpenUI *YULD_AspR/Aspect: PickOne\n*DefaultYULD_AspR: 0\n"
                    "*YULD_AspR 0/0: \"\"\n*YULD_AspR 1/1: \"\"\n*CloseUI: *YULD_AspR\n";
    files.pdeVersion = 12;
    ASSERT_EQ(m->build(files), kNoErr);
  }
  // A long output paper on roll 1 of a roll paper source, turned when the roll holds its
  // length.
  void rollSettings() {
    m->setValue("YULD_PSrc", "8");
    m->setValue("YULD_FdSo", "2");
    m->setValue("YULD_ExpaPage", "1");
    m->setValue("YULD_ExpaPurp", "1");
    m->setValue("YULD_ARot", "1");
    m->setValue("YULD_HiPS", "0");
    m->setValue("YULD_OSOr", "0");
    m->setValue("YULD_RoWd", "1000");
    m->setOutputPaper({0, 0, 602, 500}, {0, 0, 602, 500});
  }
  std::string value(const std::string& keyword) const {
    return m->dataValueForKeyword(keyword).value_or("<none>");
  }

  std::unique_ptr<PaperDataManager> m;
};

TEST_F(PrinterPreviewRoll, TheDerivedKeywordsAnswerTheDecisionerAndTheStatusModel) {
  EXPECT_EQ(value("YULD_PrntRoSw"), "0") << "no decisioner";
  EXPECT_EQ(value("YULD_RolNoSwt"), "0") << "no printer status";

  m->setValue("YULD_PSrc", "8");
  m->setValue("YULD_FdSo", "3");
  ASSERT_EQ(m->setDicisionPrinterPreviewPrinterStatus(dict({{"ActiveRoll", num(1)}})), kNoErr);
  m->setValue("YULD_PSrc", "8");
  m->setValue("YULD_FdSo", "3");
  ASSERT_EQ(m->updateDataValueForPrinterPreview(), kNoErr);
  EXPECT_EQ(value("YULD_PrntRoSw"), "2");
  // The switch is decided again in the printer-preview step, not on every question.
  m->setValue("YULD_FdSo", "2");
  EXPECT_EQ(value("YULD_PrntRoSw"), "2");
  ASSERT_EQ(m->updateDataValueForPrinterPreview(), kNoErr);
  EXPECT_EQ(value("YULD_PrntRoSw"), "1");
  m->setValue("YULD_PSrc", "1");
  ASSERT_EQ(m->updateDataValueForPrinterPreview(), kNoErr);
  EXPECT_EQ(value("YULD_PrntRoSw"), "0") << "cut sheet";

  ASSERT_EQ(m->setupPrinterStatusDataManager(
                dict({{"PrinterStatusPaperInfomationDatas", arr({})},
                      {"PrinterStatusInfoDatas", dict({{"PPJudgmentInfoRollfunction", num(3)}})}})),
            kNoErr);
  EXPECT_EQ(value("YULD_RolNoSwt"), "3");
  ASSERT_EQ(m->setupPrinterStatusDataManager(dict(
                {{"PrinterStatusPaperInfomationDatas", arr({})},
                 {"PrinterStatusInfoDatas", dict({{"PPJudgmentInfoRollfunction", num(-2)}})}})),
            kNoErr);
  EXPECT_EQ(value("YULD_RolNoSwt"), "-2");
}

TEST_F(PrinterPreviewRoll, RotationAndWidthMatchTakeTheDecidedRoll) {
  struct Case {
    const char* name;
    std::int32_t pdeVersion;
    double roll1Width;  // 0: no preview data sent
    const char* angle;
    const char* match;
  };
  // The output paper is 500 x 602; the roll width choice is 1000.
  const Case cases[] = {
      {"no decisioner: the roll width choice", 12, 0, "90", "0"},
      {"roll 1 holds the length", 12, 600, "90", "1"},
      {"roll 1 too narrow to turn the paper", 12, 599, "0", "0"},
      {"dialog extension version 2 keeps the choice", 2, 600, "90", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(build());
    m->setPDEVersion(c.pdeVersion);
    if (c.roll1Width != 0) {
      ASSERT_EQ(m->setDicisionPrinterPreviewPrinterStatus(dict(
                    {{"Roll1Width", units(c.roll1Width)}, {"Roll2Width", units(c.roll1Width)}})),
                kNoErr);
    }
    rollSettings();
    ASSERT_EQ(m->updateDataValueForPrinterPreview(), kNoErr);
    EXPECT_EQ(value("YULD_RAng"), c.angle);
    EXPECT_EQ(value("YULD_MtWd"), c.match);
  }
}

}  // namespace
}  // namespace yuld::testing
