// The scaling factor message of a print dialog's conversation on the sample driver, with a
// borderless sheet source that expands the image and a paper whose draw source areas the
// test gives: the factor in borderless auto expansion and in expand-page mode.
#include <cstring>
#include <optional>

#include "PaperConversation.h"

namespace {

// 720 by 1080 points, imageable all over, on paper source 11 (consumer sheet, borderless,
// auto expansion); size 51 has draw source areas but no page size.
constexpr const char* kPhoto = "YULD_50_11";

constexpr const char* kPaperSizeLines =
    "*PageSize YULD_50_11/Photo (Borderless): \"<</PageSize[720 1080]>>setpagedevice\"\n"
    "*PageSize YULD_50_3/Photo (Sheet): \"<</PageSize[720 1080]>>setpagedevice\"\n";
constexpr const char* kPaperDimensionLines =
    "*ImageableArea YULD_50_11/Photo (Borderless): \"0 0 720 1080\"\n"
    "*PaperDimension YULD_50_11/Photo (Borderless): \"720 1080\"\n"
    "*ImageableArea YULD_50_3/Photo (Sheet): \"0 0 720 1080\"\n"
    "*PaperDimension YULD_50_3/Photo (Sheet): \"720 1080\"\n";
constexpr const char* kOptionLines =
    "*OpenUI *YULD_ARot/Rotate: PickOne\n*DefaultYULD_ARot: 0\n*YULD_ARot 0/Off: \"\"\n"
    "*YULD_ARot 1/On: \"\"\n*CloseUI: *YULD_ARot\n"
    "*OpenUI *YULD_OSOr/Orientation: PickOne\n*DefaultYULD_OSOr: 0\n*YULD_OSOr 0/Portrait: \"\"\n"
    "*YULD_OSOr 1/Landscape: \"\"\n*CloseUI: *YULD_OSOr\n"
    "*OpenUI *YULD_ExpaPage/Page Expansion: PickOne\n*DefaultYULD_ExpaPage: 0\n"
    "*YULD_ExpaPage 0/Off: \"\"\n*YULD_ExpaPage 1/On: \"\"\n*CloseUI: *YULD_ExpaPage\n"
    "*OpenUI *YULD_ExpaPurp/Expansion Purpose: PickOne\n*DefaultYULD_ExpaPurp: 1\n"
    "*YULD_ExpaPurp 0/Roll Width: \"\"\n*YULD_ExpaPurp 1/Ratio: \"\"\n"
    "*YULD_ExpaPurp 2/Output Paper: \"\"\n*CloseUI: *YULD_ExpaPurp\n"
    "*OpenUI *YULD_ESizePer/Size Percentage: PickOne\n*DefaultYULD_ESizePer: 100\n"
    "*YULD_ESizePer 100/100 %: \"\"\n*CloseUI: *YULD_ESizePer\n";
constexpr const char* kExpansionLevelLines =
    "*OpenUI *YULD_exmg/Expansion: PickOne\n*DefaultYULD_exmg: 1\n*YULD_exmg 0/Standard: \"\"\n"
    "*YULD_exmg 1/Extended: \"\"\n*CloseUI: *YULD_exmg\n";

// Level "0" overflows by 36 dots at top and bottom and 18 at the sides; level "1" has three
// numbers, which make no area.
constexpr const char* kAreaEntries =
    "<key>ConsumerSheetBorderlessAutoExpandDrawSourceArea</key><dict>"
    "<key>0</key><array><integer>36</integer><integer>18</integer><integer>36</integer>"
    "<integer>18</integer></array>"
    "<key>1</key><array><integer>36</integer><integer>18</integer><integer>36</integer></array>"
    "</dict>";

class ScalingFactorConversation : public PaperConversation {
 protected:
  void SetUp() override {}

  void startScalingDialog(const std::string& queue, const char* baseResolution = "360.0",
                          bool withExpansionLevel = false) {
    setBaseResolution(baseResolution);
    replaceInMachineFile(kPaperData, "\t<key>-1</key>",
                         std::string("<key>50</key><dict>") + kAreaEntries +
                             "</dict><key>51</key><dict>" + kAreaEntries +
                             "</dict>\n\t<key>-1</key>");
    // A roll wide enough to turn the photo paper across it.
    replaceInMachineFile(kPlugin, "*YULD_RoWd 610/24 in (609.6 mm): \"1728\"",
                         "*YULD_RoWd 610/24 in (609.6 mm): \"1100\"");
    std::string ppd = ppdWithInsertions({
        {"*CloseUI: *PageSize\n", kPaperSizeLines},
        {"*DefaultPaperDimension:", kPaperDimensionLines},
        {"*YULD_Size -1/Custom", "*YULD_Size 50/Photo: \"\"\n"},
        {"*CloseUI: *YULD_PSrc\n",
         "*YULD_PSrc 11/Sheet (Borderless): \"\"\n"
         "*YULD_PSrc 13/Sheet 2 (Borderless): \"\"\n"},
    });
    ppd += kOptionLines;
    if (withExpansionLevel) ppd += kExpansionLevelLines;
    startDialogWithPPD(queue, ppd);
  }
  // The photo paper as the current paper.
  void usePhotoPaper() {
    ASSERT_EQ(setValue("YULD_PageSize", kPhoto), kNoErr);
    ASSERT_EQ(value("PageSize"), kPhoto);
    ASSERT_EQ(value("YULD_Size"), "50");
    ASSERT_EQ(value("YULD_PSrc"), "11");
  }
  // 3803's factor; none when it fails, the factor then holding `untouched` still.
  std::optional<double> scalingFactor(const char* name, const char* expansion,
                                      Status expected = kNoErr, double untouched = 7.0) {
    auto data = block<YDMGetScalingFactorBlock>();
    data.pageSizeName = name ? string(name) : nullptr;
    data.expansion = expansion ? string(expansion) : nullptr;
    data.scalingFactor = 7.0;
    EXPECT_EQ(send(kYDMMessageGetScalingFactor, data), expected)
        << (name ? name : "NULL") << " " << (expansion ? expansion : "NULL");
    EXPECT_EQ(data.header.resultFlag, 0);
    const double factor = data.scalingFactor;
    if (expected != kNoErr) {
      EXPECT_EQ(factor, untouched);
      return std::nullopt;
    }
    return factor;
  }
};

}  // namespace

TEST_F(ScalingFactorConversation, BorderlessAutoExpansionAt360DotsPerInch) {
  startScalingDialog("ScalingAutoExpand");
  // 3600 by 5400 dots: the larger of 3636 / 3600 and 5472 / 5400.
  EXPECT_EQ(scalingFactor(kPhoto, "0"), 1.0133333333333334);
  // Without a level or a current one: the lowest level.
  EXPECT_EQ(scalingFactor(kPhoto, nullptr), 1.0133333333333334);
  // A level of three numbers, or one the table lacks, is no area.
  EXPECT_EQ(scalingFactor(kPhoto, "1"), 1.0);
  EXPECT_EQ(scalingFactor(kPhoto, "7"), 1.0);

  // The current paper, size code and paper source.
  EXPECT_EQ(scalingFactor(nullptr, "0"), 1.0);
  usePhotoPaper();
  EXPECT_EQ(scalingFactor(nullptr, "0"), 1.0133333333333334);
}

TEST_F(ScalingFactorConversation, RotatedTheAreasTopAndBottomGoWithTheWidth) {
  startScalingDialog("ScalingRotated");
  usePhotoPaper();
  storeValue("YULD_ARot", "1");
  ASSERT_TRUE(dataManager()->isRotationAngle());
  // The larger of 3672 / 3600 and 5436 / 5400.
  EXPECT_EQ(scalingFactor(nullptr, "0"), 1.02);
  EXPECT_EQ(scalingFactor(kPhoto, "0"), 1.02);
}

TEST_F(ScalingFactorConversation, TheCurrentLevelWhenNoneIsGiven) {
  startScalingDialog("ScalingLevel", "360.0", true);
  EXPECT_EQ(scalingFactor(kPhoto, nullptr), 1.0);
  storeValue("YULD_exmg", "0");
  EXPECT_EQ(scalingFactor(kPhoto, nullptr), 1.0133333333333334);
}

TEST_F(ScalingFactorConversation, OnlyAnAutoExpandingSourceOverflowsThePaper) {
  startScalingDialog("ScalingSources");
  // Roll paper (borderless) retains the size; source 3 prints with borders, and its
  // borderless companion 13 expands only while borderless printing is on.
  EXPECT_EQ(scalingFactor("YULD_31_9", "0"), 1.0);
  EXPECT_EQ(scalingFactor("YULD_50_3", "0"), 1.0);
  storeValue("YULD_Bdls", "1");
  EXPECT_EQ(scalingFactor("YULD_50_3", "0"), 1.0133333333333334);
  // Names that are no driver paper name of a size code and a source: no area.
  for (const char* name : {"YULD_50", "YULD__11", "Photo"}) {
    EXPECT_EQ(scalingFactor(name, "0"), 1.0) << name;
  }
}

TEST_F(ScalingFactorConversation, APaperWithoutSizeHasNoFactor) {
  startScalingDialog("ScalingNoPage");
  // Size 51 has an area but no page size to divide by.
  scalingFactor("YULD_51_11", "0", kParamErr);
  auto data = block<YDMGetScalingFactorBlock>();
  data.pageSizeName = keep(yuld::Value::array(yuld::Array{}));
  EXPECT_EQ(send(kYDMMessageGetScalingFactor, data), kParamErr);
}

TEST_F(ScalingFactorConversation, AutoExpansionComputesAt360ForABaseOf720) {
  startScalingDialog("ScalingBase720", "720.0");
  EXPECT_EQ(scalingFactor(kPhoto, "0"), 1.0133333333333334);
}

TEST_F(ScalingFactorConversation, ExpandPageModeAtTheBaseResolution) {
  startScalingDialog("ScalingExpandMode", "720.0");
  usePhotoPaper();
  expandPage("1");
  placePaper(engine().outputPaperSize(), {0, 0, 1080, 720}, {0, 0, 1080, 720});
  // 7200 by 10800 dots: the larger of 7236 / 7200 and 10872 / 10800.
  EXPECT_EQ(scalingFactor(nullptr, "0"), 10872.0 / 10800.0);

  // The output paper purpose covers the output paper with the current page: scaled by 2 to
  // 1440 by 2160 points, on an output paper of 1080 by 2160.
  expandPage("2");
  placePaper(engine().outputPaperSize(), {0, 0, 2160, 1080}, {0, 0, 2160, 1080});
  EXPECT_EQ(scalingFactor(kPhoto, "0"), (21600.0 + 72.0) / 21600.0);

  // Neither borderless printing nor a borderless source: no enlargement.
  storeValue("YULD_PSrc", "8");
  EXPECT_EQ(scalingFactor(kPhoto, "0"), 1.0);
}

TEST_F(ScalingFactorConversation, ExpandPageModeWithoutAnImageAnswersOne) {
  startScalingDialog("ScalingExpandEmpty");
  usePhotoPaper();
  expandPage("1");
  placePaper(engine().outputPaperSize(), {0, 0, 0, 0}, {0, 0, 0, 0});
  scalingFactor(kPhoto, "0", kParamErr, 1.0);
  // A width alone is still no image to divide by.
  placePaper(engine().outputPaperSize(), {0, 0, 0, 720}, {0, 0, 0, 720});
  scalingFactor(kPhoto, "0", kParamErr, 1.0);
  // Purpose "2" with a current page without length.
  expandPage("2");
  placePaper(engine().outputPaperSize(), {0, 0, 1080, 720}, {0, 0, 1080, 720});
  placePaper(engine().paperSize(), {0, 0, 0, 720}, {0, 0, 0, 720});
  scalingFactor(kPhoto, "0", kParamErr, 1.0);
}
