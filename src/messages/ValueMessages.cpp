#include "messages/ValueMessages.h"

#include <memory>
#include <optional>

#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageValues.h"

template <class Block, YDMObjectRef Block::*Answer>
Status CQOLYPTOptionAnswerMessageHandler<Block, Answer>::onOperation() {
  try {
    if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
      return status;
    }
    Block* data = block<Block>();
    std::optional<std::string> keyword;
    if (Status status = stringFromField(data->keyword, keyword); status != kNoErr) return status;
    std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
    if (!dataManager) return kParamErr;
    if (!keyword) return kParamErr;  // names no option, value or range
    yuld::Value answer;
    if (Status status = answerForKeyword(*dataManager, dataManagerKeyword(*keyword), answer);
        status != kNoErr) {
      return status;
    }
    if (Status status = createCFObject(&(data->*Answer), answer); status != kNoErr) return status;
    setResultFlag();
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

template <class Block, YDMObjectRef Block::*Answer>
Status CQOLYPTOptionAnswerMessageHandler<Block, Answer>::onReleaseDataOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onReleaseDataOperation();
      status != kNoErr) {
    return status;
  }
  return releaseCFObject(&(block<Block>()->*Answer));
}

template class CQOLYPTOptionAnswerMessageHandler<YDMGetDataBlock, &YDMGetDataBlock::value>;
template class CQOLYPTOptionAnswerMessageHandler<YDMGetDefaultDataBlock,
                                                 &YDMGetDefaultDataBlock::value>;
template class CQOLYPTOptionAnswerMessageHandler<YDMGetDataRangeBlock,
                                                 &YDMGetDataRangeBlock::dataRange>;
template class CQOLYPTOptionAnswerMessageHandler<YDMGetAllDataRangeBlock,
                                                 &YDMGetAllDataRangeBlock::allDataRange>;

namespace {

Status stringAnswer(const std::optional<std::string>& text, yuld::Value& answer) {
  if (!text) return kParamErr;
  answer = yuld::Value::string(*text);
  return kNoErr;
}

Status listAnswer(const std::vector<std::string>* choices, yuld::Value& answer) {
  if (choices == nullptr) return kParamErr;  // the keyword has no range
  answer = yuld::stringListValue(*choices);
  return kNoErr;
}

}  // namespace

Status CQOLYPTGetData::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                        const std::string& keyword, yuld::Value& answer) {
  return stringAnswer(dataManager.dataValueForKeyword(keyword), answer);
}

Status CQOLYPTGetDefaultData::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                               const std::string& keyword, yuld::Value& answer) {
  std::optional<std::string> saved;
  if (const std::shared_ptr<CQOLYPTGlobalSetting>& globalSetting = dataManager.globalSetting();
      globalSetting && globalSetting->globalSettingChoiceForOption(keyword, saved) == kNoErr &&
      saved) {
    return stringAnswer(saved, answer);
  }
  return stringAnswer(dataManager.defaultValueForKeyword(keyword), answer);
}

Status CQOLYPTGetDataRange::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                             const std::string& keyword, yuld::Value& answer) {
  return listAnswer(dataManager.dataRangeForKeyword(keyword), answer);
}

Status CQOLYPTGetAllDataRange::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                                const std::string& keyword, yuld::Value& answer) {
  return listAnswer(dataManager.allDataRangeForKeyword(keyword), answer);
}

Status CQOLYPTGetDefaultPrintingData::onOperation() {
  try {
    if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
      return status;
    }
    std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
    if (!dataManager) return kParamErr;
    yuld::Setting defaults;
    if (Status status = dataManager->defaultDataDictionary(defaults); status != kNoErr) {
      return status;
    }
    auto* data = block<YDMGetDefaultPrintingDataBlock>();
    if (Status status =
            createCFObject(&data->printingData, yuld::settingValue(exportPrintingData(defaults)));
        status != kNoErr) {
      return status;
    }
    setResultFlag();
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

Status CQOLYPTGetDefaultPrintingData::onReleaseDataOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onReleaseDataOperation();
      status != kNoErr) {
    return status;
  }
  return releaseCFObject(&block<YDMGetDefaultPrintingDataBlock>()->printingData);
}
