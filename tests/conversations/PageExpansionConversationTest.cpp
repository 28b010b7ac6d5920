// Page expansion in a print dialog's conversation on the sample driver: the output paper
// that 3808 answers after each set, without the expansion options, with each expansion
// purpose, and after a set whose output paper cannot be made or whose size percentage
// scales no paper.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "PaperConversation.h"
#include "os/Trace.h"
#include "ppd/PPDPageSize.h"

namespace {

constexpr const char* kArchDRoll = "YULD_31_8";
constexpr const char* kA4Roll = "YULD_4_8";
// The plug-in's expansion options; the PPD holds the output paper option.
constexpr const char* kPluginExpansionOptions[] = {"YULD_ExpaPage", "YULD_ExpaPurp",
                                                   "YULD_ESizePer", "YULD_RFitSide"};

// Any percentage may be typed in.
constexpr const char* kAnyPercentage =
    "*OpenUI *YULD_ESizePer/Enlargement: PickOne\n"
    "*DefaultYULD_ESizePer: 100\n*YULD_ESizePer 100/100 %: \"\"\n"
    "*YULD_ESizePer @@/Any: \"\"\n*CloseUI: *YULD_ESizePer\n";

// An output custom paper of the PPD that the user's custom papers do not hold.
constexpr const char* kPoster = "10009_600.0800.00.00.00.00.0";

class PageExpansionConversation : public PaperConversation {
 protected:
  void SetUp() override {}

  std::string machineFilePath(const char* file) const {
    return root_.path() + "/" + yuld::testing::kSampleMachineResources + file;
  }
  // A model without page expansion: neither the plug-in's options nor the output paper;
  // the PPD gains the lines.
  void startWithoutExpansion(const std::string& queue, const std::string& lines = {}) {
    std::ifstream in(machineFilePath(kPlugin));
    std::string plugin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* keyword : kPluginExpansionOptions) plugin = withoutOption(plugin, keyword);
    std::ofstream(machineFilePath(kPlugin)) << plugin;
    startDialogWithPPD(queue, withoutOption(ppdWithInsertions({}), "YULD_OPapInfo") + lines);
    ASSERT_FALSE(value("YULD_ExpaPage"));
  }

  // 3808's answer, released again; none when it fails.
  std::optional<OutputPaperAnswer> outputPaper() {
    auto data = block<YDMGetOutputPaperSizeInfoBlock>();
    const Status status = send(kYDMMessageGetOutputPaperSizeInfo, data);
    if (status != kNoErr) return std::nullopt;
    OutputPaperAnswer answer{data.isPlainOutputPaper, data.zoom, data.paperRect, data.pageRect,
                             text(field(data, &YDMGetOutputPaperSizeInfoBlock::outputPaperName))};
    EXPECT_EQ(release(kYDMMessageGetOutputPaperSizeInfo, data), kNoErr);
    return answer;
  }
  // 3801 at 72 dots per inch: the rectangles in points.
  Status setPaper(YDMRect paper, YDMRect page) {
    auto data = block<YDMSetPaperSizeInfoBlock>();
    data.horizontalResolution = 72.0;
    data.verticalResolution = 72.0;
    data.paperRect = paper;
    data.pageRect = page;
    return send(kYDMMessageSetPaperSizeInfo, data);
  }
  std::vector<std::string> changedOptions() {
    auto changed = block<YDMGetChangedOptionsBlock>();
    EXPECT_EQ(send(kYDMMessageGetChangedOptions, changed), kNoErr);
    std::vector<std::string> keywords = texts(changed.changedOptions);
    EXPECT_EQ(release(kYDMMessageGetChangedOptions, changed), kNoErr);
    return keywords;
  }
  // The standardised rectangles of a page size of the PPD.
  void expectPageSize(const OutputPaperAnswer& answer, const char* pageSize) {
    std::shared_ptr<CQOLYPTPPDPageSize> found = engine().ppdPageSizeForPageSize(pageSize);
    ASSERT_TRUE(found && found->paperSize()) << pageSize;
    expectRect(answer.paperRect, ydm(found->paperSize()->standardizedPaperRect()), pageSize);
    expectRect(answer.pageRect, ydm(found->paperSize()->standardizedPageRect()), pageSize);
  }
  static double width(const YDMRect& rect) { return rect.right - rect.left; }
  // The choices 3500 enables.
  std::vector<std::string> enabledChoices(const std::string& keyword) {
    auto data = block<YDMGetDataRangeBlock>();
    data.keyword = string(keyword.c_str());
    std::vector<std::string> choices;
    if (send(kYDMMessageGetDataRange, data) != kNoErr) return choices;
    choices = texts(data.dataRange);
    EXPECT_EQ(release(kYDMMessageGetDataRange, data), kNoErr);
    return choices;
  }
  // The status of a set and the level-1 trace lines it wrote.
  Status setValueTraced(const char* keyword, const char* choice, std::vector<std::string>& lines) {
    yuld::trace::installLogFunction(
        [](void* context, std::int32_t, const char* line) {
          static_cast<std::vector<std::string>*>(context)->emplace_back(line);
        },
        &lines, 1);
    const Status status = setValue(keyword, choice);
    yuld::trace::installLogFunction(nullptr, nullptr, 0);
    return status;
  }
  static bool holdsLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool holds(const std::vector<std::string>& choices, const std::string& choice) {
    return std::find(choices.begin(), choices.end(), choice) != choices.end();
  }
  // The sample driver with the poster among the output paper choices.
  void startWithPoster(const std::string& queue) {
    startDialogWithPPD(
        queue, ppdWithInsertions({{"*CloseUI: *YULD_OPapInfo",
                                   std::string("*YULD_OPapInfo ") + kPoster + "/Poster: \"\"\n"}}));
  }
  // Sets of enabled choices picked at random: three in four go to page expansion and the
  // paper size, which make the output paper (the paper size twice as often); the fourth to
  // any option. Each answers 0 or -9810.
  void setRandomEnabledChoices(unsigned seed, int steps) {
    const std::vector<std::string> paperOptions = {
        "YULD_ExpaPage", "YULD_ExpaPurp", "YULD_OPapInfo", "YULD_PageSize", "YULD_PageSize"};
    const std::vector<std::string> allOptions = optionKeywords();
    ASSERT_FALSE(allOptions.empty());
    std::mt19937 random(seed);
    std::string history;
    for (int step = 0; step < steps && !HasFailure(); ++step) {
      const std::vector<std::string>& options = step % 4 == 3 ? allOptions : paperOptions;
      const std::string keyword = options[random() % options.size()];
      // An option that only follows another is no choice of the user's.
      if (keyword == "YULD_PageRegion") continue;
      const std::vector<std::string> choices = enabledChoices(keyword);
      if (choices.empty()) continue;
      const std::string choice = choices[random() % choices.size()];
      history += " " + keyword + "=" + choice;
      const Status status = setValue(keyword.c_str(), choice.c_str());
      EXPECT_TRUE(status == kNoErr || status == kYDMErrUpdateDidNotSettle)
          << status << " after" << history;
    }
  }
  // Every option of the conversation, as 3200 names them.
  std::vector<std::string> optionKeywords() {
    auto data = block<YDMGetPrintingDataBlock>();
    std::vector<std::string> keywords;
    if (send(kYDMMessageGetPrintingData, data) != kNoErr) return keywords;
    const yuld::Value values = yuld::Value::retaining(data.printingData);
    for (const auto& entry : values.asDictionary()->entries()) keywords.push_back(entry.first);
    EXPECT_EQ(release(kYDMMessageGetPrintingData, data), kNoErr);
    return keywords;
  }
};

}  // namespace

TEST_F(PageExpansionConversation, WithoutTheOptionTheOutputPaperIsTheCurrentPaperAfterEverySet) {
  startWithoutExpansion("ExpansionAbsentPaper");
  ASSERT_EQ(setPaper(ydm(0, 0, 1000, 700), ydm(10, 10, 990, 690)), kNoErr);
  std::optional<OutputPaperAnswer> custom = outputPaper();
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->isPlainOutputPaper, 1);
  EXPECT_EQ(custom->zoom, 100.0);
  expectRect(custom->paperRect, ydm(-10, -10, 990, 690), "custom paper");
  expectRect(custom->pageRect, ydm(0, 0, 980, 680), "custom page");

  ASSERT_EQ(setValue("YULD_PageSize", kA4Roll), kNoErr);
  std::optional<OutputPaperAnswer> a4 = outputPaper();
  ASSERT_TRUE(a4);
  expectPageSize(*a4, kA4Roll);
}

TEST_F(PageExpansionConversation, WithoutTheOptionDerivedValuesReadTheCurrentPaper) {
  // The derived paper values as options of their own.
  startWithoutExpansion("ExpansionAbsentDerived",
                        "*OpenUI *YULD_MtWd/Width Match: PickOne\n*DefaultYULD_MtWd: 0\n"
                        "*YULD_MtWd 0/Narrower: \"\"\n*YULD_MtWd 1/Match: \"\"\n"
                        "*YULD_MtWd 2/Wider: \"\"\n*CloseUI: *YULD_MtWd\n"
                        "*OpenUI *YULD_AspR/Aspect: PickOne\n*DefaultYULD_AspR: 0\n"
                        "*YULD_AspR 0/Across: \"\"\n*YULD_AspR 1/Along: \"\"\n"
                        "*CloseUI: *YULD_AspR\n"
                        "*OpenUI *YULD_RAng/Rotation: PickOne\n*DefaultYULD_RAng: 0\n"
                        "*YULD_RAng 0/None: \"\"\n*YULD_RAng 90/Quarter: \"\"\n"
                        "*CloseUI: *YULD_RAng\n");
  // A1 (1683.78 points wide) on the A1 roll: within 5 mm of the roll width; A4 is narrower.
  ASSERT_EQ(setValue("YULD_RoWd", "594"), kNoErr);
  ASSERT_EQ(setValue("YULD_PageSize", "YULD_7_8"), kNoErr);
  EXPECT_EQ(value("YULD_MtWd"), "1");
  ASSERT_EQ(setValue("YULD_PageSize", kA4Roll), kNoErr);
  EXPECT_EQ(value("YULD_MtWd"), "0");
  // Portrait, unrotated; then a landscape custom paper turns the aspect.
  const std::optional<std::string> portrait = value("YULD_AspR");
  ASSERT_EQ(setPaper(ydm(0, 0, 700, 1000), ydm(10, 10, 690, 990)), kNoErr);
  ASSERT_EQ(value("YULD_RAng"), "0");
  EXPECT_NE(value("YULD_AspR"), portrait);
}

TEST_F(PageExpansionConversation, EachExpansionPurposeMakesItsOutputPaper) {
  startDialogWithPPD("ExpansionPurposes", ppdWithInsertions({}));
  ASSERT_EQ(value("PageSize"), kArchDRoll);
  const double sheetWidth = width(ydm(engine().paperSize()->standardizedPaperRect()));
  ASSERT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);

  ASSERT_EQ(setValue("YULD_ExpaPurp", "1"), kNoErr);
  ASSERT_EQ(setValue("YULD_ESizePer", "200"), kNoErr);
  std::optional<OutputPaperAnswer> ratio = outputPaper();
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->isPlainOutputPaper, 0);
  EXPECT_EQ(ratio->zoom, 200.0);
  EXPECT_EQ(width(ratio->paperRect), 2 * sheetWidth);

  // ARCH D is longer than wide: its width lies across the 24-inch roll of 1728 points.
  ASSERT_EQ(setValue("YULD_ExpaPurp", "0"), kNoErr);
  std::optional<OutputPaperAnswer> roll = outputPaper();
  ASSERT_TRUE(roll);
  EXPECT_EQ(width(roll->paperRect), 1728.0);

  ASSERT_EQ(setValue("YULD_ExpaPurp", "2"), kNoErr);
  std::optional<OutputPaperAnswer> archD = outputPaper();
  ASSERT_TRUE(archD);
  EXPECT_EQ(archD->name, "ARCH D");
  expectPageSize(*archD, kArchDRoll);
  ASSERT_EQ(setValue("YULD_OPapInfo", "4"), kNoErr);
  std::optional<OutputPaperAnswer> a4 = outputPaper();
  ASSERT_TRUE(a4);
  EXPECT_EQ(a4->name, "A4");
  expectPageSize(*a4, kA4Roll);

  // Fitted to the 24-inch roll, A4 grows to the roll's width: 1728 points less the two
  // margins of 3 mm over 595.28 less the same.
  ASSERT_EQ(setValue("YULD_PageSize", kA4Roll), kNoErr);
  ASSERT_EQ(setValue("YULD_ExpaPurp", "0"), kNoErr);
  std::optional<OutputPaperAnswer> fitted = outputPaper();
  ASSERT_TRUE(fitted);
  EXPECT_EQ(width(fitted->paperRect), 1728.0);
  EXPECT_NEAR(fitted->zoom, 295.88, 0.005);
}

TEST_F(PageExpansionConversation, AutomaticRotationTurnsAPaperThatFitsAcrossTheRoll) {
  startDialogWithPPD("ExpansionRotation",
                     ppdWithInsertions({}) +
                         "*OpenUI *YULD_ARot/Automatic Rotation: PickOne\n*DefaultYULD_ARot: 1\n"
                         "*YULD_ARot 0/Off: \"\"\n*YULD_ARot 1/On: \"\"\n*CloseUI: *YULD_ARot\n"
                         "*OpenUI *YULD_OSOr/Orientation: PickOne\n*DefaultYULD_OSOr: 0\n"
                         "*YULD_OSOr 0/Portrait: \"\"\n*YULD_OSOr 1/Landscape: \"\"\n"
                         "*CloseUI: *YULD_OSOr\n");
  ASSERT_EQ(value("YULD_ExpaPage"), "0");
  // A4's length of 841.89 points lies across the 24-inch roll of 1728 points; ARCH D's
  // 2592 do not.
  std::string angle;
  ASSERT_EQ(setValue("YULD_PageSize", kA4Roll), kNoErr);
  ASSERT_EQ(dataManager()->rotationAngle(angle), kNoErr);
  EXPECT_EQ(angle, "90");
  ASSERT_EQ(setValue("YULD_PageSize", kArchDRoll), kNoErr);
  ASSERT_EQ(dataManager()->rotationAngle(angle), kNoErr);
  EXPECT_EQ(angle, "0");
}

TEST_F(PageExpansionConversation, ASetWhoseOutputPaperCannotBeMadeIsNotKept) {
  startWithPoster("ExpansionUnmade");
  ASSERT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  ASSERT_EQ(setValue("YULD_ExpaPurp", "2"), kNoErr);
  ASSERT_EQ(setValue("YULD_OPapInfo", "4"), kNoErr);

  // Not offered while it would be the output paper: its set is ignored, as any choice's
  // that the range does not enable.
  EXPECT_FALSE(holds(enabledChoices("YULD_OPapInfo"), kPoster));
  EXPECT_EQ(setValue("YULD_OPapInfo", kPoster), kNoErr);
  EXPECT_EQ(value("YULD_OPapInfo"), "4");
  EXPECT_TRUE(changedOptions().empty());
  std::optional<OutputPaperAnswer> a4 = outputPaper();
  ASSERT_TRUE(a4);
  EXPECT_EQ(a4->name, "A4");
  expectPageSize(*a4, kA4Roll);

  // Taken while the percentage makes the output paper, the poster withdraws the purpose that
  // would print on it.
  ASSERT_EQ(setValue("YULD_ExpaPurp", "1"), kNoErr);
  ASSERT_TRUE(holds(enabledChoices("YULD_OPapInfo"), kPoster));
  ASSERT_EQ(setValue("YULD_OPapInfo", kPoster), kNoErr);
  const std::optional<OutputPaperAnswer> byRatio = outputPaper();
  ASSERT_TRUE(byRatio);
  EXPECT_FALSE(holds(enabledChoices("YULD_ExpaPurp"), "2"));
  EXPECT_EQ(setValue("YULD_ExpaPurp", "2"), kNoErr);
  EXPECT_EQ(value("YULD_ExpaPurp"), "1");
  EXPECT_TRUE(changedOptions().empty());
  std::optional<OutputPaperAnswer> still = outputPaper();
  ASSERT_TRUE(still);
  EXPECT_FALSE(still->name);
  expectRect(still->paperRect, byRatio->paperRect, "by ratio");

  // Without expansion the purpose stays; expansion is what the poster then withdraws.
  ASSERT_EQ(setValue("YULD_ExpaPage", "0"), kNoErr);
  ASSERT_EQ(setValue("YULD_ExpaPurp", "2"), kNoErr);
  EXPECT_FALSE(holds(enabledChoices("YULD_ExpaPage"), "1"));
  EXPECT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  EXPECT_EQ(value("YULD_ExpaPage"), "0");
  // Another output paper gives them back.
  ASSERT_EQ(setValue("YULD_OPapInfo", "4"), kNoErr);
  EXPECT_TRUE(holds(enabledChoices("YULD_ExpaPage"), "1"));
  EXPECT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  EXPECT_TRUE(holds(enabledChoices("YULD_ExpaPurp"), "2"));
}

TEST_F(PageExpansionConversation, AnOutputPaperThatCannotBeMadeIsNeverKept) {
  startWithPoster("ExpansionUnmadeTogether");
  // Each of the three is enabled with the values before; the bulk set takes no more than two.
  ASSERT_EQ(
      setPrintingData({{"YULD_ExpaPage", "1"}, {"YULD_ExpaPurp", "2"}, {"YULD_OPapInfo", kPoster}}),
      kNoErr);
  EXPECT_FALSE(value("YULD_ExpaPage") == "1" && value("YULD_ExpaPurp") == "2" &&
               value("YULD_OPapInfo") == kPoster);

  // Values that hold all three already: the next set moves the output paper off the poster
  // and makes its output paper.
  expandPage("2");
  storeValue("YULD_OPapInfo", kPoster);
  EXPECT_EQ(setValue("YULD_PageSize", kA4Roll), kNoErr);
  EXPECT_EQ(value("PageSize"), kA4Roll);
  EXPECT_NE(value("YULD_OPapInfo"), kPoster);
  EXPECT_FALSE(holds(enabledChoices("YULD_OPapInfo"), kPoster));
  EXPECT_TRUE(outputPaper());
}

TEST_F(PageExpansionConversation, ASizePercentageThatScalesNoPaperIsRefused) {
  startDialogWithPPD("ExpansionPercent", ppdWithInsertions({}) + kAnyPercentage);
  const double sheetWidth = width(ydm(engine().paperSize()->standardizedPaperRect()));
  for (const char* expanding : {"0", "1"}) {
    ASSERT_EQ(setValue("YULD_ExpaPage", expanding), kNoErr);
    for (const char* percent : {"1e308", "-50", "0", "nan", "abc"}) {
      SCOPED_TRACE(std::string(percent) + " expanding " + expanding);
      EXPECT_EQ(setValue("YULD_ESizePer", percent), kParamErr);
      EXPECT_EQ(value("YULD_ESizePer"), "100");
      EXPECT_TRUE(changedOptions().empty());
      std::optional<OutputPaperAnswer> answer = outputPaper();
      ASSERT_TRUE(answer);
      EXPECT_EQ(width(answer->paperRect), sheetWidth);
    }
  }
  ASSERT_EQ(setValue("YULD_ESizePer", "150"), kNoErr);
  std::optional<OutputPaperAnswer> larger = outputPaper();
  ASSERT_TRUE(larger);
  EXPECT_EQ(larger->zoom, 150.0);
  EXPECT_EQ(width(larger->paperRect), 1.5 * sheetWidth);
}

TEST_F(PageExpansionConversation, ACustomPaperThatCannotBeExpandedKeepsThePaperBefore) {
  startDialogWithPPD("ExpansionCustomKept", ppdWithInsertions({}) + kAnyPercentage);
  ASSERT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  ASSERT_EQ(setPaper(ydm(0, 0, 1000, 700), ydm(10, 10, 990, 690)), kNoErr);
  ASSERT_EQ(value("PageSize"), "Custom");
  ASSERT_EQ(setValue("YULD_ESizePer", "5e304"), kNoErr);
  const std::optional<OutputPaperAnswer> before = outputPaper();
  ASSERT_TRUE(before);
  // 5e304 percent of 5000 points is beyond any double.
  EXPECT_EQ(setPaper(ydm(0, 0, 5000, 700), ydm(10, 10, 4990, 690)), kParamErr);
  EXPECT_EQ(value("PageSize"), "Custom");
  expectRect(ydm(engine().paperSize()->standardizedPaperRect()), ydm(-10, -10, 990, 690));
  std::optional<OutputPaperAnswer> after = outputPaper();
  ASSERT_TRUE(after);
  expectRect(after->paperRect, before->paperRect);
}

TEST_F(PageExpansionConversation, NoAnswerWithAPaperThatCannotBePrinted) {
  startDialogWithPPD("ExpansionUnprintable", ppdWithInsertions({}));
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    PMRect paper;
    PMRect page;
  };
  const Case cases[] = {
      {"not a number", {0, 0, kNaN, 100}, {0, 0, 90, 90}},
      {"infinite", {0, 0, 100, kInfinity}, {0, 0, 90, 90}},
      {"negative width", {0, 0, 100, -100}, {0, 0, 90, -90}},
      {"empty", {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    placePaper(engine().outputPaperSize(), c.paper, c.page);
    EXPECT_FALSE(outputPaper());
  }
  // A percentage that the store took without a set scales nothing.
  placePaper(engine().outputPaperSize(), {0, 0, 100, 100}, {0, 0, 90, 90});
  ASSERT_TRUE(outputPaper());
  expandPage("1");
  storeValue("YULD_ESizePer", "abc");
  EXPECT_FALSE(outputPaper());
}

TEST_F(PageExpansionConversation, ASizePercentageThatLeavesNoPageInsideTheMarginsIsRefused) {
  // The plug-in's own percentage option, open to any number.
  replaceInMachineFile(kPlugin, "*YULD_ESizePer 200/200 %: \"200\"\n",
                       "*YULD_ESizePer 200/200 %: \"200\"\n*YULD_ESizePer @@/Any: \"@@\"\n");
  startDialogWithPPD("ExpansionPercentMargins", ppdWithInsertions({}));
  // A3 on the roll, 8.5 points of margin on every side.
  ASSERT_EQ(setValue("YULD_PageSize", "YULD_5_8"), kNoErr);
  ASSERT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  ASSERT_EQ(setValue("YULD_ExpaPurp", "1"), kNoErr);
  ASSERT_EQ(value("YULD_ESizePer"), "100");
  const PMRect paperBefore = engine().paperSize()->standardizedPaperRect();
  const std::optional<OutputPaperAnswer> before = outputPaper();
  ASSERT_TRUE(before);
  // 1 and 2 % of A3 (8.4 and 16.8 points wide) are narrower than the two side margins.
  for (const char* percent : {"1", "2", "4e-300"}) {
    SCOPED_TRACE(percent);
    std::vector<std::string> lines;
    EXPECT_EQ(setValueTraced("YULD_ESizePer", percent, lines), kParamErr);
    EXPECT_TRUE(holdsLine(lines, "yuld:1 refused YULD_ESizePer=" + std::string(percent) +
                                     ": no output paper can be made (size percentage \"" + percent +
                                     "\" leaves no page of 841.89 x 1190.55 points within "
                                     "its margins)"))
        << ::testing::PrintToString(lines);
    EXPECT_EQ(value("YULD_ESizePer"), "100");
    EXPECT_EQ(value("PageSize"), "YULD_5_8");
    expectRect(ydm(engine().paperSize()->standardizedPaperRect()), ydm(paperBefore));
    EXPECT_TRUE(changedOptions().empty());
    std::optional<OutputPaperAnswer> answer = outputPaper();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->zoom, 100.0);
    expectRect(answer->paperRect, before->paperRect);
  }
  // 2.1 % leaves a page of 0.68 x 8.0 points inside the margins: small, but a page.
  ASSERT_EQ(setValue("YULD_ESizePer", "2.1"), kNoErr);
  std::optional<OutputPaperAnswer> small = outputPaper();
  ASSERT_TRUE(small);
  EXPECT_EQ(small->zoom, 2.1);
  EXPECT_GT(small->pageRect.right, 0.0);
  EXPECT_LT(small->pageRect.right, 1.0);
}

TEST_F(PageExpansionConversation, AnEnabledCustomSizeTakesThePaperSourceThatMakesItsOutputPaper) {
  startDialogWithPPD("ExpansionCustomSource", ppdWithInsertions({}));
  ASSERT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  ASSERT_EQ(setValue("YULD_ExpaPurp", "2"), kNoErr);
  ASSERT_EQ(setValue("YULD_OPapInfo", "30"), kNoErr);
  // ARCH D on the borderless roll, which has no ARCH C: the output paper is ARCH D.
  ASSERT_EQ(setValue("YULD_PageSize", "YULD_31_9"), kNoErr);
  const std::vector<std::string> pageSizes = enabledChoices("YULD_PageSize");
  ASSERT_NE(std::find(pageSizes.begin(), pageSizes.end(), "Custom"), pageSizes.end());
  // The custom size moves the paper source off the borderless roll, where ARCH C is.
  EXPECT_EQ(setValue("YULD_PageSize", "Custom"), kNoErr);
  EXPECT_EQ(value("PageSize"), "Custom");
  EXPECT_NE(value("YULD_PSrc"), "9");
  const std::string archC = "YULD_30_" + value("YULD_PSrc").value_or("");
  std::optional<OutputPaperAnswer> answer = outputPaper();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->name, "ARCH C");
  expectPageSize(*answer, archC.c_str());
}

TEST_F(PageExpansionConversation, AWithdrawnOutputPaperNamesItsRule) {
  startWithPoster("ExpansionRefusalCause");
  ASSERT_EQ(setValue("YULD_ExpaPage", "1"), kNoErr);
  std::vector<std::string> lines;
  yuld::trace::installLogFunction(
      [](void* context, std::int32_t, const char* line) {
        static_cast<std::vector<std::string>*>(context)->emplace_back(line);
      },
      &lines, 3);
  const Status purpose = setValue("YULD_ExpaPurp", "2");
  const Status poster = setValue("YULD_OPapInfo", kPoster);
  // The poster taken by ratio: the purpose that would print on it goes.
  const Status byRatio = setValue("YULD_ExpaPurp", "1");
  const Status posterByRatio = setValue("YULD_OPapInfo", kPoster);
  yuld::trace::installLogFunction(nullptr, nullptr, 0);
  ASSERT_EQ(purpose, kNoErr);
  EXPECT_EQ(poster, kNoErr);
  ASSERT_EQ(byRatio, kNoErr);
  ASSERT_EQ(posterByRatio, kNoErr);
  EXPECT_EQ(value("YULD_OPapInfo"), kPoster);
  for (const std::string& line :
       {"yuld:3 disabled YULD_OPapInfo=" + std::string(kPoster) +
            " by paper-rule:unmade-output-paper when YULD_ExpaPage=1 YULD_ExpaPurp=2",
        "yuld:3 disabled YULD_ExpaPurp=2 by paper-rule:unmade-output-paper when "
        "YULD_ExpaPage=1 YULD_OPapInfo=" +
            std::string(kPoster)}) {
    EXPECT_TRUE(holdsLine(lines, line)) << line << "\n" << ::testing::PrintToString(lines);
  }
}

TEST_F(PageExpansionConversation, EveryEnabledChoiceIsTakenAfterRandomSets) {
  startDialogWithPPD("ExpansionEnabledChoices", ppdWithInsertions({}));
  setRandomEnabledChoices(1, 6000);
}

TEST_F(PageExpansionConversation, EveryEnabledChoiceIsTakenWithAnOutputPaperThatCannotBeMade) {
  startWithPoster("ExpansionEnabledUnmade");
  setRandomEnabledChoices(2, 6000);
}
