// The data manager beside libcups on the same files, in processor time of this thread,
// each pair measured one right after the other and summarised by the median of the
// iterations' ratios. Ends with one line per figure:
//   ratio dm-setup:<file> <x>     whole set-up with the first computation / ppdOpenFile +
//                                 ppdMarkDefaults
//   ratio one-change:<file> <x>   setDataValue with its changed options / ppdMarkOption +
//                                 cupsResolveConflicts, over one change of every option
//   ratio one-change-enabled:<file> <x>  the same, over one change to a choice enabled at
//                                 the defaults of every option, each from the defaults
//   ratio range-table:<file> <x>  every option's enabled choices after one change /
//                                 cupsGetConflicts of every option and choice
//   ratio setup-internal-warm:<file>, ratio range-stored-read:<file>  the dm-setup and
//                                 range-table figures under the names of what they measure
//   exponent bulk-set <e>         fitted exponent of setDataValues of every option against
//                                 the option count of generated PPDs
// The data manager's set-up asks a CUPS queue for its job template: the run starts a
// private scheduler (its own processor time is not counted).
#include <YULDDataManager/YULDDataManager.h>
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Corpus.h"
#include "CupsSide.h"
#include "EngineDriver.h"
#include "EngineSide.h"
#include "Measure.h"
#include "platform/CUPSScheduler.h"

namespace {

using yuld::bench::changeWithCups;
using yuld::bench::cupsEnabledTable;
using yuld::bench::CupsOption;
using yuld::bench::cupsOptions;
using yuld::bench::enabledChanges;
using yuld::bench::EnabledTable;
using yuld::bench::EngineSide;
using yuld::bench::keywordsOf;
using yuld::bench::openMarked;
using yuld::bench::sampleChanges;

using yuld::bench::figures;
using yuld::bench::median;
using yuld::bench::setFigure;
using yuld::bench::threadSeconds;

constexpr int kBulkOptionCounts[] = {50, 100, 200, 400};

// A PPD the run measures: its file, the queue that serves it, and the name it reports.
struct BenchFile {
  std::string path;
  std::string queue;
  std::string name;
};

std::map<int, double>& bulkSeconds() {
  static std::map<int, double> byCount;
  return byCount;
}

// Both sides at the PPD's defaults, set up outside the timed part.
struct Pair {
  ppd_file_t* ppd = nullptr;
  std::unique_ptr<EngineSide> engine;
  std::vector<CupsOption> options;
  Status status = kNoErr;

  explicit Pair(const BenchFile& file) {
    ppd = openMarked(file.path);
    if (ppd != nullptr) options = cupsOptions(ppd);
    engine = EngineSide::create(file.path, file.queue, &status);
  }
  ~Pair() {
    if (ppd != nullptr) ppdClose(ppd);
  }
  bool ready(benchmark::State& state) const {
    if (ppd == nullptr) {
      state.SkipWithError("libcups cannot open the file");
      return false;
    }
    if (!engine) {
      state.SkipWithError(("the data manager set-up fails: " + std::to_string(status)).c_str());
      return false;
    }
    return true;
  }
};

void report(benchmark::State& state, const std::string& label, const std::vector<double>& ratios,
            const std::vector<double>& cupsSeconds, const std::vector<double>& ourSeconds) {
  if (ratios.empty()) return;
  state.counters["ratio"] = median(ratios);
  state.counters["libcups_ms"] = median(cupsSeconds) * 1e3;
  state.counters["engine_ms"] = median(ourSeconds) * 1e3;
  setFigure(label, median(ratios));
}

// ---- the benchmarks

void benchmarkSetUp(benchmark::State& state, const BenchFile& file) {
  std::vector<double> ratios, cupsSeconds, ourSeconds;
  for (auto _ : state) {
    const double start = threadSeconds();
    ppd_file_t* ppd = openMarked(file.path);
    const double middle = threadSeconds();
    Status status = kNoErr;
    std::unique_ptr<EngineSide> engine = EngineSide::create(file.path, file.queue, &status);
    const double end = threadSeconds();
    if (ppd != nullptr) ppdClose(ppd);
    if (ppd == nullptr || !engine) {
      state.SkipWithError(("the file cannot be set up: " + std::to_string(status)).c_str());
      return;
    }
    engine.reset();
    cupsSeconds.push_back(middle - start);
    ourSeconds.push_back(end - middle);
    ratios.push_back(ourSeconds.back() / cupsSeconds.back());
  }
  report(state, "dm-setup:" + file.name, ratios, cupsSeconds, ourSeconds);
  // What it measures: a set-up in a warm process through the internal classes, not the
  // exported function (client_bench has the client's starts).
  report(state, "setup-internal-warm:" + file.name, ratios, cupsSeconds, ourSeconds);
}

// The changes one at a time on both sides, each change right after the other's; with
// `fromDefaults`, both sides go back to the defaults untimed after each change, else the
// changes add up.
void benchmarkChanges(benchmark::State& state, const BenchFile& file, const std::string& label,
                      bool fromDefaults) {
  Pair pair(file);
  if (!pair.ready(state)) return;
  const auto changes =
      fromDefaults ? enabledChanges(pair.ppd, pair.options) : sampleChanges(pair.options);
  const yuld::Setting defaults = pair.engine->values();
  std::vector<std::string> changed;
  std::vector<double> ratios, cupsSeconds, ourSeconds;
  for (auto _ : state) {
    double cups = 0;
    double ours = 0;
    for (const auto& [keyword, choice] : changes) {
      const double start = threadSeconds();
      changeWithCups(pair.ppd, keyword, choice);
      const double middle = threadSeconds();
      const Status status = pair.engine->setValue(keyword, choice, changed);
      const double end = threadSeconds();
      benchmark::DoNotOptimize(changed.data());
      if (status != kNoErr && status != kYDMErrUpdateDidNotSettle) {
        state.SkipWithError(("setDataValue fails: " + std::to_string(status)).c_str());
        return;
      }
      cups += middle - start;
      ours += end - middle;
      if (fromDefaults) {
        ppdMarkDefaults(pair.ppd);
        pair.engine->setValues(defaults);
      }
    }
    // Per change, as the figures of libcups to beat are given.
    cupsSeconds.push_back(cups / changes.size());
    ourSeconds.push_back(ours / changes.size());
    ratios.push_back(ours / cups);
  }
  state.counters["changes"] = static_cast<double>(changes.size());
  report(state, label + ":" + file.name, ratios, cupsSeconds, ourSeconds);
}

// One change of every option, cumulative.
void benchmarkOneChange(benchmark::State& state, const BenchFile& file) {
  benchmarkChanges(state, file, "one-change", false);
}

// One change at a time to a choice enabled at the defaults, each from the defaults, as a
// dialog's user meets it.
void benchmarkOneEnabledChange(benchmark::State& state, const BenchFile& file) {
  benchmarkChanges(state, file, "one-change-enabled", true);
}

void benchmarkRangeTable(benchmark::State& state, const BenchFile& file) {
  Pair pair(file);
  if (!pair.ready(state)) return;
  const auto changes = sampleChanges(pair.options);
  const std::vector<std::string> keywords = keywordsOf(pair.options);
  std::vector<std::string> changed;
  EnabledTable cupsTable;
  EnabledTable ourTable;
  std::vector<double> ratios, cupsSeconds, ourSeconds;
  std::size_t next = 0;
  for (auto _ : state) {
    if (!changes.empty()) {
      const auto& [keyword, choice] = changes[next++ % changes.size()];
      changeWithCups(pair.ppd, keyword, choice);
      pair.engine->setValue(keyword, choice, changed);
    }
    const double start = threadSeconds();
    cupsEnabledTable(pair.ppd, pair.options, cupsTable);
    const double middle = threadSeconds();
    pair.engine->readEnabled(keywords, ourTable);
    const double end = threadSeconds();
    benchmark::DoNotOptimize(ourTable.size());
    cupsSeconds.push_back(middle - start);
    ourSeconds.push_back(end - middle);
    ratios.push_back(ourSeconds.back() / cupsSeconds.back());
  }
  report(state, "range-table:" + file.name, ratios, cupsSeconds, ourSeconds);
  // What it measures: the stored ranges read against libcups computing them.
  report(state, "range-stored-read:" + file.name, ratios, cupsSeconds, ourSeconds);
}

// Every option to one of two settings in turn, so that each bulk set changes every
// generated option: "1" (each links the next to "2") or "3" (each disables "2" of the next).
void benchmarkBulkSet(benchmark::State& state, const BenchFile& file, int optionCount) {
  Pair pair(file);
  if (!pair.ready(state)) return;
  yuld::Setting settings[2] = {pair.engine->values(), pair.engine->values()};
  std::vector<cups_option_t*> cupsSettings(2, nullptr);
  std::vector<int> cupsCounts(2, 0);
  for (int turn = 0; turn < 2; ++turn) {
    for (const CupsOption& option : pair.options) {
      std::string choice = option.defaultChoice;
      if (option.keyword.starts_with("YULDG")) choice = turn == 0 ? "1" : "3";
      settings[turn][option.keyword] = choice;
      cupsCounts[turn] = cupsAddOption(option.keyword.c_str(), choice.c_str(), cupsCounts[turn],
                                       &cupsSettings[turn]);
    }
  }
  // Both settings in every iteration, so that each sample holds the same work.
  std::vector<double> ratios, cupsSeconds, ourSeconds;
  for (auto _ : state) {
    double cups = 0;
    double ours = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const double start = threadSeconds();
      cupsMarkOptions(pair.ppd, cupsCounts[turn], cupsSettings[turn]);
      const double middle = threadSeconds();
      const Status status = pair.engine->setValues(settings[turn]);
      const double end = threadSeconds();
      if (status != kNoErr && status != kYDMErrUpdateDidNotSettle) {
        state.SkipWithError(("setDataValues fails: " + std::to_string(status)).c_str());
        break;
      }
      cups += middle - start;
      ours += end - middle;
    }
    cupsSeconds.push_back(cups / 2);
    ourSeconds.push_back(ours / 2);
    ratios.push_back(ours / cups);
  }
  for (int i = 0; i < 2; ++i) cupsFreeOptions(cupsCounts[i], cupsSettings[i]);
  state.counters["options"] = static_cast<double>(pair.options.size());
  if (!ourSeconds.empty()) {
    state.counters["ratio"] = median(ratios);
    state.counters["libcups_ms"] = median(cupsSeconds) * 1e3;
    state.counters["engine_ms"] = median(ourSeconds) * 1e3;
    bulkSeconds()[optionCount] = median(ourSeconds);
  }
}

// The least-squares slope of log time against log option count.
double fittedExponent(const std::map<int, double>& seconds) {
  double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
  const double n = static_cast<double>(seconds.size());
  for (const auto& [count, time] : seconds) {
    const double x = std::log(static_cast<double>(count));
    const double y = std::log(time);
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
  }
  return (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
}

}  // namespace

int main(int argc, char** argv) {
  const yuld::bench::SampleDriverStart start;
  if (start.scheduler() == nullptr) return 1;
  const yuld::bench::DriverRoot& root = start.root();
  yuld::testing::CUPSScheduler& scheduler = *start.scheduler();

  std::vector<BenchFile> files;
  auto addFile = [&](const std::string& name, const std::string& text) -> const BenchFile* {
    BenchFile file{"", "bench-" + std::to_string(files.size()), name};
    file.path = yuld::bench::addQueueWithPPD(root, scheduler, file.queue, name, text);
    if (file.path.empty()) return nullptr;
    files.push_back(file);
    return &files.back();
  };
  if (const std::string real = yuld::bench::largestPPDUnder(YULD_REAL_PPDS_DIR); !real.empty()) {
    addFile(std::filesystem::path(real).filename().string(),
            yuld::bench::withVendorLines(yuld::bench::fileText(real)));
  } else {
    std::fprintf(stderr, "no PPD under %s\n", YULD_REAL_PPDS_DIR);
  }
  const std::string samplePPD = root.samplePPDText();
  for (int count : kBulkOptionCounts) {
    addFile("generated-" + std::to_string(count) + ".ppd",
            yuld::bench::generatedEnginePPDText(samplePPD, count));
  }
  const std::string largestGenerated =
      "generated-" + std::to_string(std::end(kBulkOptionCounts)[-1]) + ".ppd";

  yuld::bench::letStagedFilesSettle();
  for (const BenchFile& file : files) {
    const bool generated = file.name.starts_with("generated-");
    if (!generated || file.name == largestGenerated) {
      benchmark::RegisterBenchmark(("dmSetup/" + file.name).c_str(), benchmarkSetUp, file)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(2.0);
      benchmark::RegisterBenchmark(("oneChange/" + file.name).c_str(), benchmarkOneChange, file)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(2.0);
      benchmark::RegisterBenchmark(("oneEnabledChange/" + file.name).c_str(),
                                   benchmarkOneEnabledChange, file)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(2.0);
      benchmark::RegisterBenchmark(("rangeTable/" + file.name).c_str(), benchmarkRangeTable, file)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(1.0);
    }
    if (generated) {
      const int count = std::stoi(file.name.substr(std::string("generated-").size()));
      benchmark::RegisterBenchmark(("bulkSet/" + std::to_string(count)).c_str(), benchmarkBulkSet,
                                   file, count)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(2.0);
    }
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (const auto& [label, ratio] : figures()) std::printf("ratio %s %.4g\n", label.c_str(), ratio);
  // The exponent needs every size; a filtered run may leave some out.
  if (bulkSeconds().size() == std::size(kBulkOptionCounts)) {
    std::printf("exponent bulk-set %.3f\n", fittedExponent(bulkSeconds()));
  }
  return figures().empty() && bulkSeconds().empty() ? 1 : 0;
}
