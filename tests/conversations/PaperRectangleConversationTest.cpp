// The paper rectangle messages of a print dialog's conversation on the sample driver: a page
// size's rectangles in device units, the custom paper test, and setting the paper from
// rectangles with or without the recommended paper source and an output paper name.
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "PaperConversation.h"

namespace {

// ARCH D on roll paper: 1728 by 2592 points with 8.5 points of margin on every side.
constexpr const char* kArchDRoll = "YULD_31_8";
// The dialog starts on kArchDRoll, so a test that sets this size instead can tell a change from
// the starting paper.
constexpr const char* kA1Roll = "YULD_7_8";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Four different values, so an edge that was written or swapped in a refused call shows up when
// the rectangle is compared again.
const YDMRect kUntouchedRect{1.0, 2.0, 3.0, 4.0};

// Both members have the same type, so an initialiser with the two swapped still compiles: the page
// (imageable area) comes first, the sheet second.
struct Rects {
  YDMRect page;
  YDMRect paper;
};

// Every helper here fills a block, sends it and reads the answer back by value. The tests get
// their expected rectangles either as literals or from a 3800 answer, and feed those same
// rectangles into the 3802 and setting messages.
class PaperRectangleConversation : public PaperConversation {
 protected:
  // The assertion matters because value() and engine() dereference the data manager unchecked; a
  // fatal failure in SetUp keeps the test body from running.
  void SetUp() override {
    startDialog("PaperRectangle");
    ASSERT_TRUE(dataManager());
  }

  // Works for any block that has these five fields under the same names. A null `name` stays null
  // in the block, which asks for the current paper when reading and gives a custom paper when
  // setting. Rectangles left out are all zero.
  template <class Block>
  Block rectBlock(const char* name, double horizontal, double vertical, YDMRect page = {},
                  YDMRect paper = {}) {
    Block data = block<Block>();
    data.pageSizeName = name ? string(name) : nullptr;
    data.horizontalResolution = horizontal;
    data.verticalResolution = vertical;
    data.pageRect = page;
    data.paperRect = paper;
    return data;
  }
  // 3800's rectangles; none when it fails, which must leave them as they were.
  std::optional<Rects> paperSizeInfo(const char* name, double horizontal, double vertical,
                                     Status expected = kNoErr) {
    auto data = rectBlock<YDMGetPaperSizeInfoBlock>(name, horizontal, vertical, kUntouchedRect,
                                                    kUntouchedRect);
    // A pattern in the padding shows whether the handler writes past its own fields; the first and
    // last bytes are checked after the call.
    std::memset(data.unused, 0xAB, sizeof data.unused);
    EXPECT_EQ(send(kYDMMessageGetPaperSizeInfo, data), expected) << (name ? name : "NULL");
    EXPECT_EQ(data.header.resultFlag, 0);
    EXPECT_EQ(data.unused[0], 0xAB);
    EXPECT_EQ(data.unused[3], 0xAB);
    const Rects answer{data.pageRect, data.paperRect};
    // The rectangles were filled with kUntouchedRect before sending, so equality here proves that
    // a refused call wrote neither of them.
    if (expected != kNoErr) {
      expectRect(answer.page, kUntouchedRect, "page");
      expectRect(answer.paper, kUntouchedRect, "paper");
      return std::nullopt;
    }
    return answer;
  }
  // 3802's byte; bytes 101 to 103 must keep what the client put there.
  std::optional<int> isCustomPaper(const char* name, double horizontal, double vertical,
                                   const Rects& rects, Status expected = kNoErr) {
    auto data =
        rectBlock<YDMIsCustomPaperBlock>(name, horizontal, vertical, rects.page, rects.paper);
    // Neither 0 nor 1, so a call that reports success without writing the answer cannot pass for
    // either result.
    data.customPaper = 0x7F;
    std::memset(data.unused, 0xAB, sizeof data.unused);
    EXPECT_EQ(send(kYDMMessageIsCustomPaper, data), expected) << (name ? name : "NULL");
    EXPECT_EQ(data.header.resultFlag, 0);
    EXPECT_EQ(data.unused[0], 0xAB);
    EXPECT_EQ(data.unused[2], 0xAB);
    if (expected != kNoErr) {
      EXPECT_EQ(data.customPaper, 0x7F);
      return std::nullopt;
    }
    return data.customPaper;
  }
  // Nothing ties `Block` to `message`: the caller must name the block type that belongs to the
  // message number. The status is returned unchecked, so each test states the result it expects.
  template <class Block>
  Status setPaper(std::uint32_t message, const char* name, double horizontal, double vertical,
                  const Rects& rects) {
    auto data = rectBlock<Block>(name, horizontal, vertical, rects.page, rects.paper);
    const Status status = send(message, data);
    EXPECT_EQ(data.header.resultFlag, 0);
    return status;
  }
  // At 72 units per inch one unit is one point. If the read fails, the fallback rectangles make
  // the caller's comparison fail instead of an empty optional being dereferenced.
  Rects currentPaperInPoints() {
    std::optional<Rects> rects = paperSizeInfo(nullptr, 72.0, 72.0);
    return rects.value_or(Rects{kUntouchedRect, kUntouchedRect});
  }
  // Shifts both rectangles by the same offset, so their sizes and the margins between them stay as
  // they were. `down` is in vertical dots and `right` in horizontal dots; the caller's rectangles
  // are not changed, since the argument is a copy.
  static Rects moved(Rects rects, double down, double right) {
    for (YDMRect* rect : {&rects.page, &rects.paper}) {
      rect->top += down;
      rect->bottom += down;
      rect->left += right;
      rect->right += right;
    }
    return rects;
  }
};

}  // namespace

TEST_F(PaperRectangleConversation, APageSizeInDeviceUnitsOfEachAxis) {
  std::optional<Rects> points = paperSizeInfo(kArchDRoll, 72.0, 72.0);
  ASSERT_TRUE(points);
  // Standardised: the imageable area starts at (0, 0), the paper at minus the margins.
  expectRect(points->page, ydm(0, 0, 2575, 1711));
  expectRect(points->paper, ydm(-8.5, -8.5, 2583.5, 1719.5));

  // Two different resolutions reveal swapped axes: across, a point is 360 / 72 = 5 dots, so 1711
  // becomes 8555; down, it is 720 / 72 = 10 dots, so 2575 becomes 25750. The margin of 8.5 points
  // likewise becomes 42.5 across and 85 down.
  std::optional<Rects> dots = paperSizeInfo(kArchDRoll, 360.0, 720.0);
  ASSERT_TRUE(dots);
  expectRect(dots->page, ydm(0, 0, 25750, 8555));
  expectRect(dots->paper, ydm(-85, -42.5, 25835, 8597.5));
}

TEST_F(PaperRectangleConversation, WithoutANameTheCurrentPaper) {
  // Set under the keyword YULD_PageSize but read back under PageSize: the change has to reach the
  // second keyword too.
  ASSERT_EQ(setValue("YULD_PageSize", kA1Roll), kNoErr);
  ASSERT_EQ(value("PageSize"), kA1Roll);
  std::optional<Rects> a1 = paperSizeInfo(kA1Roll, 360.0, 720.0);
  std::optional<Rects> current = paperSizeInfo(nullptr, 360.0, 720.0);
  ASSERT_TRUE(a1 && current);
  expectRect(current->page, a1->page);
  expectRect(current->paper, a1->paper);
  // A name answers its page size whatever the current paper is.
  std::optional<Rects> archD = paperSizeInfo(kArchDRoll, 360.0, 720.0);
  ASSERT_TRUE(archD);
  expectRect(archD->paper, ydm(-85, -42.5, 25835, 8597.5));
}

TEST_F(PaperRectangleConversation, ReadingRefusesWhatGivesNoRectangles) {
  struct Case {
    const char* name;
    double horizontal;
    double vertical;
  } cases[] = {
      {"NoSuchPageSize", 72.0, 72.0}, {"Custom", 72.0, 72.0},    {kArchDRoll, 0.0, 72.0},
      {kArchDRoll, 72.0, 0.0},        {kArchDRoll, -72.0, 72.0}, {nullptr, 72.0, kNaN},
      {nullptr, kInfinity, 72.0},     {kArchDRoll, 72.0, 1e308},  // overflows to infinity
  };
  // The helper makes all the checks, including that the rectangles stay untouched. The last case
  // has a finite, positive resolution, yet 2575 * 1e308 / 72 exceeds the largest double, so
  // testing the resolution alone would not catch it.
  for (const Case& c : cases) paperSizeInfo(c.name, c.horizontal, c.vertical, kParamErr);

  // A name that is no string.
  auto data = rectBlock<YDMGetPaperSizeInfoBlock>(nullptr, 72.0, 72.0, kUntouchedRect);
  // An object of the wrong type must be refused, not treated like a null name, which would answer
  // with the current paper.
  data.pageSizeName = keep(yuld::Value::array(yuld::Array{}));
  EXPECT_EQ(send(kYDMMessageGetPaperSizeInfo, data), kParamErr);
  expectRect(data.pageRect, kUntouchedRect);
}

TEST_F(PaperRectangleConversation, CustomPaperTest) {
  std::optional<Rects> archD = paperSizeInfo(kArchDRoll, 360.0, 720.0);
  ASSERT_TRUE(archD);
  EXPECT_EQ(isCustomPaper(kArchDRoll, 360.0, 720.0, *archD), 0);
  // A missing or unknown name is no error here, unlike an unknown name when reading: no page size
  // matches, so the answer is 1 with kNoErr.
  EXPECT_EQ(isCustomPaper(nullptr, 360.0, 720.0, *archD), 1);
  EXPECT_EQ(isCustomPaper("NoSuchPageSize", 360.0, 720.0, *archD), 1);
  EXPECT_EQ(isCustomPaper(kA1Roll, 360.0, 720.0, *archD), 1);
  // Only the sizes count, not the origin.
  EXPECT_EQ(isCustomPaper(kArchDRoll, 360.0, 720.0, moved(*archD, 7200.0, -1234.5)), 0);
  // One edge: 2 points (20 dots at 720 per inch) is another paper, 0.5 point is not.
  Rects longer = *archD;
  longer.page.bottom += 20.0;
  EXPECT_EQ(isCustomPaper(kArchDRoll, 360.0, 720.0, longer), 1);
  Rects nearly = *archD;
  nearly.paper.right += 2.5;  // 0.5 point at 360 per inch
  EXPECT_EQ(isCustomPaper(kArchDRoll, 360.0, 720.0, nearly), 0);
  // The same rectangles at 72 per inch are far too small.
  EXPECT_EQ(isCustomPaper(kArchDRoll, 72.0, 72.0, *archD), 1);

  // One axis at a time gets the bad value while the other stays valid, so each resolution has to
  // be checked by itself.
  for (double resolution : {0.0, -360.0, kNaN, kInfinity}) {
    isCustomPaper(kArchDRoll, resolution, 720.0, *archD, kParamErr);
    isCustomPaper(kArchDRoll, 360.0, resolution, *archD, kParamErr);
  }
  Rects broken = *archD;
  // Comparisons of size with NaN are false, so a plain tolerance test could give an arbitrary
  // answer; the message has to refuse the rectangle instead.
  broken.paper.top = kNaN;
  isCustomPaper(kArchDRoll, 360.0, 720.0, broken, kParamErr);
}

TEST_F(PaperRectangleConversation, SettingTheRectanglesOfAPageSizeKeepsItsName) {
  std::optional<Rects> a1 = paperSizeInfo(kA1Roll, 360.0, 720.0);
  ASSERT_TRUE(a1);
  // The offset of 50 dots is 5 points down and 10 points across. It must neither turn the paper
  // into a custom one nor survive: the rectangles read back below start at the standard origin
  // again.
  ASSERT_EQ(setPaper<YDMSetPaperSizeInfoBlock>(kYDMMessageSetPaperSizeInfo, kA1Roll, 360.0, 720.0,
                                               moved(*a1, 50.0, 50.0)),
            kNoErr);
  EXPECT_EQ(value("PageSize"), kA1Roll);
  std::optional<Rects> current = paperSizeInfo(nullptr, 360.0, 720.0);
  ASSERT_TRUE(current);
  expectRect(current->page, a1->page);
  expectRect(current->paper, a1->paper);
}

TEST_F(PaperRectangleConversation, RectanglesWithoutANameMakeACustomPaper) {
  // 720 by 720 points of imageable area, 72 points of margin on every side: at 360 dots
  // per inch across and 720 down.
  const Rects dots{ydm(720, 360, 7920, 3960), ydm(0, 0, 8640, 4320)};
  for (std::uint32_t message :
       {kYDMMessageSetPaperSizeInfo, kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource,
        kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2}) {
    // Back to a named size before each message, otherwise the "Custom" left by the previous round
    // would satisfy the check below.
    ASSERT_EQ(setValue("YULD_PageSize", kArchDRoll), kNoErr);
    Status status = kParamErr;
    // The block type is a template argument fixed at compile time, so the message number has to be
    // matched to its block by hand.
    if (message == kYDMMessageSetPaperSizeInfo) {
      status = setPaper<YDMSetPaperSizeInfoBlock>(message, nullptr, 360.0, 720.0, dots);
    } else if (message == kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource) {
      status = setPaper<YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock>(message, nullptr, 360.0,
                                                                            720.0, dots);
    } else {
      status = setPaper<YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block>(message, nullptr,
                                                                              360.0, 720.0, dots);
    }
    ASSERT_EQ(status, kNoErr) << message;
    EXPECT_EQ(value("PageSize"), "Custom") << message;
    const Rects points = currentPaperInPoints();
    // Down, the page is (7920 - 720) / 10 = 720 points and the sheet 8640 / 10 = 864; across, 3600
    // / 5 and 4320 / 5 give the same. With the page moved to (0, 0), the sheet runs from -72 to
    // 792.
    expectRect(points.page, ydm(0, 0, 720, 720), std::to_string(message));
    expectRect(points.paper, ydm(-72, -72, 792, 792), std::to_string(message));
  }
}

TEST_F(PaperRectangleConversation, OnlyTheRecommendingFormsChooseThePaperSourceOfACustomPaper) {
  const Rects dots{ydm(720, 360, 7920, 3960), ydm(0, 0, 8640, 4320)};
  ASSERT_EQ(
      setPaper<YDMSetPaperSizeInfoBlock>(kYDMMessageSetPaperSizeInfo, nullptr, 360.0, 720.0, dots),
      kNoErr);
  EXPECT_EQ(value("YULD_PSrc"), "8");
  // Read only after the custom paper is in place, so it is the engine's default for that paper. It
  // must differ from "8", or the checks below could not tell a chosen source from one left alone.
  const std::string recommended = engine().defaultPaperSource();
  ASSERT_FALSE(recommended.empty());
  ASSERT_NE(recommended, "8");

  ASSERT_EQ(setPaper<YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock>(
                kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, nullptr, 360.0, 720.0, dots),
            kNoErr);
  EXPECT_EQ(value("YULD_PSrc"), recommended);

  // Puts the source back, so that the V2 form has to choose it again and cannot pass on the
  // previous call's result.
  ASSERT_EQ(setValue("YULD_PSrc", "8"), kNoErr);
  auto v2 = rectBlock<YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block>(nullptr, 360.0, 720.0,
                                                                            dots.page, dots.paper);
  v2.paperName = string("Poster");
  ASSERT_EQ(send(kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, v2), kNoErr);
  EXPECT_EQ(value("YULD_PSrc"), recommended);
}

TEST_F(PaperRectangleConversation, ForAPageSizeTheRecommendingFormsLeaveTheSourceAlone) {
  std::optional<Rects> a1 = paperSizeInfo(kA1Roll, 360.0, 720.0);
  ASSERT_TRUE(a1);
  ASSERT_EQ(setPaper<YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock>(
                kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, kA1Roll, 360.0, 720.0, *a1),
            kNoErr);
  EXPECT_EQ(value("PageSize"), kA1Roll);
  // These values stay although the same message changes the source for a custom paper: here the
  // rectangles match the named page size.
  EXPECT_EQ(value("YULD_PSrc"), "8");
  EXPECT_EQ(value("YULD_Bdls"), "0");
}

TEST_F(PaperRectangleConversation, SettingRefusesWhatGivesNoPoints) {
  std::optional<Rects> a1 = paperSizeInfo(kA1Roll, 360.0, 720.0);
  ASSERT_TRUE(a1);
  Rects broken = *a1;
  // The resolutions of this case are valid, so only the check of the rectangles can refuse it.
  broken.page.right = kInfinity;
  struct Case {
    double horizontal;
    double vertical;
    Rects rects;
  } cases[] = {{0.0, 720.0, *a1},   {360.0, 0.0, *a1},       {-360.0, 720.0, *a1},
               {kNaN, 720.0, *a1},  {360.0, kInfinity, *a1}, {360.0, 720.0, broken},
               {1e-310, 720.0, *a1}};  // the conversion overflows
  // All three setting forms must refuse every case. The name is a valid page size throughout, so
  // it cannot be the reason. In the last case 1e-310 is positive and finite, but 72 / 1e-310 is
  // already beyond the range of a double.
  for (const Case& c : cases) {
    EXPECT_EQ(setPaper<YDMSetPaperSizeInfoBlock>(kYDMMessageSetPaperSizeInfo, kA1Roll, c.horizontal,
                                                 c.vertical, c.rects),
              kParamErr);
    EXPECT_EQ(setPaper<YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock>(
                  kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, kA1Roll, c.horizontal,
                  c.vertical, c.rects),
              kParamErr);
    EXPECT_EQ(setPaper<YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block>(
                  kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, kA1Roll, c.horizontal,
                  c.vertical, c.rects),
              kParamErr);
  }
  auto v2 = rectBlock<YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block>(kA1Roll, 360.0, 720.0,
                                                                            a1->page, a1->paper);
  // Everything else in this block is valid, so the refusal comes from the paper name being a
  // dictionary instead of a string.
  v2.paperName = keep(yuld::Value::dictionary(yuld::Dictionary{}));
  EXPECT_EQ(send(kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, v2), kParamErr);
  // Nothing reached the engine.
  EXPECT_EQ(value("PageSize"), kArchDRoll);
}

// The paper name is the client's: the release form leaves it alone.
TEST_F(PaperRectangleConversation, TheReleaseFormLeavesTheClientsPaperNameAlone) {
  auto named = block<YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block>();
  named.paperName = string("Poster");
  EXPECT_EQ(release(kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, named), kNoErr);
  // Copied out of the packed block before use.
  YDMObjectRef paperName = named.paperName;
  EXPECT_STREQ(YDMStringGetUTF8(paperName), "Poster");
}

namespace {

// A queue without a PPD: no data manager can be built.
class PaperMessagesWithoutDataManager : public PaperConversation {
 protected:
  // The qualified call goes straight to SampleConversation, passing over any setup of the classes
  // between. Unlike the fixture above, it asserts no data manager, as its absence is what the test
  // needs.
  void SetUp() override { yuld::testing::SampleConversation::SetUp(); }
  std::string queueName() const override { return "PaperBare"; }
  bool withoutPPD() const override { return true; }
};

}  // namespace

TEST_F(PaperMessagesWithoutDataManager, EveryPaperMessageIsRefused) {
  auto get = block<YDMGetPaperSizeInfoBlock>();
  auto set = block<YDMSetPaperSizeInfoBlock>();
  auto custom = block<YDMIsCustomPaperBlock>();
  auto scaling = block<YDMGetScalingFactorBlock>();
  auto recommend = block<YDMSetPaperSizeWithUpdateRecommendPaperSourceBlock>();
  auto output = block<YDMGetOutputPaperSizeInfoBlock>();
  auto named = block<YDMSetPaperSizeWithUpdateRecommendPaperSourceV2Block>();
  // A generic lambda, because the blocks are separate types that merely share these field names.
  // Valid resolutions keep a bad resolution from being the cause of the kParamErr expected below.
  auto atResolution = [](auto& data) {
    data.horizontalResolution = 360.0;
    data.verticalResolution = 360.0;
  };
  atResolution(get);
  atResolution(set);
  atResolution(custom);
  atResolution(recommend);
  atResolution(named);
  // Marker values: a refused message must leave the client's scaling factor and zoom as they were.
  scaling.scalingFactor = 7.0;
  output.zoom = 7.0;
  EXPECT_EQ(send(kYDMMessageGetPaperSizeInfo, get), kParamErr);
  EXPECT_EQ(send(kYDMMessageSetPaperSizeInfo, set), kParamErr);
  EXPECT_EQ(send(kYDMMessageIsCustomPaper, custom), kParamErr);
  EXPECT_EQ(send(kYDMMessageGetScalingFactor, scaling), kParamErr);
  EXPECT_EQ(send(kYDMMessageSetPaperSizeWithUpdateRecommendPaperSource, recommend), kParamErr);
  EXPECT_EQ(send(kYDMMessageGetOutputPaperSizeInfo, output), kParamErr);
  EXPECT_EQ(send(kYDMMessageSetPaperSizeWithUpdateRecommendPaperSourceV2, named), kParamErr);
  EXPECT_EQ(custom.customPaper, 0);
  // Copied to locals first, since fields of a packed block may be misaligned and EXPECT_EQ takes
  // its arguments by reference.
  const double factor = scaling.scalingFactor;
  const double zoom = output.zoom;
  YDMObjectRef name = output.outputPaperName;
  EXPECT_EQ(factor, 7.0);
  EXPECT_EQ(zoom, 7.0);
  EXPECT_EQ(output.header.resultFlag, 0);
  EXPECT_EQ(name, nullptr);
}
