// The data manager that tests build: its set-up from files a test names instead of a print
// queue and the driver's folders, members a test puts in place or reads, and values of
// derived keywords that a test chooses. The one test class that reaches into the data
// manager's own members: a renamed member is renamed here alone.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "driverdata/ConvertTable.h"
#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/DriverPreference.h"
#include "driverdata/GlobalSetting.h"
#include "driverdata/OriginalPaperSource.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "engine/DataManager.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/PPDChangedLogManager.h"
#include "paper/PaperSourceManager.h"
#include "platform/JobTemplate.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {

class TestDataManager : public CQOLYPTDataManager {
 public:
  // The set-up steps that build() runs, each the data manager's own step of that name.
  enum class Step {
    Conditions,
    Options,
    Ranges,
    Values,
    PreviousValues,
    Presets,
    PaperSources,
    PaperSize,
    Localize
  };
  // The read side and the value stores, as most tests want them.
  static std::vector<Step> readSideAndStores() {
    return {Step::Conditions, Step::Options,        Step::Ranges,
            Step::Values,     Step::PreviousValues, Step::Presets};
  }

  // What build() reads: the PPD, then a machine plug-in file and a common information file
  // when named; then the dialog extension version when given, then the steps in order
  // (every step runs; the first failure is answered).
  struct Setup {
    std::string ppd{};
    std::optional<std::string> plugin{};
    std::optional<std::string> commonInfo{};
    std::string printerID = "test";
    // Client kind 3 asks the print system nothing.
    std::int32_t clientInfo = 3;
    std::optional<std::int32_t> pdeVersion{};
    std::vector<Step> steps = readSideAndStores();
  };

  // -1: the PPD, -2: the plug-in file, -3: the common information file cannot be read.
  Status build(const Setup& setup) {
    system_.clientInfo = setup.clientInfo;
    system_.printerID = setup.printerID;
    system_.attributeAnalyzeManager = CQOLYPTAttributeAnalyzeManager::create();
    std::shared_ptr<CQOLYPTPPDFileType> ppd = CQOLYPTPPDFileType::createWithPPDFilePath(
        setup.ppd, std::nullopt, system_.attributeAnalyzeManager);
    if (!ppd) return -1;
    if (Status status = setupSystemMembers(ppd, system_); status != kNoErr) return status;
    if (setup.plugin) {
      mMachinePluginTypeP = CQOLYPTMachinePluginType::createWithMachinePluginFilePath(
          *setup.plugin, std::nullopt, system_.attributeAnalyzeManager);
      if (!mMachinePluginTypeP) return -2;
    }
    if (setup.commonInfo) {
      mDataManagerCommonInfoP = CQOLYPTDataManagerCommonInfo::create();
      if (mDataManagerCommonInfoP->loadPreference(*setup.commonInfo) != kNoErr) return -3;
    }
    if (setup.pdeVersion) mPDEVersion = *setup.pdeVersion;
    return runSteps(setup.steps);
  }
  // What the set-up told the data manager of its system.
  const DataManagerSystemInfo& system() const { return system_; }

  // Members put in place.
  void setClientKind(std::int32_t client) { mClientInfo = client; }
  void setPDEVersion(std::int32_t version) { mPDEVersion = version; }
  void setPPDFile(std::shared_ptr<CQOLYPTPPDFileType> ppd) { mPPDFileTypeP = std::move(ppd); }
  void setPlugin(std::shared_ptr<CQOLYPTMachinePluginType> plugin) {
    mMachinePluginTypeP = std::move(plugin);
  }
  void setCommonInfo(std::shared_ptr<CQOLYPTDataManagerCommonInfo> commonInfo) {
    mDataManagerCommonInfoP = std::move(commonInfo);
  }
  void setGlobalSetting(std::shared_ptr<CQOLYPTGlobalSetting> globalSetting) {
    mGlobalSettingP = std::move(globalSetting);
  }
  void setDriverPreference(std::shared_ptr<CQOLYPTDriverPreference> preference) {
    mDriverPreferenceP = std::move(preference);
  }
  void setOriginalPaperSource(std::shared_ptr<CQOLYPTOriginalPaperSource> table) {
    mOriginalPaperSourceP = std::move(table);
  }
  void setJobTemplate(std::shared_ptr<CQOLYPTJobTemplate> jobTemplate) {
    mJobTemplateP = std::move(jobTemplate);
  }
  void setOptionTable(std::shared_ptr<CQOLYPTPPDOptionManager> options) {
    mPPDOptionManagerP = std::move(options);
  }
  void setRangeStore(std::shared_ptr<CQOLYPTDataRangeManager> ranges) {
    mDataRangeManagerP = std::move(ranges);
  }
  void setCommandData(std::shared_ptr<CQOLYPTCommandData> table) {
    mCommandDataP = std::move(table);
  }
  void setCommandSpec(std::shared_ptr<CQOLYPTCommandSpec> table) {
    mCommandSpecP = std::move(table);
  }
  void setConvertTable(std::shared_ptr<CQOLYPTConvertTable> table) {
    mConvertTableP = std::move(table);
  }
  void setPrinterInfo(std::shared_ptr<CQOLYPTPrinterInfo> table) {
    mPrinterInfoP = std::move(table);
  }
  void setPaperSizeTable(std::shared_ptr<CQOLYPTPaperSizeTable> table) {
    mPaperSizeTableP = std::move(table);
  }
  void setPaperSourceManager(std::shared_ptr<CQOLYPTPaperSourceManager> sources) {
    mPaperSourceManagerP = std::move(sources);
  }
  void dropPresetDataKeywordManager() { mPresetDataKeywordManagerP.reset(); }
  void keepChangeLog() { mPPDChangedLogManagerP = CQOLYPTPPDChangedLogManager::create(); }
  // The flag that a replaced output paper raises.
  void raiseOutputPaperFlag() { mIsUpdateOutputPaperSizeOnSetPaperSize = true; }

  // Members read.
  bool isUpdateOutputPaperSizeOnSetPaperSize() const {
    return mIsUpdateOutputPaperSizeOnSetPaperSize;
  }
  bool hasPaperInfoListFunction() const { return mPMPrinterCreatePaperInfoListForMenuP; }
  const std::shared_ptr<CQOLYPTPrintRollSwitchDecisioner>& printRollSwitchDecisioner() const {
    return mPrintRollSwitchDecisionerP;
  }
  // The passes of the last update loop, nested loops included.
  std::int32_t passCount() const { return mUpdateLoopPassCount; }

  // A value put straight into the store: no links, no loop.
  void store(const std::string& keyword, const std::string& choice) {
    dataValueManager()->setDataValue(choice, keyword);
  }
  // The same, and the store must then hold it.
  void setValue(const std::string& keyword, const std::string& choice) {
    ASSERT_EQ(dataValueManager()->setDataValue(choice, keyword), kNoErr);
    ASSERT_EQ(dataValueManager()->dataValueForKeyword(keyword), choice) << keyword;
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

  // Values of derived keywords that a test chooses. They win over the data manager's own
  // rules, which answer every other keyword unless the test turns them off.
  std::map<std::string, std::string, std::less<>> derived;
  bool ownDerivedValues = true;

 protected:
  std::optional<std::string> derivedDataValueForKeyword(std::string_view keyword) const override {
    auto found = derived.find(keyword);
    if (found != derived.end()) return found->second;
    if (!ownDerivedValues) return std::nullopt;
    return CQOLYPTDataManager::derivedDataValueForKeyword(keyword);
  }

 private:
  Status runSteps(const std::vector<Step>& steps) {
    Status first = kNoErr;
    for (Step step : steps) {
      const Status status = runStep(step);
      if (first == kNoErr) first = status;
    }
    return first;
  }
  Status runStep(Step step) {
    switch (step) {
      case Step::Conditions:
        return setupSystemDataConditionManager(system_);
      case Step::Options:
        return setupPPDOptionManager();
      case Step::Ranges:
        return setupDataRangeManager();
      case Step::Values:
        return setupDataValueManager(system_);
      case Step::PreviousValues:
        return setupPreviousDataValueManager(system_);
      case Step::Presets:
        return setupPresetDataKeywordManager();
      case Step::PaperSources:
        return setupPaperSourceManager();
      case Step::PaperSize:
        return setupPaperSizeDataManager();
      case Step::Localize:
        return setupLocalizeManager();
    }
    return kParamErr;
  }

  DataManagerSystemInfo system_;
};

}  // namespace yuld::testing
