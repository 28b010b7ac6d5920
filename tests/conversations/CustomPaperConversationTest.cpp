// The custom paper messages of a print dialog's conversation on the sample driver: whether a
// paper source takes custom paper, its limits in device units, the borderless width ranges,
// and the feed sources that custom paper bars.
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "BareConversation.h"
#include "OptionConversation.h"

namespace {

using Rect = std::array<double, 4>;  // top, left, bottom, right
using Widths = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Must equal the line in the sample plug-in character for character, because setPluginSizeRange()
// searches for this text to replace it.
constexpr const char* kSampleSizeRange = "*YULDCustomPaperSizeRange: \"576 576 1728 51023\"";
// Not a real object, only a value to compare with: it must never be released or read. Finding it
// in a block after a message shows that the library did not write the field.
const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a5a5a);

// Gives the sides in the order the expected values use: in a limit rectangle the third number is
// the height and the fourth the width.
Rect rectOf(YDMRect rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

class CustomPaperConversation : public OptionConversation {
 protected:
  using OptionConversation::field;
  using yuld::testing::SampleConversation::field;

  // The sample plug-in's custom size range line replaced (an empty line takes it away);
  // before the dialog starts.
  void setPluginSizeRange(const std::string& line) {
    const std::string path =
        root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat";
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(kSampleSizeRange);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(kSampleSizeRange).size(), line);
    // Opening the path for output empties the file, so the whole edited text is written back. The
    // temporary stream closes at the end of the line, and the file is complete before a dialog
    // reads it.
    std::ofstream(path) << text;
  }

  // The block after the message; the client's fields start as kUntouched and 0xee bytes.
  YDMGetCustomPaperInfoBlock ask(std::uint32_t message, const char* paperSource,
                                 const char* feedSource, double horizontal, double vertical,
                                 Status expected = kNoErr) {
    // Sends one request and hands back the block as the library left it. When resultFlag is 1 the
    // block holds an array, and the caller has to send the release form.
    auto data = block<YDMGetCustomPaperInfoBlock>();
    data.paperSource = paperSource ? string(paperSource) : nullptr;
    data.feedSource = feedSource ? string(feedSource) : nullptr;
    data.horizontalResolution = horizontal;
    data.verticalResolution = vertical;
    // Neither 0 nor 1, so a test can tell an answer from a field that was never written.
    data.customPaperEnabled = 0xee;
    data.widthRanges = kUntouched;
    EXPECT_EQ(send(message, data), expected)
        << message << " " << (paperSource ? paperSource : "NULL") << " "
        << (feedSource ? feedSource : "NULL");
    return data;
  }
  void startCutPaperDialog(const std::string& queue, char version, const std::string& widthLines);
  // The width ranges 3804 hands out for the paper source at 360 dots per inch.
  Widths widthsFor(const char* paperSource);
  // Whether 3810 lets the paper source take custom paper from the feed source.
  int enabledV2(const char* paperSource, const char* feedSource) {
    auto data = ask(kYDMMessageGetCustomPaperInfoV2, paperSource, feedSource, 360.0, 360.0);
    // Only a borderless paper source that takes custom paper brings an array along; for other
    // answers the flag is 0 and there is nothing to release.
    if (field(data.header.resultFlag) == 1) release(kYDMMessageGetCustomPaperInfoV2, data);
    return field(data.customPaperEnabled);
  }

  // The ranges of a width range answer; the numbers must be 32-bit integers.
  static Widths widths(YDMObjectRef array) {
    Widths result;
    // The temporary's own hold ends with this line, so the items stay valid only through the hold
    // of the block's answer. Call this before the release message.
    const yuld::Array* items = yuld::Value::retaining(array).asArray();
    if (items == nullptr) return result;
    for (const yuld::Value& item : *items) {
      const yuld::Dictionary* range = item.asDictionary();
      // One item of another kind empties the whole result, so that a comparison with the expected
      // ranges fails.
      if (range == nullptr) return {};
      // If no number is read, -1 stays in the pair, which no expected range contains.
      std::int32_t bounds[2] = {-1, -1};
      const char* keys[2] = {"MinWidth", "MaxWidth"};
      for (int i = 0; i < 2; ++i) {
        const yuld::Value number = range->get(keys[i]);
        EXPECT_EQ(YDMNumberGetType(number.ref()), YDMNumberSInt32) << keys[i];
        YDMNumberGetValue(number.ref(), YDMNumberSInt32, &bounds[i]);
      }
      result.emplace_back(bounds[0], bounds[1]);
    }
    return result;
  }
};

}  // namespace

TEST_F(CustomPaperConversation, ABorderedPaperSourceGetsTheLimitsInDeviceUnits) {
  // The numbers are least width, least height, greatest width and greatest height in points, 72 to
  // the inch. At 360 by 720 dots per inch a width grows fivefold and a height tenfold: 89 gives
  // 445, 127 gives 1270, 1118 gives 5590 and 1580 gives 15800.
  setPluginSizeRange("*YULDCustomPaperSizeRange: \"89 127 1118 1580\"");
  startDialog("CustomPaperBordered");
  for (std::uint32_t message : {kYDMMessageGetCustomPaperInfo, kYDMMessageGetCustomPaperInfoV2}) {
    auto data = ask(message, "8", nullptr, 360.0, 720.0);
    EXPECT_EQ(field(data.customPaperEnabled), 1) << message;
    EXPECT_EQ(rectOf(data.minimumRect), (Rect{0.0, 0.0, 1270.0, 445.0})) << message;
    EXPECT_EQ(rectOf(data.maximumRect), (Rect{0.0, 0.0, 15800.0, 5590.0})) << message;
    // A bordered paper source has no width ranges: nothing for the client to release.
    EXPECT_EQ(field(data.widthRanges), nullptr);
    EXPECT_EQ(data.header.resultFlag, 0);
  }
  // The sample's current paper source is "8".
  auto current = ask(kYDMMessageGetCustomPaperInfo, nullptr, nullptr, 72.0, 72.0);
  EXPECT_EQ(field(current.customPaperEnabled), 1);
  EXPECT_EQ(rectOf(current.maximumRect), (Rect{0.0, 0.0, 1580.0, 1118.0}));
}

TEST_F(CustomPaperConversation, AMissingPaperSourceOrOneThatCustomPaperExcludesGetsZeros) {
  startDialog("CustomPaperExcluded", "*UIConstraints: *PageSize Custom *YULD_PSrc 2\n");
  for (const char* source : {"2", "12", "Unknown"}) {
    // These requests succeed: the client learns of the refusal from the zeros, which replace the
    // preset values, and not from the status.
    auto data = ask(kYDMMessageGetCustomPaperInfo, source, nullptr, 360.0, 360.0);
    EXPECT_EQ(field(data.customPaperEnabled), 0) << source;
    EXPECT_EQ(rectOf(data.minimumRect), (Rect{})) << source;
    EXPECT_EQ(rectOf(data.maximumRect), (Rect{})) << source;
    EXPECT_EQ(field(data.widthRanges), nullptr) << source;
    EXPECT_EQ(data.header.resultFlag, 0) << source;
  }
  // The constraint names paper source 2 alone, so source 7 still takes custom paper.
  EXPECT_EQ(
      field(ask(kYDMMessageGetCustomPaperInfo, "7", nullptr, 360.0, 360.0).customPaperEnabled), 1);
}

TEST_F(CustomPaperConversation, APPDWithoutCustomPaperSupportGetsZeros) {
  startDialog("CustomPaperUnsupported", {}, "*ParamCustomPageSize Width: 1 points 576 1728");
  auto data = ask(kYDMMessageGetCustomPaperInfo, "8", nullptr, 360.0, 360.0);
  EXPECT_EQ(field(data.customPaperEnabled), 0);
  EXPECT_EQ(rectOf(data.maximumRect), (Rect{}));
  EXPECT_EQ(field(data.widthRanges), nullptr);
  EXPECT_EQ(data.header.resultFlag, 0);
}

class CustomPaperSizeRangeConversation : public CustomPaperConversation,
                                         public ::testing::WithParamInterface<const char*> {};

// Whether custom paper is enabled does not depend on the size range: the answer is still 1, and
// only the two rectangles fall back to zeros.
TEST_P(CustomPaperSizeRangeConversation, AnUnreadableSizeRangeGivesZeroRectangles) {
  setPluginSizeRange(GetParam());
  startDialog("CustomPaperRange");
  auto data = ask(kYDMMessageGetCustomPaperInfo, "8", nullptr, 360.0, 360.0);
  EXPECT_EQ(field(data.customPaperEnabled), 1);
  EXPECT_EQ(rectOf(data.minimumRect), (Rect{}));
  EXPECT_EQ(rectOf(data.maximumRect), (Rect{}));
}

// Every value breaks the form of four numbers parted by single spaces: no line at all, only three
// numbers, two spaces in a row, and a space after the last number.
INSTANTIATE_TEST_SUITE_P(Values, CustomPaperSizeRangeConversation,
                         ::testing::Values("", "*YULDCustomPaperSizeRange: \"89 127 1118\"",
                                           "*YULDCustomPaperSizeRange: \"89  127 1118 1580\"",
                                           "*YULDCustomPaperSizeRange: \"89 127 1118 1580 \""));

TEST_F(CustomPaperConversation, ABorderlessPaperSourceGetsItsWidthRangesInWholeDots) {
  // Widths follow the horizontal resolution alone, five dots to the point here: 211.5 gives 1057.5
  // and so 1058, and 1684.5 gives 8422.5 and so 8423. The ranges keep the order of the PPD's
  // lines; they are not sorted by width.
  startDialog("CustomPaperWidths",
              "*YULDAvailableWidth: \"210 211.5\"\n"
              "*YULDAvailableWidth: \"100 1684.5\"\n");
  auto data = ask(kYDMMessageGetCustomPaperInfo, "9", nullptr, 360.0, 720.0);
  EXPECT_EQ(field(data.customPaperEnabled), 1);
  ASSERT_EQ(data.header.resultFlag, 1);
  // Halves go away from zero.
  EXPECT_EQ(widths(field(data.widthRanges)), (Widths{{1050, 1058}, {500, 8423}}));
  EXPECT_EQ(release(kYDMMessageGetCustomPaperInfo, data), kNoErr);
}

// An empty array is not the null that a bordered source gets: the flag is 1, and the client has to
// release the array all the same.
TEST_F(CustomPaperConversation, ABorderlessPaperSourceWithoutWidthRangesGetsAnEmptyArray) {
  startDialog("CustomPaperNoWidths");
  auto data = ask(kYDMMessageGetCustomPaperInfoV2, "9", nullptr, 360.0, 360.0);
  EXPECT_EQ(field(data.customPaperEnabled), 1);
  ASSERT_EQ(data.header.resultFlag, 1);
  ASSERT_NE(field(data.widthRanges), nullptr);
  EXPECT_EQ(YDMArrayGetCount(field(data.widthRanges)), 0u);
  EXPECT_EQ(release(kYDMMessageGetCustomPaperInfoV2, data), kNoErr);
}

// Paper source "11" is a borderless cut-sheet source of the paper source table; the sample
// PPD gets it as a choice, the plug-in the large-format version and the PPD the width lines.
void CustomPaperConversation::startCutPaperDialog(const std::string& queue, char version,
                                                  const std::string& widthLines) {
  // Appends to the plug-in file; the leading newline keeps the new entry from running on from
  // whatever the last line holds.
  std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                std::ios::app)
      << "\n*YULDCustomPaperPaperSourceInfo " << version << "/Large Format: \"1\"\n";
  const std::string sheet = "*YULD_PSrc 2/Manual Feed: \"\"\n";
  startDialogEditingPPD(queue, [&](std::string& text) {
    // Puts the new choice right behind the manual feed line, inside the same option. If that line
    // were not in the PPD, replace() would throw and no dialog would start.
    text.replace(text.find(sheet), sheet.size(), sheet + "*YULD_PSrc 11/Borderless Sheet: \"\"\n");
    text += widthLines;
  });
}

Widths CustomPaperConversation::widthsFor(const char* paperSource) {
  auto data = ask(kYDMMessageGetCustomPaperInfo, paperSource, nullptr, 360.0, 360.0);
  EXPECT_EQ(field(data.customPaperEnabled), 1) << paperSource;
  EXPECT_EQ(data.header.resultFlag, 1) << paperSource;
  // The ranges are copied out before the release message, which gives up the array they are read
  // from.
  Widths answer = widths(field(data.widthRanges));
  EXPECT_EQ(release(kYDMMessageGetCustomPaperInfo, data), kNoErr);
  return answer;
}

// Source 11 has no cut paper lines here, so it shares the general range with roll source 9: 100
// and 200 points become 500 and 1000 dots.
TEST_F(CustomPaperConversation, CutPaperWithoutRangesOfItsOwnTakesTheGeneralRanges) {
  startCutPaperDialog("CustomPaperCutGeneral", '3', "*YULDAvailableWidth: \"100 200\"\n");
  EXPECT_EQ(widthsFor("11"), (Widths{{500, 1000}}));
  EXPECT_EQ(widthsFor("9"), (Widths{{500, 1000}}));
}

TEST_F(CustomPaperConversation, CutPaperTakesItsOwnRangesWhileThereAreAny) {
  startCutPaperDialog("CustomPaperCutOwn", '4',
                      "*YULDAvailableWidth: \"100 200\"\n"
                      "*YULDLFPCutAvailableWidth: \"300 400\"\n");
  // The cut paper line replaces the general one for source 11 instead of adding to it: the single
  // range is 300 to 400 points, five dots each.
  EXPECT_EQ(widthsFor("11"), (Widths{{1500, 2000}}));
  // Roll paper keeps the general ranges.
  EXPECT_EQ(widthsFor("9"), (Widths{{500, 1000}}));
}

TEST_F(CustomPaperConversation, TheFeedSourceFieldIsReadBy3810Only) {
  startDialog("CustomPaperFeedField", "*UIConstraints: *PageSize Custom *YULD_FdSo 2\n");
  auto number = keep(yuld::Value::int32(2));
  // Nothing, a barred source and an object of the wrong kind: if 3804 read the field, the last two
  // could not both pass.
  for (YDMObjectRef feed : {static_cast<YDMObjectRef>(nullptr), string("2"), number}) {
    auto data = ask(kYDMMessageGetCustomPaperInfo, "8", nullptr, 360.0, 360.0);
    data.feedSource = feed;
    EXPECT_EQ(send(kYDMMessageGetCustomPaperInfo, data), kNoErr);
    EXPECT_EQ(field(data.customPaperEnabled), 1);
  }
  // 3810 reads it: feed source 2 is barred while 1 is free.
  EXPECT_EQ(enabledV2("8", "2"), 0);
  EXPECT_EQ(enabledV2("8", "1"), 1);
  auto data = ask(kYDMMessageGetCustomPaperInfoV2, "8", nullptr, 360.0, 360.0);
  data.feedSource = number;
  // The request before this one wrote an answer here, so the mark is set again to show that the
  // refusal leaves the field alone.
  data.customPaperEnabled = 0xee;
  EXPECT_EQ(send(kYDMMessageGetCustomPaperInfoV2, data), kParamErr);
  EXPECT_EQ(field(data.customPaperEnabled), 0xee);
}

TEST_F(CustomPaperConversation, ABarredFeedSourceIsRefusedOnlyWhileAnotherIsFree) {
  // Feed source 3 appears in none of these rules, so one source is free throughout and a barred
  // one is really refused. In the quoted rules the conditions stand before the bar and the feed
  // source they exclude after it.
  startDialog("CustomPaperBarred",
              "*UIConstraints: *PageSize Custom *YULD_FdSo 2\n"
              "*YULDUIConstraint: \"*PageSize Custom *YULD_PSrc 9|*YULD_FdSo 1\"\n"
              "*YULDUIConstraint: \"*PageSize Custom *YULD_Medi 5|*YULD_FdSo 1\"\n"
              "*YULDUIConstraint: \"*PageSize Custom *YULD_PSrc 7 *YULD_Medi 5|*YULD_FdSo 1\"\n");
  const struct Case {
    const char* paperSource;
    const char* feedSource;
    int enabled;
  } cases[] = {
      // "PageSize" "Custom" alone bars feed source 2 for every paper source.
      {"8", "2", 0},
      {"9", "2", 0},
      // Feed source 1 is barred with paper source 9 only: the rule of another paper source,
      // of another option or of three conditions bars nothing.
      {"8", "1", 1},
      {"7", "1", 1},
      {"9", "1", 0},
      {"9", "3", 1},
      // The current feed source is "1".
      {"9", nullptr, 0},
      {"8", nullptr, 1},
      // A paper source without custom paper is refused before the feed test.
      {"12", "3", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enabledV2(c.paperSource, c.feedSource), c.enabled)
        << c.paperSource << " " << (c.feedSource ? c.feedSource : "NULL");
  }
}

TEST_F(CustomPaperConversation, WhenEveryFeedSourceIsBarredTheFeedSourceStands) {
  // Compare the test above, where source 3 stays free. With all three barred, refusing them would
  // leave custom paper no feed source at all, so the constraints are passed over and each answers
  // 1.
  startDialog("CustomPaperAllBarred",
              "*UIConstraints: *PageSize Custom *YULD_FdSo 1\n"
              "*UIConstraints: *PageSize Custom *YULD_FdSo 2\n"
              "*UIConstraints: *PageSize Custom *YULD_FdSo 3\n");
  for (const char* feed : {"1", "2", "3"}) EXPECT_EQ(enabledV2("8", feed), 1) << feed;
}

TEST_F(CustomPaperConversation, APrinterWithoutFeedSourcesAnswersAs3804) {
  startDialogEditingPPD("CustomPaperNoFeed", [](std::string& text) {
    const std::size_t open = text.find("*OpenUI *YULD_FdSo");
    const std::string close = "*CloseUI: *YULD_FdSo\n";
    // Cuts from the start of the option's opening line through the end of its closing line, so no
    // part of the option is left in the PPD. With no feed sources to choose from, even the unknown
    // "2" is no ground for refusal.
    text.erase(open, text.find(close) + close.size() - open);
  });
  EXPECT_EQ(enabledV2("8", nullptr), 1);
  EXPECT_EQ(enabledV2("8", "2"), 1);
}

TEST_F(CustomPaperConversation, ResolutionsThatAreNoPositiveNumbersAreRefused) {
  startDialog("CustomPaperResolutions");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  for (std::uint32_t message : {kYDMMessageGetCustomPaperInfo, kYDMMessageGetCustomPaperInfoV2}) {
    // Negative zero equals zero and so is not positive. NaN compares false with everything, so a
    // test for "zero or less" alone would let it through, and infinity is positive but no usable
    // resolution.
    const std::pair<double, double> resolutions[] = {{0.0, 360.0},    {360.0, 0.0},
                                                     {-360.0, 360.0}, {360.0, -0.0},
                                                     {nan, 360.0},    {360.0, infinity}};
    for (auto [horizontal, vertical] : resolutions) {
      // Source 9 would normally bring a width array; the untouched field and the flag of 0 show
      // that none was made before the refusal.
      auto data = ask(message, "9", nullptr, horizontal, vertical, kParamErr);
      EXPECT_EQ(field(data.customPaperEnabled), 0xee);
      EXPECT_EQ(field(data.widthRanges), kUntouched);
      EXPECT_EQ(data.header.resultFlag, 0);
    }
  }
}

TEST_F(CustomPaperConversation, ALimitTooLargeForTheResolutionIsRefused) {
  // The last number is a valid double in itself, but at 720 dots per inch it grows tenfold to
  // 1e309, past the largest double. The request is refused rather than answered with an infinite
  // height.
  setPluginSizeRange("*YULDCustomPaperSizeRange: \"89 127 1118 1e308\"");
  startDialog("CustomPaperHuge");
  auto data = ask(kYDMMessageGetCustomPaperInfo, "8", nullptr, 360.0, 720.0, kParamErr);
  EXPECT_EQ(field(data.customPaperEnabled), 0xee);
}

TEST_F(CustomPaperConversation, ObjectsOfTheWrongKindAreRefused) {
  startDialog("CustomPaperSizes");
  for (std::uint32_t message : {kYDMMessageGetCustomPaperInfo, kYDMMessageGetCustomPaperInfoV2}) {
    // The same message with the text "8" is accepted, so the refusal below comes from the object's
    // kind: the number 8 is not turned into text.
    ask(message, "8", nullptr, 360.0, 360.0);
    auto wrongKind = ask(message, nullptr, nullptr, 360.0, 360.0);
    wrongKind.paperSource = keep(yuld::Value::int32(8));
    wrongKind.customPaperEnabled = 0xee;
    EXPECT_EQ(send(message, wrongKind), kParamErr);
    EXPECT_EQ(field(wrongKind.customPaperEnabled), 0xee);
  }
}

using CustomPaperWithoutDataManager = BareConversation;

TEST_F(CustomPaperWithoutDataManager, BothMessagesAreRefused) {
  for (std::uint32_t message : {kYDMMessageGetCustomPaperInfo, kYDMMessageGetCustomPaperInfoV2}) {
    auto data = block<YDMGetCustomPaperInfoBlock>();
    // Both resolutions are valid and a null paper source is allowed, so neither can be what causes
    // the refusal here.
    data.horizontalResolution = 360.0;
    data.verticalResolution = 360.0;
    data.customPaperEnabled = 0xee;
    data.widthRanges = kUntouched;
    EXPECT_EQ(send(message, data), kParamErr);
    EXPECT_EQ(field(data.customPaperEnabled), 0xee);
    EXPECT_EQ(field(data.widthRanges), kUntouched);
  }
}
