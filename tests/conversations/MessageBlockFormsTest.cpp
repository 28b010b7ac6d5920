// What every message of the dispatch table does with a block before it answers anything of
// its own: only a block of its own size is read; any other size is refused with nothing
// written but the cleared result flag (nothing at all below the header), and the release
// form of any other size gives nothing back. The release form of the right size over empty
// fields has nothing to give back and answers 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../../fuzz/BoundaryRows.h"
#include "SampleConversation.h"
#include "interface/MessageTable.h"

namespace {

constexpr std::uint8_t kClientByte = 0xA5;

class MessageBlockForms : public yuld::testing::SampleConversation {
 protected:
  // The messages of the dispatch table, each with its block's size and reference fields.
  static std::vector<const boundary::Row*> tableRows() {
    std::vector<const boundary::Row*> rows;
    for (const boundary::Row& row : boundary::rows()) {
      if (messageRowForNumber(row.message) != nullptr) rows.push_back(&row);
    }
    return rows;
  }

  // A block of exactly the declared size on the heap, so that the address checker sees any
  // access past it, filled in as a client fills the message's block: its conversation, a
  // raised result flag, every reference field `object` and every other byte the client's.
  std::vector<std::uint8_t> clientBlock(const boundary::Row& row, std::size_t size,
                                        YDMObjectRef object, std::uint8_t other) const {
    std::vector<std::uint8_t> whole(std::max(size, row.size), other);
    YDMMessageDataHeader header;
    std::memcpy(&header, whole.data(), sizeof header);
    header.structureSize = static_cast<std::uint32_t>(size);
    header.systemHandle = start_.header.systemHandle;
    header.resultFlag = 1;
    std::memcpy(whole.data(), &header, sizeof header);
    for (const boundary::Slot& slot : row.slots) {
      std::memcpy(whole.data() + slot.offset, &object, sizeof object);
    }
    // The size field itself is always read.
    const std::size_t length = std::max(size, sizeof header.structureSize);
    return std::vector<std::uint8_t>(whole.begin(), whole.begin() + length);
  }
  static Status sendBlock(std::uint32_t message, std::vector<std::uint8_t>& block) {
    return SendMessageToCoreDataManagerT(message, block.data(), nullptr);
  }
};

TEST_F(MessageBlockForms, EveryOtherSizeIsRefusedAndNothingIsWrittenOrGivenBack) {
  const std::vector<const boundary::Row*> rows = tableRows();
  ASSERT_FALSE(rows.empty());
  // Were a refused release to give it back, the test's own release of it would fail.
  const YDMObjectRef clientObject = string("as the client left it");
  for (const boundary::Row* row : rows) {
    SCOPED_TRACE(row->message);
    for (std::size_t size = 0; size <= 2 * row->size + 8; ++size) {
      if (size == row->size) continue;
      const std::vector<std::uint8_t> sent = clientBlock(*row, size, clientObject, kClientByte);
      std::vector<std::uint8_t> expected = sent;
      if (size >= sizeof(YDMMessageDataHeader)) {
        expected[offsetof(YDMMessageDataHeader, resultFlag)] = 0;
      }
      std::vector<std::uint8_t> block = sent;
      EXPECT_EQ(sendBlock(row->message, block), kParamErr) << "size " << size;
      EXPECT_EQ(block, expected) << "size " << size;
      block = sent;
      EXPECT_EQ(sendBlock(row->message | kReleaseDataBit, block), kParamErr) << "size " << size;
      EXPECT_EQ(block, sent) << "size " << size;
    }
  }
}

TEST_F(MessageBlockForms, TheReleaseFormOverEmptyFieldsAnswersZero) {
  for (const boundary::Row* row : tableRows()) {
    const std::vector<std::uint8_t> sent = clientBlock(*row, row->size, nullptr, 0);
    std::vector<std::uint8_t> block = sent;
    EXPECT_EQ(sendBlock(row->message | kReleaseDataBit, block), kNoErr) << row->message;
    EXPECT_EQ(block, sent) << row->message;
  }
}

}  // namespace
