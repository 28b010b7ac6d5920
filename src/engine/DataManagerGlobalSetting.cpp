// Loading, saving and applying the global settings: the choices that global-setting options
// keep per printer model.

#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "os/Trace.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// Stores the choice when a copy of the option's range, rebuilt against the current values,
// allows it; the live range stays as it is.
Status applyDataValueWithWorkingRange(CQOLYPTDataManager& manager, const std::string& keyword,
                                      const std::optional<std::string>& choice) {
  std::shared_ptr<CQOLYPTDataRange> working = CQOLYPTDataRange::create();
  // Both objects are checked before any copying, so a refusal leaves the stored values as they
  // were.
  if (!working || !manager.dataValueManager()) {
    return YULD_REFUSE("refused: no value store for %s", keyword.c_str());
  }
  // Starts the copy from the live range; the rebuild that follows then works on the copy alone.
  if (Status status =
          working->setupObjectDataWithDataRange(manager.nsDataRangeForKeyword(keyword).get());
      status != kNoErr) {
    return status;
  }
  // Without this rebuild the choice would be judged by the range as it was last built, which may
  // not reflect options applied a moment ago.
  if (Status status = manager.updateDataRange(*working, keyword); status != kNoErr) return status;
  return manager.dataValueManager()->applyDataValueForKeyword(keyword, choice, working.get());
}

// False for a missing object, a missing list and an empty list alike. Loading, saving and applying
// share this test, so they agree on when there is nothing to do.
bool hasGlobalSettingOptions(const CQOLYPTGlobalSetting* globalSetting) {
  return globalSetting && globalSetting->globalSettingOptions() &&
         !globalSetting->globalSettingOptions()->empty();
}

// Returns a pointer and not a copy, or null when the PPD or its option manager is missing. Callers
// test it, and the one that applies values copies the list first.
const std::vector<std::string>* ppdInstallableOptions(const CQOLYPTPPDFileType* ppdFileType) {
  const CQOLYPTPPDOptionManager* options = ppdFileType ? ppdFileType->ppdOptionManager() : nullptr;
  return options ? options->installableOptions() : nullptr;
}

}  // namespace

// GlobalSettingMethod

Status CQOLYPTDataManager::loadGlobalSetting() {
  try {
    const bool hasOptions = hasGlobalSettingOptions(mGlobalSettingP.get());
    const std::vector<std::string>* installable = ppdInstallableOptions(mPPDFileTypeP.get());
    // Either kind of option is enough to go on. With installable options only, the reading of the
    // settings file is skipped and the steps from the preset reset onwards still run.
    if (!hasOptions && (installable == nullptr || installable->empty())) return kNoErr;
    if (hasOptions) {
      // The PPD is needed here only for the device ID under which the settings are loaded.
      if (!mPPDFileTypeP) return YULD_REFUSE("refused: no PPD");
      std::string deviceID;
      if (Status status = mPPDFileTypeP->deviceID(&deviceID); status != kNoErr) return status;
      if (deviceID.empty()) {
        return YULD_REFUSE("refused: the PPD gives no device ID for the global settings");
      }
      // Choices set since the last save are dropped: the file is read again.
      if (Status status = mGlobalSettingP->loadGlobalSetting(deviceID); status != kNoErr) {
        return status;
      }
    }
    if (Status status = resetPresetDataKeywordManager(); status != kNoErr) return status;
    // Comes before the choices are applied, because links with a previous condition look their
    // records up with the previous values; run later, it could no longer stand for the state
    // before the change.
    if (Status status = updatePreviousDataValueManager(); status != kNoErr) return status;
    if (Status status = applyDataValuesFromGlobalData(); status != kNoErr) return status;
    // Only the status of this last update passes through finishSetOperation; a failure in an
    // earlier step returns directly.
    return finishSetOperation(
        updateDataValuesAndDataRangesForCurrentVersion(std::nullopt, std::nullopt));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::loadGlobalSetting");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::saveGlobalSetting() {
  try {
    // Having no options to save counts as success.
    if (!hasGlobalSettingOptions(mGlobalSettingP.get())) return kNoErr;
    return mGlobalSettingP->saveGlobalSetting();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::saveGlobalSetting");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::applyDataValuesFromGlobalData() {
  // The installable options come second, so where both sources name the same option, the PPD's
  // default is the last to be applied.
  if (Status status = applyDataValuesFromGlobalSetting(); status != kNoErr) return status;
  return applyDataValuesFromInstallableOption();
}

// One option after the other: a later option's range is rebuilt against the values the
// earlier ones have just taken.
Status CQOLYPTDataManager::applyDataValuesFromGlobalSetting() {
  try {
    if (!hasGlobalSettingOptions(mGlobalSettingP.get())) return kNoErr;
    // A copy, so the walk does not depend on the list held by the global setting while values are
    // being applied.
    const std::vector<std::string> options = *mGlobalSettingP->globalSettingOptions();
    for (const std::string& keyword : options) {
      // Declared inside the loop so that a choice read for one option cannot carry over to the
      // next.
      std::optional<std::string> choice;
      if (Status status = mGlobalSettingP->globalSettingChoiceForOption(keyword, choice);
          status != kNoErr) {
        return status;
      }
      // The first failure ends the walk; options applied before it keep their new values.
      if (Status status = applyDataValueWithWorkingRange(*this, keyword, choice);
          status != kNoErr) {
        return status;
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::applyDataValuesFromGlobalSetting");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::applyDataValuesFromInstallableOption() {
  try {
    const std::vector<std::string>* installable = ppdInstallableOptions(mPPDFileTypeP.get());
    // Two different managers are involved: the list of names comes from the PPD file type, the
    // option objects from the data manager's own option manager.
    if (installable == nullptr || !mPPDOptionManagerP) return kNoErr;
    const std::vector<std::string> options = *installable;
    for (const std::string& keyword : options) {
      std::shared_ptr<CQOLYPTPPDOption> option = mPPDOptionManagerP->ppdOptionForKeyword(keyword);
      // A name without an option object is passed over, and the remaining options are still
      // applied.
      if (!option) continue;
      if (Status status = applyDataValueWithWorkingRange(*this, keyword, option->defaultChoice());
          status != kNoErr) {
        return status;
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::applyDataValuesFromInstallableOption");
    return kParamErr;
  }
}
