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
// "YULD_12_5_3"; counts the calls the loop makes of the paper side.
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
  Status updatePaperDataRange(CQOLYPTDataManager& manager, CQOLYPTDataRange&,
                              const std::string& keyword) override {
    if (togglesMediaFromTheRebuild && keyword == "YULD_Medi") {
      return manager.setDataValue(manager.dataValueForKeyword(keyword) == "3" ? "5" : "3", keyword);
    }
    if (rebuildWrite && rebuildWrite->first == keyword &&
        manager.dataValueForKeyword(keyword) != rebuildWrite->second) {
      calls.push_back("rule " + keyword);
      return manager.setDataValueAndUpdateLinkedValue(rebuildWrite->second, keyword);
    }
    return kNoErr;
  }
  Status updateMatchSizeCustomPapers(CQOLYPTDataManager&) override {
    calls.push_back("match size");
    return kNoErr;
  }
  Status updateOutputPaperAndPageRect(CQOLYPTDataManager&, OutputPaperUpdate update) override {
    calls.push_back("output " + std::to_string(static_cast<int>(update)));
    return kNoErr;
  }
  Status updateOptimizePaperSettings(CQOLYPTDataManager&) override {
    calls.push_back("optimize");
    return kNoErr;
  }
  Status updateDataValueForPrinterPreview(CQOLYPTDataManager&) override {
    calls.push_back("preview");
    return kNoErr;
  }
  Status updateOpenerDataRanges(CQOLYPTDataManager&) override {
    calls.push_back("opener");
    return kNoErr;
  }
  std::optional<std::string> defaultPaperSource(const CQOLYPTDataManager&) const override {
    return defaultSource;
  }
  std::optional<std::string> rollPaperSource(const CQOLYPTDataManager&) const override {
    return rollSource;
  }
  std::optional<std::string> previousRollPaperSource(const CQOLYPTDataManager&) const override {
    return previousRollSource;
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
};

}  // namespace loop_test
