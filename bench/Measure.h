// What the engine benchmarks share: their start over a copy of the sample driver and the
// tests' scheduler, this thread's processor time, the median of samples, and the figures
// that `scripts/bench` prints last.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EngineDriver.h"
#include "os/File.h"
#include "platform/CUPSScheduler.h"

namespace yuld::bench {

// Points YULD_ROOT at the root and starts the tests' scheduler: the scheduler, or none
// with the reason told.
inline yuld::testing::CUPSScheduler* startOverDriverRoot(const DriverRoot& root) {
  if (root.path().empty()) {
    std::fprintf(stderr, "cannot copy the sample driver\n");
    return nullptr;
  }
  ::setenv("YULD_ROOT", root.path().c_str(), 1);
  yuld::testing::CUPSScheduler& scheduler = yuld::testing::CUPSScheduler::shared();
  if (!scheduler.error().empty()) {
    std::fprintf(stderr, "no CUPS scheduler: %s\n", scheduler.error().c_str());
    return nullptr;
  }
  return &scheduler;
}

// The sample driver copied to a temporary root, with YULD_ROOT at it and the tests' scheduler
// started, as every program over the sample driver begins; the scheduler is none when
// either failed (the reason told).
class SampleDriverStart {
 public:
  SampleDriverStart() : scheduler_(startOverDriverRoot(root_)) {}
  SampleDriverStart(const SampleDriverStart&) = delete;
  SampleDriverStart& operator=(const SampleDriverStart&) = delete;

  const DriverRoot& root() const { return root_; }
  yuld::testing::CUPSScheduler* scheduler() const { return scheduler_; }

 private:
  DriverRoot root_{std::string(YULD_FIXTURES_DIR) + "/sample-driver"};
  yuld::testing::CUPSScheduler* scheduler_;
};

// Writes the PPD into the root and adds a queue of the scheduler that serves it: the PPD's
// path, or empty with the reason told.
inline std::string addQueueWithPPD(const DriverRoot& root, yuld::testing::CUPSScheduler& scheduler,
                                   const std::string& queue, const std::string& name,
                                   std::string_view text) {
  const std::string path = root.writePPD(name, text);
  std::string error = path.empty() ? "cannot write " + name : std::string();
  if (error.empty()) error = scheduler.addQueue(queue, path, kSampleQueueOptions);
  if (error.empty()) return path;
  std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
  return std::string();
}

// Waits until the files staged so far are older than the library's settling time, as a
// driver's files and queues are when a client meets them: a file changed within the last
// seconds is read and compared on every look-up, which an installed driver never pays.
inline void letStagedFilesSettle() {
  const timespec wait{kSettledSeconds + 1, 0};
  ::nanosleep(&wait, nullptr);
}

// A file of a Debian sample: the PPD as written with the vendor lines, and the queue serving it.
struct QueuedPPD {
  std::string path;
  std::string queue;
};

// Each file of the folder that the list names, given the vendor lines and a queue
// "<prefix><n>"; then the printer list set that tells the library whether queues changed, as
// on a machine whose queues stay, and the staged files left to settle. Files that fail are
// told and left out.
inline std::vector<QueuedPPD> queueSample(const SampleDriverStart& driver,
                                          const std::string& folder,
                                          const std::vector<std::string>& listed,
                                          const std::string& prefix) {
  std::vector<QueuedPPD> files;
  for (const std::string& file : listed) {
    const std::string queue = prefix + std::to_string(files.size());
    const std::string text = withVendorLines(fileText(folder + "/" + file));
    const std::string path =
        addQueueWithPPD(driver.root(), *driver.scheduler(), queue, queue + ".ppd", text);
    if (!path.empty()) files.push_back({path, queue});
  }
  // Set after the scheduler started, which sets the variable for itself.
  const std::string serverRoot = driver.root().path() + "/cups";
  std::filesystem::create_directories(serverRoot);
  std::ofstream(serverRoot + "/printers.conf") << "# queues\n";
  ::setenv("CUPS_SERVERROOT", serverRoot.c_str(), 1);
  letStagedFilesSettle();
  return files;
}

inline double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The 99th percentile, as the sweep figure takes it.
inline double percentile99(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[(samples.size() * 99 + 99) / 100 - 1];
}

inline double median(std::vector<double> samples) {
  if (samples.empty()) return NAN;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

// The figures by their output line's label, in the order they were first measured. The
// library runs a benchmark again while it finds its iteration count: the last run counts.
inline std::vector<std::pair<std::string, double>>& figures() {
  static std::vector<std::pair<std::string, double>> byLabel;
  return byLabel;
}

inline void setFigure(const std::string& label, double value) {
  auto& all = figures();
  auto found =
      std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first == label; });
  if (found != all.end()) {
    found->second = value;
  } else {
    all.emplace_back(label, value);
  }
}

}  // namespace yuld::bench
