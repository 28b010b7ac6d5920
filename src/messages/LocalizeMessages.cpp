// The handlers of messages 3600 and 3601.
#include "messages/LocalizeMessages.h"

#include <memory>
#include <optional>
#include <string>

#include "driverdata/LocalizeManager.h"
#include "engine/DataManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// Stands in for the PPD's language in message 3603 when language() gives none, so that answer
// carries a language text even then; the market has no such default.
constexpr const char* kBaseLanguage = "en";

// Turns a missing text into a none value rather than an error, so an answer can hand out one field
// filled and the other none.
yuld::Value optionalString(const std::optional<std::string>& text) {
  return text ? yuld::Value::string(*text) : yuld::Value();
}

}  // namespace

Status CQOLYPTGetLocalizeInfo::answerMessage() {
  // The request fields are copied out first; the block is fetched again only at the end, for the
  // addresses of the results, once both texts are known.
  const YDMGetLocalizeInfoBlock fields = *block<YDMGetLocalizeInfoBlock>();
  std::optional<std::string> keyword;
  std::optional<std::string> choice;
  std::optional<yuld::Setting> settings;
  if (Status status = stringFromField(fields.keyword, keyword); status != kNoErr) return status;
  if (Status status = stringFromField(fields.choice, choice); status != kNoErr) return status;
  if (Status status = yuld::settingFromField(fields.conditionOptions, settings); status != kNoErr) {
    return status;
  }
  static_assert(keywordFormOf(kYDMMessageGetLocalizeInfo, "conditionOptions") ==
                CQOLYPTKeywordForm::Internal);      // the settings are used as they come
  // This test comes after the three conversions, so a choice or settings field that can't be
  // converted is reported ahead of a null keyword.
  if (!keyword) return refuseNullField("keyword");  // names no option
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  if (!dataManager->localizeManager()) return YULD_REFUSE("refused: no localize manager");
  CQOLYPTLocalizeManager& localizeManager = *dataManager->localizeManager();

  // The localisation manager takes the keyword in either form for the caption.
  std::optional<std::string> caption;
  // The settings go in as a pointer that is null when the client gave none. They bear on the
  // caption only: the tool hint below is looked up by keyword and choice alone.
  if (Status status = localizeManager.localizeControlCaptionString(
          *keyword, choice, settings ? &*settings : nullptr, &caption);
      status != kNoErr) {
    return status;
  }
  std::optional<std::string> toolHint;
  // Unlike the caption call, this lookup gets the keyword after keywordFromClient has converted it
  // from the form that the message table states for the field.
  if (Status status = localizeManager.toolHintCaptionStringForOption(
          keywordFromClient(keywordFormOf(kYDMMessageGetLocalizeInfo, "keyword"), *keyword), choice,
          &toolHint);
      status != kNoErr) {
    return status;
  }
  // One text is enough. A caption without a tool hint is answered with toolHintCaption none; the
  // message is refused only when both are missing.
  if (!caption && !toolHint) {
    return YULD_REFUSE("refused: %s has no caption and no tool hint", keyword->c_str());
  }
  auto* data = block<YDMGetLocalizeInfoBlock>();
  return handOutResults({{&data->controlCaption, optionalString(caption)},
                         {&data->toolHintCaption, optionalString(toolHint)}});
}

// Names the same two fields that answerMessage fills; a result added there has to be listed here
// too.
std::vector<void*> CQOLYPTGetLocalizeInfo::resultFields() const {
  auto* data = block<YDMGetLocalizeInfoBlock>();
  return {&data->controlCaption, &data->toolHintCaption};
}

Status CQOLYPTGetLocalizeString::answerMessage() {
  const YDMObjectRef keywordField = block<YDMGetLocalizeStringBlock>()->keyword;
  std::optional<std::string> keyword;
  if (Status status = stringFromField(keywordField, keyword); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  if (!dataManager->ppdOptionManager() || !dataManager->localizeManager())
    return YULD_REFUSE("refused: no option table or localize manager");
  if (!keyword) return refuseNullField("keyword");  // names no option
  std::shared_ptr<CQOLYPTPPDOption> option = dataManager->ppdOptionManager()->ppdOptionForKeyword(
      keywordFromClient(keywordFormOf(kYDMMessageGetLocalizeString, "keyword"), *keyword));
  // The trace names the keyword as the client sent it, not the converted form that was looked up.
  if (!option) return YULD_REFUSE("refused: no option %s", keyword->c_str());

  // Each choice's own translation: neither dynamic captions nor the option's "@@" key.
  const std::string optionKeyword = option->keyword();
  yuld::Dictionary captions;
  // The answer is all or nothing. Null entries are skipped, but the first choice without a caption
  // refuses the whole message, even if earlier choices had theirs. An option without choices gives
  // an empty dictionary.
  for (const std::shared_ptr<CQOLYPTPPDChoice>& choice : option->choices()) {
    if (!choice) continue;
    const std::string name = choice->choice();
    std::optional<std::string> caption;
    if (Status status = dataManager->localizeManager()->controlCaptionStringForOption(
            optionKeyword, name, &caption);
        status != kNoErr) {
      return status;
    }
    if (!caption) {
      return YULD_REFUSE("refused: choice %s of %s has no caption", name.c_str(),
                         optionKeyword.c_str());
    }
    captions.set(name, yuld::Value::string(*caption));
  }
  return handOutResults({{&block<YDMGetLocalizeStringBlock>()->localizeStrings,
                          yuld::Value::dictionary(std::move(captions))}});
}

std::vector<void*> CQOLYPTGetLocalizeString::resultFields() const {
  return {&block<YDMGetLocalizeStringBlock>()->localizeStrings};
}

Status CQOLYPTGetCurrentCupsLanguageAndMarket::answerMessage() {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  if (!dataManager->ppdFileType()) return YULD_REFUSE("refused: no PPD");
  const CQOLYPTPPDFileType& ppdFileType = *dataManager->ppdFileType();
  // A PPD without a language is answered with kBaseLanguage, while a missing market goes out as
  // none. Only a missing data manager or PPD makes this message fail.
  const std::string language = ppdFileType.language().value_or(kBaseLanguage);
  const std::optional<std::string> market = ppdFileType.valueStringForKeyword(kMarketKeyword);
  auto* data = block<YDMGetCurrentCupsLanguageAndMarketBlock>();
  return handOutResults(
      {{&data->language, yuld::Value::string(language)}, {&data->market, optionalString(market)}});
}

std::vector<void*> CQOLYPTGetCurrentCupsLanguageAndMarket::resultFields() const {
  auto* data = block<YDMGetCurrentCupsLanguageAndMarketBlock>();
  return {&data->language, &data->market};
}
