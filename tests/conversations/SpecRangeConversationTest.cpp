// The range messages of a print dialog's conversation on the sample driver: the device
// choices, the choices under a page size and the choices that go with a media, by each of
// the three ways the driver's data chooses, and the ink set's narrowing.
#include <fstream>

#include "OptionConversation.h"

namespace {

// The sample's common information takes the borderless switch from its own conditional
// values and the feed source from the media's over the medias of one paper source.
constexpr const char* kMediaLines =
    "*YULDConditionValue YULD_Bdls: \"*YULD_Medi 1|0\n"
    "*YULD_Medi 5*YULD_FdSo 1|0\n"
    "*YULD_Medi 5|1\n"
    "*YULD_Medi 2|1\n"
    "*YULD_Medi 2|0\"\n"
    "*YULDConditionValue YULD_PSrc: \"*YULD_Medi 5|9\n"
    "*YULD_Medi 6|9\n"
    "*YULD_Medi 2|8\n"
    "*YULD_Medi 3|8\"\n"
    "*YULDConditionValue YULD_Medi: \"*YULD_Medi 5|5\n"
    "*YULD_Medi 6|6\n"
    "*YULD_Medi 2|2\n"
    "*YULD_Medi 3|2\"\n"
    "*UIConstraints: *PageSize YULD_7_9 *YULD_PSrc 8\n";

// Adds an ink set option whose default, 1, excludes the value 1 of YULD_Bdls. Ink set 2 has no
// constraint here.
constexpr const char* kInkSetLines =
    "*OpenUI *YULD_ISNm/Ink Set: PickOne\n"
    "*DefaultYULD_ISNm: 1\n"
    "*YULD_ISNm 1/Standard: \"\"\n"
    "*YULD_ISNm 2/Photo: \"\"\n"
    "*CloseUI: *YULD_ISNm\n"
    "*UIConstraints: *YULD_ISNm 1 *YULD_Bdls 1\n";

// Wraps each range message in a helper that sends it, checks status and result flag, copies the
// answer and releases it. An empty optional means the message failed, while an optional holding an
// empty list means it succeeded with no choices; the tests rely on that difference.
class SpecRangeConversation : public OptionConversation {
 protected:
  // The answer of a message with a keyword and a choice field; nullopt when it fails.
  template <class Block>
  std::optional<std::vector<std::string>> ask(std::uint32_t message, const char* keyword,
                                              const char* choice, YDMObjectRef Block::*choiceField,
                                              YDMObjectRef Block::*answerField,
                                              Status expected = kNoErr) {
    // The pointers to members let this one function serve blocks whose choice and answer fields
    // have different names. Both texts may be null, so tests can leave out either the keyword or
    // the choice.
    Block data = block<Block>();
    data.keyword = keyword ? string(keyword) : nullptr;
    setField(data, choiceField, choice ? string(choice) : nullptr);
    const Status status = send(message, data);
    EXPECT_EQ(status, expected) << message << " " << (keyword ? keyword : "NULL");
    EXPECT_EQ(data.header.resultFlag, status == kNoErr ? 1 : 0);
    // A failed message must leave the answer field null, so there is nothing to read or release.
    if (status != kNoErr) {
      EXPECT_EQ(field(data, answerField), nullptr);
      return std::nullopt;
    }
    // The texts are copied out before the release message, because the references in the block
    // must not be used after it.
    std::vector<std::string> answer = texts(field(data, answerField));
    EXPECT_EQ(release(message, data), kNoErr);
    return answer;
  }
  std::optional<std::vector<std::string>> mediaSpecRange(const char* keyword, const char* media,
                                                         Status expected = kNoErr) {
    return ask<YDMGetMediaSpecRangeBlock>(kYDMMessageGetMediaSpecRange, keyword, media,
                                          &YDMGetMediaSpecRangeBlock::mediaChoice,
                                          &YDMGetMediaSpecRangeBlock::mediaSpecRange, expected);
  }
  std::optional<std::vector<std::string>> pageSizeSpecRange(const char* keyword,
                                                            const char* pageSize,
                                                            Status expected = kNoErr) {
    return ask<YDMGetPageSizeSpecRangeBlock>(kYDMMessageGetPageSizeSpecRange, keyword, pageSize,
                                             &YDMGetPageSizeSpecRangeBlock::pageSizeChoice,
                                             &YDMGetPageSizeSpecRangeBlock::pageSizeSpecRange,
                                             expected);
  }
  // Does not go through ask, because this block has no choice field to point to.
  std::optional<std::vector<std::string>> deviceChoices(const char* keyword,
                                                        Status expected = kNoErr) {
    auto data = block<YDMGetDeviceAllDataRangeBlock>();
    data.keyword = keyword ? string(keyword) : nullptr;
    const Status status = send(kYDMMessageGetDeviceAllDataRange, data);
    EXPECT_EQ(status, expected) << (keyword ? keyword : "NULL");
    EXPECT_EQ(data.header.resultFlag, status == kNoErr ? 1 : 0);
    if (status != kNoErr) return std::nullopt;
    std::vector<std::string> answer =
        texts(field(data, &YDMGetDeviceAllDataRangeBlock::deviceAllDataRange));
    EXPECT_EQ(release(kYDMMessageGetDeviceAllDataRange, data), kNoErr);
    return answer;
  }
  using Choices = std::vector<std::string>;
};

}  // namespace

TEST_F(SpecRangeConversation, DeviceChoicesOfAnOption) {
  startDialog("SpecRangeDevice");
  EXPECT_EQ(deviceChoices("YULD_PSrc"), (Choices{"7", "8", "9", "2"}));
  std::optional<Choices> paper = deviceChoices("YULD_PageSize");
  // Stops the test before the optional is dereferenced below.
  ASSERT_TRUE(paper);
  EXPECT_EQ(paper->front(), "YULD_4_7");
  // Both spellings of the page size keyword must give the same list in the same order.
  EXPECT_EQ(deviceChoices("PageSize"), paper);
  EXPECT_FALSE(deviceChoices("NoSuchOption", kParamErr));
  EXPECT_FALSE(deviceChoices(nullptr, kParamErr));
}

TEST_F(SpecRangeConversation, ChoicesUnderAPageSize) {
  startDialog("SpecRangePageSize", kMediaLines);
  // The last line of kMediaLines forbids source 8 with this page size, so 7, 8, 9, 2 becomes 7, 9,
  // 2 with the order kept.
  EXPECT_EQ(pageSizeSpecRange("YULD_PSrc", "YULD_7_9"), (Choices{"7", "9", "2"}));
  // A page size that no constraint names leaves the option's fresh range.
  EXPECT_EQ(pageSizeSpecRange("YULD_PSrc", "YULD_4_8"), (Choices{"7", "8", "9", "2"}));
  // A missing page size is allowed and restricts nothing, whereas a missing or unknown keyword
  // fails.
  EXPECT_EQ(pageSizeSpecRange("YULD_PSrc", nullptr), (Choices{"7", "8", "9", "2"}));
  EXPECT_FALSE(pageSizeSpecRange("NoSuchOption", "YULD_7_9", kParamErr));
  EXPECT_FALSE(pageSizeSpecRange(nullptr, "YULD_7_9", kParamErr));
}

TEST_F(SpecRangeConversation, MediaRangeFromTheOptionsOwnConditionalValues) {
  startDialog("SpecRangeCondition", kMediaLines);
  // The first line of the option's values reads media 1 gives 0, so 0 is the whole answer.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "1"), (Choices{"0"}));
  // A condition on another option never holds for the media alone; the first line wins.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "5"), (Choices{"1"}));
  // Media 2 has two lines, first with 1 and then with 0. The search ends at the first match, so
  // the answer is 1 and not both.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "2"), (Choices{"1"}));
  // No line names media 10. That is a success with an empty list, not an error.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "10"), (Choices{}));
  EXPECT_FALSE(mediaSpecRange("YULD_Bdls", nullptr, kParamErr));
}

TEST_F(SpecRangeConversation, APPDAttributeHidesThePluginsOfTheSameOption) {
  // The lines are appended before the dialog starts, so they are in place when the driver data is
  // read. The temporary stream closes at the end of the statement, which flushes the file.
  std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                std::ios::app)
      << "\n*YULDConditionValue YULD_Bdls: \"*YULD_Medi 5|0\n*YULD_Medi 6|1\"\n";
  startDialog("SpecRangePrecedence", kMediaLines);
  // The plugin's data says 0 for media 5 and the PPD says 1; the PPD's value is the answer.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "5"), (Choices{"1"}));
  // Only the plugin's data has a line for media 6. The empty answer shows that the two sources are
  // not merged line by line: the PPD's attribute replaces the plugin's as a whole.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "6"), (Choices{}));
}

TEST_F(SpecRangeConversation, WithoutAPPDAttributeThePluginsDecides) {
  std::ofstream(root_.path() + "/" + yuld::testing::kSampleMachineResources + "PDEData.dat",
                std::ios::app)
      << "\n*YULDConditionValue YULD_Bdls: \"*YULD_Medi 5|0\n*YULD_Medi 6|1\"\n";
  // Started without kMediaLines, so the PPD brings no conditional values for this option and the
  // appended lines are used.
  startDialog("SpecRangePlugin");
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "5"), (Choices{"0"}));
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "6"), (Choices{"1"}));
}

TEST_F(SpecRangeConversation, MediaRangeOverTheConnectedMedias) {
  startDialog("SpecRangeConnective", kMediaLines);
  // 5 and 6 share a paper source: the union of their media results, without repeats.
  EXPECT_EQ(mediaSpecRange("YULD_FdSo", "5"), (Choices{"5", "6"}));
  // Media 3 leads to source 8, which media 2 shares. Both have the media result 2, so the union
  // holds it once.
  EXPECT_EQ(mediaSpecRange("YULD_FdSo", "3"), (Choices{"2"}));
  // Media 10 has no paper source line, so no medias are connected to it and the list is empty.
  EXPECT_EQ(mediaSpecRange("YULD_FdSo", "10"), (Choices{}));
  EXPECT_FALSE(mediaSpecRange("YULD_FdSo", nullptr, kParamErr));
}

// The same two options as above, now without their conditional values. This is an error, unlike a
// media that the values merely do not mention.
TEST_F(SpecRangeConversation, MediaRangeWithoutTheConditionalValuesItNeeds) {
  startDialog("SpecRangeMissing");
  EXPECT_FALSE(mediaSpecRange("YULD_Bdls", "5", kParamErr));
  EXPECT_FALSE(mediaSpecRange("YULD_FdSo", "5", kParamErr));
}

TEST_F(SpecRangeConversation, MediaRangeFromTheConstraints) {
  startDialog("SpecRangeConstraints", kMediaLines);
  // No line of kMediaLines ties media 1 to a paper source, so the loss of 9 comes from the sample
  // driver's own data. Source 8 stays, because its added constraint concerns a page size and not a
  // media.
  EXPECT_EQ(mediaSpecRange("YULD_PSrc", "1"), (Choices{"7", "8", "2"}));
  EXPECT_EQ(mediaSpecRange("YULD_PSrc", "5"), (Choices{"7", "8", "9", "2"}));
  // Without a media this way answers the full range, while the two ways based on conditional
  // values fail.
  EXPECT_EQ(mediaSpecRange("YULD_PSrc", nullptr), (Choices{"7", "8", "9", "2"}));
  EXPECT_FALSE(mediaSpecRange("NoSuchOption", "5", kParamErr));
}

TEST_F(SpecRangeConversation, TheInkSetNarrowsTheMediaRange) {
  startDialog("SpecRangeInkSet", std::string(kMediaLines) + kInkSetLines);
  // The conditional values give 1 for media 5, but the default ink set 1 excludes that value, so
  // nothing is left.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "5"), (Choices{}));
  // Media 1 gives 0, which the ink set's constraint does not name, so the answer is the same as
  // without the ink set lines.
  EXPECT_EQ(mediaSpecRange("YULD_Bdls", "1"), (Choices{"0"}));
  EXPECT_EQ(mediaSpecRange("YULD_PSrc", "1"), (Choices{"7", "8", "2"}));
}
