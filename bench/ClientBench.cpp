// What a client meets, beside libcups on the same file: over a sample of Debian's PPDs
// (YULD_DEBIAN_PPDS names the folder of the extractor's cache, its files in ppds.list; 140
// spread evenly over the sorted list and the 10 largest), each given the sample driver's
// vendor lines and served by a queue of the tests' private scheduler. Ends with
//   ratio cold-start-cpu-p50:sweep <x>    a print dialog's first start in a new process
//   ratio cold-start-cpu-p99:sweep <x>    (bench/ColdStartProbe.cpp: 1000 with the dialog's
//   ratio cold-start-wall-p50:sweep <x>   record, 3100, 3200) / ppdOpenFile + ppdMarkDefaults
//   ratio cold-start-wall-p99:sweep <x>   in a new process of its own, in process CPU and
//                                         wall time, from the first call to the last
//   seconds library-load-cpu-p50:sweep <s>    the library's dlopen in those processes
//   seconds library-load-wall-p50:sweep <s>
//   ratio warm-start-p50:sweep <x>        in this process, with the record: the first start of
//                                         a queue (1000, 3100, 3200) after other queues' /
//                                         libcups, wall time
//   ratio second-start-record-p50:sweep <x>   the next start on the same queue / libcups
//   ratio bulk-same-p50:sweep <x>         3400 of every current value (as 3200 gives them) /
//   ratio bulk-same-p99:sweep <x>         cupsMarkOptions of every option at its marked choice
//   ratio bulk-changed-p50:sweep <x>      3400 of up to 40 changed values / cupsMarkOptions
//   ratio bulk-changed-p99:sweep <x>      of the same values, from the defaults
//   ratio one-change-p50:sweep <x>        3401 + 3402 of one change to a choice enabled at the
//   ratio one-change-p99:sweep <x>        defaults / ppdMarkOption + cupsResolveConflicts,
//                                         each from the defaults, summed over the file's changes
// The in-process figures are in this thread's CPU time except the two starts; the medians of
// a few rounds per file. A percentile is over the files.
#include <YULDDataManager/YULDDataManager.h>
#include <cups/cups.h>
#include <cups/ppd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Corpus.h"
#include "CupsSide.h"
#include "EngineDriver.h"
#include "Measure.h"
#include "conversations/RecordedConversation.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

extern char** environ;

namespace {

using yuld::bench::median;
using yuld::bench::openAndMarkSeconds;
using yuld::bench::percentile99;
using yuld::bench::wallSeconds;
using yuld::bench::setFigure;
using yuld::bench::threadSeconds;
using yuld::testing::Text;

constexpr std::size_t kSpreadCount = 140;
constexpr std::size_t kLargestCount = 10;
constexpr int kRounds = 3;
constexpr std::size_t kChangedCount = 40;

using SampleFile = yuld::bench::QueuedPPD;

// Every `count`th of the sorted list and the largest files, each once.
std::vector<std::string> sampleOf(const std::string& folder) {
  const std::vector<std::string> sorted = yuld::bench::listedFiles(folder + "/ppds.list");
  std::vector<std::string> sample = yuld::bench::spreadSample(sorted, kSpreadCount);
  std::vector<std::pair<std::uintmax_t, std::string>> bySize;
  for (const std::string& file : sorted) {
    std::error_code error;
    bySize.emplace_back(std::filesystem::file_size(folder + "/" + file, error), file);
  }
  std::sort(bySize.rbegin(), bySize.rend());
  for (std::size_t i = 0; i < bySize.size() && i < kLargestCount; ++i) {
    if (std::find(sample.begin(), sample.end(), bySize[i].second) == sample.end()) {
      sample.push_back(bySize[i].second);
    }
  }
  return sample;
}

// ---- the cold start, one process per start

struct ProbeTimes {
  double cpu = -1, wall = -1, loadCPU = 0, loadWall = 0;
};

// Runs the probe with the arguments and reads its line; cpu < 0 when it failed.
ProbeTimes runProbe(const std::vector<std::string>& arguments) {
  ProbeTimes times;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return times;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(YULD_COLD_START_PROBE));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, YULD_COLD_START_PROBE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string line;
  char buffer[256];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) line.append(buffer, got);
  close(pipeEnds[0]);
  if (spawned != 0) return times;
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return times;
  std::istringstream(line) >> times.cpu >> times.wall >> times.loadCPU >> times.loadWall;
  return times;
}

void measureColdStarts(const std::vector<SampleFile>& files) {
  std::vector<double> cpu, wall, loadCPU, loadWall;
  for (const SampleFile& file : files) {
    const ProbeTimes dialog = runProbe({"dialog", YULD_LIBRARY_FILE, file.queue, file.path});
    const ProbeTimes cups = runProbe({"cups", file.path});
    if (dialog.cpu < 0 || cups.cpu <= 0 || cups.wall <= 0) {
      std::fprintf(stderr, "client bench: cold start of %s failed\n", file.path.c_str());
      continue;
    }
    cpu.push_back(dialog.cpu / cups.cpu);
    wall.push_back(dialog.wall / cups.wall);
    loadCPU.push_back(dialog.loadCPU);
    loadWall.push_back(dialog.loadWall);
  }
  if (cpu.empty()) return;
  setFigure("cold-start-cpu-p50:sweep", median(cpu));
  setFigure("cold-start-cpu-p99:sweep", percentile99(cpu));
  setFigure("cold-start-wall-p50:sweep", median(wall));
  setFigure("cold-start-wall-p99:sweep", percentile99(wall));
  std::printf("seconds library-load-cpu-p50:sweep %.4g\n", median(loadCPU));
  std::printf("seconds library-load-wall-p50:sweep %.4g\n", median(loadWall));
}

// ---- in this process, through the exported function

template <class Block>
Block blockIn(void* handle) {
  Block block = newBlock<Block>();
  block.header.systemHandle = handle;
  return block;
}

// A print dialog's conversation with its record.
class Dialog {
 public:
  Dialog(const SampleFile& file, ppd_file_t* record) : printerID_(file.queue) {
    auto start = newBlock<YDMPDEInitializeBlock>();
    start.printerID = printerID_.ref();
    start.ppdFile = record;
    if (SendMessageToCoreDataManagerT(kYDMMessagePDEInitialize, &start, nullptr) == kNoErr) {
      handle_ = start.header.systemHandle;
    }
  }
  ~Dialog() {
    if (handle_ == nullptr) return;
    auto end = blockIn<YDMTerminateBlock>(handle_);
    SendMessageToCoreDataManagerT(kYDMMessageTerminate, &end, nullptr);
  }
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  bool started() const { return handle_ != nullptr; }
  // 3100 and 3200 as the dialog's first questions, their results given back.
  bool firstQuestions() {
    auto options = blockIn<YDMGetAvailableOptionsBlock>(handle_);
    if (SendMessageToCoreDataManagerT(kYDMMessageGetAvailableOptions, &options, nullptr) !=
        kNoErr) {
      return false;
    }
    SendMessageToCoreDataManagerT(kYDMMessageGetAvailableOptions | kReleaseDataBit, &options,
                                  nullptr);
    YDMObjectRef values = currentValues();
    YDMRelease(values);
    return values != nullptr;
  }
  // Every current value (3200), retained for the caller; none when it fails.
  YDMObjectRef currentValues() {
    auto block = blockIn<YDMGetPrintingDataBlock>(handle_);
    if (SendMessageToCoreDataManagerT(kYDMMessageGetPrintingData, &block, nullptr) != kNoErr) {
      return nullptr;
    }
    YDMObjectRef values = YDMRetain(block.printingData);
    SendMessageToCoreDataManagerT(kYDMMessageGetPrintingData | kReleaseDataBit, &block, nullptr);
    return values;
  }
  Status setValues(YDMObjectRef values) {
    auto block = blockIn<YDMSetPrintingDataBlock>(handle_);
    block.printingData = values;
    return SendMessageToCoreDataManagerT(kYDMMessageSetPrintingData, &block, nullptr);
  }
  Status setValue(YDMObjectRef keyword, YDMObjectRef value) {
    auto block = blockIn<YDMSetDataBlock>(handle_);
    block.keyword = keyword;
    block.value = value;
    return SendMessageToCoreDataManagerT(kYDMMessageSetData, &block, nullptr);
  }
  Status changedOptions() {
    auto block = blockIn<YDMGetChangedOptionsBlock>(handle_);
    const Status status =
        SendMessageToCoreDataManagerT(kYDMMessageGetChangedOptions, &block, nullptr);
    if (status == kNoErr) {
      SendMessageToCoreDataManagerT(kYDMMessageGetChangedOptions | kReleaseDataBit, &block,
                                    nullptr);
    }
    return status;
  }

 private:
  Text printerID_;
  void* handle_ = nullptr;
};

std::set<std::string> keysOf(YDMObjectRef dictionary) {
  const std::size_t count = YDMDictionaryGetCount(dictionary);
  std::vector<YDMObjectRef> keys(count), values(count);
  YDMDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
  std::set<std::string> result;
  for (YDMObjectRef key : keys) result.insert(yuld::testing::textOf(key));
  return result;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

YDMObjectRef dictionaryOf(const Pairs& pairs) {
  std::vector<YDMObjectRef> keys, values;
  for (const auto& [keyword, choice] : pairs) {
    keys.push_back(YDMStringCreate(keyword.c_str()));
    values.push_back(YDMStringCreate(choice.c_str()));
  }
  YDMObjectRef dictionary = YDMDictionaryCreate(keys.data(), values.data(), keys.size());
  for (YDMObjectRef object : keys) YDMRelease(object);
  for (YDMObjectRef object : values) YDMRelease(object);
  return dictionary;
}

double cupsMarkSeconds(ppd_file_t* ppd, const Pairs& pairs) {
  cups_option_t* options = nullptr;
  int count = 0;
  for (const auto& [keyword, choice] : pairs) {
    count = cupsAddOption(keyword.c_str(), choice.c_str(), count, &options);
  }
  const double begin = threadSeconds();
  cupsMarkOptions(ppd, count, options);
  const double end = threadSeconds();
  cupsFreeOptions(count, options);
  return end - begin;
}

// The options' marked choices, and changes to choices enabled at the defaults, of options
// the library also reports.
void choicesOf(ppd_file_t* ppd, const std::set<std::string>& reported, Pairs& current,
               Pairs& changes) {
  const std::vector<yuld::bench::CupsOption> options = yuld::bench::cupsOptions(ppd);
  for (const yuld::bench::CupsOption& option : options) {
    const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option.keyword.c_str());
    if (reported.count(option.keyword) != 0 && marked != nullptr) {
      current.emplace_back(option.keyword, marked->choice);
    }
  }
  for (auto& change : yuld::bench::enabledChanges(ppd, options)) {
    if (reported.count(change.first) != 0) changes.push_back(std::move(change));
  }
}

struct InProcessRatios {
  std::vector<double> warm, second, bulkSame, bulkChanged, oneChange;
};

// A start (1000, 3100, 3200) in wall time; negative when it failed.
double dialogStartSeconds(const SampleFile& file, ppd_file_t* record) {
  const double begin = wallSeconds();
  Dialog dialog(file, record);
  const bool answered = dialog.started() && dialog.firstQuestions();
  const double end = wallSeconds();
  return answered ? end - begin : -1;
}

bool measureFile(const SampleFile& file, InProcessRatios& ratios) {
  ppd_file_t* record = yuld::bench::openMarked(file.path);
  if (record == nullptr) return false;
  std::vector<double> cupsOpen;
  for (int round = 0; round < kRounds; ++round) cupsOpen.push_back(openAndMarkSeconds(file.path));
  const double warm = dialogStartSeconds(file, record);
  std::vector<double> again;
  for (int round = 0; round < kRounds; ++round) again.push_back(dialogStartSeconds(file, record));
  const double libcups = median(cupsOpen);
  bool measured = warm > 0 && libcups > 0 &&
                  std::none_of(again.begin(), again.end(), [](double s) { return s < 0; });
  if (measured) {
    ratios.warm.push_back(warm / libcups);
    ratios.second.push_back(median(again) / libcups);
  }

  Dialog dialog(file, record);
  YDMObjectRef defaults = dialog.started() ? dialog.currentValues() : nullptr;
  if (defaults == nullptr) {
    ppdClose(record);
    return false;
  }
  Pairs current, changes;
  choicesOf(record, keysOf(defaults), current, changes);

  // Bulk sets from the defaults, each side put back to them untimed.
  std::vector<double> sameSide, sameCups, changedSide, changedCups;
  const Pairs changed(changes.begin(), changes.begin() + std::min(changes.size(), kChangedCount));
  YDMObjectRef changedValues = dictionaryOf(changed);
  for (int round = 0; round < kRounds; ++round) {
    double begin = threadSeconds();
    const Status same = dialog.setValues(defaults);
    sameSide.push_back(threadSeconds() - begin);
    sameCups.push_back(cupsMarkSeconds(record, current));
    if (changed.empty()) continue;
    begin = threadSeconds();
    const Status set = dialog.setValues(changedValues);
    changedSide.push_back(threadSeconds() - begin);
    changedCups.push_back(cupsMarkSeconds(record, changed));
    dialog.setValues(defaults);
    ppdMarkDefaults(record);
    if (same != kNoErr || set != kNoErr) measured = false;
  }
  YDMRelease(changedValues);
  if (median(sameCups) > 0) ratios.bulkSame.push_back(median(sameSide) / median(sameCups));
  if (!changed.empty() && median(changedCups) > 0) {
    ratios.bulkChanged.push_back(median(changedSide) / median(changedCups));
  }

  // One change at a time from the defaults.
  double sideTotal = 0, cupsTotal = 0;
  for (const auto& [keyword, choice] : changes) {
    Text key(keyword);
    Text value(choice);
    double begin = threadSeconds();
    const Status set = dialog.setValue(key.ref(), value.ref());
    const Status asked = dialog.changedOptions();
    sideTotal += threadSeconds() - begin;
    begin = threadSeconds();
    yuld::bench::changeWithCups(record, keyword, choice);
    cupsTotal += threadSeconds() - begin;
    dialog.setValues(defaults);
    ppdMarkDefaults(record);
    if (set != kNoErr || asked != kNoErr) measured = false;
  }
  if (cupsTotal > 0) ratios.oneChange.push_back(sideTotal / cupsTotal);
  YDMRelease(defaults);
  ppdClose(record);
  return measured;
}

void measureInProcess(const std::vector<SampleFile>& files) {
  InProcessRatios ratios;
  for (const SampleFile& file : files) {
    if (!measureFile(file, ratios)) {
      std::fprintf(stderr, "client bench: %s failed in process\n", file.path.c_str());
    }
  }
  const auto both = [](const char* name, const std::vector<double>& samples) {
    if (samples.empty()) return;
    setFigure(std::string(name) + "-p50:sweep", median(samples));
    setFigure(std::string(name) + "-p99:sweep", percentile99(samples));
  };
  if (!ratios.warm.empty()) setFigure("warm-start-p50:sweep", median(ratios.warm));
  if (!ratios.second.empty()) setFigure("second-start-record-p50:sweep", median(ratios.second));
  both("bulk-same", ratios.bulkSame);
  both("bulk-changed", ratios.bulkChanged);
  both("one-change", ratios.oneChange);
}

}  // namespace

int main() {
  const char* folder = std::getenv("YULD_DEBIAN_PPDS");
  if (folder == nullptr || *folder == '\0') {
    std::fprintf(stderr, "client bench: YULD_DEBIAN_PPDS names no folder: no client figure\n");
    return 0;
  }
  const std::vector<std::string> sample = sampleOf(folder);
  const yuld::bench::SampleDriverStart driver;
  if (driver.scheduler() == nullptr) return 1;
  const std::vector<SampleFile> files = yuld::bench::queueSample(driver, folder, sample, "client-");
  if (files.empty()) {
    std::fprintf(stderr, "client bench: no queue of the sample\n");
    return 1;
  }
  std::printf("client bench: %zu files\n", files.size());
  measureColdStarts(files);
  measureInProcess(files);
  for (const auto& [label, ratio] : yuld::bench::figures()) {
    std::printf("ratio %s %.4g\n", label.c_str(), ratio);
  }
  return 0;
}
