// Sets up the whole PPD source (opening, option model, page sizes, UI constraints and
// every attribute family manager) beside libcups's ppdOpen of the same file, and prints
// for each file how many times ppdOpen alone the set-up costs:
//   ratio <file> <set-up / ppdOpen>
// With YULD_DEBIAN_PPDS naming a folder of Debian's PPDs (its list in ppds.list, as
// scripts/sweep lays it out), the same ratio of every file there, and then its 99th
// percentile over the files:
//   ratio sweep-p99:setup <x>
// and the same percentile with every file measured alike (its worst files not measured
// again):
//   ratio sweep-p99-even:setup <x>
#include <benchmark/benchmark.h>
#include <cups/ppd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Corpus.h"
#include "GeneratedPPD.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"

namespace {

// Processor time of the calling thread: other work on a shared machine does not count.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The ratio of each file, from its paired benchmark.
std::map<std::string, double>& ratios() {
  static std::map<std::string, double> byFile;
  return byFile;
}

bool openWithCups(const std::string& path) {
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  benchmark::DoNotOptimize(ppd);
  if (ppd == nullptr) return false;
  ppdClose(ppd);
  return true;
}

bool setUpSource(const std::string& path, const PPDSourceSystemInfo& system) {
  auto source = CQOLYPTPPDFileType::create();
  benchmark::DoNotOptimize(source.get());
  return source && source->setPPDFilePath(path, system) == kNoErr;
}

PPDSourceSystemInfo benchSystem() {
  PPDSourceSystemInfo system;
  system.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
  return system;
}

void benchmarkPPDOpen(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    if (!openWithCups(path)) state.SkipWithError("libcups cannot open the file");
  }
}

void benchmarkSetUp(benchmark::State& state, const std::string& path) {
  const PPDSourceSystemInfo system = benchSystem();
  for (auto _ : state) {
    if (!setUpSource(path, system)) state.SkipWithError("the source cannot be set up");
  }
}

// Both in every iteration, one right after the other, so that a busy spell of the machine
// falls on both alike; the ratio is the median of the iterations' ratios.
void benchmarkRatio(benchmark::State& state, const std::string& path) {
  const PPDSourceSystemInfo system = benchSystem();
  std::vector<double> samples;
  for (auto _ : state) {
    const double start = threadSeconds();
    const bool opened = openWithCups(path);
    const double middle = threadSeconds();
    const bool setUp = setUpSource(path, system);
    const double end = threadSeconds();
    if (!opened || !setUp) {
      state.SkipWithError("the file cannot be opened");
      return;
    }
    samples.push_back((end - middle) / (middle - start));
  }
  if (samples.empty()) return;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  const double median = samples[samples.size() / 2];
  state.counters["ratio"] = median;
  ratios()[std::filesystem::path(path).filename().string()] = median;
}

// The files named in the folder's list, as paths.
std::vector<std::string> listedFiles(const std::string& folder) {
  std::vector<std::string> files = yuld::bench::listedFiles(folder + "/ppds.list");
  for (std::string& file : files) file = folder + "/" + file;
  return files;
}

// One file's ratio: the median of pairs of ppdOpen and set-up, at least `pairs` of them
// and `seconds` of both; none when libcups refuses the file.
std::optional<double> sweepRatio(const std::string& path, const PPDSourceSystemInfo& system,
                                 std::size_t pairs, double seconds) {
  std::vector<double> samples;
  double spent = 0;
  while (samples.size() < pairs || (spent < seconds && samples.size() < 40 * pairs)) {
    const double start = threadSeconds();
    const bool opened = openWithCups(path);
    const double middle = threadSeconds();
    const bool setUp = setUpSource(path, system);
    const double end = threadSeconds();
    if (!opened || !setUp) return std::nullopt;
    samples.push_back((end - middle) / (middle - start));
    spent += end - start;
  }
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

// The 99th percentile of the files' ratios.
double percentile99(std::vector<std::pair<double, std::string>>& byFile) {
  std::sort(byFile.begin(), byFile.end());
  return byFile[(byFile.size() * 99 + 99) / 100 - 1].first;
}

// Every file in turn with a few pairs; then the worst twentieth again with many more, since
// the tail of a few noisy medians lies above the files' own figures. The 99th percentile of
// the files' ratios is the figure; the worst files go to the standard error for profiling.
void benchmarkSweep(benchmark::State& state, const std::vector<std::string>& files) {
  const PPDSourceSystemInfo system = benchSystem();
  std::vector<std::pair<double, std::string>> byFile;
  for (auto _ : state) {
    byFile.clear();
    for (const std::string& path : files) {
      if (const auto ratio = sweepRatio(path, system, 5, 0.02)) byFile.emplace_back(*ratio, path);
    }
    if (byFile.empty()) break;
    ratios()["sweep-p99-even:setup"] = percentile99(byFile);
    for (std::size_t i = byFile.size() - byFile.size() / 20; i < byFile.size(); ++i) {
      if (const auto ratio = sweepRatio(byFile[i].second, system, 30, 0.1)) {
        byFile[i].first = *ratio;
      }
    }
  }
  if (byFile.empty()) {
    state.SkipWithError("no file opens");
    return;
  }
  ratios()["sweep-p99:setup"] = percentile99(byFile);
  state.counters["files"] = static_cast<double>(byFile.size());
  state.counters["p99"] = ratios()["sweep-p99:setup"];
  for (std::size_t i = byFile.size() > 20 ? byFile.size() - 20 : 0; i < byFile.size(); ++i) {
    std::fprintf(stderr, "sweep worst %.3f %s\n", byFile[i].first, byFile[i].second.c_str());
  }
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
  if (const std::string real = yuld::bench::largestPPDUnder(YULD_REAL_PPDS_DIR); !real.empty()) {
    files.push_back(real);
  } else {
    std::fprintf(stderr, "no PPD under %s\n", YULD_REAL_PPDS_DIR);
  }
  files.push_back(generated);

  for (const std::string& file : files) {
    const std::string name = std::filesystem::path(file).filename().string();
    benchmark::RegisterBenchmark(("ppdOpen/" + name).c_str(), benchmarkPPDOpen, file)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("setUp/" + name).c_str(), benchmarkSetUp, file)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ratio/" + name).c_str(), benchmarkRatio, file)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  }

  std::vector<std::string> sweepFiles;
  if (const char* folder = std::getenv("YULD_DEBIAN_PPDS"); folder && *folder) {
    sweepFiles = listedFiles(folder);
    if (sweepFiles.empty()) std::fprintf(stderr, "no PPD listed in %s/ppds.list\n", folder);
  }
  if (!sweepFiles.empty()) {
    benchmark::RegisterBenchmark("sweep/setup", benchmarkSweep, sweepFiles)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  int failures = 0;
  for (const std::string& file : files) {
    const std::string name = std::filesystem::path(file).filename().string();
    const auto found = ratios().find(name);
    if (found == ratios().end()) {
      ++failures;
      continue;
    }
    std::printf("ratio %s %.3f\n", name.c_str(), found->second);
  }
  if (!sweepFiles.empty()) {
    for (const char* label : {"sweep-p99:setup", "sweep-p99-even:setup"}) {
      const auto found = ratios().find(label);
      if (found != ratios().end()) std::printf("ratio %s %.3f\n", label, found->second);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return failures == 0 ? 0 : 1;
}
