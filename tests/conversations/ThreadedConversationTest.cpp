// Conversations of every client kind on eight threads at once, through the entry point and
// the object API only, as clients in one process hold them: every one must read as the
// same conversation held alone.
#include <YULDDataManager/YDMPrintObjects.h>
#include <YULDDataManager/YULDDataManager.h>
#include <cups/ppd.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Blocks.h"
#include "RecordedConversation.h"
#include "engine/SampleDriverRoot.h"
#include "os/Status.h"

using namespace yuld::testing;

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 2;
const char* const kQueues[] = {"ThreadSample", "ThreadSampleOther"};
// The dialog's change: A1 on the borderless roll, which the paper source, size and media
// follow.
constexpr const char* kChange = "YULD_PageSize";
constexpr const char* kChoice = "YULD_7_9";

// An Opener with an application's Letter page and print settings; the first of a printer
// stocks its data manager, the others start from clones of it.
std::string opener(const char* queue) {
  std::string transcript;
  const YDMRect paper{0.0, 0.0, 792.0, 612.0};
  const YDMRect page{8.5, 8.5, 783.5, 603.5};
  YDMPageFormatRef pageFormat = nullptr;
  if (YDMPageFormatCreate("YULD_13_7", "Letter", &paper, &page, &pageFormat) != kNoErr) {
    return "no page format";
  }
  YDMPrintSettingsRef printSettings = nullptr;
  {
    Text key("com.talvo.print.Resolution");
    Text value("1200dpi");
    const YDMObjectRef keys[] = {key.ref()};
    const YDMObjectRef values[] = {value.ref()};
    YDMObjectRef dictionary = YDMDictionaryCreate(keys, values, 1);
    if (YDMPrintSettingsCreate(dictionary, &printSettings) != kNoErr) transcript += "no settings\n";
    YDMRelease(dictionary);
  }
  Conversation conversation(transcript);
  Text printerID(queue);
  auto start = newBlock<YDMOpenerInitializeBlock>();
  start.printerID = printerID.ref();
  start.pageFormat = pageFormat;
  start.printSettings = printSettings;
  const bool started = conversation.start(kYDMMessageOpenerInitialize, start);
  YDMPageFormatRelease(pageFormat);  // the conversation holds its own references
  YDMPrintSettingsRelease(printSettings);
  if (!started) return transcript;
  for (const std::string& keyword : conversation.keywords()) conversation.value(keyword);
  conversation.end();
  return transcript;
}

// A Converter in English: every value and range.
std::string converter(const char* queue) {
  std::string transcript;
  Conversation conversation(transcript);
  Text printerID(queue);
  Text language("en");
  auto start = newBlock<YDMConverterInitializeBlock>();
  start.printerID = printerID.ref();
  start.languageCode = language.ref();
  if (!conversation.start(kYDMMessageConverterInitialize, start)) return transcript;
  for (const std::string& keyword : conversation.keywords()) {
    conversation.value(keyword);
    conversation.range(keyword);
  }
  conversation.end();
  return transcript;
}

struct PPDRecordCloser {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

class ThreadedConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* queue : kQueues) {
      const std::string error = addSampleQueue(queue);
      ASSERT_TRUE(error.empty()) << error;
    }
  }

  // The conversation kinds; a dialog's libcups record is opened before the threads start,
  // as the dialog holds it before it talks to the library.
  std::vector<std::function<std::string(const char*)>> kinds() {
    records_.emplace_back(ppdOpenFile(kSampleDriverPPD.c_str()));
    ppd_file_t* ppd = records_.back().get();
    if (ppd != nullptr) ppdMarkDefaults(ppd);
    return {[](const char* queue) { return printDialog(queue, nullptr, kChange, kChoice); },
            [ppd](const char* queue) { return printDialog(queue, ppd, kChange, kChoice); }, &opener,
            &converter};
  }

  SampleDriverRoot root_;
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  std::vector<std::unique_ptr<ppd_file_t, PPDRecordCloser>> records_;
};

}  // namespace

TEST_F(ThreadedConversation, EveryClientKindOnEightThreadsAnswersAsAlone) {
  const auto alone = kinds();
  // What each kind is answered on each queue, one conversation at a time.
  std::map<std::pair<std::size_t, std::size_t>, std::string> expected;
  for (std::size_t kind = 0; kind < alone.size(); ++kind) {
    for (std::size_t queue = 0; queue < std::size(kQueues); ++queue) {
      const std::string& answered = expected[std::make_pair(kind, queue)] =
          alone[kind](kQueues[queue]);
      ASSERT_TRUE(startedAndEnded(answered)) << answered;
    }
  }
  ASSERT_NE(expected[std::make_pair(0, 0)].find("YULD_PageSize=YULD_7_9"), std::string::npos);
  ASSERT_NE(expected[std::make_pair(2, 0)].find("Resolution=1200dpi"), std::string::npos);

  // Each thread its own dialog record (a record is not shared between threads).
  std::vector<std::vector<std::function<std::string(const char*)>>> perThread;
  for (int thread = 0; thread < kThreads; ++thread) perThread.push_back(kinds());
  // Thread t starts with kind t (of four) on queue t (of two), so that every kind and both
  // queues start at once; each runs every kind on every queue.
  std::vector<std::vector<std::string>> mismatches(kThreads);
  std::latch ready(kThreads);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      ready.arrive_and_wait();
      const auto& own = perThread[thread];
      for (int step = 0; step < kRounds * static_cast<int>(own.size()); ++step) {
        const std::size_t kind = (thread + step) % own.size();
        const std::size_t queue = (thread + step / own.size()) % std::size(kQueues);
        const std::string answered = own[kind](kQueues[queue]);
        if (answered != expected.at(std::make_pair(kind, queue))) {
          mismatches[thread].push_back("kind " + std::to_string(kind) + " on " + kQueues[queue] +
                                       ":\n" + answered);
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int thread = 0; thread < kThreads; ++thread) {
    EXPECT_TRUE(mismatches[thread].empty())
        << "thread " << thread << ", " << mismatches[thread].front();
  }
}
