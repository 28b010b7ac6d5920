// The sample driver laid out in a root folder of the test's own, so that a test may take a
// file away, and a queue of the private scheduler whose PPD is the sample driver's.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/TemporaryFolder.h"
#include "platform/CUPSScheduler.h"

namespace yuld::testing {

inline const std::string kSampleDriverFolder = std::string(YULD_FIXTURES_DIR) + "/sample-driver";
inline const std::string kSampleDriverPPD =
    kSampleDriverFolder + "/Library/Printers/PPDs/Contents/Resources/TALVO_RJ-2400.ppd";
inline const std::string kSampleMachineResources =
    "Library/Printers/TALVO/Dravenline2/Machine/RJ-2400.bundle/Contents/Resources/";

class SampleDriverRoot {
 public:
  SampleDriverRoot() {
    std::filesystem::copy(kSampleDriverFolder, folder_.path(),
                          std::filesystem::copy_options::recursive);
  }
  const std::string& path() const { return folder_.path(); }
  // Takes a file of the driver (relative to the root) away.
  void remove(const std::string& relativePath) const {
    EXPECT_TRUE(std::filesystem::remove(folder_ / relativePath)) << relativePath;
  }

 private:
  TemporaryFolder folder_;
};

// Adds a queue with the sample PPD and the printer preference ID 1, whose driver
// preference file the sample driver holds. Empty on success, else why not.
inline std::string addSampleQueue(const std::string& name,
                                  const std::vector<std::string>& options = {
                                      "yuld-pref-index-default=1"}) {
  CUPSScheduler& scheduler = CUPSScheduler::shared();
  if (!scheduler.error().empty()) return scheduler.error();
  return scheduler.addQueue(name, kSampleDriverPPD, options);
}

}  // namespace yuld::testing
