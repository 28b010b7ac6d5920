// The handlers of messages 4000, 4001 and 5000.
#include "messages/PresetMessages.h"

#include <optional>
#include <vector>

#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"
#include "ppd/MachinePluginChoice.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPresetAttributeManager.h"

namespace {

// The preset managers of the sources, in the order they are asked; a source without one
// finds nothing.
std::vector<std::shared_ptr<CQOLYPTPPDPresetAttributeManager>> presetManagers(
    const CQOLYPTDataManager& dataManager) {
  // Keeps the order in which attributeSources lists the sources for a preset lookup. The handlers
  // of 4000 and 4001 stop at the first manager that answers, so this order decides which source
  // wins.
  std::vector<std::shared_ptr<CQOLYPTPPDPresetAttributeManager>> managers;
  for (const CQOLYPTAttributeDataType* source :
       yuld::engine::attributeSources(dataManager, CQOLYPTAttributeSourceOrder::Lookup::Preset)) {
    // Sources without a preset manager are left out here, which lets the callers dereference each
    // entry without a null test.
    if (auto manager = source->ppdPresetAttributeManager()) managers.push_back(std::move(manager));
  }
  return managers;
}

// The code of a choice; none for a plug-in choice whose line gives no value.
std::optional<std::string> choiceCode(CQOLYPTPPDChoice& choice) {
  // The cast gives null for a choice that is not from the machine plug-in; such a choice goes
  // straight to code().
  if (const auto* pluginChoice = dynamic_cast<const CQOLYPTMachinePluginChoice*>(&choice)) {
    if (!pluginChoice->attribute() || !pluginChoice->attribute()->valueString()) {
      return std::nullopt;
    }
  }
  return choice.code();
}

}  // namespace

// ---- 4000

Status CQOLYPTGetPresetKeywordOptions::answerMessage() {
  // The inputs are read from a copy of the block. The result must still go to the client's block,
  // so its address is fetched anew when the answer is handed out.
  const YDMGetPresetKeywordOptionsBlock fields = *block<YDMGetPresetKeywordOptionsBlock>();
  std::optional<std::string> presetKeyword;
  if (Status status = stringFromField(fields.presetKeyword, presetKeyword); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  // Asked before the test for a missing keyword: with neither a data manager nor a keyword, the
  // client gets the data manager's status.
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  if (!presetKeyword) return refuseNullField("presetKeyword");  // names no keyword order
  presetKeyword = keywordFromClient(
      keywordFormOf(kYDMMessageGetPresetKeywordOptions, "presetKeyword"), presetKeyword);
  for (const auto& manager : presetManagers(*dataManager)) {
    // The first source that has a keyword order answers alone; orders of later sources are not
    // merged into it.
    const auto order = manager->presetKeywordOrderAttributeToPresetKeyword(*presetKeyword);
    if (!order) continue;
    // An order that is found but lists no keywords still ends the search. The client then gets
    // success with a NULL result, unlike an unknown preset keyword, which is refused.
    const std::optional<std::vector<std::string>> keywords = order->keywords();
    constexpr CQOLYPTKeywordForm form =
        keywordFormOf(kYDMMessageGetPresetKeywordOptions, "keywords");
    return handOutResults({{&block<YDMGetPresetKeywordOptionsBlock>()->keywords,
                            keywords ? keywordsForClient(form, *keywords) : yuld::Value()}});
  }
  return YULD_REFUSE("refused: no preset keyword order %s", presetKeyword->c_str());
}

// ---- 4001

Status CQOLYPTGetPresetDatas::answerMessage() {
  const YDMGetPresetDatasBlock fields = *block<YDMGetPresetDatasBlock>();
  std::optional<std::string> presetKeyword;
  // Stays empty when the client sends no condition, which differs from a condition without
  // entries.
  std::optional<yuld::Setting> condition;
  if (Status status = stringFromField(fields.presetKeyword, presetKeyword); status != kNoErr) {
    return status;
  }
  static_assert(keywordFormOf(kYDMMessageGetPresetDatas, "condition") ==
                CQOLYPTKeywordForm::Internal);  // keys as the keyword order lists them
  // The condition is parsed before the data manager is asked for, so a malformed one is reported
  // first.
  if (Status status = yuld::settingFromField(fields.condition, condition); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  if (!presetKeyword) return refuseNullField("presetKeyword");  // names no preset
  presetKeyword =
      keywordFromClient(keywordFormOf(kYDMMessageGetPresetDatas, "presetKeyword"), presetKeyword);
  for (const auto& manager : presetManagers(*dataManager)) {
    // A missing condition is passed on as a null pointer, so that the manager can tell it from an
    // empty one.
    const auto preset = manager->ppdPresetAttributeToPresetKeyword(
        *presetKeyword, condition ? &*condition : nullptr);
    // No match in this source only moves the search on; the message is refused after the last
    // source has been asked.
    if (!preset) continue;
    static_assert(keywordFormOf(kYDMMessageGetPresetDatas, "presetData") ==
                  CQOLYPTKeywordForm::Internal);  // keys as the preset writes them
    // The preset's whole dictionary is handed out as one new object, from the first source that
    // has a match.
    return handOutResults({{&block<YDMGetPresetDatasBlock>()->presetData,
                            yuld::settingValue(preset->presetDictionary())}});
  }
  return YULD_REFUSE("refused: no preset %s for these conditions", presetKeyword->c_str());
}

// ---- 5000

Status CQOLYPTGetDataValueCode::answerMessage() {
  const YDMGetDataValueCodeBlock fields = *block<YDMGetDataValueCodeBlock>();
  std::optional<std::string> keyword;
  std::optional<std::string> choiceName;
  if (Status status = stringFromField(fields.keyword, keyword); status != kNoErr) return status;
  if (Status status = stringFromField(fields.choice, choiceName); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  // A bare pointer, usable while the local dataManager is held. Its null test waits until both
  // fields are checked, so a missing field is reported before a missing option table.
  const CQOLYPTPPDOptionManager* options = dataManager->ppdOptionManager();
  if (!keyword) return refuseNullField("keyword");
  if (!choiceName) return refuseNullField("choice");
  if (options == nullptr) return YULD_REFUSE("refused: no option table");
  // The converted keyword serves the lookup alone; the variable keeps the client's spelling, which
  // the refusal below prints.
  const std::shared_ptr<CQOLYPTPPDOption> option = options->ppdOptionForKeyword(
      keywordFromClient(keywordFormOf(kYDMMessageGetDataValueCode, "keyword"), *keyword));
  // An unknown option gives a null choice instead of an early return, so that it shares the
  // refusal below.
  const std::shared_ptr<CQOLYPTPPDChoice> choice =
      option ? option->ppdChoiceForChoice(*choiceName) : nullptr;
  const std::optional<std::string> code = choice ? choiceCode(*choice) : std::nullopt;
  // Three cases meet here: no such option, no such choice in the option, and a plug-in choice
  // whose line gives no value.
  if (!code) {
    return YULD_REFUSE("refused: %s has no choice %s with a code", keyword->c_str(),
                       choiceName->c_str());
  }
  return handOutResults({{&block<YDMGetDataValueCodeBlock>()->code, yuld::Value::string(*code)}});
}
