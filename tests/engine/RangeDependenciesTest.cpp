// The rebuild of only what a change touches: after each set every range equals what a full
// rebuild of the same values gives, for each kind of input a range reads. The check mode is
// on throughout, so a skipped range or repair that the full rebuild would change aborts.

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "LoopDataManager.h"
#include "engine/EngineCheck.h"
#include "engine/RangeDependencies.h"

using loop_test::LoopDataManager;
using Choices = std::vector<std::string>;

namespace {

const std::string kPlugin = loop_test::kFixtures + "incremental-plugin.dat";

class EngineCheckOn {
 public:
  EngineCheckOn() {
    if (const char* value = std::getenv("YULD_ENGINE_CHECK")) before_ = value;
    ::setenv("YULD_ENGINE_CHECK", "1", 1);
  }
  ~EngineCheckOn() {
    if (before_) {
      ::setenv("YULD_ENGINE_CHECK", before_->c_str(), 1);
    } else {
      ::unsetenv("YULD_ENGINE_CHECK");
    }
  }

 private:
  std::optional<std::string> before_;
};

class RangeDependencies : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(build(manager), kNoErr); }
  static Status build(LoopDataManager& target) {
    return target.build(loop_test::kLoopPPD, kPlugin);
  }

  // Every range of the manager against a fresh one given the same values and derived
  // values: a first rebuild rebuilds all; the narrowing for the user interface follows, as
  // after every set.
  void expectSameAsFullRebuild() {
    LoopDataManager full;
    ASSERT_EQ(build(full), kNoErr);
    full.derived = manager.derived;
    for (const auto& [keyword, choice] : *manager.dataValueManager()->allDatas()) {
      full.store(keyword, choice);
    }
    ASSERT_EQ(full.updateDataRanges(), kNoErr);
    ASSERT_EQ(full.updateUICurrenValueFixedDataRanges(), kNoErr);
    for (const auto& [keyword, choice] : *manager.dataValueManager()->allDatas()) {
      EXPECT_EQ(manager.enabled(keyword), full.enabled(keyword)) << keyword;
    }
  }

  EngineCheckOn check;
  LoopDataManager manager;
};

}  // namespace

// One set per kind of input; each expectation fails if the index missed the input (the
// range would keep its choices of before the set).
TEST_F(RangeDependencies, EachKindOfInputRebuildsTheRangesThatReadIt) {
  struct Case {
    const char* what;
    std::string keyword;
    std::string choice;
    std::optional<std::string> rollSource;  // the derived "YULDRollPaperSource"
    std::string range;
    Choices enabled;
  };
  const Case cases[] = {
      // The plug-in's constraint takes every quality away on film.
      {"plug-in constraint", "YULD_Medi", "4", std::nullopt, "YULD_Qual", {}},
      {"plug-in constraint", "YULD_Medi", "3", std::nullopt, "YULD_Qual", {"1", "2", "3"}},
      // A PPD constraint takes 1 away on glossy.
      {"PPD constraint", "YULD_Medi", "5", std::nullopt, "YULD_Qual", {"2", "3"}},
      // A derived keyword changes without any value: a range that reads one is rebuilt on
      // every pass.
      {"derived keyword", "YULD_Prev", "P2", "R1", "YULD_Alt", {"b", "c"}},
      {"derived keyword", "YULD_Prev", "P1", "R0", "YULD_Alt", {"a", "b", "c"}},
      // A driver paper size names its paper source alone.
      {"paper rule", "PageSize", "Letter", std::nullopt, "YULD_PSrc", {"3"}},
      {"paper rule", "PageSize", "A4", std::nullopt, "YULD_PSrc", {"7"}},
  };
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.keyword + "=" + c.choice);
    if (c.rollSource) manager.derived["YULDRollPaperSource"] = *c.rollSource;
    const Status status = manager.setDataValue(c.choice, c.keyword);
    EXPECT_TRUE(status == kNoErr || status == kYDMErrUpdateDidNotSettle) << status;
    EXPECT_EQ(manager.enabled(c.range), c.enabled);
    expectSameAsFullRebuild();
  }
}

// The point of the index: a change that no constraint reads rebuilds the ranges that read
// everything, not every range.
TEST_F(RangeDependencies, AChangeThatNothingReadsSkipsTheOtherRanges) {
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  ASSERT_EQ(manager.setDataValue("P2", "YULD_Prev"), kNoErr);
  const CQOLYPTRangeDependencies& index = manager.rangeDependencies();
  EXPECT_GT(index.skippedCount(), index.rebuiltCount());
  expectSameAsFullRebuild();
}

// A range whose list changed behind the rebuild's back (no revision) is what the check mode
// exists for: it aborts with the option and both answers.
TEST_F(RangeDependencies, TheCheckModeAbortsOnARangeTheRebuildGotWrong) {
  if (!yuld::engine::engineCheckOn()) {
    GTEST_SKIP() << "this build has no check mode (NDEBUG is set and YULD_ENGINE_CHECK is off)";
  }
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  std::shared_ptr<CQOLYPTDataRange> range = manager.nsDataRangeForKeyword("YULD_Fix");
  ASSERT_TRUE(range);
  const CQOLYPTDataRange& readRange = *range;
  auto& enabled = const_cast<std::vector<std::string>&>(*readRange.dataRange());
  enabled = {"B"};
  EXPECT_DEATH(manager.setDataValue("P2", "YULD_Prev"),
               "range of YULD_Fix: incremental enabled \\[B\\].*full enabled \\[A B\\]");
}

// What the ranges read is worked out once for the printer data: a new value store keeps it,
// and one offered for other printer data is not taken.
TEST_F(RangeDependencies, ThePlanIsKeptWhileThePrinterDataStays) {
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  const auto plan = manager.rangeDependencies().plan();
  ASSERT_TRUE(plan);
  LoopDataManager other;
  ASSERT_EQ(other.build(loop_test::kLoopPPD, std::nullopt), kNoErr);
  ASSERT_EQ(other.initializeDataValuesAndDataRanges(), kNoErr);
  ASSERT_TRUE(other.rangeDependencies().plan());
  manager.rangeDependencies().offerPlan(other.rangeDependencies().plan());

  ASSERT_EQ(manager.setupDataValueManager(manager.system()), kNoErr);
  ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
  EXPECT_EQ(manager.rangeDependencies().plan(), plan);
  const Status status = manager.setDataValue("5", "YULD_Medi");
  EXPECT_TRUE(status == kNoErr || status == kYDMErrUpdateDidNotSettle) << status;
  EXPECT_EQ(manager.enabled("YULD_Qual"), (Choices{"2", "3"}));
  expectSameAsFullRebuild();
}
