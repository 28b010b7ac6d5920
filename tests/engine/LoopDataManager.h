// A data manager for the update tests: built from a PPD, an optional plug-in file and a
// common information file of the test's own, with a small paper side that knows a few
// papers by name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

class LoopDataManager : public CQOLYPTDataManager {
 public:
  // Client kind 3 while the stores are built, so that no print queue is asked; the kind
  // the test names afterwards.
  Status build(const std::string& ppdPath, const std::optional<std::string>& pluginPath,
               std::int32_t clientInfo = 3, std::int32_t pdeVersion = 0) {
    system_.clientInfo = 3;
    system_.printerID = "loop";
    system_.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
    std::shared_ptr<CQOLYPTPPDFileType> ppd = CQOLYPTPPDFileType::createWithPPDFilePath(
        ppdPath, std::nullopt, system_.attributeAnalyzeManager);
    if (!ppd) return -1;
    if (Status status = setupSystemMembers(ppd, system_); status != kNoErr) return status;
    if (pluginPath) {
      mMachinePluginTypeP = CQOLYPTMachinePluginType::createWithMachinePluginFilePath(
          *pluginPath, std::nullopt, system_.attributeAnalyzeManager);
      if (!mMachinePluginTypeP) return -2;
    }
    mDataManagerCommonInfoP = CQOLYPTDataManagerCommonInfo::create();
    if (mDataManagerCommonInfoP->loadPreference(kLoopCommonInfo) != kNoErr) return -3;
    for (Status status :
         {setupSystemDataConditionManager(system_), setupPPDOptionManager(),
          setupDataRangeManager(), setupDataValueManager(system_),
          setupPreviousDataValueManager(system_), setupPresetDataKeywordManager()}) {
      if (status != kNoErr) return status;
    }
    // The roll paper source is derived: the paper side answers it.
    derived["YULDRollPaperSource"] = "R0";
    paper = std::make_shared<StandInPaperRules>();
    setPaperRules(paper);
    mClientInfo = clientInfo;
    mPDEVersion = pdeVersion;
    return kNoErr;
  }

  // Global settings of the model from the file under the current root, and a value store
  // that writes through to them.
  Status useGlobalSetting() {
    const std::int32_t clientInfo = mClientInfo;
    mClientInfo = 2;
    Status status = setupGlobalSetting();
    mClientInfo = clientInfo;
    return status != kNoErr ? status : setupDataValueManager(system_);
  }
  void dropPresetDataKeywordManager() { mPresetDataKeywordManagerP.reset(); }
  void keepChangeLog() { mPPDChangedLogManagerP = CQOLYPTPPDChangedLogManager::create(); }
  void setDriverPreference(std::shared_ptr<CQOLYPTDriverPreference> preference) {
    mDriverPreferenceP = std::move(preference);
  }
  void setOriginalPaperSource(std::shared_ptr<CQOLYPTOriginalPaperSource> table) {
    mOriginalPaperSourceP = std::move(table);
  }

  // A value put straight into the store: no links, no loop.
  void store(const std::string& keyword, const std::string& choice) {
    dataValueManager()->setDataValue(choice, keyword);
  }
  std::string value(const std::string& keyword) const {
    return dataValueForKeyword(keyword).value_or("<none>");
  }
  std::vector<std::string> enabled(const std::string& keyword) const {
    const std::vector<std::string>* range = dataRangeForKeyword(keyword);
    return range ? *range : std::vector<std::string>{"<none>"};
  }
  // The keywords whose values differ from the previous-value store.
  std::vector<std::string> changedOptions() const {
    std::vector<std::string> changed;
    for (const auto& [keyword, choice] : *dataValueManager()->allDatas()) {
      if (previousDataValueManager()->dataValueForKeyword(keyword) != choice) {
        changed.push_back(keyword);
      }
    }
    return changed;
  }
  std::int32_t passCount() const { return mUpdateLoopPassCount; }

  std::shared_ptr<StandInPaperRules> paper;
  std::map<std::string, std::string, std::less<>> derived;

 protected:
  std::optional<std::string> derivedDataValueForKeyword(std::string_view keyword) const override {
    auto found = derived.find(keyword);
    if (found == derived.end()) return std::nullopt;
    return found->second;
  }

 private:
  DataManagerSystemInfo system_;
};

}  // namespace loop_test
