// A data manager for the update tests: built from a PPD, an optional plug-in file and a
// common information file of the test's own, with a small paper side that knows a few
// papers by name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestDataManager.h"
#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/DriverPreference.h"
#include "driverdata/GlobalSetting.h"
#include "driverdata/OriginalPaperSource.h"
#include "engine/DataManager.h"
#include "engine/DataManagerPaperRules.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/PPDChangedLog.h"
#include "engine/PPDChangedLogManager.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"

namespace loop_test {

inline const std::string kFixtures = std::string(YULD_FIXTURES_DIR) + "/engine/";
inline const std::string kLoopPPD = kFixtures + "loop.ppd";
inline const std::string kLoopPlugin = kFixtures + "loop-plugin.dat";
inline const std::string kLoopCommonInfo = kFixtures + "loop-common-info.plist";

// Knows "A4" as "YULD_1_7", "Letter" as "YULD_2_3", "Odd" as "YULD_4" and "Wide" as
// "YULD_12_5_3"; records the calls the loop makes of the paper side, those of the data
// manager's own paper steps included, and holds what those steps answer here.
class StandInPaperRules : public CQOLYPTDataManagerPaperRules {
 public:
  std::map<std::string, std::string> driverNames{
      {"A4", "YULD_1_7"}, {"Letter", "YULD_2_3"}, {"Odd", "YULD_4"}, {"Wide", "YULD_12_5_3"}};
  std::vector<std::string> calls;
  std::optional<std::string> defaultSource;
  std::optional<std::string> rollSource;
  std::optional<std::string> previousRollSource;
  // A value the rule of this keyword writes while its range is rebuilt.
  std::optional<std::pair<std::string, std::string>> rebuildWrite;
  // The rule of "YULD_Medi" sets it to the other of 3 and 5 through a whole set.
  bool togglesMediaFromTheRebuild = false;
  // The rule of "YULD_Medi" writes a size code it never wrote before (through the store
  // alone; the size code is never repaired) on each of this many passes, then nothing.
  int newSizeCodePasses = 0;

  std::string yuldPaperNameFromOSPapername(const CQOLYPTDataManager&,
                                           const std::string& name) const override {
    auto found = driverNames.find(name);
    return found == driverNames.end() ? name : found->second;
  }
  std::string osPaperNameFromYULDPaperName(const CQOLYPTDataManager&,
                                           const std::string& name) const override {
    for (const auto& [os, driver] : driverNames) {
      if (driver == name) return os;
    }
    return name;
  }
  Status setPaperAndPageRectForPageSize(CQOLYPTDataManager&, const std::string& name) override {
    calls.push_back("paper " + name);
    return kNoErr;
  }
  Status updateOutputPaperAndPageRect(CQOLYPTDataManager&, OutputPaperUpdate update) override {
    calls.push_back("output " + std::to_string(static_cast<int>(update)));
    return kNoErr;
  }
  std::optional<std::string> defaultPaperSource(const CQOLYPTDataManager&) const override {
    return defaultSource;
  }
};

// The test data manager over the loop fixture and its common information, with the stand-in
// paper side.
class LoopDataManager : public yuld::testing::TestDataManager {
 public:
  // Client kind 3 while the stores are built, so that no print queue is asked; the kind
  // the test names afterwards.
  Status build(const std::string& ppdPath, const std::optional<std::string>& pluginPath,
               std::int32_t clientInfo = 3, std::int32_t pdeVersion = 0) {
    // Derived values are the test's alone, from the first set-up step on.
    ownDerivedValues = false;
    if (Status status = TestDataManager::build({.ppd = ppdPath,
                                                .plugin = pluginPath,
                                                .commonInfo = kLoopCommonInfo,
                                                .printerID = "loop"});
        status != kNoErr) {
      return status;
    }
    // The roll paper source is derived: the paper side answers it.
    derived["YULDRollPaperSource"] = "R0";
    paper = std::make_shared<StandInPaperRules>();
    setPaperRules(paper);
    setClientKind(clientInfo);
    setPDEVersion(pdeVersion);
    return kNoErr;
  }

  // Global settings of the model from the file under the current root, and a value store
  // that writes through to them.
  Status useGlobalSetting() {
    const std::int32_t clientKind = clientInfo();
    setClientKind(2);
    Status status = setupGlobalSetting();
    setClientKind(clientKind);
    return status != kNoErr ? status : setupDataValueManager(system());
  }

  std::shared_ptr<StandInPaperRules> paper;

  // The loop's own paper steps, recorded in the stand-in's calls.
  Status updatePaperRangeRules(CQOLYPTDataRange&, const std::string& keyword) override {
    if (!paper) return kNoErr;
    if (paper->togglesMediaFromTheRebuild && keyword == "YULD_Medi") {
      return setDataValue(dataValueForKeyword(keyword) == "3" ? "5" : "3", keyword);
    }
    if (paper->newSizeCodePasses > 0 && keyword == "YULD_Medi") {
      --paper->newSizeCodePasses;
      return setDataValueToDataManager("n" + std::to_string(paper->newSizeCodePasses),
                                       "YULD_Size");
    }
    if (paper->rebuildWrite && paper->rebuildWrite->first == keyword &&
        dataValueForKeyword(keyword) != paper->rebuildWrite->second) {
      paper->calls.push_back("rule " + keyword);
      return setDataValueAndUpdateLinkedValue(paper->rebuildWrite->second, keyword);
    }
    return kNoErr;
  }
  bool paperRangeRulesReadMore(const std::string& keyword) const override {
    return paper && (((paper->togglesMediaFromTheRebuild || paper->newSizeCodePasses > 0) &&
                      keyword == "YULD_Medi") ||
                     (paper->rebuildWrite && paper->rebuildWrite->first == keyword));
  }
  Status updateMatchSizeCustomPapers() override { return record("match size"); }
  Status optimizePaperSettingsAfterPasses() override { return record("optimize"); }
  Status updatePrinterPreviewAfterPasses() override { return record("preview"); }
  Status updateOpenerDataRanges() override { return record("opener"); }
  std::optional<std::string> rollPaperSourceOrNone() const override {
    return paper ? paper->rollSource : std::nullopt;
  }
  std::optional<std::string> previousRollPaperSourceOrNone() const override {
    return paper ? paper->previousRollSource : std::nullopt;
  }

 private:
  Status record(const char* call) {
    if (paper) paper->calls.push_back(call);
    return kNoErr;
  }
};

}  // namespace loop_test
