// The handlers of messages 3100, 3402 and 3700.
#include "messages/OptionListMessages.h"

#include <memory>
#include <utility>

#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/GlobalSetting.h"
#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/OptionOrder.h"
#include "os/Trace.h"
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

namespace {

// Calls visit with each attribute of the family class in the manager's order; a missing
// manager has none.
template <class Attribute, class Visit>
void forEachAttribute(const CQOLYPTPPDAttributeManager* manager, Visit visit) {
  if (manager == nullptr) return;
  for (const std::shared_ptr<CQOLYPTPPDAttribute>& attribute : manager->ppdAttributes()) {
    // The manager's list may hold attributes of other classes; the cast passes over them, and over
    // an empty pointer too, because dynamic_cast of null gives null.
    if (const auto* member = dynamic_cast<const Attribute*>(attribute.get())) visit(*member);
  }
}

// Looks in the whole list before adding, so the first occurrence fixes a keyword's place: A, B, A
// leaves A, B. What the list held before the walk counts as well, which lets several sources add
// to one list without repeats.
void appendOnce(std::vector<std::string>& list, const std::string& keyword) {
  if (!CQOLYPTDataManagerMessageHandler::isContainsItem(keyword, list)) list.push_back(keyword);
}

// The condition options of every line of the option's attributes, each once.
template <class Attribute>
void collectConditionOptions(const std::string& option, const CQOLYPTPPDAttributeManager* manager,
                             std::vector<std::string>& conditionOptions) {
  forEachAttribute<Attribute>(manager, [&](const Attribute& attribute) {
    // This return ends the visit of one attribute, not the walk, so several attributes with the
    // option's keyword all add their condition options.
    if (attribute.keyword() != option) return;
    for (const auto& line : attribute.valueConditionInfos()) {
      if (!line) continue;
      for (const std::string& keyword : line->conditionOptions()) {
        appendOnce(conditionOptions, keyword);
      }
    }
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The shared steps

Status CQOLYPTKeywordListHandler::handOutKeywords(void* field, CQOLYPTKeywordForm form,
                                                  const std::vector<std::string>& keywords) {
  // The change to the client's form comes last. The callers sort by the engine's form, so a list
  // converted earlier would miss its options in sortByPPDOptionOrder wherever the two forms
  // differ.
  return handOutResults({{field, keywordsForClient(form, keywords)}});
}

// ---------------------------------------------------------------------------------------
// 3100

Status CQOLYPTGetAvailableOptions::answerMessage() {
  try {
    YDMGetAvailableOptionsBlock* data = block<YDMGetAvailableOptionsBlock>();
    // The field is read in 64 bits and then cut: 0x100000003 becomes 3 and gets the list of
    // category 3.
    const std::uint64_t whole = data->category;
    // Only the low 32 bits name the category, for the choice and for the sort alike.
    const auto category = static_cast<std::uint32_t>(whole);
    using Builder = Status (CQOLYPTGetAvailableOptions::*)(Options&);
    // The position in this table is the category number. A builder put in anywhere but at the end
    // would shift the categories after it, and the numbers 4, 10, 11 and 12 tested below could
    // then mean other lists.
    static constexpr Builder kBuilders[] = {
        &CQOLYPTGetAvailableOptions::allDataOptions,
        &CQOLYPTGetAvailableOptions::mediaSpecRabgeSupportDataOptions,
        &CQOLYPTGetAvailableOptions::dynamicLocalizeSupportDataOptions,
        &CQOLYPTGetAvailableOptions::definiteSupportDataOptions,
        &CQOLYPTGetAvailableOptions::settingsSummarySupportDataOptions,
        &CQOLYPTGetAvailableOptions::globalSettingSupportDataOptions,
        &CQOLYPTGetAvailableOptions::directDataRangeSupportDataOptions,
        &CQOLYPTGetAvailableOptions::pageSizeSpecRabgeSupportDataOptions,
        &CQOLYPTGetAvailableOptions::installableOptionsSupportDataOptions,
        &CQOLYPTGetAvailableOptions::doubleValueRangeSupportDataOptions,
        &CQOLYPTGetAvailableOptions::printerPreviewImageSupportOptions,
        &CQOLYPTGetAvailableOptions::layoutSummarySupportDataOptions,
        &CQOLYPTGetAvailableOptions::extensionSummarySupportDataOptions,
    };
    // The table has 13 entries, so 12 is the last category taken and 13 is refused before it can
    // index past the end. Being unsigned, the value needs no test below 0.
    if (category >= std::size(kBuilders)) {
      return YULD_REFUSE("refused: category %u is not one of 0 to %zu", category,
                         std::size(kBuilders) - 1);
    }
    Options options;
    if (Status status = (this->*kBuilders[category])(options); status != kNoErr) return status;
    // The plug-in's own lists keep the order they are written in.
    const bool keepsWrittenOrder =
        category == 4 || category == 10 || category == 11 || category == 12;
    if (options && !keepsWrittenOrder) sortByPPDOptionOrder(*options, *this);
    // None becomes an empty list here. Category 5 without global settings and category 8 without
    // an installable list end this way, so the client can't tell them from a list that is merely
    // empty.
    return handOutKeywords(&data->options, keywordFormOf(kYDMMessageGetAvailableOptions, "options"),
                           options ? *options : std::vector<std::string>());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGetAvailableOptions::answerMessage");
    return kParamErr;
  }
}

std::vector<void*> CQOLYPTGetAvailableOptions::resultFields() const {
  return {&block<YDMGetAvailableOptionsBlock>()->options};
}

// Takes the keys of the current value store and drops the choices. A missing data manager is an
// error, but a missing store or a store without data is a success with an empty list. On kNoErr
// options therefore holds a list, which lets commonInfoDataOptions and
// mediaSpecRabgeSupportDataOptions dereference it without a test.
Status CQOLYPTGetAvailableOptions::allDataOptions(Options& options) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  std::vector<std::string> keywords;
  const CQOLYPTDataValueManager* store = dataManager->dataValueManager().get();
  if (const yuld::Setting* values = store ? store->allDatas() : nullptr) {
    for (const auto& [keyword, choice] : *values) keywords.push_back(keyword);
  }
  options = std::move(keywords);
  return kNoErr;
}

// Serves categories 1, 6, 7 and 9, which differ in the member function passed as list. An entry
// gets through when it is a string and also a keyword of the current store, so this step yields no
// option the store lacks. Missing common information fails the request, while a value that is not
// an array gives an empty list.
Status CQOLYPTGetAvailableOptions::commonInfoDataOptions(CommonList list, Options& options) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  const CQOLYPTDataManagerCommonInfo* commonInfo = dataManager->dataManagerCommonInfo().get();
  if (commonInfo == nullptr) return YULD_REFUSE("refused: no common information file was read");
  Options storeKeywords;
  if (Status status = allDataOptions(storeKeywords); status != kNoErr) return status;
  yuld::Value entries = (commonInfo->*list)();
  // Entries are taken as often as the list names them.
  std::vector<std::string> keywords;
  if (const yuld::Array* items = entries.asArray()) {
    for (const yuld::Value& item : *items) {
      const std::string* keyword = item.asString();
      // With the store holding A and C, the entries A, 5, B, A come out as A, A: 5 is no string, B
      // is no store keyword, and the second A is not folded into the first.
      if (keyword && isContainsItem(*keyword, *storeKeywords)) keywords.push_back(*keyword);
    }
  }
  options = std::move(keywords);
  return kNoErr;
}

// Builds on the common-information list and appends the option keys of the connective media infos.
// A failure of that first list ends the request, while a missing connective manager or info list
// just leaves the result without additions.
Status CQOLYPTGetAvailableOptions::mediaSpecRabgeSupportDataOptions(Options& options) {
  Options keywords;
  if (Status status =
          commonInfoDataOptions(&CQOLYPTDataManagerCommonInfo::mediaSpecRangeOptions, keywords);
      status != kNoErr) {
    return status;
  }
  Options storeKeywords;
  if (Status status = allDataOptions(storeKeywords); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  const CQOLYPTConnectiveMediaSpecInfoManager* connective =
      dataManager ? dataManager->connectiveMediaSpecInfoManager().get() : nullptr;
  const auto* infos = connective ? connective->connectiveMediaSpecInfos() : nullptr;
  if (infos != nullptr) {
    // An info counts when its three keys are present and both its main and its connective key are
    // store keywords. With the store holding A and B, an info of A, B, X adds X, and one of A, C,
    // Y adds nothing. X is appended without a look at the list, so two such infos list it twice.
    for (const std::shared_ptr<CQOLYPTConnectiveMediaSpecInfo>& info : *infos) {
      if (!info) continue;
      std::optional<std::string> mainKey = info->mainKey();
      std::optional<std::string> connectiveKey = info->connectiveKey();
      std::optional<std::string> optionKey = info->optionKey();
      // The option key itself need not be a store keyword.
      if (mainKey && connectiveKey && optionKey && isContainsItem(*mainKey, *storeKeywords) &&
          isContainsItem(*connectiveKey, *storeKeywords)) {
        keywords->push_back(*optionKey);
      }
    }
  }
  options = std::move(keywords);
  return kNoErr;
}

// Gathers in two rounds: first the keywords of the dynamic caption attributes of the sources, then
// those of the extend-item attributes marked as dynamic. The answer is sorted afterwards, so this
// order shows only among options of equal order value.
Status CQOLYPTGetAvailableOptions::dynamicLocalizeSupportDataOptions(Options& options) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  const std::vector<const CQOLYPTAttributeDataType*> sources = yuld::engine::attributeSources(
      *dataManager, CQOLYPTAttributeSourceOrder::Lookup::DynamicCaptionOptions);
  // The automatic priority keyword is put in outright, so it is listed even when no source names
  // it, and appendOnce keeps a source from adding it again. Message 3700 treats the same keyword
  // as a case of its own.
  std::vector<std::string> keywords{kAutoPriorityKeyword};
  for (const CQOLYPTAttributeDataType* source : sources) {
    forEachAttribute<CQOLYPTPPDDynamicLocalizeAttribute>(
        source->ppdDynamicLocalizeAttributeManager().get(),
        [&](const CQOLYPTPPDDynamicLocalizeAttribute& attribute) {
          appendOnce(keywords, attribute.keyword());
        });
  }
  for (const CQOLYPTAttributeDataType* source : sources) {
    forEachAttribute<CQOLYPTPPDExtendItemInfoAttribute>(
        source->ppdExtendItemInfoAttributeManager().get(),
        [&](const CQOLYPTPPDExtendItemInfoAttribute& attribute) {
          // Attributes without the mark are left out here, whereas the condition options of
          // message 3700 are collected from an option's extend-item attributes whatever their
          // mark.
          if (attribute.isDynamicLocalize()) appendOnce(keywords, attribute.keyword());
        });
  }
  options = std::move(keywords);
  return kNoErr;
}

Status CQOLYPTGetAvailableOptions::definiteSupportDataOptions(Options& options) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  std::vector<std::string> keywords;
  for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
           *dataManager, CQOLYPTAttributeSourceOrder::Lookup::ConditionValueList)) {
    forEachAttribute<CQOLYPTPPDConditionValueAttribute>(
        source->ppdConditionValueAttributeManager().get(),
        [&](const CQOLYPTPPDConditionValueAttribute& attribute) {
          appendOnce(keywords, attribute.keyword());
        });
  }
  options = std::move(keywords);
  return kNoErr;
}

// A failure for whatever reason, a missing attribute or a value that doesn't parse, moves on to
// the second keyword. A first attribute that parses to an empty list is a success and ends the
// search.
Status CQOLYPTGetAvailableOptions::settingsSummarySupportDataOptions(Options& options) {
  if (supportDataOptions(kSummaryInfoTKeyword, options) == kNoErr) return kNoErr;
  return supportDataOptions(kSummaryInfoKeyword, options);
}

Status CQOLYPTGetAvailableOptions::globalSettingSupportDataOptions(Options& options) {
  // Only the print dialog's and the Opener's engines keep global settings; the others
  // have none to list.
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  const CQOLYPTGlobalSetting* globalSetting =
      dataManager ? dataManager->globalSetting().get() : nullptr;
  options = globalSetting ? globalSetting->globalSettingOptions() : std::nullopt;
  return kNoErr;
}

Status CQOLYPTGetAvailableOptions::directDataRangeSupportDataOptions(Options& options) {
  return commonInfoDataOptions(&CQOLYPTDataManagerCommonInfo::directDataRangeOptions, options);
}

Status CQOLYPTGetAvailableOptions::pageSizeSpecRabgeSupportDataOptions(Options& options) {
  return commonInfoDataOptions(&CQOLYPTDataManagerCommonInfo::pageSizeSpecRangeOptions, options);
}

// Reads the option manager of the PPD file itself, while sortByPPDOptionOrder asks the data
// manager's. A gap anywhere in the chain gives none and kNoErr. The list is copied, so the later
// sort doesn't reorder the PPD's own.
Status CQOLYPTGetAvailableOptions::installableOptionsSupportDataOptions(Options& options) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  const CQOLYPTPPDFileType* ppd = dataManager ? dataManager->ppdFileType().get() : nullptr;
  const CQOLYPTPPDOptionManager* table = ppd ? ppd->ppdOptionManager() : nullptr;
  const std::vector<std::string>* installable = table ? table->installableOptions() : nullptr;
  options = installable ? Options(*installable) : std::nullopt;
  return kNoErr;
}

Status CQOLYPTGetAvailableOptions::doubleValueRangeSupportDataOptions(Options& options) {
  return commonInfoDataOptions(&CQOLYPTDataManagerCommonInfo::doubleValueRangeSupportOptions,
                               options);
}

Status CQOLYPTGetAvailableOptions::printerPreviewImageSupportOptions(Options& options) {
  return supportDataOptions("YULDPrinterPreviewImageInfo", options);
}

Status CQOLYPTGetAvailableOptions::layoutSummarySupportDataOptions(Options& options) {
  return supportDataOptions("YULDLayoutSummaryInfo", options);
}

Status CQOLYPTGetAvailableOptions::extensionSummarySupportDataOptions(Options& options) {
  return supportDataOptions("YULDExtensionSummaryInfo", options);
}

// Finds the attribute in the machine plug-in and lets it parse its own value text into keywords. A
// missing plug-in and a missing attribute end in the same refusal, and an attribute without a
// value is parsed as empty text.
Status CQOLYPTGetAvailableOptions::supportDataOptions(const std::string& attributeName,
                                                      Options& options) {
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType();
  std::shared_ptr<CQOLYPTPPDAttribute> attribute =
      plugin ? plugin->attributeForKeyword(attributeName) : nullptr;
  if (!attribute) return YULD_REFUSE("refused: the machine file has no %s", attributeName.c_str());
  const std::string value = attribute->valueString().value_or(std::string());
  std::vector<std::string> keywords;
  if (Status status =
          attribute->keywordsFromString(value, CQOLYPTPPDAttribute::rangeOfText(value), &keywords);
      status != kNoErr) {
    return status;
  }
  options = std::move(keywords);
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// 3402

Status CQOLYPTGetChangedOptions::answerMessage() {
  try {
    if (!system()->dataManager()) return kParamErr;
    std::vector<std::string> options;
    if (Status status = changedOptions(options); status != kNoErr) return status;
    sortByPPDOptionOrder(options, *this);
    return handOutKeywords(&block<YDMGetChangedOptionsBlock>()->changedOptions,
                           keywordFormOf(kYDMMessageGetChangedOptions, "changedOptions"), options);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGetChangedOptions::answerMessage");
    return kParamErr;
  }
}

std::vector<void*> CQOLYPTGetChangedOptions::resultFields() const {
  return {&block<YDMGetChangedOptionsBlock>()->changedOptions};
}

// Leaves the comparison to the current store, which gets the previous-value store to compare with.
// Without a current store nothing counts as changed: the list is empty and the status kNoErr.
Status CQOLYPTGetChangedOptions::changedOptions(std::vector<std::string>& options) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  const CQOLYPTDataValueManager* current = dataManager->dataValueManager().get();
  // The store's own (ascending key) order; the caller sorts by option order.
  options = current ? current->keywordsChangedSince(dataManager->previousDataValueManager().get())
                    : std::vector<std::string>();
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// 3700

Status CQOLYPTGetConditionInfoOption::answerMessage() {
  try {
    if (!system()->dataManager()) return kParamErr;
    YDMGetConditionInfoOptionBlock* data = block<YDMGetConditionInfoOptionBlock>();
    const std::uint64_t kind = data->kind;
    // Compared in its full 64 bits, unlike the category of message 3100: 0x100000002 is refused,
    // not taken as 2.
    if (kind != 2 && kind != 3) {
      return YULD_REFUSE("refused: kind %llu is not 2 or 3", static_cast<unsigned long long>(kind));
    }
    std::optional<std::string> option;
    if (Status status = stringFromField(data->keyword, option); status != kNoErr) return status;
    // The attributes are compared with the engine's form of the keyword, so the client's form has
    // to be converted before the lookups. An option that is none after this is no error: both
    // kinds answer it with an empty list.
    option = keywordFromClient(keywordFormOf(kYDMMessageGetConditionInfoOption, "keyword"), option);
    std::vector<std::string> conditionOptions;
    Status status = kind == 2 ? dynamicLocalizeConditionInfoOption(option, conditionOptions)
                              : definiteConditionInfoOption(option, conditionOptions);
    if (status != kNoErr) return status;
    // The keyword order of the automatic preset passes through this sort too, so its written order
    // survives only between options of equal order value.
    sortByPPDOptionOrder(conditionOptions, *this);
    return handOutKeywords(&data->conditionOptions,
                           keywordFormOf(kYDMMessageGetConditionInfoOption, "conditionOptions"),
                           conditionOptions);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGetConditionInfoOption::answerMessage");
    return kParamErr;
  }
}

std::vector<void*> CQOLYPTGetConditionInfoOption::resultFields() const {
  return {&block<YDMGetConditionInfoOptionBlock>()->conditionOptions};
}

Status CQOLYPTGetConditionInfoOption::dynamicLocalizeConditionInfoOption(
    const std::optional<std::string>& option, std::vector<std::string>& conditionOptions) {
  // The automatic priority keyword has no captions looked up; its conditions are the keywords of a
  // preset order. An absent option compares unequal here and falls through to the empty list.
  if (option == kAutoPriorityKeyword) {
    return autoPriorityDynamicLocalizeConditionInfo(conditionOptions);
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  std::vector<std::string> collected;
  if (option) {
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *dataManager, CQOLYPTAttributeSourceOrder::Lookup::DynamicCaptionConditions)) {
      dynamicLocalizeConditionInfoOption(
          *option, source->ppdDynamicLocalizeAttributeManager().get(), collected);
    }
    // The extend-item captions count only where no dynamic caption depends on anything,
    // and a later source's only where the earlier ones give nothing.
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *dataManager, CQOLYPTAttributeSourceOrder::Lookup::DynamicLocalize)) {
      // Tested before each source, so the step is skipped outright when the dynamic captions gave
      // something. Otherwise, if the first source gives A and B, the loop ends before the second
      // is read and its C is not listed.
      if (!collected.empty()) break;
      dynamicExtendLocalizeConditionInfoOption(
          *option, source->ppdExtendItemInfoAttributeManager().get(), collected);
    }
  }
  // The caller's list is replaced, not added to, and only now, so an error return leaves it as it
  // was.
  conditionOptions = std::move(collected);
  return kNoErr;
}

Status CQOLYPTGetConditionInfoOption::definiteConditionInfoOption(
    const std::optional<std::string>& option, std::vector<std::string>& conditionOptions) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  std::vector<std::string> collected;
  if (option) {
    // Unlike the extend-item captions above, a later source is read even when an earlier one gave
    // options; A, B from the first and B, C from the second give A, B, C.
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *dataManager, CQOLYPTAttributeSourceOrder::Lookup::ConditionValueList)) {
      definiteConditionInfoOption(*option, source->ppdConditionValueAttributeManager().get(),
                                  collected);
    }
  }
  conditionOptions = std::move(collected);
  return kNoErr;
}

Status CQOLYPTGetConditionInfoOption::autoPriorityDynamicLocalizeConditionInfo(
    std::vector<std::string>& conditionOptions) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttribute> order;
  for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
           *dataManager, CQOLYPTAttributeSourceOrder::Lookup::PresetKeywordOrder)) {
    // The first source with an order attribute for the automatic preset decides. Later ones are
    // not asked, even if that attribute turns out to have no keywords, which gives an empty list.
    if (order) break;
    if (std::shared_ptr<CQOLYPTPPDPresetAttributeManager> presets =
            source->ppdPresetAttributeManager()) {
      order = presets->presetKeywordOrderAttributeToPresetKeyword(kAutoPresetKeyword);
    }
  }
  // As written, repetitions included.
  std::optional<std::vector<std::string>> keywords = order ? order->keywords() : std::nullopt;
  conditionOptions = keywords ? std::move(*keywords) : std::vector<std::string>();
  return kNoErr;
}

Status CQOLYPTGetConditionInfoOption::dynamicLocalizeConditionInfoOption(
    const std::string& option, const CQOLYPTPPDAttributeManager* manager,
    std::vector<std::string>& conditionOptions) {
  collectConditionOptions<CQOLYPTPPDDynamicLocalizeAttribute>(option, manager, conditionOptions);
  return kNoErr;
}

Status CQOLYPTGetConditionInfoOption::dynamicExtendLocalizeConditionInfoOption(
    const std::string& option, const CQOLYPTPPDExtendItemInfoAttributeManager* manager,
    std::vector<std::string>& conditionOptions) {
  // Null has to be caught here, because isContainsKeyword is called on the manager; the two
  // sibling overloads leave that to forEachAttribute. An option the manager doesn't contain is
  // left before the walk.
  if (manager == nullptr || !manager->isContainsKeyword(option)) return kNoErr;
  // Every attribute of the option, whether or not it carries captions.
  collectConditionOptions<CQOLYPTPPDExtendItemInfoAttribute>(option, manager, conditionOptions);
  return kNoErr;
}

Status CQOLYPTGetConditionInfoOption::definiteConditionInfoOption(
    const std::string& option, const CQOLYPTPPDAttributeManager* manager,
    std::vector<std::string>& conditionOptions) {
  collectConditionOptions<CQOLYPTPPDConditionValueAttribute>(option, manager, conditionOptions);
  return kNoErr;
}
