// PPDs written by others, each given the vendor lines that name the sample driver's data
// files and set up as a print dialog's data manager over a queue of its own: after the
// first computation, every option's enabled choices are those that libcups finds free of
// conflicts with the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "../bench/CupsSide.h"
#include "../bench/EngineDriver.h"
#include "../bench/EngineSide.h"
#include "os/TemporaryFolder.h"
#include "platform/CUPSScheduler.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace yuld::testing {
namespace {

using bench::CupsOption;
using bench::EnabledTable;

std::vector<std::string> corpusPPDs() {
  std::vector<std::string> names;
  for (const char* folder : {"cups", "openprinting"}) {
    std::error_code error;
    const auto path = std::filesystem::path(YULD_CORPUS_DIR) / folder;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
      if (entry.path().extension() == ".ppd") {
        names.push_back(std::string(folder) + "/" + entry.path().filename().string());
      }
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A choice that libcups finds in conflict while the data manager keeps it enabled, as the
// engine's rules have it:
// - the value store leaves the options that the system data conditions give to the
//   platform (operation 7: "Duplex" and "Collate" for a print dialog) without a value, so
//   no constraint conditioned on them holds (and their own ranges, outside the value
//   store, are never rebuilt: the test leaves those options out);
// - a UIConstraints line restricts only its second option, and the data manager reads no
//   cupsUIConstraints: libcups finds conflicts in both directions and in both families.
// So the engine must disable the choice only when a UIConstraints line has it as its
// second pair and a conflicting option with a value as its first.
bool isConflictOutsideTheEngine(ppd_file_t* ppd, const yuld::Setting& values,
                                const std::string& keyword, const std::string& choice) {
  cups_option_t* conflicts = nullptr;
  const int count = cupsGetConflicts(ppd, keyword.c_str(), choice.c_str(), &conflicts);
  bool outside = true;
  for (int i = 0; i < count && outside; ++i) {
    const std::string other = conflicts[i].name;
    if (other == keyword) continue;
    auto value = values.find(other);
    if (value == values.end()) continue;  // given to the platform
    for (int j = 0; j < ppd->num_consts; ++j) {
      const ppd_const_t& constraint = ppd->consts[j];
      if (other == constraint.option1 && keyword == constraint.option2 &&
          (choice == constraint.choice2 || constraint.choice2[0] == '\0') &&
          (value->second == constraint.choice1 || constraint.choice1[0] == '\0')) {
        outside = false;
        break;
      }
    }
  }
  cupsFreeOptions(count, conflicts);
  return outside;
}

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
    ppdPath = root_->writePPD(name, text);
    if (root_->path().empty() || ppdPath.empty()) {
      ADD_FAILURE() << "no driver root for " << name;
      return nullptr;
    }
    std::string queue = "engine-" + std::filesystem::path(name).stem().string();
    std::replace_if(
        queue.begin(), queue.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
    if (const std::string error = scheduler().addQueue(queue, ppdPath, bench::kSampleQueueOptions);
        !error.empty()) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    Status status = kNoErr;
    auto engine = bench::EngineSide::create(ppdPath, queue, &status);
    EXPECT_EQ(status, kNoErr) << name;
    return engine;
  }

  static bench::DriverRoot* root_;
  ScopedEnvironment yuldRoot_{"YULD_ROOT", root_ ? root_->path().c_str() : nullptr};
};

bench::DriverRoot* DriverRootTest::root_ = nullptr;

class CorpusDataManager : public DriverRootTest,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusDataManager, EnabledChoicesAgreeWithCupsConflicts) {
  std::string ppdPath;
  std::unique_ptr<bench::EngineSide> engine = engineFor(
      std::filesystem::path(GetParam()).filename().string(),
      bench::withVendorLines(bench::fileText(std::string(YULD_CORPUS_DIR) + "/" + GetParam())),
      ppdPath);
  ASSERT_TRUE(engine);

  ppd_file_t* ppd = bench::openMarked(ppdPath);
  ASSERT_NE(ppd, nullptr);
  const std::vector<CupsOption> options = bench::cupsOptions(ppd);
  // libcups marks the values that the data manager holds after its first computation.
  const yuld::Setting values = engine->values();
  for (const CupsOption& option : options) {
    auto value = values.find(option.keyword);
    if (value != values.end() && value->second != option.defaultChoice) {
      ppdMarkOption(ppd, option.keyword.c_str(), value->second.c_str());
    }
  }
  EnabledTable cupsTable;
  bench::cupsEnabledTable(ppd, options, cupsTable);
  std::vector<std::string> keywords;
  for (const CupsOption& option : options) keywords.push_back(option.keyword);
  EnabledTable ourTable;
  engine->readEnabled(keywords, ourTable);

  std::ostringstream differences;
  for (const CupsOption& option : options) {
    const std::vector<std::string>& cupsEnabled = cupsTable[option.keyword];
    auto ours = ourTable.find(option.keyword);
    ASSERT_NE(ours, ourTable.end()) << option.keyword << " has no range";
    if (values.find(option.keyword) == values.end()) continue;  // given to the platform
    const std::set<std::string> ourEnabled(ours->second.begin(), ours->second.end());
    for (const std::string& choice : option.choices) {
      const bool cupsAllows =
          std::find(cupsEnabled.begin(), cupsEnabled.end(), choice) != cupsEnabled.end();
      const bool weAllow = ourEnabled.count(choice) != 0;
      if (cupsAllows == weAllow) continue;
      if (!cupsAllows && isConflictOutsideTheEngine(ppd, values, option.keyword, choice)) continue;
      differences << " " << option.keyword << "=" << choice << (cupsAllows ? "+" : "-");
    }
  }
  ppdClose(ppd);
  EXPECT_EQ(differences.str(), "") << "(+ enabled only by libcups, - only by the data manager)";
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusDataManager, ::testing::ValuesIn(corpusPPDs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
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
