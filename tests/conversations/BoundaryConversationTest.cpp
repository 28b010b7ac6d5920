// What a client, or the files of a driver, may hand the library by mistake or on purpose: a
// data file of any size, a field holding a line end, a log function that calls back, a
// number near a live handle, a block at any even address, and another kind of object where
// 1001 takes a page format and print settings.
#include <YULDDataManager/YDMPrintObjects.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Client.h"
#include "OpenerObjects.h"
#include "SampleConversation.h"
#include "TraceLog.h"
#include "engine/SampleDriverRoot.h"
#include "interface/DataManagerContext.h"
#include "os/ReturnsWithin.h"
#include "os/Status.h"
#include "os/Trace.h"
#include "os/Value.h"

using namespace yuld::testing;
using namespace std::chrono_literals;

namespace {

std::vector<std::string> containing(const std::vector<std::string>& lines,
                                    const std::string& text) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) found.push_back(line);
  }
  return found;
}

// A print dialog's conversation whose trace goes to a file of the test's own, at level 3.
class TracedConversation : public SampleConversation {
 protected:
  std::vector<std::string> logLines() const { return linesOf(traceFileText(logPath_)); }

  TraceReset resetAtEnd_;
  TemporaryFolder logFolder_;
  std::string logPath_ = logFolder_ / "trace.log";
  ScopedEnvironment logVariable_{"YULD_DEBUG_LOG", logPath_.c_str()};
  ScopedEnvironment levelVariable_{"YULD_DEBUG_LEVEL", "3"};
  TraceReset resetAtStart_;
};

}  // namespace

// A sparse file reads as its whole size: one of 1 GB once took 2.3 GB and a while to read.
TEST_F(TracedConversation, ADataFileAboveTheBoundIsRefusedUnreadAndNamedWithItsSize) {
  const std::string path = root_.path() + "/" + kSampleMachineResources + "PaperData.xml";
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
  ::close(fd);
  auto get = block<YDMGetDataBlock>();
  get.keyword = string("YULD_RoWd");
  if (send(kYDMMessageGetData, get) == kNoErr) release(kYDMMessageGetData, get);
  EXPECT_EQ(containing(logLines(), "PaperData.xml refused"),
            std::vector<std::string>{"yuld:1 file " + path +
                                     " refused: larger than a file may be (1073741824 bytes)"});
}

// A client's keyword with a line end once forged a line that the tool read as a rule.
TEST_F(TracedConversation, AFieldWithALineEndStaysInTheLineOfItsEvent) {
  const std::string forged = "PageSize\nyuld:3 disabled PageSize=A4 by forged";
  yuld::Dictionary settings;
  settings.set(forged, yuld::Value::int32(1));
  const yuld::Value conditions = yuld::Value::dictionary(std::move(settings));
  auto definite = block<YDMGetDefiniteOptionDataInfoBlock>();
  definite.keyword = string("PageSize");
  definite.conditionOptions = conditions.ref();
  EXPECT_EQ(send(kYDMMessageGetDefiniteOptionDataInfo, definite), kParamErr);
  const std::vector<std::string> lines = logLines();
  EXPECT_TRUE(containing(lines, "by forged")
                  .front()
                  .starts_with("yuld:1 refused: setting PageSize\\nyuld:3 disabled PageSize=A4"))
      << ::testing::PrintToString(lines);
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("yuld:3 disabled PageSize=A4 by forged");
  }));
}

namespace {

struct CallingBack {
  std::vector<std::string> lines;
  std::vector<std::string> otherLines;
  Status innerStart = kNoErr;
  Status innerEnd = kNoErr;
  YDMConverterInitializeBlock innerBlock = newBlock<YDMConverterInitializeBlock>();
  bool called = false;
};

void collectOther(void* context, std::int32_t, const char* line) {
  static_cast<CallingBack*>(context)->otherLines.emplace_back(line);
}

// What the header forbids a log function: calls into the library, a new conversation among
// them, and a log function of its own in its place.
void callBack(void* context, std::int32_t level, const char* line) {
  auto* state = static_cast<CallingBack*>(context);
  state->lines.emplace_back(line);
  if (state->called) return;
  state->called = true;
  state->innerStart =
      SendMessageToCoreDataManagerT(kYDMMessageConverterInitialize, &state->innerBlock, nullptr);
  auto terminate = newBlock<YDMTerminateBlock>();
  state->innerEnd = SendMessageToCoreDataManagerT(kYDMMessageTerminate, &terminate, nullptr);
  YDMSetLogFunction(collectOther, state, level);
}

}  // namespace

TEST(BoundaryConversation, ALogFunctionThatCallsTheLibraryIsRefusedNotDeadlocked) {
  TraceReset reset;
  CallingBack state;
  // Level 2: the lines of messages that answer 0.
  YDMSetLogFunction(callBack, &state, 2);
  auto start = newBlock<YDMConverterInitializeBlock>();
  auto terminate = newBlock<YDMTerminateBlock>();
  returnsWithin(20s, [&] {
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageConverterInitialize, &start, nullptr),
              kNoErr);
    terminate.header.systemHandle = start.header.systemHandle;
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, &terminate, nullptr), kNoErr);
  });
  YDMSetLogFunction(nullptr, nullptr, 0);
  EXPECT_EQ(state.innerStart, kParamErr);
  EXPECT_EQ(state.innerEnd, kParamErr);
  EXPECT_EQ(state.innerBlock.header.systemHandle, nullptr);  // no conversation was started
  // The log function stayed, and had both calls' message lines, none of the inner calls'.
  std::vector<std::string> messageLines;
  for (const std::string& line : state.lines) {
    if (line.find(" message ") != std::string::npos) messageLines.push_back(line);
  }
  ASSERT_EQ(messageLines.size(), 2u) << ::testing::PrintToString(state.lines);
  EXPECT_TRUE(messageLines[0].starts_with("yuld:2 message 1002, client Converter: 0 in "));
  EXPECT_TRUE(messageLines[1].starts_with("yuld:2 message 2000, client Converter: 0 in "));
  EXPECT_TRUE(state.otherLines.empty());
}

namespace {

YDMConverterInitializeBlock startedConverter() {
  auto start = newBlock<YDMConverterInitializeBlock>();
  EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageConverterInitialize, &start, nullptr), kNoErr);
  return start;
}

Status endConversation(void* handle) {
  auto terminate = newBlock<YDMTerminateBlock>();
  terminate.header.systemHandle = handle;
  return SendMessageToCoreDataManagerT(kYDMMessageTerminate, &terminate, nullptr);
}

}  // namespace

// Handles once counted 1, 2, 3: a client's stray or stale number reached the conversation of
// another client.
TEST(BoundaryConversation, AHandleIsNoNeighbourOfAnotherAndANeighbourReachesNothing) {
  std::vector<std::uintptr_t> handles;
  for (int i = 0; i < 256; ++i) {
    handles.push_back(reinterpret_cast<std::uintptr_t>(startedConverter().header.systemHandle));
  }
  std::vector<std::uintptr_t> sorted = handles;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NE(sorted.front(), 0u);
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    // Random 64-bit values lie this close only once in about 2^28 runs.
    EXPECT_GT(sorted[i] - sorted[i - 1], std::uintptr_t{1} << 24) << std::hex << sorted[i];
  }
  // Numbers near a live handle, and small ones, reach no conversation: the live ones stay.
  const std::uintptr_t live = handles.front();
  for (const std::uintptr_t near : {live + 1, live - 1, live ^ 1, live + 8, live ^ (std::uintptr_t{1} << 32),
                                    std::uintptr_t{1}, std::uintptr_t{2}, std::uintptr_t{257}}) {
    if (std::find(handles.begin(), handles.end(), near) != handles.end()) continue;
    auto get = newBlock<YDMGetDataBlock>();
    get.header.systemHandle = reinterpret_cast<void*>(near);
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageGetData, &get, nullptr), kParamErr)
        << std::hex << near;
    EXPECT_EQ(endConversation(reinterpret_cast<void*>(near)), kParamErr) << std::hex << near;
  }
  for (const std::uintptr_t handle : handles) {
    EXPECT_EQ(endConversation(reinterpret_cast<void*>(handle)), kNoErr);
  }
}

// Packed blocks of 20 bytes in an array lie at 4 mod 8 one in two; 2000 read its handle
// through a reference there.
TEST(BoundaryConversation, AConversationRunsOnBlocksAtAnyEvenAddress) {
  for (const std::size_t offset : {2u, 4u, 6u}) {
    SCOPED_TRACE(offset);
    alignas(8) std::uint8_t startBytes[sizeof(YDMConverterInitializeBlock) + 8] = {};
    alignas(8) std::uint8_t endBytes[sizeof(YDMTerminateBlock) + 8] = {};
    std::uint8_t* const startAt = startBytes + offset;
    std::uint8_t* const endAt = endBytes + offset;
    const auto startBlock = newBlock<YDMConverterInitializeBlock>();
    std::memcpy(startAt, &startBlock, sizeof startBlock);
    const auto endBlock = newBlock<YDMTerminateBlock>();
    std::memcpy(endAt, &endBlock, sizeof endBlock);
    constexpr std::size_t kHandleAt = offsetof(YDMMessageDataHeader, systemHandle);

    ASSERT_EQ(SendMessageToCoreDataManagerT(kYDMMessageConverterInitialize, startAt, nullptr),
              kNoErr);
    void* handle = nullptr;
    std::memcpy(&handle, startAt + kHandleAt, sizeof handle);
    ASSERT_NE(handle, nullptr);
    std::memcpy(endAt + kHandleAt, &handle, sizeof handle);
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, endAt, nullptr), kNoErr);
    void* after = &handle;
    std::memcpy(&after, endAt + kHandleAt, sizeof after);
    EXPECT_EQ(after, nullptr);
    // Ended: the handle reaches nothing any more.
    std::memcpy(endAt + kHandleAt, &handle, sizeof handle);
    EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageTerminate, endAt, nullptr), kParamErr);
  }
}

namespace {

// The Opener's start on the sample queue, with whatever the client put in the two fields.
class OpenerFields : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string error = addSampleQueue(kQueue);
    ASSERT_TRUE(error.empty()) << error;
  }

  Status start(void* pageFormat, void* printSettings) {
    auto block = newBlock<YDMOpenerInitializeBlock>();
    YDMObjectRef printerID = YDMStringCreate(kQueue);
    block.printerID = printerID;
    block.pageFormat = pageFormat;
    block.printSettings = printSettings;
    const Status status =
        SendMessageToCoreDataManagerT(kYDMMessageOpenerInitialize, &block, nullptr);
    YDMRelease(printerID);
    if (block.header.systemHandle != nullptr) {
      EXPECT_EQ(endConversation(block.header.systemHandle), kNoErr);
    }
    return status;
  }

  static constexpr const char* kQueue = "BoundaryOpener";
  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
};

}  // namespace

// A library array, dictionary or data object there was called as a print object; a string
// answered 0.
TEST_F(OpenerFields, AnotherKindOfObjectInEitherFieldAnswersMinus50) {
  PageFormat pageFormat = makePageFormat("A4");
  PrintSettings printSettings = makePrintSettings({});
  ASSERT_EQ(start(pageFormat.get(), printSettings.get()), kNoErr);

  const yuld::Value string = yuld::Value::string("A4");
  const yuld::Value array = yuld::Value::array({string});
  const yuld::Value dictionary = yuld::Value::dictionary();
  const yuld::Value data = yuld::Value::data(yuld::Bytes(64, 0));
  static std::uint64_t notAnObject[8] = {};
  PageFormat released = makePageFormat("A4");
  void* const freed = released.get();
  released.reset();
  const struct {
    const char* name;
    const void* object;
  } others[] = {
      {"string", string.ref()},         {"array", array.ref()},
      {"dictionary", dictionary.ref()}, {"data", data.ref()},
      {"garbage", notAnObject},         {"released page format", freed},
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other.name);
    void* const wrong = const_cast<void*>(other.object);
    std::vector<std::string> lines;
    yuld::trace::installLogFunction(
        [](void* context, std::int32_t, const char* line) {
          static_cast<std::vector<std::string>*>(context)->emplace_back(line);
        },
        &lines, 1);
    EXPECT_EQ(start(wrong, printSettings.get()), kParamErr);
    EXPECT_EQ(start(pageFormat.get(), wrong), kParamErr);
    // A page format and print settings where the other belongs.
    EXPECT_EQ(start(printSettings.get(), pageFormat.get()), kParamErr);
    // With the other field empty, nothing is imported, but the field is still checked.
    EXPECT_EQ(start(wrong, nullptr), kParamErr);
    yuld::trace::resetForTesting();
    EXPECT_EQ(containing(lines, "refused: the page format field holds no page format").size(), 3u);
    EXPECT_EQ(containing(lines, "refused: the print settings field holds no print settings").size(),
              1u);
  }
}
