// The messages on a queue without a PPD: no data manager can be built, so each message that
// needs one answers -50, whatever kept the set-up from building it, sets no result flag and
// leaves its output fields as the client left them.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../../fuzz/BoundaryRows.h"
#include "OptionConversation.h"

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

TEST_F(MessagesWithoutDataManager, EachRefusesAndLeavesItsFieldsAlone) {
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

  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(*answers.begin(), kParamErr);
}

namespace {

YDMObjectRef objectAt(const std::vector<std::uint8_t>& block, std::size_t offset) {
  YDMObjectRef object = nullptr;
  std::memcpy(&object, block.data() + offset, sizeof object);
  return object;
}

}  // namespace

// Every message after the start, on blocks filled in as a client might: 0 where a message
// needs no data manager, else -50, never a code of the failed set-up.
TEST_F(MessagesWithoutDataManager, EveryMessageAnswersZeroOrMinusFifty) {
  const YDMObjectRef fills[] = {nullptr, string("YULD_PageSize"),
                                setting({{"YULD_PageSize", "A4"}, {"YULD_Medi", "1"}}),
                                keep(yuld::Value::array({yuld::Value::string("A4")}))};
  for (const boundary::Row& row : boundary::rows()) {
    if (row.message < kYDMMessageGetMachineAttribute) continue;  // the start and end messages
    for (std::uint8_t rawByte : {0x00, 0x40}) {
      for (YDMObjectRef fill : fills) {
        std::vector<std::uint8_t> block(row.size, rawByte);
        YDMMessageDataHeader header{};
        header.structureSize = static_cast<std::uint32_t>(row.size);
        header.systemHandle = start_.header.systemHandle;
        std::memcpy(block.data(), &header, sizeof header);
        for (const boundary::Slot& slot : row.slots) {
          std::memcpy(block.data() + slot.offset, &fill, sizeof fill);
        }
        const Status status = SendMessageToCoreDataManagerT(row.message, block.data(), nullptr);
        EXPECT_TRUE(status == kNoErr || status == kParamErr)
            << row.message << " answers " << status;
        if (status != kNoErr) continue;
        // What an answer handed out goes back to the library or is released here.
        release(row.message, *reinterpret_cast<YDMMessageDataHeader*>(block.data()));
        for (const boundary::Slot& slot : row.slots) {
          if (YDMObjectRef result = objectAt(block, slot.offset); result != fill) {
            YDMRelease(result);
          }
        }
      }
    }
  }
}
