// The Opener's data manager for a printer whose data manager is stocked (a clone) beside
// the data manager of the same printer built afresh from its queue, each obtained as an
// Opener conversation obtains it, on the sample driver's PPD, the largest of the real PPDs
// (given the vendor lines of the sample's data files) and a generated PPD of 400
// options. Every pair is measured one right after the other in processor time and
// summarised by the median of the pairs' ratios:
//   ratio opener-clone:<file> <clone / fresh set-up>
// The fresh set-up is the first of its queue in the process: it reads the PPD, as the
// Opener's first set-up does. The library lends a later set-up of unchanged bytes libcups's
// reading of an earlier one; the kept readings are dropped before each pair so that the
// pair does not measure that.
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
#include <utility>
#include <vector>

#include "Corpus.h"
#include "EngineDriver.h"
#include "Measure.h"
#include "engine/DataManager.h"
#include "interface/OpenerSystem.h"
#include "platform/CUPSScheduler.h"
#include "ppd/PPDReadingStore.h"

namespace {

using yuld::bench::figures;
using yuld::bench::median;
using yuld::bench::setFigure;
using yuld::bench::threadSeconds;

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

std::shared_ptr<CQOLYPTOpenerSystem> openerSystem(const std::string& queue) {
  std::shared_ptr<CQOLYPTOpenerSystem> system =
      CQOLYPTDataManagerSystem::create<CQOLYPTOpenerSystem>();
  if (system) {
    system->setPrinterID(queue);
    system->setClientInfo(kClientInfoOpener);
  }
  return system;
}

// A PPD the run measures: the queue that serves it and the name it reports.
struct BenchFile {
  std::string queue;
  std::string name;
};

void benchmarkOpenerClone(benchmark::State& state, const BenchFile& file) {
  std::vector<double> ratios, freshSeconds, cloneSeconds;
  for (auto _ : state) {
    emptyTheStock();
    std::shared_ptr<CQOLYPTOpenerSystem> first = openerSystem(file.queue);
    std::shared_ptr<CQOLYPTOpenerSystem> second = first ? openerSystem(file.queue) : nullptr;
    if (!second) {
      state.SkipWithError("no Opener system");
      break;
    }
    yuld::PPDReadingStore::shared().clear();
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
  setFigure(file.name, median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
  const yuld::bench::SampleDriverStart start;
  if (start.scheduler() == nullptr) return 1;
  const yuld::bench::DriverRoot& root = start.root();
  yuld::testing::CUPSScheduler& scheduler = *start.scheduler();

  std::vector<BenchFile> files;
  auto addFile = [&](const std::string& name, const std::string& text) {
    BenchFile file{"opener-clone-" + std::to_string(files.size()), name};
    if (yuld::bench::addQueueWithPPD(root, scheduler, file.queue, name, text).empty()) return;
    files.push_back(file);
  };
  const std::string samplePPD = root.samplePPDText();
  addFile(std::filesystem::path(std::string(yuld::bench::kSamplePPDPath)).filename().string(),
          samplePPD);
  if (const std::string real = yuld::bench::largestPPDUnder(YULD_REAL_PPDS_DIR); !real.empty()) {
    addFile(std::filesystem::path(real).filename().string(),
            yuld::bench::withVendorLines(yuld::bench::fileText(real)));
  } else {
    std::fprintf(stderr, "no PPD under %s\n", YULD_REAL_PPDS_DIR);
  }
  addFile("generated-400.ppd", yuld::bench::generatedEnginePPDText(samplePPD, 400));

  // Set after the scheduler started, which sets the variable for itself.
  const std::string serverRoot = root.path() + "/cups";
  std::filesystem::create_directories(serverRoot);
  printersConf() = serverRoot + "/printers.conf";
  std::ofstream(printersConf()) << "# queues\n";
  ::setenv("CUPS_SERVERROOT", serverRoot.c_str(), 1);

  yuld::bench::letStagedFilesSettle();
  for (const BenchFile& file : files) {
    benchmark::RegisterBenchmark(("openerClone/" + file.name).c_str(), benchmarkOpenerClone, file)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // A filtered run may leave some out.
  for (const auto& [name, ratio] : figures()) {
    std::printf("ratio opener-clone:%s %.4g\n", name.c_str(), ratio);
  }
  return 0;
}
