// The opt-in trace seen from a client: what the lines of level 1 say about a failure, where
// they go, and that nothing is written while the trace is off.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "SampleConversation.h"
#include "TraceLog.h"
#include "os/Status.h"
#include "os/Trace.h"
#include "os/Value.h"

using namespace yuld::testing;

namespace {

// A print dialog's conversation whose trace goes to a file of the test's own.
class TraceConversation : public SampleConversation {
 protected:
  // Asks for one value, as the first message that needs the data manager; answers its status.
  Status askForAValue() {
    auto get = block<YDMGetDataBlock>();
    get.keyword = string("YULD_RoWd");
    const Status status = send(kYDMMessageGetData, get);
    if (status == kNoErr) release(kYDMMessageGetData, get);
    return status;
  }
  std::string logText() const { return traceFileText(logPath_); }
  // The lines without the times they report, which differ from run to run.
  static std::vector<std::string> withoutTimes(std::vector<std::string> lines) {
    static const std::regex kTime(" in [0-9.]+ ms");
    for (std::string& line : lines) line = std::regex_replace(line, kTime, " in _ ms");
    return lines;
  }

  TraceReset resetAtEnd_;  // last to go, after the variables below have their old values
  TemporaryFolder logFolder_;
  std::string logPath_ = logFolder_ / "trace.log";
  ScopedEnvironment logVariable_{"YULD_DEBUG_LOG", logPath_.c_str()};
  ScopedEnvironment levelVariable_{"YULD_DEBUG_LEVEL", nullptr};
  TraceReset resetAtStart_;  // after the variables are set, before the conversation starts
};

struct Collected {
  std::vector<std::string> lines;
  std::vector<int> levels;
};

void collect(void* context, std::int32_t level, const char* line) {
  auto* collected = static_cast<Collected*>(context);
  collected->lines.emplace_back(line);
  collected->levels.push_back(level);
}

}  // namespace

TEST_F(TraceConversation, AMissingDataTableNamesItsStepAndFile) {
  root_.remove(kSampleMachineResources + "PrinterInfo.xml");
  EXPECT_EQ(askForAValue(), kParamErr);
  const std::string log = logText();
  EXPECT_TRUE(std::regex_search(
      log,
      std::regex("yuld:1 set-up step [0-9]+ of [0-9]+, setupPrinterInfo, failed \\(-50\\): "
                 "cannot find PrinterInfo.xml in " +
                 root_.path() + "/Library/Printers/TALVO/Dravenline2/Machine/RJ-2400.bundle\n")))
      << log;
  EXPECT_NE(log.find("yuld:1 refused: no data manager (its set-up answered -50)\n"),
            std::string::npos)
      << log;
  // The failing message has its line; the start, which answered 0, has none at level 1.
  EXPECT_EQ(log.find("message 1000"), std::string::npos) << log;
  EXPECT_TRUE(
      std::regex_search(log, std::regex("\nyuld:1 message 3201, client PDE: -50 in [0-9.]+ ms\n$")))
      << log;
}

TEST_F(TraceConversation, AMalformedDataTableIsNamedBeforeItsStep) {
  const std::string path = root_.path() + "/" + kSampleMachineResources + "PrinterInfo.xml";
  std::ofstream(path, std::ios::trunc) << "<plist><dict><key>cut";
  EXPECT_EQ(askForAValue(), kParamErr);
  const std::string log = logText();
  EXPECT_TRUE(std::regex_search(
      log, std::regex("(^|\n)yuld:1 data file " + path +
                      " refused: not a property list\n"
                      "yuld:1 set-up step [0-9]+ of [0-9]+, setupPrinterInfo, failed \\(-50\\): " +
                      path + " is not a property list\n")))
      << log;
}

TEST_F(TraceConversation, AClientsLogFunctionTakesTheLinesInPlaceOfTheFile) {
  root_.remove(kSampleMachineResources + "PrinterInfo.xml");
  EXPECT_EQ(askForAValue(), kParamErr);
  std::vector<std::string> fileLines = linesOf(logText());
  ASSERT_GT(fileLines.size(), 1u);

  Collected collected;
  YDMSetLogFunction(collect, &collected, 1);
  EXPECT_EQ(askForAValue(), kParamErr);
  YDMSetLogFunction(nullptr, nullptr, 0);
  EXPECT_EQ(withoutTimes(collected.lines), withoutTimes(fileLines));
  EXPECT_EQ(collected.levels, std::vector<int>(fileLines.size(), 1));
  EXPECT_EQ(linesOf(logText()).size(), fileLines.size());  // nothing more reached the file

  // Without the function the file of the environment takes the lines again.
  EXPECT_EQ(askForAValue(), kParamErr);
  EXPECT_EQ(linesOf(logText()).size(), 2 * fileLines.size());
}

TEST_F(TraceConversation, WithoutLogNothingIsWrittenOrOpened) {
  TemporaryFolder workFolder;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(workFolder.path());
  ScopedEnvironment noLog("YULD_DEBUG_LOG", nullptr);
  ScopedEnvironment level("YULD_DEBUG_LEVEL", "3");
  yuld::trace::resetForTesting();
  std::filesystem::remove(logPath_);  // written by the start under the fixture's variables
  root_.remove(kSampleMachineResources + "PrinterInfo.xml");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(askForAValue(), kParamErr);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  std::filesystem::current_path(before);
  EXPECT_EQ(errors.find("yuld:"), std::string::npos) << errors;
  EXPECT_FALSE(yuld::trace::on(1));
  EXPECT_TRUE(std::filesystem::is_empty(workFolder.path()));
  EXPECT_FALSE(std::filesystem::exists(logPath_));
}

TEST_F(TraceConversation, ALevelOutOfRangeIsReportedOnceAndReadAsOne) {
  ScopedEnvironment level("YULD_DEBUG_LEVEL", "4");
  yuld::trace::resetForTesting();
  EXPECT_EQ(askForAValue(), kNoErr);
  EXPECT_EQ(askForAValue(), kNoErr);
  auto get = block<YDMGetDataBlock>();
  EXPECT_EQ(send(kYDMMessageGetData, get), kParamErr);
  // The warning, then the failing message's lines: none of the messages that answered 0,
  // which are level 2's.
  const std::vector<std::string> lines = linesOf(logText());
  ASSERT_EQ(lines.size(), 3u) << logText();
  EXPECT_EQ(lines[0], "yuld:1 YULD_DEBUG_LEVEL \"4\" is not 1, 2 or 3: using 1");
  EXPECT_EQ(lines[1], "yuld:1 refused: NULL keyword");
  EXPECT_EQ(lines[2].rfind("yuld:1 message 3201, client PDE: -50 in ", 0), 0u) << lines[2];
}

// Level 1 is for failures: a message that answers 0 has its line from level 2 on, with the
// release form marked.
TEST_F(TraceConversation, AMessageThatAnswersZeroIsWrittenFromLevelTwo) {
  for (const char* level : {"1", "2"}) {
    SCOPED_TRACE(level);
    ScopedEnvironment variable("YULD_DEBUG_LEVEL", level);
    yuld::trace::resetForTesting();
    const std::size_t before = logText().size();
    EXPECT_EQ(askForAValue(), kNoErr);
    const std::vector<std::string> lines = withoutTimes(linesOf(logText().substr(before)));
    if (level == std::string("1")) {
      EXPECT_TRUE(lines.empty()) << logText().substr(before);
      continue;
    }
    EXPECT_THAT(lines, ::testing::Contains("yuld:2 message 3201, client PDE: 0 in _ ms"));
    EXPECT_THAT(lines, ::testing::Contains("yuld:2 message 3201 (release), client PDE: 0 in _ ms"));
  }
}

// Each refusal at a handler's boundary names its check; the message's line follows it.
TEST_F(TraceConversation, ARefusalAtTheBoundaryNamesItsCheck) {
  struct Case {
    const char* name;
    void (*spoil)(YDMGetDataBlock& block, YDMObjectRef number);
    const char* line;
  };
  const Case cases[] = {
      {"block size", [](YDMGetDataBlock& block, YDMObjectRef) { block.header.structureSize -= 1; },
       nullptr},
      {"NULL keyword", [](YDMGetDataBlock& block, YDMObjectRef) { block.keyword = nullptr; },
       "yuld:1 refused: NULL keyword"},
      {"keyword of another kind",
       [](YDMGetDataBlock& block, YDMObjectRef number) { block.keyword = number; },
       "yuld:1 refused: a string field holds an object of another kind"},
  };
  const std::int32_t seven = 7;
  yuld::Value number = yuld::Value::adopting(YDMNumberCreate(YDMNumberSInt32, &seven));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = logText().size();
    auto get = block<YDMGetDataBlock>();
    get.keyword = string("YULD_RoWd");
    c.spoil(get, number.ref());
    EXPECT_EQ(send(kYDMMessageGetData, get), kParamErr);
    const std::vector<std::string> lines = linesOf(logText().substr(before));
    ASSERT_EQ(lines.size(), 2u) << logText().substr(before);
    const std::string sizeLine =
        "yuld:1 refused: block size " + std::to_string(sizeof(YDMGetDataBlock) - 1) +
        ", the message's block has " + std::to_string(sizeof(YDMGetDataBlock));
    EXPECT_EQ(lines[0], c.line != nullptr ? c.line : sizeLine);
    EXPECT_EQ(lines[1].rfind("yuld:1 message 3201, client PDE: -50 in ", 0), 0u);
  }
}

// A NULL field that names what a message is about is refused, and the line says which.
TEST_F(TraceConversation, ANullFieldIsNamedByEveryMessageThatNeedsIt) {
  ASSERT_EQ(askForAValue(), kNoErr);  // the data manager is set up before the refusals
  auto refusal = [&](std::uint32_t message, auto request, const char* field) {
    SCOPED_TRACE(message);
    const std::size_t before = logText().size();
    EXPECT_EQ(send(message, request), kParamErr);
    const std::vector<std::string> lines = linesOf(logText().substr(before));
    ASSERT_EQ(lines.size(), 2u) << logText().substr(before);
    EXPECT_EQ(lines[0], std::string("yuld:1 refused: NULL ") + field);
    EXPECT_EQ(
        lines[1].rfind("yuld:1 message " + std::to_string(message) + ", client PDE: -50 in ", 0),
        0u)
        << lines[1];
  };
  refusal(kYDMMessageGetMachineAttribute, block<YDMGetMachineAttributeBlock>(), "key");
  refusal(kYDMMessageGetLocalizeInfo, block<YDMGetLocalizeInfoBlock>(), "keyword");
  refusal(kYDMMessageGetLocalizeString, block<YDMGetLocalizeStringBlock>(), "keyword");
  refusal(kYDMMessageGetHierarchizedMenuInfo, block<YDMGetHierarchizedMenuInfoBlock>(), "keyword");
  refusal(kYDMMessageGetDeviceAllDataRange, block<YDMGetDeviceAllDataRangeBlock>(), "keyword");
  refusal(kYDMMessageGetPresetKeywordOptions, block<YDMGetPresetKeywordOptionsBlock>(),
          "presetKeyword");
  refusal(kYDMMessageGetPresetDatas, block<YDMGetPresetDatasBlock>(), "presetKeyword");
  refusal(kYDMMessageGetDataValueCode, block<YDMGetDataValueCodeBlock>(), "keyword");
  auto code = block<YDMGetDataValueCodeBlock>();
  code.keyword = string("PageSize");
  refusal(kYDMMessageGetDataValueCode, code, "choice");
  refusal(kYDMMessageGetGroupedMediaData, block<YDMGetGroupedMediaDataBlock>(), "media");
}

TEST_F(TraceConversation, APrinterWithoutAPPDIsNamed) {
  auto start = newBlock<YDMPDEInitializeBlock>();
  start.printerID = string("NoSuchQueue");
  ASSERT_EQ(send(kYDMMessagePDEInitialize, start), kNoErr);
  auto get = blockOf<YDMGetDataBlock>(start);
  get.keyword = string("YULD_RoWd");
  EXPECT_NE(send(kYDMMessageGetData, get), kNoErr);
  auto terminate = blockOf<YDMTerminateBlock>(start);
  EXPECT_EQ(send(kYDMMessageTerminate, terminate), kNoErr);
  const std::string log = logText();
  EXPECT_TRUE(std::regex_search(
      log, std::regex("(^|\n)yuld:1 no PPD for printer NoSuchQueue \\(-?[0-9]+\\)\n"
                      "yuld:1 refused: no data manager \\(its set-up answered -?[0-9]+\\)\n")))
      << log;
}

TEST_F(TraceConversation, ABlockWithoutItsHeaderIsRefusedBeforeItsConversationIsLookedFor) {
  EXPECT_EQ(SendMessageToCoreDataManagerT(kYDMMessageGetData, nullptr, nullptr), kParamErr);
  auto get = block<YDMGetDataBlock>();
  get.header.structureSize = sizeof(YDMMessageDataHeader) - 1;
  EXPECT_EQ(send(kYDMMessageGetData, get), kParamErr);
  const std::vector<std::string> lines = linesOf(logText());
  ASSERT_EQ(lines.size(), 3u) << logText();
  EXPECT_EQ(lines[0], "yuld:1 message 3201 refused: NULL block");
  EXPECT_EQ(lines[1], "yuld:1 refused: block size below the header's");
  EXPECT_EQ(lines[2].rfind("yuld:1 message 3201, client none: -50 in ", 0), 0u) << lines[2];
}
