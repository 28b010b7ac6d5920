// The Opener's data manager for a printer whose data manager is stocked (a clone) beside
// the data manager of the same printer built afresh from its queue, each obtained as an
// Opener conversation obtains it. Every pair is measured one right after the other in
// processor time and summarised by the median of the pairs' ratios:
//   ratio opener-clone:<file> <clone / fresh set-up>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataManager.h"
#include "engine/SampleDriverRoot.h"
#include "interface/OpenerSystem.h"

namespace {

constexpr const char* kQueue = "opener-clone-bench";

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> samples) {
  if (samples.empty()) return NAN;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

// The printer configuration file that the Opener systems compare; the run's own, so that
// only the benchmark changes its dates.
std::string& printersConf() {
  static std::string path;
  return path;
}

// The file's dates move: the next Opener system finds an empty stock.
void emptyTheStock() {
  const auto date = std::filesystem::last_write_time(printersConf());
  std::filesystem::last_write_time(printersConf(), date + std::chrono::seconds(1));
}

std::shared_ptr<CQOLYPTOpenerSystem> openerSystem() {
  std::shared_ptr<CQOLYPTOpenerSystem> system =
      CQOLYPTDataManagerSystem::create<CQOLYPTOpenerSystem>();
  if (system) {
    system->setPrinterID(std::string(kQueue));
    system->setClientInfo(kClientInfoOpener);
  }
  return system;
}

double ratioFigure = NAN;

void benchmarkOpenerClone(benchmark::State& state) {
  std::vector<double> ratios, freshSeconds, cloneSeconds;
  for (auto _ : state) {
    emptyTheStock();
    std::shared_ptr<CQOLYPTOpenerSystem> first = openerSystem();
    std::shared_ptr<CQOLYPTOpenerSystem> second = first ? openerSystem() : nullptr;
    if (!second) {
      state.SkipWithError("no Opener system");
      break;
    }
    const double start = threadSeconds();
    std::shared_ptr<CQOLYPTDataManager> built = first->dataManager();
    const double middle = threadSeconds();
    std::shared_ptr<CQOLYPTDataManager> clone = second->dataManager();
    const double end = threadSeconds();
    if (!built || !clone || clone->ppdFileType() != built->ppdFileType()) {
      state.SkipWithError("the printer's data manager is neither built nor cloned");
      break;
    }
    freshSeconds.push_back(middle - start);
    cloneSeconds.push_back(end - middle);
    ratios.push_back((end - middle) / (middle - start));
  }
  if (ratios.empty()) return;
  state.counters["ratio"] = median(ratios);
  state.counters["fresh_ms"] = median(freshSeconds) * 1e3;
  state.counters["clone_ms"] = median(cloneSeconds) * 1e3;
  ratioFigure = median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
  yuld::testing::SampleDriverRoot root;
  ::setenv("YULD_ROOT", root.path().c_str(), 1);
  yuld::testing::CUPSScheduler& scheduler = yuld::testing::CUPSScheduler::shared();
  if (!scheduler.error().empty()) {
    std::fprintf(stderr, "no CUPS scheduler: %s\n", scheduler.error().c_str());
    return 1;
  }
  if (std::string error = yuld::testing::addSampleQueue(kQueue); !error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Set after the scheduler started, which sets the variable for itself.
  const std::string serverRoot = root.path() + "/cups";
  std::filesystem::create_directories(serverRoot);
  printersConf() = serverRoot + "/printers.conf";
  std::ofstream(printersConf()) << "# queues\n";
  ::setenv("CUPS_SERVERROOT", serverRoot.c_str(), 1);

  benchmark::RegisterBenchmark("openerClone/TALVO_RJ-2400.ppd", benchmarkOpenerClone)
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // A filtered run may leave it out.
  if (!std::isnan(ratioFigure)) {
    std::printf("ratio opener-clone:TALVO_RJ-2400.ppd %.4g\n", ratioFigure);
  }
  return 0;
}
