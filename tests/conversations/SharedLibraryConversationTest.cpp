// Whole conversations through the real shared library.
#include "Client.h"

// The leak checker of g++ 12 crashes while it scans the thread-local storage of a library
// loaded at run time; leaks are still found without that scan.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
  return "use_tls=0";
}

namespace {

class SharedLibrary : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lib.ready()) << dlerror(); }
  YDMObjectRef string(const char* text) {
    YDMObjectRef ref = lib.stringCreate(text);
    owned.push_back(ref);
    return ref;
  }
  void TearDown() override {
    for (YDMObjectRef ref : owned) lib.release(ref);
  }
  std::int32_t send(std::uint32_t message, void* data) { return lib.send(message, data, nullptr); }

  static inline LoadedLibrary lib;
  std::vector<YDMObjectRef> owned;
};

}  // namespace

TEST_F(SharedLibrary, ConverterConversationFromStartToEnd) {
  auto start = newBlock<YDMConverterInitializeBlock>();
  start.printerID = string("Queue_1");
  start.languageCode = string("de");
  ASSERT_EQ(send(kYDMMessageConverterInitialize, &start), 0);
  void* handle = start.header.systemHandle;
  ASSERT_NE(handle, nullptr);

  // The same start again runs on the same context.
  ASSERT_EQ(send(kYDMMessageConverterInitialize, &start), 0);
  EXPECT_EQ(start.header.systemHandle, handle);
  // Its release form checks the size alone.
  EXPECT_EQ(send(kYDMMessageConverterInitialize | kReleaseDataBit, &start), 0);

  auto withInk = blockOf<YDMConverterInitialize2Block>(start);
  withInk.inkSet = string("Photo");
  EXPECT_EQ(send(kYDMMessageConverterInitialize2, &withInk), 0);
  EXPECT_EQ(withInk.header.systemHandle, handle);

  // Messages outside the context's table and a start of another kind.
  auto end = blockOf<YDMTerminateBlock>(start);
  for (std::uint32_t word : {9999u, 2999u, 0x7FFFFFFFu}) {
    EXPECT_EQ(send(word, &end), -50) << word;
  }
  auto dialog = blockOf<YDMPDEInitializeBlock>(start);
  EXPECT_EQ(send(kYDMMessagePDEInitialize, &dialog), -50);
  EXPECT_EQ(send(kYDMMessagePDEInitialize | kReleaseDataBit, &dialog), -50);
  EXPECT_EQ(dialog.header.systemHandle, handle);

  // A wrong end leaves the context usable; the release form ends nothing.
  end.header.structureSize = 24;
  EXPECT_EQ(send(kYDMMessageTerminate, &end), -50);
  EXPECT_EQ(end.header.systemHandle, handle);
  end.header.structureSize = sizeof end;
  EXPECT_EQ(send(kYDMMessageTerminate | kReleaseDataBit, &end), 0);
  EXPECT_EQ(end.header.systemHandle, handle);
  EXPECT_EQ(send(kYDMMessageConverterInitialize, &start), 0);

  EXPECT_EQ(send(kYDMMessageTerminate, &end), 0);
  EXPECT_EQ(end.header.systemHandle, nullptr);
  EXPECT_EQ(send(kYDMMessageTerminate, &end), 0);  // no context: nothing to do
}

TEST_F(SharedLibrary, EveryClientKindStartsItsOwnContext) {
  auto dialog = newBlock<YDMPDEInitializeBlock>();
  dialog.printerID = string("Queue_1");
  auto opener = newBlock<YDMOpenerInitializeBlock>();
  auto converter = newBlock<YDMConverterInitialize2Block>();
  converter.inkSet = string("Matte");
  struct Start {
    std::uint32_t message;
    YDMMessageDataHeader* header;
  } starts[] = {{kYDMMessagePDEInitialize, &dialog.header},
                {kYDMMessageOpenerInitialize, &opener.header},
                {kYDMMessageConverterInitialize2, &converter.header}};
  for (const Start& s : starts) {
    EXPECT_EQ(send(s.message, s.header), 0) << s.message;
    EXPECT_NE(s.header->systemHandle, nullptr) << s.message;
    // The release form of its own start only checks the size.
    EXPECT_EQ(send(s.message | kReleaseDataBit, s.header), 0) << s.message;
  }
  for (const Start& s : starts) {
    auto end = newBlock<YDMTerminateBlock>();
    end.header.systemHandle = s.header->systemHandle;
    EXPECT_EQ(send(kYDMMessageTerminate, &end), 0);
    EXPECT_EQ(end.header.systemHandle, nullptr);
  }
}

TEST_F(SharedLibrary, BadCallsAnswerWithoutTouchingTheBlock) {
  EXPECT_EQ(send(kYDMMessageTerminate, nullptr), -50);
  EXPECT_EQ(send(kYDMMessagePDEInitialize, nullptr), -50);

  // Without a context nothing runs: not even the result flag is cleared.
  auto block = newBlock<YDMPDEInitializeBlock>();
  block.header.resultFlag = 1;
  for (std::uint32_t word : {3201u, 9999u, kYDMMessagePDEInitialize | kReleaseDataBit,
                             kYDMMessageTerminate | kReleaseDataBit}) {
    EXPECT_EQ(send(word, &block), 0) << word;
    EXPECT_EQ(block.header.systemHandle, nullptr) << word;
    EXPECT_EQ(block.header.resultFlag, 1) << word;
  }
}

TEST_F(SharedLibrary, FailedStartKeepsTheNewContext) {
  auto block = newBlock<YDMPDEInitializeBlock>();
  block.header.structureSize = 56;
  block.header.resultFlag = 1;
  EXPECT_EQ(send(kYDMMessagePDEInitialize, &block), -50);
  ASSERT_NE(block.header.systemHandle, nullptr);
  EXPECT_EQ(block.header.resultFlag, 0);

  block.header.structureSize = sizeof block;
  EXPECT_EQ(send(kYDMMessagePDEInitialize, &block), 0);

  // A printer ID that is no string is refused.
  std::int32_t number = 7;
  YDMObjectRef notAString = lib.numberCreate(YDMNumberSInt32, &number);
  owned.push_back(notAString);
  block.printerID = notAString;
  EXPECT_EQ(send(kYDMMessagePDEInitialize, &block), -50);

  auto end = blockOf<YDMTerminateBlock>(block);
  EXPECT_EQ(send(kYDMMessageTerminate, &end), 0);
}

TEST_F(SharedLibrary, StartBlocksOfTheWrongSize) {
  auto converter = newBlock<YDMConverterInitialize2Block>();
  converter.header.structureSize = sizeof(YDMConverterInitializeBlock);
  EXPECT_EQ(send(kYDMMessageConverterInitialize2, &converter), -50);
  converter.header.structureSize = sizeof converter;
  EXPECT_EQ(send(kYDMMessageConverterInitialize, &converter), -50);
  EXPECT_EQ(send(kYDMMessageConverterInitialize2, &converter), 0);
  auto end = blockOf<YDMTerminateBlock>(converter);
  EXPECT_EQ(send(kYDMMessageTerminate, &end), 0);
}
