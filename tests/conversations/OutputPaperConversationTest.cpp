// The output paper message of a print dialog's conversation on the sample driver: the
// output paper at 100 percent with page expansion off, and the zoom of each expansion
// purpose over current and output papers that the test puts in place.
#include <optional>

#include "PaperConversation.h"

namespace {

const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a);
const YDMRect kUntouchedRect{1.0, 2.0, 3.0, 4.0};

constexpr const char* kExpansionLines =
    "*OpenUI *YULD_ExpaPage/Page Expansion: PickOne\n*DefaultYULD_ExpaPage: 0\n"
    "*YULD_ExpaPage 0/Off: \"\"\n*YULD_ExpaPage 1/On: \"\"\n*CloseUI: *YULD_ExpaPage\n"
    "*OpenUI *YULD_ExpaPurp/Expansion Purpose: PickOne\n*DefaultYULD_ExpaPurp: 1\n"
    "*YULD_ExpaPurp 0/Roll Width: \"\"\n*YULD_ExpaPurp 1/Ratio: \"\"\n"
    "*YULD_ExpaPurp 2/Output Paper: \"\"\n*CloseUI: *YULD_ExpaPurp\n"
    "*OpenUI *YULD_RFitSide/Fit Side: PickOne\n*DefaultYULD_RFitSide: 0\n"
    "*YULD_RFitSide 0/Short Side: \"\"\n*YULD_RFitSide 1/Long Side: \"\"\n"
    "*CloseUI: *YULD_RFitSide\n"
    "*OpenUI *YULD_ESizePer/Size Percentage: PickOne\n*DefaultYULD_ESizePer: 100\n"
    "*YULD_ESizePer 100/100 %: \"\"\n*YULD_ESizePer 110/110 %: \"\"\n"
    "*CloseUI: *YULD_ESizePer\n"
    "*OpenUI *YULD_OPapInfo/Output Paper: PickOne\n*DefaultYULD_OPapInfo: 4\n"
    "*YULD_OPapInfo 4/A4 Output: \"\"\n*YULD_OPapInfo 13/Letter Output: \"\"\n"
    "*CloseUI: *YULD_OPapInfo\n";

class OutputPaperConversation : public PaperConversation {
 protected:
  void SetUp() override {}

  void startOutputDialog(const std::string& queue) {
    replaceInMachineFile(
        kPlugin, "*YULD_RoWd 610/24 in (609.6 mm): \"1728\"\n",
        "*YULD_RoWd 610/24 in (609.6 mm): \"1728\"\n*YULD_RoWd 620/Wide: \"620\"\n");
    // Output papers of the test's own in place of the sample's.
    startDialogWithPPD(queue,
                       withoutOption(ppdWithInsertions({}), "YULD_OPapInfo") + kExpansionLines);
  }
  // The current paper of the width and length with the four margins.
  void placeCurrentPaper(double width, double length, double top, double left, double bottom,
                         double right) {
    placePaper(engine().paperSize(), {0, 0, length, width},
               {top, left, length - bottom, width - right});
  }
  // An output paper with 10 points of margin all round the imageable area.
  void placeOutputPaper(double imageableWidth, double imageableLength) {
    placePaper(engine().outputPaperSize(), {0, 0, imageableLength + 20, imageableWidth + 20},
               {10, 10, imageableLength + 10, imageableWidth + 10});
  }
  // 3808's answer, released again; none when it fails, which must leave the block alone.
  std::optional<OutputPaperAnswer> outputPaper(Status expected = kNoErr) {
    auto data = block<YDMGetOutputPaperSizeInfoBlock>();
    data.isPlainOutputPaper = 0x55;
    data.zoom = 7.0;
    data.paperRect = kUntouchedRect;
    data.pageRect = kUntouchedRect;
    data.outputPaperName = kUntouched;
    EXPECT_EQ(send(kYDMMessageGetOutputPaperSizeInfo, data), expected);
    EXPECT_EQ(data.header.resultFlag, expected == kNoErr ? 1 : 0);
    OutputPaperAnswer answer{data.isPlainOutputPaper, data.zoom, data.paperRect, data.pageRect,
                             std::nullopt};
    if (expected != kNoErr) {
      EXPECT_EQ(answer.isPlainOutputPaper, 0x55);
      EXPECT_EQ(answer.zoom, 7.0);
      expectRect(answer.paperRect, kUntouchedRect);
      expectRect(answer.pageRect, kUntouchedRect);
      EXPECT_EQ(field(data, &YDMGetOutputPaperSizeInfoBlock::outputPaperName), kUntouched);
      return std::nullopt;
    }
    answer.name = text(field(data, &YDMGetOutputPaperSizeInfoBlock::outputPaperName));
    // The output paper's rectangles as they stand, in points.
    expectRect(answer.paperRect, ydm(engine().outputPaperSize()->standardizedPaperRect()));
    expectRect(answer.pageRect, ydm(engine().outputPaperSize()->standardizedPageRect()));
    EXPECT_EQ(release(kYDMMessageGetOutputPaperSizeInfo, data), kNoErr);
    return answer;
  }
};

}  // namespace

TEST_F(OutputPaperConversation, WithoutExpansionTheOutputPaperAtOneHundredPercent) {
  startDialog("OutputPlain");  // no page expansion option at all
  std::optional<OutputPaperAnswer> plain = outputPaper();
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->isPlainOutputPaper, 1);
  EXPECT_EQ(plain->zoom, 100.0);
  EXPECT_FALSE(plain->name);
}

TEST_F(OutputPaperConversation, ExpansionOffEvenWithAChosenOutputPaper) {
  startOutputDialog("OutputOff");
  storeValue("YULD_OPapInfo", "13");
  std::optional<OutputPaperAnswer> plain = outputPaper();
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->isPlainOutputPaper, 1);
  EXPECT_EQ(plain->zoom, 100.0);
  EXPECT_FALSE(plain->name);
}

TEST_F(OutputPaperConversation, RollWidthZoomBySide) {
  startOutputDialog("OutputRoll");
  expandPage("0");
  storeValue("YULD_RoWd", "620");
  placeOutputPaper(600, 960);
  // Imageable 500 by 800 with 10 points of margin all round; longer than wide.
  placeCurrentPaper(520, 820, 10, 10, 10, 10);
  storeValue("YULD_RFitSide", "0");
  std::optional<OutputPaperAnswer> across = outputPaper();
  ASSERT_TRUE(across);
  EXPECT_EQ(across->isPlainOutputPaper, 0);
  EXPECT_EQ(across->zoom, 120.0);  // (620 - 20) / 500
  EXPECT_FALSE(across->name);
  storeValue("YULD_RFitSide", "1");
  std::optional<OutputPaperAnswer> along = outputPaper();
  ASSERT_TRUE(along);
  EXPECT_EQ(along->zoom, 75.0);  // (620 - 20) / 800

  // A square paper is not longer than wide: "0" fits its length, less top and bottom.
  placeCurrentPaper(540, 540, 20, 10, 20, 10);
  storeValue("YULD_RFitSide", "0");
  std::optional<OutputPaperAnswer> square = outputPaper();
  ASSERT_TRUE(square);
  EXPECT_EQ(square->zoom, (620.0 - 40.0) / 500.0 * 100.0);
}

TEST_F(OutputPaperConversation, SizePercentageAsChosen) {
  startOutputDialog("OutputRatio");
  expandPage("1");
  // 110 / 100 * 100 is not 110 in doubles: the percentage goes out unchanged.
  storeValue("YULD_ESizePer", "110");
  std::optional<OutputPaperAnswer> ratio = outputPaper();
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->isPlainOutputPaper, 0);
  EXPECT_EQ(ratio->zoom, 110.0);
  EXPECT_FALSE(ratio->name);
}

TEST_F(OutputPaperConversation, OutputPaperFitsWithBordersAndCoversWithout) {
  startOutputDialog("OutputFit");
  expandPage("2");
  storeValue("YULD_OPapInfo", "13");
  placeCurrentPaper(520, 820, 10, 10, 10, 10);
  // 1.5 times as wide and 1.2 times as long as the current imageable area.
  placeOutputPaper(750, 960);
  storeValue("YULD_Bdls", "0");
  std::optional<OutputPaperAnswer> bordered = outputPaper();
  ASSERT_TRUE(bordered);
  EXPECT_EQ(bordered->isPlainOutputPaper, 0);
  EXPECT_EQ(bordered->zoom, 120.0);
  EXPECT_EQ(bordered->name, "Letter Output");
  storeValue("YULD_Bdls", "1");
  std::optional<OutputPaperAnswer> borderless = outputPaper();
  ASSERT_TRUE(borderless);
  EXPECT_EQ(borderless->zoom, 150.0);

  // Any other purpose fits the output paper too; a choice the option lacks has no name.
  expandPage("5");
  storeValue("YULD_OPapInfo", "99");
  std::optional<OutputPaperAnswer> unnamed = outputPaper();
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->zoom, 150.0);
  EXPECT_FALSE(unnamed->name);
}

TEST_F(OutputPaperConversation, AZoomWithoutDivisorIsRefused) {
  startOutputDialog("OutputZero");
  placeOutputPaper(750, 960);
  placeCurrentPaper(520, 20, 10, 10, 10, 10);  // no imageable length
  expandPage("0");
  storeValue("YULD_RoWd", "620");
  storeValue("YULD_RFitSide", "0");  // the short side across: the length divides
  outputPaper(kParamErr);
  expandPage("2");
  outputPaper(kParamErr);
  placeCurrentPaper(20, 820, 10, 10, 10, 10);  // no imageable width
  outputPaper(kParamErr);
  expandPage("0");  // the short side across: the width divides
  outputPaper(kParamErr);
}

TEST_F(OutputPaperConversation, TheReleaseFormGivesBackTheOutputPaperName) {
  startOutputDialog("OutputSizes");
  expandPage("2");
  storeValue("YULD_OPapInfo", "4");
  auto data = block<YDMGetOutputPaperSizeInfoBlock>();
  ASSERT_EQ(send(kYDMMessageGetOutputPaperSizeInfo, data), kNoErr);
  ASSERT_EQ(text(field(data, &YDMGetOutputPaperSizeInfoBlock::outputPaperName)), "A4 Output");
  EXPECT_EQ(release(kYDMMessageGetOutputPaperSizeInfo, data), kNoErr);
  EXPECT_EQ(field(data, &YDMGetOutputPaperSizeInfoBlock::outputPaperName), nullptr);
}
