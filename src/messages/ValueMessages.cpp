// The handlers of messages 3201, 3300, 3301, 3500 and 3501.
#include "messages/ValueMessages.h"

#include <memory>
#include <optional>

#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"

// Runs the steps shared by the four keyword messages and leaves only the lookup to the subclass's
// answerForKeyword. Each step returns its status on failure, so handOutResults is reached only
// with an answer filled in.
template <class Block, std::uint32_t Message, YDMObjectRef Block::*Answer>
Status CQOLYPTOptionAnswerMessageHandler<Block, Message, Answer>::answerMessage() {
  const YDMObjectRef keywordField = block<Block>()->keyword;
  std::optional<std::string> keyword;
  if (Status status = stringFromField(keywordField, keyword); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  if (!keyword) return refuseNullField("keyword");  // names no option, value or range
  // The form is a compile-time constant worked out from the message number and the field name, so
  // keywordFormOf has to stay usable in constant expressions for every message instantiated below.
  constexpr CQOLYPTKeywordForm form = keywordFormOf(Message, "keyword");
  yuld::Value answer;
  if (Status status = answerForKeyword(*dataManager, keywordFromClient(form, *keyword), answer);
      status != kNoErr) {
    return status;
  }
  // Answer is a pointer to member, so the same line fills `value` in a YDMGetDataBlock and
  // `dataRange` in a YDMGetDataRangeBlock.
  return handOutResults({{&(block<Block>()->*Answer), answer}});
}

// answerMessage is defined in this source file and not in the header, so these explicit
// instantiations are what other files link against. Another message of this shape needs its own
// line here.
template class CQOLYPTOptionAnswerMessageHandler<YDMGetDataBlock, kYDMMessageGetData,
                                                 &YDMGetDataBlock::value>;
template class CQOLYPTOptionAnswerMessageHandler<YDMGetDefaultDataBlock, kYDMMessageGetDefaultData,
                                                 &YDMGetDefaultDataBlock::value>;
template class CQOLYPTOptionAnswerMessageHandler<YDMGetDataRangeBlock, kYDMMessageGetDataRange,
                                                 &YDMGetDataRangeBlock::dataRange>;
template class CQOLYPTOptionAnswerMessageHandler<
    YDMGetAllDataRangeBlock, kYDMMessageGetAllDataRange, &YDMGetAllDataRangeBlock::allDataRange>;

namespace {

// Only a missing text is refused. An empty string is still a value and is answered as one. On
// refusal the answer is left untouched.
Status stringAnswer(const std::string& keyword, const std::optional<std::string>& text,
                    yuld::Value& answer) {
  if (!text) return YULD_REFUSE("refused: %s has no value", keyword.c_str());
  answer = yuld::Value::string(*text);
  return kNoErr;
}

// A null pointer means that the option has no range and is refused, while a range that exists but
// is empty is answered as an empty list.
Status listAnswer(const std::string& keyword, const std::vector<std::string>* choices,
                  yuld::Value& answer) {
  if (choices == nullptr) {
    return YULD_REFUSE("refused: option %s has no range of choices", keyword.c_str());
  }
  answer = yuld::stringListValue(*choices);
  return kNoErr;
}

}  // namespace

Status CQOLYPTGetData::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                        const std::string& keyword, yuld::Value& answer) {
  return stringAnswer(keyword, dataManager.dataValueForKeyword(keyword), answer);
}

Status CQOLYPTGetDefaultData::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                               const std::string& keyword, yuld::Value& answer) {
  std::optional<std::string> saved;
  // The saved choice wins only when the global setting exists, its lookup succeeds and it yields a
  // value. If any of the three fails, control falls through to the engine's default, so a lookup
  // error is not returned to the client.
  if (const std::shared_ptr<CQOLYPTGlobalSetting>& globalSetting = dataManager.globalSetting();
      globalSetting && globalSetting->globalSettingChoiceForOption(keyword, saved) == kNoErr &&
      saved) {
    return stringAnswer(keyword, saved, answer);
  }
  return stringAnswer(keyword, dataManager.defaultValueForKeyword(keyword), answer);
}

Status CQOLYPTGetDataRange::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                             const std::string& keyword, yuld::Value& answer) {
  return listAnswer(keyword, dataManager.dataRangeForKeyword(keyword), answer);
}

Status CQOLYPTGetAllDataRange::answerForKeyword(const CQOLYPTDataManager& dataManager,
                                                const std::string& keyword, yuld::Value& answer) {
  return listAnswer(keyword, dataManager.allDataRangeForKeyword(keyword), answer);
}

Status CQOLYPTGetDefaultPrintingData::answerMessage() {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  yuld::Setting defaults;
  if (Status status = dataManager->defaultDataDictionary(defaults); status != kNoErr) {
    return status;
  }
  // Settled at compile time for the whole dictionary, as this message carries no keyword of its
  // own to convert.
  constexpr bool kExported = keywordFormOf(kYDMMessageGetDefaultPrintingData, "printingData") ==
                             CQOLYPTKeywordForm::Exported;
  return handOutResults(
      {{&block<YDMGetDefaultPrintingDataBlock>()->printingData,
        yuld::settingValue(kExported ? exportPrintingData(defaults) : defaults)}});
}
