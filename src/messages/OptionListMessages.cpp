#include "messages/OptionListMessages.h"

#include <memory>
#include <utility>

#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/OptionOrder.h"
#include "paper/ConnectiveMediaSpecInfo.h"
#include "paper/ConnectiveMediaSpecInfoManager.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDConditionValueAttribute.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttribute.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttribute.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDPresetKeywordOrderAttribute.h"

// ---------------------------------------------------------------------------------------
// 3402

Status CQOLYPTGetChangedOptions::onOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  try {
    if (!system()->dataManager()) return kParamErr;
    std::vector<std::string> options;
    if (Status status = changedOptions(options); status != kNoErr) return status;
    sortByPPDOptionOrder(options, *this);
    yuld::Value list =
        keywordsForClient(keywordFormOf(kYDMMessageGetChangedOptions, "changedOptions"), options);
    YDMGetChangedOptionsBlock* data = block<YDMGetChangedOptionsBlock>();
    if (Status status = createCFObject(&data->changedOptions, list); status != kNoErr) {
      return status;
    }
    setResultFlag();
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTGetChangedOptions::onReleaseDataOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onReleaseDataOperation();
      status != kNoErr) {
    return status;
  }
  return releaseCFObject(&block<YDMGetChangedOptionsBlock>()->changedOptions);
}

Status CQOLYPTGetChangedOptions::changedOptions(std::vector<std::string>& options) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  const CQOLYPTDataValueManager* current = dataManager->dataValueManager().get();
  const CQOLYPTDataValueManager* previous = dataManager->previousDataValueManager().get();
  const yuld::Setting* values = current ? current->allDatas() : nullptr;
  std::vector<std::string> changed;
  if (values != nullptr) {
    // The store's own (ascending key) order; the caller sorts by option order.
    for (const auto& [keyword, choice] : *values) {
      std::optional<std::string> before =
          previous ? previous->dataValueForKeyword(keyword) : std::nullopt;
      if (!before || *before != choice) changed.push_back(keyword);
    }
  }
  options = std::move(changed);
  return kNoErr;
}
