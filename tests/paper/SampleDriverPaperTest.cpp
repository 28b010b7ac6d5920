// The paper-size engine over the sample driver, whose page sizes carry driver paper names.
#include <gtest/gtest.h>

#include "PaperDataManager.h"

namespace yuld::testing {
namespace {

class SampleDriverPaper : public ::testing::Test {
 protected:
  void SetUp() override {
    PaperDataManager::Files files;
    files.ppdText = fileText(kSamplePPD);
    files.pluginText = fileText(kSampleDriver + "/Library/Printers/TALVO/Dravenline2/Machine/" +
                                kSampleMachine + "/Contents/Resources/PDEData.dat");
    files.machineTables = true;
    ASSERT_EQ(manager.build(files), kNoErr);
  }
  CQOLYPTPaperSizeDataManager& engine() { return manager.engine(); }

  ScopedEnvironment root{"YULD_ROOT", kSampleDriver.c_str()};
  PaperDataManager manager;
};

TEST_F(SampleDriverPaper, DriverPaperNamesNeedNoMapAndSplitThemselves) {
  EXPECT_TRUE(engine().osPaperNameInfo().empty());
  EXPECT_TRUE(engine().reverseOSPaperNameInfo().empty());
  std::string size;
  std::string source;
  ASSERT_EQ(engine().paperSourceAndPageSizeFromOSPaperName("YULD_31_9", &source, &size), kNoErr);
  EXPECT_EQ(size, "31");
  EXPECT_EQ(source, "9");
  // Nothing is marked: the paper is the value store's, the default ARCH D on the
  // borderless roll, with margins of 8.5 points. libcups keeps page sizes in single
  // precision.
  EXPECT_NEAR(engine().paperSize()->width(), 1728, 1e-4);
  EXPECT_NEAR(engine().paperSize()->topMargin(), 8.5, 1e-4);
}

TEST_F(SampleDriverPaper, ACustomPaperPrefersTheSourcesOfItsBottomMargin) {
  manager.setValue("PageSize", "Custom");
  manager.setPaper(1000, 1500, 8.5, 8.5, 8.5, 8.5);
  EXPECT_EQ(engine().availablePaperSizeType(), 0x2u | 0x800 | 0x1000);
  // The automatic source (its appended bottom class 2) before the manual feed (priority 3).
  EXPECT_EQ(engine().preferredPaperSources(), (std::vector<std::string>{"7", "2"}));
  // Wider than the custom size range's 1728 points: the borderless roll retains the size.
  manager.setPaper(1800, 1500, 8.5, 8.5, 8.5, 8.5);
  EXPECT_EQ(engine().availablePaperSizeType(), 0x2u | 0x20 | 0x80 | 0x800 | 0x1000);
  EXPECT_EQ(engine().defaultPaperSource(), "9");
}

TEST_F(SampleDriverPaper, TheBorderlessRollWidensA1ByItsDrawSourceArea) {
  const CQOLYPTPaperSizeStandardization& a1 =
      *engine().ppdPageSizeForPageSize("YULD_7_9")->paperSize();
  manager.setPaper(a1.standardizedPaperRect(), a1.standardizedPageRect());
  manager.setValue("YULD_Size", "7");
  manager.setValue("YULD_PSrc", "9");
  ASSERT_TRUE(engine().isBorderlessRetainSize());
  // The common large-format roll area of 35 dots at 600 per inch on each side: 4.2 points.
  std::unique_ptr<CQOLYPTPaperSizeStandardization> paper =
      engine().virtualPaperRectFromBorderlessRetainPaper();
  EXPECT_NEAR(paper->width(), 1683.78 + 8.4, 1e-4);
  EXPECT_NEAR(paper->length(), a1.length(), 1e-9);
  EXPECT_EQ(manager.dataValueForKeyword("YULDRollPaperSource"), "1");
}

}  // namespace
}  // namespace yuld::testing
