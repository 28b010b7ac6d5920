// The printer-status entry points: the roll-switch decisioner made on the first preview
// data and kept, the loops each entry runs for each dialog extension version, and printer
// status data ignored by a printer without media decisions.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "LoopDataManager.h"
#include "driverdata/DataFiles.h"
#include "os/TemporaryFolder.h"
#include "paper/PrintRollSwitchDecisioner.h"
#include "paper/UserMediaCoordinator.h"

using loop_test::LoopDataManager;
using yuld::testing::arr;
using yuld::testing::dict;
using yuld::testing::num;
using yuld::testing::str;

namespace {

// Compares text rather than pointers, since each element is a std::string. An entry counts only
// when the whole string equals the call name.
std::size_t countOf(const std::vector<std::string>& calls, const char* call) {
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// The loop PPD with the user media options, so that the engine makes a user media
// coordinator.
std::string userMediaPPD(const yuld::testing::TemporaryFolder& folder) {
  std::ifstream loop(loop_test::kLoopPPD);
  std::stringstream text;
  // The appended text opens with a line break, so the first new keyword starts on a line of its
  // own even if the fixture does not end with one.
  text << loop.rdbuf()
       << "\n*OpenUI *YULD_UserMedi/User Media: PickOne\n*DefaultYULD_UserMedi: 0\n"
          "*YULD_UserMedi 0/None: \"\"\n*CloseUI: *YULD_UserMedi\n"
          "*OpenUI *YULD_UsrMedID/User Media Number: PickOne\n*DefaultYULD_UsrMedID: 0\n"
          "*YULD_UsrMedID 0/None: \"\"\n*CloseUI: *YULD_UsrMedID\n";
  // The file lives in the caller's folder, so that folder has to stay in scope for as long as the
  // path is used.
  const std::string path = folder.path() + "/usermedia.ppd";
  yuld::testing::writeText(path, text.str());
  return path;
}

struct LoopCounts {
  std::size_t plain;
  std::size_t keywordAware;
};

// The plain loop starts with the match sizes; only the keyword-aware one ends with the
// printer-preview values.
LoopCounts loopsOf(const std::vector<std::string>& calls) {
  return {countOf(calls, "match size"), countOf(calls, "preview")};
}

}  // namespace

// Sends preview data twice to one manager. The second call has to update the decisioner made by
// the first, so the test holds on to that pointer and reads the new width through it.
TEST(DataManagerPrinterStatus, TheFirstPreviewMakesTheDecisionerTheNextReuseIt) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
  ASSERT_FALSE(manager.printRollSwitchDecisioner());
  ASSERT_EQ(manager.setDicisionPrinterPreviewPrinterStatus(
                dict({{"Roll1Width", num(3600)}, {"Roll2Width", num(7200)}})),
            kNoErr);
  const std::shared_ptr<CQOLYPTPrintRollSwitchDecisioner> first =
      manager.printRollSwitchDecisioner();
  ASSERT_TRUE(first);
  // No roll paper source here: switch 0, the narrower roll.
  EXPECT_DOUBLE_EQ(first->printRollPaperWidth(), 720.0);

  // Both expected widths are a fifth of the Roll1Width sent: 3600 gives 720 and 5400 gives 1080.
  // Roll 2 would give 1440 both times, so the result also shows which roll was taken.
  ASSERT_EQ(
      manager.setDicisionPrinterPreviewPrinterStatus(dict(
          {{"Roll1Width", num(5400)}, {"Roll2Width", num(7200)}, {"PPJudgmentInfoWidth", num(1)}})),
      kNoErr);
  EXPECT_EQ(manager.printRollSwitchDecisioner(), first);
  EXPECT_DOUBLE_EQ(first->printRollPaperWidth(), 1080.0);
  EXPECT_TRUE(first->isSupportStatusInfo());
}

TEST(DataManagerPrinterStatus, VersionsTwoAndTwelveRunTwoKeywordAwareLoopsOnAPreview) {
  struct Case {
    std::int32_t pdeVersion;
    LoopCounts loops;
  };
  // Each row reads version, then plain and keyword-aware loops. Versions 0 and 1 run one plain
  // loop, while 2 and 12 run two keyword-aware loops and no plain one.
  const Case cases[] = {{0, {1, 0}}, {1, {1, 0}}, {2, {0, 2}}, {12, {0, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdeVersion);
    LoopDataManager manager;
    ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin, 3, c.pdeVersion), kNoErr);
    // Drops whatever was recorded so far, so that the counts below belong to the entry point
    // alone.
    manager.paper->calls.clear();
    // An empty value is enough here: the loops run even when the preview brings no status.
    ASSERT_EQ(manager.setDicisionPrinterPreviewPrinterStatus(yuld::Value()), kNoErr);
    const LoopCounts loops = loopsOf(manager.paper->calls);
    EXPECT_EQ(loops.plain, c.loops.plain);
    EXPECT_EQ(loops.keywordAware, c.loops.keywordAware);
  }
}

TEST(DataManagerPrinterStatus, StatusDataWithoutMediaDecisionsIsIgnored) {
  LoopDataManager manager;
  ASSERT_EQ(manager.build(loop_test::kLoopPPD, loop_test::kLoopPlugin), kNoErr);
  manager.paper->calls.clear();
  // The entry is well formed, so it is the loop PPD, which lacks the user media options, that
  // makes the call do nothing: no error, no recorded call and no coordinator.
  const yuld::Value status = dict({{"PaperSettingDatas", arr({dict({{"YULD_Medi", str("3")}})})}});
  EXPECT_EQ(manager.setOptimizePaperSettingsPrinterStatus(status), kNoErr);
  EXPECT_TRUE(manager.paper->calls.empty());
  EXPECT_FALSE(manager.userMediaCoordinator());
}

TEST(DataManagerPrinterStatus, StatusDataReachesTheUserMediaCoordinatorAndRunsTheLoop) {
  yuld::testing::TemporaryFolder folder;
  const std::string ppd = userMediaPPD(folder);
  struct Case {
    std::int32_t pdeVersion;
    yuld::Value status;
    // No value means that the coordinator must answer a null record list, which differs from a
    // list of length zero.
    std::optional<std::size_t> records;
    LoopCounts loops;
  };
  const yuld::Value entry = dict({{"YULD_Medi", str("3")}});
  // Version 12 runs one keyword-aware loop here, against two on a preview. The last row sends the
  // same entry twice and expects two records, so equal entries are not merged.
  const Case cases[] = {
      {0, dict({}), std::nullopt, {1, 0}},
      {12, dict({}), std::nullopt, {0, 1}},
      {0, dict({{"PaperSettingDatas", arr({entry, entry})}}), 2, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdeVersion);
    LoopDataManager manager;
    ASSERT_EQ(manager.build(ppd, loop_test::kLoopPlugin, 3, c.pdeVersion), kNoErr);
    // Runs before the calls are cleared, because the first computation would otherwise add its own
    // loops to the counts.
    ASSERT_EQ(manager.initializeDataValuesAndDataRanges(), kNoErr);
    manager.paper->calls.clear();
    EXPECT_EQ(manager.setOptimizePaperSettingsPrinterStatus(c.status), kNoErr);
    ASSERT_TRUE(manager.userMediaCoordinator());
    const CQOLYPTUserMediaCoordinator::Records* records =
        manager.userMediaCoordinator()->activePaperSettingDatas();
    // Once this holds, a non-null list implies an expected count, so reading the optional on the
    // next line is valid.
    ASSERT_EQ(records != nullptr, c.records.has_value());
    if (records) EXPECT_EQ(records->size(), *c.records);
    const LoopCounts loops = loopsOf(manager.paper->calls);
    EXPECT_EQ(loops.plain, c.loops.plain);
    EXPECT_EQ(loops.keywordAware, c.loops.keywordAware);
  }
}
