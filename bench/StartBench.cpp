// The start of a print dialog as a client meets it, beside libcups on the same file: over a
// fixed sample of Debian's PPDs (YULD_DEBIAN_PPDS names the folder of the extractor's cache,
// its files in ppds.list; at least 200 spread evenly over the sorted list), each given the
// sample driver's vendor lines and served by a queue of the tests' private scheduler, the
// first message 1000 through the exported function and the dialog's first question (every
// current value, 3200), which builds the data manager from the queue, against
// ppdOpenFile + ppdMarkDefaults of the same file, in wall-clock time (the scheduler's share
// counts, as it does for the dialog). A second conversation on the same queue in the same
// process follows each first one; the printer list stays as the queues were added, as on a
// machine whose queues do not change. Ends with
//   ratio start-p50:sweep <x>          the median over the files of start / libcups
//   ratio start-p99:sweep <x>          their 99th percentile
//   ratio second-start-p50:sweep <x>   the median of the second conversation's start / libcups
// libcups and the second conversation are each the median of a few rounds per file.
#include <YULDDataManager/YULDDataManager.h>
#include <benchmark/benchmark.h>
#include <cups/ppd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Corpus.h"
#include "EngineDriver.h"
#include "CupsSide.h"
#include "Measure.h"
#include "conversations/RecordedConversation.h"

namespace {

using yuld::bench::median;
using yuld::bench::openAndMarkSeconds;
using yuld::bench::percentile99;
using yuld::bench::wallSeconds;
using yuld::bench::setFigure;

// Files of the sample, and rounds of each file.
constexpr std::size_t kSampleSize = 240;
constexpr int kRounds = 3;

using StartFile = yuld::bench::QueuedPPD;

// The conversation's start up to its first answer; the conversation ends untimed. Negative
// when it failed.
double startSeconds(const std::string& queue) {
  std::string transcript;
  yuld::testing::Conversation conversation(transcript);
  yuld::testing::Text printerID(queue);
  auto start = newBlock<YDMPDEInitializeBlock>();
  start.printerID = printerID.ref();
  const double begin = wallSeconds();
  const bool started = conversation.start(kYDMMessagePDEInitialize, start);
  const bool answered = started && !conversation.keywords().empty();
  const double end = wallSeconds();
  if (started) conversation.end();
  return answered && yuld::testing::startedAndEnded(transcript) ? end - begin : -1;
}

void benchmarkStart(benchmark::State& state, const std::vector<StartFile>& files) {
  std::vector<double> first, second;
  for (auto _ : state) {
    first.clear();
    second.clear();
    for (const StartFile& file : files) {
      // The first conversation on the queue once; libcups and the later conversations a few
      // times each.
      std::vector<double> cups, again;
      const double started = startSeconds(file.queue);
      for (int round = 0; round < kRounds && started >= 0; ++round) {
        cups.push_back(openAndMarkSeconds(file.path));
        again.push_back(startSeconds(file.queue));
      }
      const bool failed = started < 0 ||
                          std::any_of(cups.begin(), cups.end(), [](double s) { return s <= 0; }) ||
                          std::any_of(again.begin(), again.end(), [](double s) { return s < 0; });
      if (failed) {
        std::fprintf(stderr, "start bench: %s failed\n", file.path.c_str());
        continue;
      }
      const double libcups = median(cups);
      first.push_back(started / libcups);
      second.push_back(median(again) / libcups);
    }
  }
  if (first.empty()) {
    state.SkipWithError("no conversation started");
    return;
  }
  state.counters["files"] = static_cast<double>(first.size());
  setFigure("start-p50:sweep", median(first));
  setFigure("start-p99:sweep", percentile99(first));
  setFigure("second-start-p50:sweep", median(second));
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = std::getenv("YULD_DEBIAN_PPDS");
  if (folder == nullptr || *folder == '\0') {
    std::fprintf(stderr, "start bench: YULD_DEBIAN_PPDS names no folder: no start figure\n");
    return 0;
  }
  const std::vector<std::string> sample = yuld::bench::spreadSample(
      yuld::bench::listedFiles(std::string(folder) + "/ppds.list"), kSampleSize);
  const yuld::bench::SampleDriverStart driver;
  if (driver.scheduler() == nullptr) return 1;
  const std::vector<StartFile> files = yuld::bench::queueSample(driver, folder, sample, "start-");
  if (files.empty()) {
    std::fprintf(stderr, "start bench: no queue of the sample\n");
    return 1;
  }
  benchmark::RegisterBenchmark("start/sweep", benchmarkStart, files)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [label, ratio] : yuld::bench::figures()) {
    std::printf("ratio %s %.4g\n", label.c_str(), ratio);
  }
  return 0;
}
