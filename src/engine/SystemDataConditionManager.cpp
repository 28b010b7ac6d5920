// Stand-in for the store tests: indexes the common information's entries for the client
// kind alone, and answers the queries the stores make.
#include "engine/SystemDataConditionManager.h"

#include "driverdata/DataManagerCommonInfo.h"
#include "engine/SystemDataConditionItem.h"

std::shared_ptr<CQOLYPTSystemDataConditionManager> CQOLYPTSystemDataConditionManager::create() {
  return yuldCreateShared<CQOLYPTSystemDataConditionManager>();
}

Status CQOLYPTSystemDataConditionManager::initializeClass() {
  mClientInfo = 0;
  mDataConditionsP.reset();
  return kNoErr;
}

Status CQOLYPTSystemDataConditionManager::setPPDFileType(CQOLYPTPPDFileType*,
                                                         CQOLYPTMachinePluginType*,
                                                         std::int32_t clientInfo) {
  try {
    auto commonInfo = CQOLYPTDataManagerCommonInfo::create();
    if (!commonInfo) return kParamErr;
    Status status = commonInfo->loadDataManagerCommonInfo();
    if (status != kNoErr) return status;
    Conditions conditions;
    if (const yuld::Array* entries = commonInfo->systemDataCondition().asArray()) {
      for (const yuld::Value& entry : *entries) {
        auto item = CQOLYPTSystemDataConditionItem::createWithSystemDataConditionInfo(entry);
        if (!item) return kParamErr;
        if (item->clientInfo() != 0 && item->clientInfo() != clientInfo) continue;
        auto option = item->option();
        if (!option) return kParamErr;
        conditions[operationKeyForOperation(item->operation())][*option].push_back(item);
      }
    }
    mClientInfo = clientInfo;
    mDataConditionsP = std::move(conditions);
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::systemDataConditionValuesForOperation(
    std::int32_t operation, const std::string& option) const {
  if (!mDataConditionsP) return std::nullopt;
  auto operationEntry = mDataConditionsP->find(operationKeyForOperation(operation));
  if (operationEntry == mDataConditionsP->end()) return std::nullopt;
  auto optionEntry = operationEntry->second.find(option);
  if (optionEntry == operationEntry->second.end()) return std::nullopt;
  std::vector<std::string> choices;
  for (const auto& item : optionEntry->second) {
    auto choice = item->choice();
    if (!choice) return std::nullopt;
    choices.push_back(std::move(*choice));
  }
  return choices;
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::systemDataConditionOptionsForOperation(
    std::int32_t operation) const {
  if (!mDataConditionsP) return std::nullopt;
  auto operationEntry = mDataConditionsP->find(operationKeyForOperation(operation));
  if (operationEntry == mDataConditionsP->end()) return std::nullopt;
  std::vector<std::string> options;
  for (const auto& [option, items] : operationEntry->second) {
    options.insert(options.end(), items.size(), option);
  }
  return options;
}

std::string CQOLYPTSystemDataConditionManager::operationKeyForOperation(std::int32_t operation) {
  return operation >= 1 && operation <= 7 ? std::to_string(operation) : std::string("0");
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::osProvidedOptionSystemDataConditionOptions() const {
  return systemDataConditionOptionsForOperation(kSystemDataConditionOSProvidedOption);
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::removeAllDataRangeSystemDataConditionValues(
    const std::string& option) const {
  return systemDataConditionValuesForOperation(kSystemDataConditionRemoveAllDataRange, option);
}
