// The number, preset, choice code and grouped media messages on a queue without a PPD: no
// data manager can be built, so each answers the set-up's failure, sets no result flag and
// leaves its output fields as the client left them.
#include <cstdint>
#include <set>
#include <string>

#include "OptionConversation.h"
#include "os/PrintManager.h"

namespace {

const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a);

class MessagesWithoutDataManager : public OptionConversation {
 protected:
  void SetUp() override { yuld::testing::SampleConversation::SetUp(); }
  std::string queueName() const override { return "PaperMessageBare"; }
  bool withoutPPD() const override { return true; }

  // Sends the block with its result field set as a client might leave it; the field and the
  // result flag must stay as they were.
  template <class Block>
  Status refused(std::uint32_t message, Block& data, YDMObjectRef Block::*result) {
    setField(data, result, kUntouched);
    const Status status = send(message, data);
    EXPECT_EQ(field(data, result), kUntouched) << message;
    EXPECT_EQ(data.header.resultFlag, 0) << message;
    return status;
  }
};

}  // namespace

TEST_F(MessagesWithoutDataManager, EachAnswersTheSetUpsFailure) {
  std::set<Status> answers;

  auto range = block<YDMGetDoubleValueRangeBlock>();
  range.keyword = string("YULD_ESizePer");
  range.minValue = 7.0;
  range.maxValue = 8.0;
  answers.insert(send(kYDMMessageGetDoubleValueRange, range));
  EXPECT_EQ(SampleConversation::field(range.minValue), 7.0);
  EXPECT_EQ(SampleConversation::field(range.maxValue), 8.0);

  auto reverse = block<YDMGetPaperIntoReverseBlock>();
  reverse.paperIntoReverse = 9;
  answers.insert(send(kYDMMessageGetPaperIntoReverse, reverse));
  EXPECT_EQ(SampleConversation::field(reverse.paperIntoReverse), 9u);

  auto keywords = block<YDMGetPresetKeywordOptionsBlock>();
  keywords.presetKeyword = string("YULD_Preset");
  answers.insert(refused(kYDMMessageGetPresetKeywordOptions, keywords,
                         &YDMGetPresetKeywordOptionsBlock::keywords));
  auto settings = block<YDMGetPresetDatasBlock>();
  settings.presetKeyword = string("YULD_Preset");
  answers.insert(refused(kYDMMessageGetPresetDatas, settings, &YDMGetPresetDatasBlock::presetData));
  auto code = block<YDMGetDataValueCodeBlock>();
  code.keyword = string("PageSize");
  code.choice = string("A4");
  answers.insert(refused(kYDMMessageGetDataValueCode, code, &YDMGetDataValueCodeBlock::code));
  auto grouped = block<YDMGetGroupedMediaDataBlock>();
  grouped.media = string("1");
  answers.insert(
      refused(kYDMMessageGetGroupedMediaData, grouped, &YDMGetGroupedMediaDataBlock::groupedMedia));

  // One failure, the set-up's own: the print manager has no PPD for the queue.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(*answers.begin(), yuld::pm::kStatusKeyNotFound);
}
