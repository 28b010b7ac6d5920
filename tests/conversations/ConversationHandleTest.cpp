// What the library does with the handle a block carries, and with blocks too short to carry
// one: a client keeps copies of its handle in many blocks, and may send one after the
// conversation ended, or a block whose fields it never filled in.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Client.h"
#include "interface/DataManagerContext.h"
#include "interface/DataManagerSystem.h"
#include "os/Value.h"

namespace {

// The handle a block carries, read out by value (the packed field may be misaligned).
template <class Block>
void* handleOf(const Block& block) {
  return block.header.systemHandle;
}

template <class Block>
Status send(std::uint32_t message, Block& block) {
  return SendMessageToCoreDataManagerT(message, &block, nullptr);
}

// A started Converter conversation's block.
YDMConverterInitializeBlock startedConverter() {
  auto start = newBlock<YDMConverterInitializeBlock>();
  EXPECT_EQ(send(kYDMMessageConverterInitialize, start), kNoErr);
  EXPECT_NE(handleOf(start), nullptr);
  return start;
}

template <class Block>
void end(const Block& block) {
  auto terminate = blockOf<YDMTerminateBlock>(block);
  EXPECT_EQ(send(kYDMMessageTerminate, terminate), kNoErr);
  EXPECT_EQ(handleOf(terminate), nullptr);
}

// Handles that no live conversation has: one whose conversation ended, and garbage.
std::vector<void*> handlesNotLive() {
  auto ended = startedConverter();
  void* endedHandle = ended.header.systemHandle;
  end(ended);
  static int notASystem = 0;
  return {endedHandle, &notASystem, reinterpret_cast<void*>(0x5a5a5a5a)};
}

}  // namespace

TEST(ConversationHandle, AHandleThatIsNotLiveIsRefusedAndReachesNothing) {
  auto live = startedConverter();
  std::weak_ptr<CQOLYPTDataManagerSystem> liveSystem = systemOfBlock(&live);
  for (void* handle : handlesNotLive()) {
    auto data = newBlock<YDMGetDataBlock>();
    data.header.systemHandle = handle;
    data.header.resultFlag = 1;
    auto terminate = newBlock<YDMTerminateBlock>();
    terminate.header.systemHandle = handle;
    for (std::uint32_t word :
         {std::uint32_t{kYDMMessageGetData}, kYDMMessageGetData | kReleaseDataBit,
          std::uint32_t{9999}, kYDMMessageConverterInitialize | kReleaseDataBit}) {
      EXPECT_EQ(send(word, data), kParamErr) << word;
    }
    // The end again, on the copy of an ended conversation's handle, or on garbage.
    EXPECT_EQ(send(kYDMMessageTerminate, terminate), kParamErr);
    EXPECT_EQ(send(kYDMMessageTerminate | kReleaseDataBit, terminate), kParamErr);
    // Nothing of the blocks was written.
    EXPECT_EQ(handleOf(data), handle);
    EXPECT_EQ(data.header.resultFlag, 1);
    EXPECT_EQ(handleOf(terminate), handle);
  }
  // The live conversation was not touched.
  EXPECT_FALSE(liveSystem.expired());
  EXPECT_EQ(systemOfBlock(&live).get(), liveSystem.lock().get());
  end(live);
}

TEST(ConversationHandle, AStartOnAHandleThatIsNotLiveStartsANewConversation) {
  for (void* handle : handlesNotLive()) {
    auto start = newBlock<YDMPDEInitializeBlock>();
    start.header.systemHandle = handle;
    ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
    void* started = start.header.systemHandle;
    EXPECT_NE(started, handle);
    std::shared_ptr<CQOLYPTDataManagerSystem> system = systemOfBlock(&start);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->clientInfo(), kClientInfoPDE);
    // A live handle keeps its conversation.
    ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
    EXPECT_EQ(handleOf(start), started);
    end(start);
  }
}

TEST(ConversationHandle, AnEndedConversationsHandleNeverReachesALaterOne) {
  auto first = startedConverter();
  void* firstHandle = first.header.systemHandle;
  end(first);
  // Many conversations after it: none is handed the ended one's handle.
  std::vector<YDMConverterInitializeBlock> later;
  for (int i = 0; i < 64; ++i) {
    later.push_back(startedConverter());
    EXPECT_NE(handleOf(later.back()), firstHandle);
  }
  auto stale = newBlock<YDMTerminateBlock>();
  stale.header.systemHandle = firstHandle;
  EXPECT_EQ(send(kYDMMessageTerminate, stale), kParamErr);
  for (const auto& block : later) end(block);
}

namespace {

// A block of exactly size bytes on the heap, so that the address checker sees any access
// past it; it declares its own size and carries the handle where it has room for one.
std::unique_ptr<std::uint8_t[]> shortBlock(std::uint32_t size, void* handle) {
  auto block = std::make_unique<std::uint8_t[]>(size);
  std::memcpy(block.get(), &size, sizeof size);
  if (size >= offsetof(YDMMessageDataHeader, systemHandle) + sizeof handle) {
    std::memcpy(block.get() + offsetof(YDMMessageDataHeader, systemHandle), &handle, sizeof handle);
  }
  return block;
}

}  // namespace

TEST(ConversationHandle, ABlockShorterThanTheHeaderIsRefusedUnread) {
  auto live = startedConverter();
  void* handle = live.header.systemHandle;
  // The header-only messages as the 32-bit layout gives their size (16 bytes), and shorter.
  for (std::uint32_t size : {16u, 8u, 4u}) {
    for (std::uint32_t word :
         {std::uint32_t{kYDMMessageTerminate}, std::uint32_t{kYDMMessageLoadGlobalData},
          std::uint32_t{kYDMMessageSaveGlobalData}, std::uint32_t{kYDMMessageLoadDriverPrefData},
          kYDMMessageTerminate | kReleaseDataBit}) {
      std::unique_ptr<std::uint8_t[]> block = shortBlock(size, handle);
      EXPECT_EQ(SendMessageToCoreDataManagerT(word, block.get(), nullptr), kParamErr)
          << word << " in " << size;
    }
    // A start writes no handle past the block; an empty handle changes nothing.
    for (std::uint32_t word : {kYDMMessagePDEInitialize, kYDMMessageConverterInitialize}) {
      std::unique_ptr<std::uint8_t[]> block = shortBlock(size, nullptr);
      EXPECT_EQ(SendMessageToCoreDataManagerT(word, block.get(), nullptr), kParamErr)
          << word << " in " << size;
      if (size >= 16) {
        void* after = nullptr;
        std::memcpy(&after, block.get() + offsetof(YDMMessageDataHeader, systemHandle),
                    sizeof after);
        EXPECT_EQ(after, nullptr);
      }
    }
  }
  // The conversation whose handle the short blocks carried goes on.
  EXPECT_TRUE(systemOfBlock(&live));
  auto data = blockOf<YDMGetDataBlock>(live);
  data.header.resultFlag = 1;
  EXPECT_EQ(send(kYDMMessageGetData, data), kParamErr);  // no keyword, but the handler ran
  EXPECT_EQ(data.header.resultFlag, 0);
  end(live);
}
