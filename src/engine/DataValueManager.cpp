#include "engine/DataValueManager.h"

#include <algorithm>
#include <vector>

#include "driverdata/GlobalSetting.h"
#include "driverdata/Preference.h"
#include "driverdata/SystemInfo.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/EngineTrace.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "platform/PMPrinter.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

std::shared_ptr<CQOLYPTDataValueManager> CQOLYPTDataValueManager::create() {
  return yuldCreateShared<CQOLYPTDataValueManager>();
}

std::shared_ptr<CQOLYPTDataValueManager> CQOLYPTDataValueManager::createWithPPDOptionManager(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager& conditions,
    std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
    std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
    const std::optional<std::string>& printerID) {
  auto manager = create();
  if (!manager || manager->setupDataValues(optionManager, conditions, std::move(globalSetting),
                                           std::move(dataRangeManager), printerID) != kNoErr) {
    return nullptr;
  }
  return manager;
}

Status CQOLYPTDataValueManager::initializeClass() {
  mDataDictionaryP.reset();
  mGlobalSettingP.reset();
  mDataRangeManagerP.reset();
  return kNoErr;
}

Status CQOLYPTDataValueManager::setupDataValues(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager& conditions,
    std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
    std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
    const std::optional<std::string>& printerID) {
  try {
    yuld::Setting additional;
    Status status = setupAdditionalDataValues(additional, conditions.clientInfo(), printerID);
    if (status != kNoErr) return status;
    return setupDataValues(optionManager, conditions, std::move(globalSetting),
                           std::move(dataRangeManager), additional);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setupDataValues");
    return kParamErr;
  }
}

Status CQOLYPTDataValueManager::setupDataValues(
    CQOLYPTPPDOptionManager& optionManager, const CQOLYPTSystemDataConditionManager& conditions,
    std::shared_ptr<CQOLYPTGlobalSetting> globalSetting,
    std::shared_ptr<CQOLYPTDataRangeManager> dataRangeManager,
    const yuld::Setting& additionalValues) {
  try {
    yuld::Setting values;
    const std::optional<std::vector<std::string>> osProvided =
        conditions.osProvidedOptionSystemDataConditionOptions();
    // Ascending PPD order, the house's fixed walk: only the global settings written before
    // a failure depend on it.
    for (const auto& option : optionManager.sortedPPDOptions()) {
      if (!option) return kParamErr;
      const std::string keyword = option->keyword();
      std::optional<std::string> choice = option->markedChoice();
      const bool isGlobalSettingOption =
          globalSetting && globalSetting->isAvailableGlobalSettingOption(keyword);
      if (isGlobalSettingOption) {
        Status status = globalSetting->globalSettingChoiceForOption(keyword, choice);
        if (status != kNoErr) return status;
      }
      if (!choice) choice = option->defaultChoice();
      if (!choice) return kParamErr;
      if (isGlobalSettingOption) {
        Status status = globalSetting->setGlobalSettingChoice(choice, keyword);
        if (status != kNoErr) return status;
      }
      if (osProvided &&
          std::find(osProvided->begin(), osProvided->end(), keyword) != osProvided->end()) {
        continue;  // the platform holds this value
      }
      values[keyword] = std::move(*choice);
    }
    for (const auto& [keyword, value] : additionalValues) values[keyword] = value;
    mDataDictionaryP = std::move(values);
    mGlobalSettingP = std::move(globalSetting);
    mDataRangeManagerP = std::move(dataRangeManager);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setupDataValues");
    return kParamErr;
  }
}

Status CQOLYPTDataValueManager::applyDataValueForKeyword(const std::string& keyword,
                                                         const std::optional<std::string>& choice,
                                                         const CQOLYPTDataRange* dataRange) {
  try {
    if (!choice || !dataRange || !mDataDictionaryP) return kNoErr;
    auto held = mDataDictionaryP->find(keyword);
    if (held == mDataDictionaryP->end()) return kNoErr;
    if (dataRange->acceptsChoice(*choice, CQOLYPTDataRange::AcceptTest::AvailableOnly)) {
      held->second = *choice;
    } else {
      yuld::engine::traceRefusedSet(keyword, *choice, *dataRange);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::applyDataValueForKeyword");
    return kParamErr;
  }
}

Status CQOLYPTDataValueManager::setupAdditionalDataValues(
    yuld::Setting& values, std::int32_t clientInfo, const std::optional<std::string>& printerID) {
  try {
    std::string sharedClient = "0";
    std::optional<std::string> languageCode;
    // The Converter runs without the print system's queue.
    if (clientInfo != kClientInfoConverter) {
      auto printer = CQOLYPTPMPrinter::create();
      if (!printer || !printerID) return kParamErr;
      Status status = printer->createPMPrinterWithPrinterID(*printerID);
      if (status != kNoErr) return status;
      status = printer->sharedClientInfo(sharedClient);
      if (status != kNoErr) return status;
      std::string code;
      if (CQOLYPTSystemInfo::systemLanguageCode(code) == kNoErr) languageCode = std::move(code);
    }
    values[kSharedClientKeyword] = std::move(sharedClient);
    values[kClientInfoKeyword] = clientInfoDataValueForClientInfo(clientInfo);
    if (languageCode) values[kSystemLanguageKeyword] = std::move(*languageCode);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setupAdditionalDataValues");
    return kParamErr;
  }
}

std::string CQOLYPTDataValueManager::clientInfoDataValueForClientInfo(std::int32_t clientInfo) {
  return clientInfo >= kClientInfoPDE && clientInfo <= kClientInfoConverter
             ? std::to_string(clientInfo)
             : std::string("0");
}

Status CQOLYPTDataValueManager::setDataValue(const std::optional<std::string>& choice,
                                             const std::string& keyword) {
  try {
    if (!mDataDictionaryP) return kNoErr;
    auto held = mDataDictionaryP->find(keyword);
    if (held == mDataDictionaryP->end()) return kNoErr;
    if (!choice) return kParamErr;
    held->second = *choice;
    if (!mGlobalSettingP || !mGlobalSettingP->isAvailableGlobalSettingOption(keyword) ||
        !mDataRangeManagerP) {
      return kNoErr;
    }
    // Only a choice the user could have picked among several is remembered.
    auto range = mDataRangeManagerP->dataRangeForKeyword(keyword);
    if (!range || range->enableRangeCount() < 2) return kNoErr;
    return mGlobalSettingP->setGlobalSettingChoice(choice, keyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataValueManager::setDataValue");
    return kParamErr;
  }
}

std::optional<std::string> CQOLYPTDataValueManager::dataValueForKeyword(
    std::string_view keyword) const {
  if (!mDataDictionaryP) return std::nullopt;
  auto held = mDataDictionaryP->find(keyword);
  if (held == mDataDictionaryP->end()) return std::nullopt;
  return held->second;
}
