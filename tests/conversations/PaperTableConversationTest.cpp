// The size percentage range and paper-into-reverse messages of a print dialog's
// conversation on the sample driver: plain numbers in the block, no result flag and a
// release form that only checks the block size.
#include <algorithm>
#include <fstream>
#include <memory>

#include "PaperConversation.h"
#include "engine/DataValueManager.h"
#include "paper/PaperSizeDataManager.h"
#include "ppd/PaperSizeStandardization.h"

namespace {

// An expansion that is switched off keeps the size percentage where it stands.
constexpr const char* kExpansionOffLines =
    "*OpenUI *YULD_ExpaPage/Page Expansion: PickOne\n"
    "*DefaultYULD_ExpaPage: 0\n"
    "*YULD_ExpaPage 0/Off: \"\"\n"
    "*YULD_ExpaPage 1/On: \"\"\n"
    "*CloseUI: *YULD_ExpaPage\n"
    "*OpenUI *YULD_ESizePer/Size Percentage: PickOne\n"
    "*DefaultYULD_ESizePer: 150\n"
    "*YULD_ESizePer 150/150 %: \"\"\n"
    "*CloseUI: *YULD_ESizePer\n";

class PaperTableConversation : public PaperConversation {
 protected:
  struct Range {
    double minValue;
    double maxValue;
  };
  // The answer of 3505 for the keyword; the doubles as they stand after the message.
  Status sizePercentRange(YDMObjectRef keyword, Range& range) {
    auto data = block<YDMGetDoubleValueRangeBlock>();
    data.keyword = keyword;
    data.minValue = range.minValue;
    data.maxValue = range.maxValue;
    data.header.resultFlag = 1;
    const Status status = send(kYDMMessageGetDoubleValueRange, data);
    EXPECT_EQ(data.header.resultFlag, 0);
    range = {double{data.minValue}, double{data.maxValue}};
    return status;
  }
  // The answer of 3811 for the paper size ID; the number as it stands after the message.
  Status paperIntoReverse(YDMObjectRef paperSizeID, std::uint64_t& number) {
    auto data = block<YDMGetPaperIntoReverseBlock>();
    data.paperSizeID = paperSizeID;
    data.paperIntoReverse = number;
    data.header.resultFlag = 1;
    const Status status = send(kYDMMessageGetPaperIntoReverse, data);
    EXPECT_EQ(data.header.resultFlag, 0);
    number = std::uint64_t{data.paperIntoReverse};
    return status;
  }
  std::uint64_t paperIntoReverse(const char* paperSizeID) {
    std::uint64_t number = 99;
    EXPECT_EQ(paperIntoReverse(paperSizeID ? string(paperSizeID) : nullptr, number), kNoErr)
        << (paperSizeID ? paperSizeID : "NULL");
    return number;
  }
  std::string machineFile(const char* name) const {
    return root_.path() + "/" + yuld::testing::kSampleMachineResources + name;
  }
};

}  // namespace

TEST_F(PaperTableConversation, SizePercentRangeKeepsTheCurrentPaperWithinTheCustomLimits) {
  startDialog("PaperTableRange");
  // Expanding, the percentage may move within the limits.
  ASSERT_EQ(dataManager()->dataValueManager()->setDataValue("1", "YULD_ExpaPage"), kNoErr);
  Range range{-1.0, -1.0};
  ASSERT_EQ(sizePercentRange(string("YULD_ESizePer"), range), kNoErr);
  // The limits 576 576 1728 51023 over the paper-size engine's current paper.
  std::unique_ptr<CQOLYPTPaperSizeStandardization> paper =
      dataManager()->paperSizeDataManager()->virtualPaperRectFromBorderlessRetainPaper();
  ASSERT_TRUE(paper);
  const double width = paper->width();
  const double length = paper->length();
  EXPECT_EQ(range.minValue, 100.0 * std::max(576.0 / width, 576.0 / length));
  EXPECT_EQ(range.maxValue, 100.0 * std::min(1728.0 / width, 51023.0 / length));
  EXPECT_LT(range.minValue, range.maxValue);
}

TEST_F(PaperTableConversation, SizePercentRangeOfAnExpansionSwitchedOffIsThePercentageItself) {
  startDialog("PaperTableExpansionOff", kExpansionOffLines);
  Range range{-1.0, -1.0};
  ASSERT_EQ(sizePercentRange(string("YULD_ESizePer"), range), kNoErr);
  EXPECT_EQ(range.minValue, 150.0);
  EXPECT_EQ(range.maxValue, 150.0);
}

TEST_F(PaperTableConversation, SizePercentRangeRefusesEveryOtherKeywordBeforeAsking) {
  startDialog("PaperTableRangeRefusals");
  const YDMObjectRef keywords[] = {string("yuld_esizeper"), string("YULD_Size"), string("ESizePer"),
                                   nullptr, keep(yuld::Value::float64(100.0))};
  for (YDMObjectRef keyword : keywords) {
    Range range{-1.0, -2.0};
    EXPECT_EQ(sizePercentRange(keyword, range), kParamErr);
    EXPECT_EQ(range.minValue, -1.0);
    EXPECT_EQ(range.maxValue, -2.0);
  }
}

TEST_F(PaperTableConversation, PaperIntoReverseFromTheRecordOrTheCommonDefaults) {
  startDialog("PaperTableReverse");
  EXPECT_EQ(paperIntoReverse("7"), 1u);
  EXPECT_EQ(paperIntoReverse("31"), 1u);
  EXPECT_EQ(paperIntoReverse("-1"), 0u);
  // A4 and a key the table does not list take the common defaults' 0.
  EXPECT_EQ(paperIntoReverse("4"), 0u);
  EXPECT_EQ(paperIntoReverse("NoSuchPaper"), 0u);
  // NULL stands for the current paper size ID, ARCH D.
  ASSERT_EQ(dataManager()->dataValueForKeyword("YULD_Size"), "31");
  EXPECT_EQ(paperIntoReverse(nullptr), 1u);
}

TEST_F(PaperTableConversation, PaperIntoReverseOfARecordWithoutTheNumberIsZero) {
  // Letter's own entry hides the common default with a value that is no number.
  std::ifstream in(machineFile(kPaperData));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string letter = "<key>13</key>\n\t<dict>\n";
  const std::size_t at = text.find(letter);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + letter.size(), "\t\t<key>PaperIntoReverse</key>\n\t\t<string>yes</string>\n");
  std::ofstream(machineFile(kPaperData)) << text;
  startDialog("PaperTableReverseNone");
  EXPECT_EQ(paperIntoReverse("13"), 0u);
  EXPECT_EQ(paperIntoReverse("7"), 1u);
}

TEST_F(PaperTableConversation, PaperIntoReverseRefusals) {
  startDialog("PaperTableReverseRefusals");
  std::uint64_t number = 7;
  EXPECT_EQ(paperIntoReverse(keep(yuld::Value::int32(4)), number), kParamErr);
  EXPECT_EQ(number, 7u);
}

TEST_F(PaperTableConversation, PaperIntoReverseWithoutAPaperSizeTable) {
  root_.remove(std::string(yuld::testing::kSampleMachineResources) + kPaperData);
  startDialog("PaperTableReverseNoTable");
  std::uint64_t number = 7;
  EXPECT_EQ(paperIntoReverse(string("31"), number), kParamErr);
  EXPECT_EQ(number, 7u);
}

TEST_F(PaperTableConversation, ReleaseFormsLeaveTheAnswers) {
  startDialog("PaperTableRelease");
  auto range = block<YDMGetDoubleValueRangeBlock>();
  range.keyword = string("YULD_ESizePer");
  ASSERT_EQ(send(kYDMMessageGetDoubleValueRange, range), kNoErr);
  const double minValue = double{range.minValue};
  EXPECT_EQ(release(kYDMMessageGetDoubleValueRange, range), kNoErr);
  EXPECT_EQ(double{range.minValue}, minValue);

  auto reverse = block<YDMGetPaperIntoReverseBlock>();
  ASSERT_EQ(send(kYDMMessageGetPaperIntoReverse, reverse), kNoErr);
  EXPECT_EQ(release(kYDMMessageGetPaperIntoReverse, reverse), kNoErr);
  EXPECT_EQ(std::uint64_t{reverse.paperIntoReverse}, 1u);
}

// A plug-in without four readable numbers of custom size limits: the size percentage has
// bounds of 0, which clamp nothing when the paper changes.
class UnreadableSizeLimitsConversation : public PaperTableConversation,
                                         public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableSizeLimitsConversation, GiveBoundsOfZeroThatAPaperChangeDoesNotClampInto) {
  replaceInMachineFile(kPlugin, "*YULDCustomPaperSizeRange: \"576 576 1728 51023\"", GetParam());
  // Any percentage, so that the one the paper change gives stands.
  replaceInMachineFile(kPlugin, "*YULD_ESizePer 200/200 %: \"200\"\n",
                       "*YULD_ESizePer 200/200 %: \"200\"\n*YULD_ESizePer @@/Any: \"@@\"\n");
  startDialog("PaperTableNoLimits",
              "*OpenUI *YULD_ESizeTyp/Kept Side: PickOne\n"
              "*DefaultYULD_ESizeTyp: 0\n"
              "*YULD_ESizeTyp 0/Width: \"\"\n"
              "*YULD_ESizeTyp 1/Length: \"\"\n"
              "*CloseUI: *YULD_ESizeTyp\n");
  ASSERT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  ASSERT_EQ(setValue("YULD_ExpaPurp", "1"), kNoErr);
  ASSERT_EQ(setValue("YULD_ESizePer", "150"), kNoErr);
  Range range{-1.0, -1.0};
  EXPECT_EQ(sizePercentRange(string("YULD_ESizePer"), range), kNoErr);
  EXPECT_EQ(range.minValue, 0.0);
  EXPECT_EQ(range.maxValue, 0.0);
  // ARCH D (1728 points wide) to A4: the percentage keeps the scaled width and is not
  // clamped to 0.
  ASSERT_EQ(value("PageSize"), "YULD_31_8");
  auto paper = block<YDMSetPaperSizeInfoBlock>();
  paper.pageSizeName = string("YULD_4_8");
  paper.horizontalResolution = 72.0;
  paper.verticalResolution = 72.0;
  paper.paperRect = ydm(0.0, 0.0, 841.89, 595.28);
  paper.pageRect = ydm(8.5, 8.5, 833.39, 586.78);
  EXPECT_EQ(send(kYDMMessageSetPaperSizeInfo, paper), kNoErr);
  EXPECT_NEAR(std::stod(value("YULD_ESizePer").value_or("0")), 150.0 * 1728.0 / 595.28, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Lines, UnreadableSizeLimitsConversation,
                         ::testing::Values("", "*YULDCustomPaperSizeRange: \"576 576 1728\"",
                                           "*YULDCustomPaperSizeRange: \"576 576  1728 51023\""));
