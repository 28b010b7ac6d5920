// The handlers of messages 3200, 3302, 3303, 3304, 3400 and 3401.
#include "messages/ValueSettingMessages.h"

#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"

namespace {

// Whether the set operation's accept test would refuse a missing value: only an option
// whose range accepts anything (or that has no range) would store it.
bool rangeRefusesMissingValue(const CQOLYPTDataManager& dataManager, const std::string& keyword) {
  // An option without a range gives false, just like a range that accepts a missing value.
  // CQOLYPTSetData::onOperation answers both with a refusal, and answers true with kNoErr.
  std::shared_ptr<CQOLYPTDataRange> range = dataManager.nsDataRangeForKeyword(keyword);
  return range && !range->acceptsChoice(std::nullopt, CQOLYPTDataRange::AcceptTest::Enabled);
}

}  // namespace

Status CQOLYPTGetPrintingData::answerMessage() {
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  const CQOLYPTDataValueManager* values = dataManager->dataValueManager().get();
  yuld::Setting all;
  // Copies the dictionary, so the conversion below works on the copy and not on the engine's
  // values. Without a value manager or a dictionary, `all` stays empty and the client gets an
  // empty dictionary, not an error.
  if (values != nullptr && values->allDatas() != nullptr) all = *values->allDatas();
  constexpr CQOLYPTKeywordForm form = keywordFormOf(kYDMMessageGetPrintingData, "printingData");
  if (form == CQOLYPTKeywordForm::Exported) all = exportPrintingData(all);
  return handOutResults(
      {{&block<YDMGetPrintingDataBlock>()->printingData, yuld::settingValue(all)}});
}

std::vector<void*> CQOLYPTGetPrintingData::resultFields() const {
  return {&block<YDMGetPrintingDataBlock>()->printingData};
}

namespace {

// The stored-settings family: the check, the data manager, its one operation.
template <class Handler>
Status runStoredSettingOperation(Handler& handler, Status (CQOLYPTDataManager::*operation)()) {
  // The qualified name bypasses virtual dispatch. A plain handler.onOperation() would land in the
  // handler's own override, which calls this function again without end.
  if (Status status = handler.CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = handler.system()->requireDataManager(dataManager); status != kNoErr) {
    return status;
  }
  // A shared_ptr has no ->* operator, so it is dereferenced before the member pointer is applied.
  // The operation's status goes back unchanged.
  return ((*dataManager).*operation)();
}

}  // namespace

// This handler and the next two differ only in the CQOLYPTDataManager method they pass. Such a
// method must take no arguments and return a Status to fit the helper.
Status CQOLYPTLoadGlobalData::onOperation() {
  return runStoredSettingOperation(*this, &CQOLYPTDataManager::loadGlobalSetting);
}

Status CQOLYPTSaveGlobalData::onOperation() {
  return runStoredSettingOperation(*this, &CQOLYPTDataManager::saveGlobalSetting);
}

Status CQOLYPTLoadDriverPrefData::onOperation() {
  return runStoredSettingOperation(*this, &CQOLYPTDataManager::setupDriverPreference);
}

Status CQOLYPTSetPrintingData::onOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  std::optional<yuld::Setting> given;
  if (Status status = yuld::settingFromField(block<YDMSetPrintingDataBlock>()->printingData, given);
      status != kNoErr) {
    return status;
  }
  // A field that yields no dictionary counts as an empty one, so setDataValues still runs, with
  // nothing in it.
  if (!given) given.emplace();
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  constexpr CQOLYPTKeywordForm form = keywordFormOf(kYDMMessageSetPrintingData, "printingData");
  const yuld::Setting converted =
      form == CQOLYPTKeywordForm::Exported ? dataManagerPrintingData(*given) : *given;
  // The bulk set comes first, and its failure ends the request before the client info entry is
  // stored.
  if (Status status = dataManager->setDataValues(converted); status != kNoErr) return status;
  return setClientInfoDataValue(converted);
}

// Expects the dictionary after conversion, since it looks for kClientInfoKeyword as the data
// manager spells it. A dictionary without that entry is a success with nothing to do.
Status CQOLYPTSetPrintingData::setClientInfoDataValue(const yuld::Setting& printingData) {
  auto clientInfo = printingData.find(kClientInfoKeyword);
  if (clientInfo == printingData.end()) return kNoErr;
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  // Part of the same request: the changed options stay those since the request began.
  return dataManager->setDataValueKeepingSnapshot(clientInfo->second, kClientInfoKeyword);
}

Status CQOLYPTSetData::onOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  const YDMSetDataBlock* data = block<YDMSetDataBlock>();
  std::optional<std::string> keyword;
  std::optional<std::string> value;
  // Both fields are read before the data manager is touched, so a field that cannot be read fails
  // the request with no snapshot taken.
  if (Status status = stringFromField(data->keyword, keyword); status != kNoErr) return status;
  if (Status status = stringFromField(data->value, value); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  if (!keyword) {
    // No keyword names no option: the snapshot is taken and nothing is stored.
    return dataManager->updatePreviousDataValueManager();
  }
  // Only the keyword is converted; the value goes to the data manager as the client gave it.
  const std::string converted =
      keywordFromClient(keywordFormOf(kYDMMessageSetData, "keyword"), *keyword);
  if (!value) {
    // The set's snapshot is taken either way. A range of choices refuses a missing value;
    // anywhere else it would have to be stored, which it cannot be.
    if (Status status = dataManager->updatePreviousDataValueManager(); status != kNoErr) {
      return status;
    }
    // For example, a null value for an option whose range rejects it returns kNoErr and stores
    // nothing, while the same null for an option without a range is refused. In both cases the
    // snapshot above has already been taken.
    return rangeRefusesMissingValue(*dataManager, converted)
               ? kNoErr
               : YULD_REFUSE(
                     "refused: NULL value for %s, which has no range of choices: a missing value "
                     "cannot be stored",
                     converted.c_str());
  }
  // Reached only with both a keyword and a value. This path does not call
  // updatePreviousDataValueManager itself, unlike the two branches above.
  return dataManager->setDataValue(*value, converted);
}
