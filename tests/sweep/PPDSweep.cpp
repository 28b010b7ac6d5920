// Every PPD of a list (Debian's driver programs hold about 7,100) opens through the PPD
// source with its whole family set-up exactly when libcups opens it, the source holds
// libcups's records, and a print dialog's data manager over the file, given the vendor
// lines that name the sample driver's data files, enables after its first computation the
// choices that libcups finds free of conflicts. One test per file, named after it;
// GoogleTest's sharding variables split the files between processes.
//
//   ppd_sweep --folder=DIR [--list=FILE] [--sample=N] [GoogleTest flags]
//
// FILE (default DIR/ppds.list) names the files relative to DIR, one a line; --sample keeps N
// of them spread evenly over the list, always the same ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../bench/Corpus.h"
#include "../bench/EngineDriver.h"
#include "engine/CorpusDataManager.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/LibcupsRecords.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"

namespace yuld::testing {
namespace {

// Sets a file's data manager takes after its first computation, spread over its options.
constexpr std::size_t kSetsPerFile = 20;

// kSetsPerFile sets, the options taken evenly over those with two enabled choices or more
// (round again when there are fewer), each to the first enabled choice other than its
// value. Under YULD_ENGINE_CHECK=1 each loop they run compares its skips with the full
// rebuild and repair.
void setSpreadOverOptions(bench::EngineSide& engine) {
  std::vector<std::string> keywords;
  for (const auto& [keyword, value] : engine.values()) keywords.push_back(keyword);
  bench::EnabledTable enabled;
  engine.readEnabled(keywords, enabled);
  std::vector<std::string> settable;
  for (const std::string& keyword : keywords) {
    if (enabled[keyword].size() >= 2) settable.push_back(keyword);
  }
  if (settable.empty()) return;
  std::vector<std::string> changed;
  for (std::size_t set = 0; set < kSetsPerFile; ++set) {
    const std::string& keyword = settable.size() >= kSetsPerFile
                                     ? settable[set * settable.size() / kSetsPerFile]
                                     : settable[set % settable.size()];
    const yuld::Setting values = engine.values();
    auto value = values.find(keyword);
    engine.readEnabled({keyword}, enabled);
    const std::vector<std::string>& choices = enabled[keyword];
    auto choice = std::find_if(choices.begin(), choices.end(), [&](const std::string& c) {
      return value == values.end() || c != value->second;
    });
    if (choice == choices.end()) continue;
    const Status status = engine.setValue(keyword, *choice, changed);
    EXPECT_TRUE(status == kNoErr || status == kYDMErrUpdateDidNotSettle)
        << keyword << "=" << *choice << ": " << status;
  }
}

// The driver root and the analyser that every file of the process shares.
struct SweepShared {
  bench::DriverRoot root{std::string(YULD_FIXTURES_DIR) + "/sample-driver"};
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer =
      CQOLYPTAttributeAnalyzeManager::create();
};

SweepShared& shared() {
  static SweepShared instance;
  return instance;
}

class DebianPPD : public CUPSSchedulerTest {
 public:
  explicit DebianPPD(std::string path) : path_(std::move(path)) {}

  void TestBody() override {
    // scripts/sweep names the file from this line, also when a crash ends the process.
    std::printf("file %s\n", path_.c_str());
    std::fflush(stdout);
    SCOPED_TRACE(path_);
    OwnedPPD cups = openWithLibcups(path_);
    PPDSourceSystemInfo system;
    system.attributeAnalyzeManager = shared().analyzer;
    system.clientInfo = bench::kPrintDialogClient;
    auto source = CQOLYPTPPDFileType::create();
    ASSERT_NE(source, nullptr);
    const bool opened = source->setPPDFilePath(path_, system) == kNoErr;
    ASSERT_EQ(opened, cups != nullptr) << (opened ? "the PPD source opens what libcups refuses"
                                                  : "libcups opens it, the PPD source does not");
    if (!cups) return;
    records::expectSameAsLibcups(*source, *cups);
    cups.reset();
    source.reset();

    // Every process serves its files from one queue, replaced for each.
    std::string ppdPath;
    auto engine = engineOverQueue(shared().root, "sweep.ppd",
                                  bench::withVendorLines(bench::fileText(path_)), "sweep", ppdPath);
    ASSERT_TRUE(engine);
    EXPECT_EQ(enabledChoiceDifferences(*engine, ppdPath), "")
        << "(+ enabled only by libcups, - only by the data manager)";
    setSpreadOverOptions(*engine);
  }

 private:
  std::string path_;
};

std::string testNameOf(std::string_view relative) {
  std::string name;
  for (const char c : relative) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

std::string_view argumentValue(std::string_view argument, std::string_view flag) {
  return argument.starts_with(flag) ? argument.substr(flag.size()) : std::string_view();
}

}  // namespace
}  // namespace yuld::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string folder;
  std::string list;
  std::size_t sample = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (auto value = yuld::testing::argumentValue(argument, "--folder="); !value.empty()) {
      folder = value;
    } else if (auto value = yuld::testing::argumentValue(argument, "--list="); !value.empty()) {
      list = value;
    } else if (auto value = yuld::testing::argumentValue(argument, "--sample="); !value.empty()) {
      sample = std::strtoul(std::string(value).c_str(), nullptr, 10);
    } else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: %s --folder=DIR [--list=FILE] [--sample=N]\n", argv[0]);
    return 2;
  }
  if (list.empty()) list = folder + "/ppds.list";
  std::vector<std::string> files = yuld::bench::listedFiles(list);
  if (files.empty()) {
    std::fprintf(stderr, "no PPD listed in %s\n", list.c_str());
    return 2;
  }
  if (sample > 0 && sample < files.size()) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < sample; ++i) kept.push_back(files[i * files.size() / sample]);
    files = std::move(kept);
  }
  if (yuld::testing::shared().root.path().empty()) {
    std::fprintf(stderr, "cannot copy the sample driver\n");
    return 1;
  }
  ::setenv("YULD_ROOT", yuld::testing::shared().root.path().c_str(), 1);
  for (const std::string& relative : files) {
    const std::string path = folder + "/" + relative;
    ::testing::RegisterTest("DebianPPD", yuld::testing::testNameOf(relative).c_str(), nullptr,
                            relative.c_str(), __FILE__, __LINE__, [path]() -> ::testing::Test* {
                              return new yuld::testing::DebianPPD(path);
                            });
  }
  return RUN_ALL_TESTS();
}
