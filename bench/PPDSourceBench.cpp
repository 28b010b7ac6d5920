// Sets up the whole PPD source (opening, option model, page sizes, UI constraints and
// every attribute family manager) beside libcups's ppdOpen of the same file, and prints
// for each file how many times ppdOpen alone the set-up costs:
//   ratio <file> <set-up / ppdOpen>
#include <benchmark/benchmark.h>
#include <cups/ppd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GeneratedPPD.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"

namespace {

// Keeps, beside the usual console report, the fastest repetition of each benchmark: the
// machine is shared, and the fastest run is the one least disturbed by others.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double time = run.GetAdjustedRealTime();
      auto [entry, added] = times_.try_emplace(run.run_name.function_name, time);
      if (!added) entry->second = std::min(entry->second, time);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double time(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

void openWithCups(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (ppd == nullptr) {
      state.SkipWithError("libcups cannot open the file");
      return;
    }
    benchmark::DoNotOptimize(ppd);
    ppdClose(ppd);
  }
}

void setUpSource(benchmark::State& state, const std::string& path) {
  PPDSourceSystemInfo system;
  system.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
  for (auto _ : state) {
    auto source = CQOLYPTPPDFileType::create();
    if (!source || source->setPPDFilePath(path, system) != kNoErr) {
      state.SkipWithError("the source cannot be set up");
      return;
    }
    benchmark::DoNotOptimize(source.get());
  }
}

std::string largestCorpusPPD() {
  std::string largest;
  std::uintmax_t largestSize = 0;
  std::error_code error;
  const auto folder = std::filesystem::path(YULD_CORPUS_DIR) / "openprinting";
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".ppd") continue;
    if (entry.file_size() > largestSize) {
      largestSize = entry.file_size();
      largest = entry.path().string();
    }
  }
  return largest;
}

}  // namespace

int main(int argc, char** argv) {
  // The generated file lives for the run only.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("yuld-bench-" + std::to_string(static_cast<long>(::getpid())));
  std::filesystem::create_directories(folder);
  const std::string generated = (folder / "generated.ppd").string();
  std::ofstream(generated) << generatedPPDText(400);

  std::vector<std::string> files;
  if (const std::string corpus = largestCorpusPPD(); !corpus.empty()) {
    files.push_back(corpus);
  } else {
    std::fprintf(stderr, "no PPD in %s/openprinting\n", YULD_CORPUS_DIR);
  }
  files.push_back(generated);

  for (const std::string& file : files) {
    const std::string name = std::filesystem::path(file).filename().string();
    // Several repetitions: the ratio takes the fastest of each.
    benchmark::RegisterBenchmark(("ppdOpen/" + name).c_str(), openWithCups, file)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(false);
    benchmark::RegisterBenchmark(("setUp/" + name).c_str(), setUpSource, file)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(false);
  }

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  int failures = 0;
  for (const std::string& file : files) {
    const std::string name = std::filesystem::path(file).filename().string();
    const double open = reporter.time("ppdOpen/" + name);
    const double setUp = reporter.time("setUp/" + name);
    if (open <= 0.0 || setUp <= 0.0) {
      ++failures;
      continue;
    }
    std::printf("ratio %s %.3f\n", name.c_str(), setUp / open);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return failures == 0 ? 0 : 1;
}
