// PPDs written by others, each given the vendor lines that name the sample driver's data
// files and set up as a print dialog's data manager over a queue of its own: after the
// first computation, every option's enabled choices are those that libcups finds free of
// conflicts with the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "../bench/CupsSide.h"
#include "../bench/EngineDriver.h"
#include "../bench/EngineSide.h"
#include "engine/CorpusDataManager.h"
#include "os/TemporaryFolder.h"
#include "platform/CUPSScheduler.h"
#include "ppd/CorpusFiles.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace yuld::testing {
namespace {

using bench::CupsOption;
using bench::EnabledTable;

// One driver root for each suite: the data manager only reads from it.
class DriverRootTest : public CUPSSchedulerTest {
 protected:
  static void SetUpTestSuite() {
    root_ = new bench::DriverRoot(std::string(YULD_FIXTURES_DIR) + "/sample-driver");
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }

  // A data manager over the PPD text, written into the root and served by a queue of its
  // own; none, with a failure, when any of that fails.
  std::unique_ptr<bench::EngineSide> engineFor(const std::string& name, const std::string& text,
                                               std::string& ppdPath) {
    std::string queue = "engine-" + std::filesystem::path(name).stem().string();
    std::replace_if(
        queue.begin(), queue.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
    return engineOverQueue(*root_, name, text, queue, ppdPath);
  }

  static bench::DriverRoot* root_;
  ScopedEnvironment yuldRoot_{"YULD_ROOT", root_ ? root_->path().c_str() : nullptr};
};

bench::DriverRoot* DriverRootTest::root_ = nullptr;

class CorpusDataManager : public DriverRootTest,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusDataManager, EnabledChoicesAgreeWithCupsConflicts) {
  std::string ppdPath;
  std::unique_ptr<bench::EngineSide> engine =
      engineFor(std::filesystem::path(GetParam()).filename().string(),
                bench::withVendorLines(bench::fileText(GetParam())), ppdPath);
  ASSERT_TRUE(engine);

  EXPECT_EQ(enabledChoiceDifferences(*engine, ppdPath), "")
      << "(+ enabled only by libcups, - only by the data manager)";
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusDataManager, ::testing::ValuesIn(formatAndRealPPDs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           const bool real = info.param.starts_with(YULD_REAL_PPDS_DIR);
                           std::string name = (real ? "real_" : "fixture_") +
                                              std::filesystem::path(info.param).filename().string();
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

// The bulk set of every option gives exactly what setting the options one by one in
// ascending order value gives, each with its own loop.
TEST_F(DriverRootTest, BulkSetEqualsOneOptionAtATime) {
  const std::string text = bench::generatedEnginePPDText(root_->samplePPDText(), 50);
  std::string ppdPath;
  std::unique_ptr<bench::EngineSide> bulk = engineFor("bulk.ppd", text, ppdPath);
  std::unique_ptr<bench::EngineSide> single = engineFor("single.ppd", text, ppdPath);
  ASSERT_TRUE(bulk && single);

  ppd_file_t* ppd = bench::openMarked(ppdPath);
  ASSERT_NE(ppd, nullptr);
  std::vector<CupsOption> options = bench::cupsOptions(ppd);
  ppdClose(ppd);
  std::stable_sort(options.begin(), options.end(),
                   [](const CupsOption& a, const CupsOption& b) { return a.order < b.order; });
  // "1", "2" and "3" in turn: links, constraints on the next option and repairs of the
  // option before all come into play.
  yuld::Setting settings;
  std::vector<std::string> keywords;
  int position = 0;
  for (const CupsOption& option : options) {
    keywords.push_back(option.keyword);
    if (option.keyword.starts_with("YULDG")) {
      settings[option.keyword] = std::to_string(position++ % 3 + 1);
    }
  }
  ASSERT_EQ(bulk->setValues(settings), kNoErr);
  for (const CupsOption& option : options) {
    auto setting = settings.find(option.keyword);
    if (setting == settings.end()) continue;
    ASSERT_EQ(single->setValues({*setting}), kNoErr) << option.keyword;
  }

  EXPECT_EQ(bulk->values(), single->values());
  EnabledTable bulkTable;
  EnabledTable singleTable;
  bulk->readEnabled(keywords, bulkTable);
  single->readEnabled(keywords, singleTable);
  EXPECT_EQ(bulkTable, singleTable);
  // The settings took effect: not every generated option kept its default.
  const yuld::Setting values = bulk->values();
  EXPECT_NE(values.at("YULDG1"), "0");
}

}  // namespace
}  // namespace yuld::testing
