// The handlers of message 3000.
#include "messages/MachineAttributeMessages.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "driverdata/CommandData.h"
#include "driverdata/CommandDataParameter.h"
#include "driverdata/ConvertTable.h"
#include "driverdata/ConvertTableParameter.h"
#include "driverdata/DriverPreference.h"
#include "driverdata/LocalizeManager.h"
#include "driverdata/PrinterInfo.h"
#include "driverdata/PrinterInfoParameter.h"
#include "driverdata/SupportPrintersList.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"
#include "platform/JobTemplate.h"
#include "platform/NSString.h"
#include "platform/ZLKSupportFramework.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOptionManager.h"

namespace {

using Value = yuld::Value;

// The value text of an attribute, empty when it has none.
std::string valueText(const CQOLYPTPPDAttribute& attribute) {
  // Because a missing text becomes an empty one, the list rules below parse it like any other text
  // instead of refusing the attribute.
  return attribute.valueString().value_or(std::string());
}

}  // namespace

// Maps a key to the rule that answers it. A row has either a plain rule or, after a nullptr, a
// named rule with the name to pass to it. That name may differ from the key: "MediaCommandData"
// asks for the section "Media". Keys that are not listed go to the keyword fallback. The bound
// equals the number of rows, so a further row needs a larger one.
const CQOLYPTGetMachineAttribute::FixedKey CQOLYPTGetMachineAttribute::kFixedKeys[32] = {
    {"AutoCutter", &CQOLYPTGetMachineAttribute::autoCutterFromDriverPreference},
    {"InkSetNumCur", &CQOLYPTGetMachineAttribute::currentInkSetFromDriverPreference},
    {"DoubleSideUnitState", &CQOLYPTGetMachineAttribute::doubleSideUnitStateFromDriverPreference},
    {"AutoFeedCondition", &CQOLYPTGetMachineAttribute::autoFeedConditionFromDriverPreference},
    {"HDDOptionUnitState", &CQOLYPTGetMachineAttribute::hddOptionUnitStateFromDriverPreference},
    {"PortName", &CQOLYPTGetMachineAttribute::portNameFromJobTemplate},
    {"PrinterAddress", &CQOLYPTGetMachineAttribute::printerAddressFromJobTemplate},
    {kAddressTypeKeyword, &CQOLYPTGetMachineAttribute::addressTypeFromJobTemplate},
    {"PrinterIOAttribute", &CQOLYPTGetMachineAttribute::qTWAttributeFromSupportPrinterList},
    {"YULDCDDVDPrintableSources", nullptr, &CQOLYPTGetMachineAttribute::valueListFromMachineInfo,
     "YULDCDDVDPrintableSources"},
    {kSummaryInfoKeyword, &CQOLYPTGetMachineAttribute::summaryInfoFromMachineInfo},
    {"YULDPaneInfo", &CQOLYPTGetMachineAttribute::paneInfoFromMachinePluginType},
    {"ApplicationColorMatchingSupport",
     &CQOLYPTGetMachineAttribute::applicationColorMatchingSupportFromMachineInfo},
    {"YULDCustomPaperPrintableSources",
     &CQOLYPTGetMachineAttribute::customPaperSourcesFromMachineInfo},
    {"ModelName", &CQOLYPTGetMachineAttribute::modelNameFromPPDFile},
    {"DeviceID", &CQOLYPTGetMachineAttribute::deviceIDFromPPDFile},
    {"YULDPPDCurrentLanguage", &CQOLYPTGetMachineAttribute::ppdCurrentLanguage},
    {kDialogExtensionKeyword, &CQOLYPTGetMachineAttribute::pdeVersionFromPPDFile},
    {"YULDLineDrawingMediaGrouping", &CQOLYPTGetMachineAttribute::lineDrawingMediaGrouping},
    {kDefaultInkSetKeyword, &CQOLYPTGetMachineAttribute::defaultInkSetFromJobTemplate},
    {kDriverSystemKeyword, &CQOLYPTGetMachineAttribute::driverSystemFromJobTemplate},
    {kPrinterPrefIDKeyword, &CQOLYPTGetMachineAttribute::printerPrefIDFromJobTemplate},
    {"APPrinterUtilityPath", &CQOLYPTGetMachineAttribute::printerUtilityPathFromJobTemplate},
    {"YULDNQVPluginDataMakeDynamically",
     &CQOLYPTGetMachineAttribute::nqvPluginDataMakeDynamicallyFromMachineInfo},
    {"YULDNQVPresetList", nullptr, &CQOLYPTGetMachineAttribute::valueListFromMachineInfo,
     "YULDNQVPresetList"},
    {"YULDNQVNonSupportMedias", nullptr, &CQOLYPTGetMachineAttribute::valueListFromMachineInfo,
     "YULDNQVNonSupportMedias"},
    {"YULDCDClipPrintAttribute", &CQOLYPTGetMachineAttribute::cdClipPrintAttributeFromMachineInfo},
    {"BaseResolution", &CQOLYPTGetMachineAttribute::baseResolutionFromMachineInfo},
    {"MediaCommandData", nullptr, &CQOLYPTGetMachineAttribute::commandDataFromMachineInfo, "Media"},
    {"PaperSizeCommandData", nullptr, &CQOLYPTGetMachineAttribute::commandDataFromMachineInfo,
     "PaperSize"},
    {"CustomMediaIDData", &CQOLYPTGetMachineAttribute::customMediaIDDataFromMachineInfo},
    {"TZRMediaCommandData", nullptr, &CQOLYPTGetMachineAttribute::commandDataFromMachineInfo,
     "TZRMediaID"},
};

// ---------------------------------------------------------------------------------------
// EventHandlerMethod

Status CQOLYPTGetMachineAttribute::onOperation() {
  // The base handler's step comes first, and its error ends the message before the block is read.
  if (Status status = CQOLYPTDataManagerMessageHandler::onOperation(); status != kNoErr) {
    return status;
  }
  // An exception from a rule or from a conversion ends here as kParamErr, so it doesn't travel on
  // to the caller. The base step above is outside this guard.
  try {
    YDMGetMachineAttributeBlock* data = block<YDMGetMachineAttributeBlock>();
    std::optional<std::string> key;
    if (Status status = stringFromField(data->key, key); status != kNoErr) return status;
    // The conversion must come before the search, since both the table and the fallback compare
    // against the converted form.
    key = keywordFromClient(keywordFormOf(kYDMMessageGetMachineAttribute, "key"), key);
    Value value;
    // This is the source reported when a rule succeeds without setting one, as
    // doubleSideUnitStateFromDriverPreference does for a printer without the duplex option.
    std::uint64_t source = kSourceMachineInfo;
    const FixedKey* fixed = nullptr;
    // The first row with an equal key holds. A null key matches no row, so it reaches the
    // fallback, which refuses it.
    for (const FixedKey& candidate : kFixedKeys) {
      if (key && *key == candidate.key) {
        fixed = &candidate;
        break;
      }
    }
    // There are three ways to an answer: the fallback for an unlisted key, the plain rule, or the
    // named rule with the row's name. They share the value and source out parameters, so the steps
    // below need not know which one ran.
    Status status = !fixed        ? attributeFromMachineInfoForKey(key, value, source)
                    : fixed->rule ? (this->*fixed->rule)(value, source)
                                  : (this->*fixed->namedRule)(fixed->name, value, source);
    if (status != kNoErr) return status;
    // The object is created before the source and the result flag are written. If creation fails,
    // the message returns without having marked a result.
    if (status = createCFObject(&data->value, value); status != kNoErr) return status;
    // Copies the eight bytes of the number, so this line itself relies on neither the type nor the
    // alignment of the field; the field must have room for eight bytes.
    std::memcpy(&data->source, &source, sizeof source);
    setResultFlag();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGetMachineAttribute::onOperation");
    return kParamErr;
  }
}

Status CQOLYPTGetMachineAttribute::onReleaseDataOperation() {
  if (Status status = CQOLYPTDataManagerMessageHandler::onReleaseDataOperation();
      status != kNoErr) {
    return status;
  }
  // The value is the only object that onOperation puts in the block. The source is a plain number
  // and needs no release.
  return releaseCFObject(&block<YDMGetMachineAttributeBlock>()->value);
}

// ---------------------------------------------------------------------------------------
// Driver preference rules

Status CQOLYPTGetMachineAttribute::fromDriverPreference(DriverPreferenceGetter getter, Value& value,
                                                        std::uint64_t& source) {
  // Shared by the rules that pass on one preference entry. The getter is a member pointer, so a
  // rule only names the entry it wants. A missing preference or a missing entry is an error here,
  // and the source is set only after the getter has succeeded.
  std::shared_ptr<CQOLYPTDriverPreference> preference = system()->driverPreference();
  if (!preference) return YULD_REFUSE("refused: no driver preference was read");
  if (Status status = ((*preference).*getter)(value); status != kNoErr) {
    YULD_TRACE(1, "refused: the driver preference has no entry for the attribute asked");
    return status;
  }
  source = kSourceDriverPreference;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::autoCutterFromDriverPreference(Value& value,
                                                                  std::uint64_t& source) {
  return fromDriverPreference(&CQOLYPTDriverPreference::autoCutter, value, source);
}

Status CQOLYPTGetMachineAttribute::currentInkSetFromDriverPreference(Value& value,
                                                                     std::uint64_t& source) {
  return fromDriverPreference(&CQOLYPTDriverPreference::currentInkSet, value, source);
}

Status CQOLYPTGetMachineAttribute::doubleSideUnitStateFromDriverPreference(Value& value,
                                                                           std::uint64_t& source) {
  std::shared_ptr<CQOLYPTPPDFileType> ppd = system()->ppdFileType();
  if (!ppd) return YULD_REFUSE("refused: no PPD");
  // A built-in unit settles the matter before the option table or the preference is looked at. A
  // PPD without this keyword yields no text, which doesn't equal "1", so the search goes on.
  if (ppd->valueStringForKeyword(kBuiltInDoubleSideUnitKeyword) == "1") {
    value = Value::int32(1);
    source = kSourcePPD;
    return kNoErr;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  const CQOLYPTPPDOptionManager* options = dataManager ? dataManager->ppdOptionManager() : nullptr;
  // Without the duplex option there is nothing to tell, and no source either.
  if (options == nullptr || !options->ppdOptionForKeyword(kDoubleSidePrintKeyword)) return kNoErr;
  // Unlike fromDriverPreference, this rule doesn't fail when the preference is missing or has no
  // entry: the answer is then 1 with the PPD as its source. The state is read into a local so that
  // a failed getter can't leave anything in value.
  std::shared_ptr<CQOLYPTDriverPreference> preference = system()->driverPreference();
  Value state;
  if (!preference || preference->doubleSideUnitState(state) != kNoErr) {
    value = Value::int32(1);
    source = kSourcePPD;
    return kNoErr;
  }
  value = std::move(state);
  source = kSourceDriverPreference;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::autoFeedConditionFromDriverPreference(Value& value,
                                                                         std::uint64_t& source) {
  return fromDriverPreference(&CQOLYPTDriverPreference::autoFeedCondition, value, source);
}

Status CQOLYPTGetMachineAttribute::hddOptionUnitStateFromDriverPreference(Value& value,
                                                                          std::uint64_t& source) {
  // The answer is a fixed 1 and no preference object is asked, so this rule succeeds even where
  // autoCutterFromDriverPreference would refuse.
  value = Value::int32(1);
  source = kSourceDriverPreference;
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// Support printer list and connection library

Status CQOLYPTGetMachineAttribute::qTWAttribute(Value& attribute) {
  // Without a list this succeeds and leaves the attribute none; only a list that can't give the
  // attribute is an error. The printer address rules rely on this difference, because they go on
  // with a none attribute.
  std::shared_ptr<CQOLYPTSupportPrintersList> list = system()->supportPrintersList();
  if (!list) return kNoErr;
  if (Status status = list->qTWAttribute(attribute); status != kNoErr) {
    YULD_TRACE(1, "refused: the support printer list has no ZVQTWAttribute");
    return status;
  }
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::qTWAttributeFromSupportPrinterList(Value& value,
                                                                      std::uint64_t& source) {
  if (Status status = qTWAttribute(value); status != kNoErr) return status;
  // Set even when there is no list, so the client then gets a none value with the support printer
  // list as its source.
  source = kSourceSupportPrinterList;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::portNameFromJobTemplate(Value& value, std::uint64_t& source) {
  // Works in two steps: the job template gives the address, and the connection library turns it
  // into a port name. Both are required, so a missing job template is refused here, whereas
  // textFromJobTemplate treats it as success.
  CQOLYPTZLKSupportFramework* library = system()->zLKSupportFramework();
  if (library == nullptr) return YULD_REFUSE("refused: no connection library");
  std::shared_ptr<CQOLYPTJobTemplate> jobTemplate = system()->jobTemplate();
  if (!jobTemplate) return YULD_REFUSE("refused: no job template");
  Value address;
  if (Status status = jobTemplate->zLKAddress(address); status != kNoErr) return status;
  std::string portName;
  if (Status status = library->portNameFromZLKAddress(address, portName); status != kNoErr) {
    return status;
  }
  value = Value::string(portName);
  source = kSourceJobTemplate;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::printerAddressFromJobTemplate(Value& value,
                                                                 std::uint64_t& source) {
  CQOLYPTZLKSupportFramework* library = system()->zLKSupportFramework();
  if (library == nullptr) return YULD_REFUSE("refused: no connection library");
  Value attribute;
  // The library takes this attribute together with the address. A missing support printer list
  // doesn't stop the rule, since qTWAttribute then succeeds with none; a failing list does.
  if (Status status = qTWAttribute(attribute); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTJobTemplate> jobTemplate = system()->jobTemplate();
  if (!jobTemplate) return YULD_REFUSE("refused: no job template");
  Value address;
  if (Status status = jobTemplate->zLKAddress(address); status != kNoErr) return status;
  Value printerAddress;
  if (Status status = library->printerAddressFromZLKAddress(address, attribute, printerAddress);
      status != kNoErr) {
    return status;
  }
  // The result is moved into value only after the last step has succeeded, so an error on the way
  // leaves value as it was.
  value = std::move(printerAddress);
  source = kSourceJobTemplate;
  return kNoErr;
}

// Gets the port name from the queue name, which is the system's printer ID, instead of from the
// job template's address. It therefore needs no job template, and its source value tells the two
// ways apart.
Status CQOLYPTGetMachineAttribute::portNameFromZLKSupport(Value& value, std::uint64_t& source) {
  CQOLYPTZLKSupportFramework* library = system()->zLKSupportFramework();
  const std::optional<std::string>& queue = system()->printerID();
  if (library == nullptr || !queue) {
    // When both are missing, the trace names the library.
    return YULD_REFUSE(library == nullptr ? "refused: no connection library"
                                          : "refused: no printer ID");
  }
  std::string portName;
  if (Status status = library->portNameFromQName(*queue, portName); status != kNoErr) {
    return status;
  }
  value = Value::string(portName);
  source = kSourceConnectionLibraryByQueue;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::printerAddressFromZLKSupport(Value& value,
                                                                std::uint64_t& source) {
  CQOLYPTZLKSupportFramework* library = system()->zLKSupportFramework();
  const std::optional<std::string>& queue = system()->printerID();
  if (library == nullptr || !queue) {
    return YULD_REFUSE(library == nullptr ? "refused: no connection library"
                                          : "refused: no printer ID");
  }
  // As in printerAddressFromJobTemplate, the attribute may be none here when there is no support
  // printer list; the queue name takes the place of the address.
  Value attribute;
  if (Status status = qTWAttribute(attribute); status != kNoErr) return status;
  Value printerAddress;
  if (Status status = library->printerAddressFromQName(*queue, attribute, printerAddress);
      status != kNoErr) {
    return status;
  }
  value = std::move(printerAddress);
  source = kSourceConnectionLibraryByQueue;
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// Job template rules: without a job template no getter is asked and the value stays none.

Status CQOLYPTGetMachineAttribute::textFromJobTemplate(JobTemplateGetter getter, Value& value,
                                                       std::uint64_t& source) {
  // Shared by the rules that pass on one text of the job template. A missing template is a success
  // with value none and the source still set, while a getter's error returns before either is
  // touched. Callers that must tell the two apart have to look at the value, not the status.
  if (std::shared_ptr<CQOLYPTJobTemplate> jobTemplate = system()->jobTemplate()) {
    std::string text;
    if (Status status = getter(*jobTemplate, text); status != kNoErr) return status;
    value = Value::string(text);
  }
  source = kSourceJobTemplate;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::addressTypeFromJobTemplate(Value& value, std::uint64_t& source) {
  return textFromJobTemplate(
      [](const CQOLYPTJobTemplate& t, std::string& text) { return t.addressType(text); }, value,
      source);
}

Status CQOLYPTGetMachineAttribute::defaultInkSetFromJobTemplate(Value& value,
                                                                std::uint64_t& source) {
  return textFromJobTemplate(
      [](const CQOLYPTJobTemplate& t, std::string& text) { return t.defaultInkSet(text); }, value,
      source);
}

Status CQOLYPTGetMachineAttribute::printerPrefIDFromJobTemplate(Value& value,
                                                                std::uint64_t& source) {
  return textFromJobTemplate(
      [](const CQOLYPTJobTemplate& t, std::string& text) { return t.printerPrefID(text); }, value,
      source);
}

Status CQOLYPTGetMachineAttribute::printerUtilityPathFromJobTemplate(Value& value,
                                                                     std::uint64_t& source) {
  return textFromJobTemplate(
      [](const CQOLYPTJobTemplate& t, std::string& text) { return t.printerUtilityPath(text); },
      value, source);
}

Status CQOLYPTGetMachineAttribute::driverSystemFromJobTemplate(Value& value,
                                                               std::uint64_t& source) {
  // Only whether the support PPD path can be read counts; the answer is always "0".
  if (Status status = textFromJobTemplate(
          [](const CQOLYPTJobTemplate& t, std::string& text) { return t.supportPPDPath(text); },
          value, source);
      status != kNoErr) {
    return status;
  }
  // Replaces the path that the helper has just put in value. The helper also succeeds without a
  // job template, so "0" is the answer in that case too.
  value = Value::string("0");
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// PPD rules: without a PPD file object no getter is asked and the value stays none.

Status CQOLYPTGetMachineAttribute::textFromPPDFile(PPDFileGetter getter, Value& value,
                                                   std::uint64_t& source) {
  // The PPD counterpart of textFromJobTemplate, with the same contract: no PPD gives none with the
  // PPD as source, and a getter's error is returned before value or source is set.
  if (std::shared_ptr<CQOLYPTPPDFileType> ppd = system()->ppdFileType()) {
    std::string text;
    if (Status status = ((*ppd).*getter)(&text); status != kNoErr) return status;
    value = Value::string(text);
  }
  source = kSourcePPD;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::modelNameFromPPDFile(Value& value, std::uint64_t& source) {
  return textFromPPDFile(&CQOLYPTPPDFileType::modelName, value, source);
}

Status CQOLYPTGetMachineAttribute::deviceIDFromPPDFile(Value& value, std::uint64_t& source) {
  return textFromPPDFile(&CQOLYPTPPDFileType::deviceID, value, source);
}

Status CQOLYPTGetMachineAttribute::ppdCurrentLanguage(Value& value, std::uint64_t& source) {
  std::shared_ptr<CQOLYPTPPDFileType> ppd = system()->ppdFileType();
  // A PPD without a language leaves the value none. Message 3603 differs here: it fills in "en"
  // for the same gap.
  if (ppd && ppd->language()) value = Value::string(*ppd->language());
  source = kSourcePPD;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::pdeVersionFromPPDFile(Value& value, std::uint64_t& source) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  const std::int32_t version = dataManager ? dataManager->pdeVersion() : 0;
  // Only these three versions are passed on. Version 12 is answered as "12", version 3 as "0", and
  // a missing data manager as "0" too, because it counts as version 0.
  const bool known = version == 1 || version == 2 || version == 12;
  value = Value::string(UNSString::stringWithSInt32(known ? version : 0));
  source = kSourcePPD;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::applicationColorMatchingSupportFromMachineInfo(
    Value& value, std::uint64_t& source) {
  std::shared_ptr<CQOLYPTPPDFileType> ppd = system()->ppdFileType();
  // Only the presence of the keyword counts, not its text: a PPD line with an empty text still
  // gives true. A missing PPD gives false rather than an error.
  value = Value::boolean(ppd && ppd->valueStringForKeyword("APCustomColorMatchingProfile"));
  source = kSourcePPD;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::defaultInkSetFromPPDFile(Value& value, std::uint64_t& source) {
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType();
  std::shared_ptr<CQOLYPTPPDFileType> ppd = system()->ppdFileType();
  // The PPD's ink set is used only when the machine file declares a manual one, so three things
  // must hold. The trace reports the first that fails in the order machine file, PPD, manual ink
  // set.
  if (!plugin || !plugin->isManualInkSet() || !ppd) {
    return YULD_REFUSE(!plugin ? "refused: no machine file"
                       : !ppd  ? "refused: no PPD"
                               : "refused: the machine file sets no manual ink set");
  }
  std::string inkSet;
  if (Status status = ppd->defaultInkSet(&inkSet); status != kNoErr) return status;
  value = Value::string(inkSet);
  source = kSourcePPD;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::addressTypeFromPPDFile(Value& value, std::uint64_t& source) {
  // Without a PPD this succeeds with a none value, as textFromPPDFile does for its other callers.
  return textFromPPDFile(&CQOLYPTPPDFileType::addressType, value, source);
}

// ---------------------------------------------------------------------------------------
// Machine plug-in rules

Status CQOLYPTGetMachineAttribute::valueListFromMachineInfo(const char* keyword, Value& value,
                                                            std::uint64_t& source) {
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType();
  // Only the machine file is searched; a line with this keyword in the PPD isn't seen. A missing
  // plug-in and a missing attribute end in the same refusal.
  std::shared_ptr<CQOLYPTPPDAttribute> attribute =
      plugin ? plugin->attributeForKeyword(keyword) : nullptr;
  if (!attribute) return YULD_REFUSE("refused: the machine file has no %s", keyword);
  const std::string text = valueText(*attribute);
  std::vector<std::string> values;
  // The range covers the whole text, so the attribute splits all of it into the values of the
  // list.
  if (Status status =
          attribute->valuesFromString(text, CQOLYPTPPDAttribute::rangeOfText(text), &values);
      status != kNoErr) {
    return status;
  }
  value = yuld::stringListValue(values);
  source = kSourceMachineInfo;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::summaryInfoFromMachineInfo(Value& value, std::uint64_t& source) {
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType();
  std::shared_ptr<CQOLYPTPPDAttribute> attribute;
  if (plugin) {
    // The two keywords are tried in order and not merged: when the first one is present, the
    // second isn't read, even if the first has an empty text.
    attribute = plugin->attributeForKeyword(kSummaryInfoTKeyword);
    if (!attribute) attribute = plugin->attributeForKeyword(kSummaryInfoKeyword);
  }
  if (!attribute) {
    return YULD_REFUSE("refused: the machine file has no %s or %s", kSummaryInfoTKeyword,
                       kSummaryInfoKeyword);
  }
  const std::string text = valueText(*attribute);
  std::vector<std::string> keywords;
  // Takes the keywords of the text, where valueListFromMachineInfo takes its values; the two
  // parsers of the attribute are not interchangeable.
  if (Status status =
          attribute->keywordsFromString(text, CQOLYPTPPDAttribute::rangeOfText(text), &keywords);
      status != kNoErr) {
    return status;
  }
  value = yuld::stringListValue(keywords);
  source = kSourceMachineInfo;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::lineDrawingMediaGrouping(Value& value, std::uint64_t& source) {
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType();
  // The comparison is exact, so "true" or "1" gives false. A missing plug-in or keyword also gives
  // false, not an error.
  value = Value::boolean(plugin &&
                         plugin->valueStringForKeyword("YULDLineDrawingMediaGrouping") == "True");
  source = kSourceMachineInfo;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::nqvPluginDataMakeDynamicallyFromMachineInfo(
    Value& value, std::uint64_t& source) {
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType();
  // True exactly when the machine file has the preset list attribute, whatever its text. This is
  // the same attribute that the key "YULDNQVPresetList" reads, so where this answers false, that
  // key is refused.
  value = Value::boolean(plugin && plugin->attributeForKeyword("YULDNQVPresetList"));
  source = kSourceMachineInfo;
  return kNoErr;
}

// Joins the lines that the machine file and the PPD have for one keyword, the machine file's
// first. No value means either that neither file has a line or that the two can't be combined;
// callers can't tell these cases apart.
std::optional<std::vector<std::shared_ptr<CQOLYPTPPDAttribute>>>
CQOLYPTGetMachineAttribute::ppdAndMachineAttributesForKeyword(const std::string& keyword) {
  std::vector<std::shared_ptr<CQOLYPTPPDAttribute>> attributes;
  // Counts files, not lines. If only the machine file has lines, a specifier may occur twice and
  // both lines are kept. Once the PPD has a line too, a repeated specifier anywhere in the joined
  // list makes the result none.
  std::size_t sourcesWithAttributes = 0;
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType();
  std::shared_ptr<CQOLYPTPPDFileType> ppd = system()->ppdFileType();
  // The casts bring both pointers to their common base so that one loop can serve them. A missing
  // file stays null through the cast and is skipped.
  for (const CQOLYPTAttributeDataType* source :
       {static_cast<const CQOLYPTAttributeDataType*>(plugin.get()),
        static_cast<const CQOLYPTAttributeDataType*>(ppd.get())}) {
    if (source == nullptr) continue;
    auto found = source->attributesForKeyword(keyword);
    if (!found || found->empty()) continue;
    ++sourcesWithAttributes;
    attributes.insert(attributes.end(), found->begin(), found->end());
  }
  if (attributes.empty()) return std::nullopt;
  // Where both files give some, one specifier twice leaves it unclear which one holds.
  if (sourcesWithAttributes == 2) {
    // Compares each pair once, so four lines take six comparisons. Two lines that both lack a
    // specifier also compare equal and count as a repeat.
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      for (std::size_t j = i + 1; j < attributes.size(); ++j) {
        if (attributes[i]->specifierString() == attributes[j]->specifierString()) {
          return std::nullopt;
        }
      }
    }
  }
  return attributes;
}

Status CQOLYPTGetMachineAttribute::paneInfoFromMachinePluginType(Value& value,
                                                                 std::uint64_t& source) {
  auto panes = ppdAndMachineAttributesForKeyword("YULDPaneInfo");
  if (!panes) return YULD_REFUSE("refused: neither the PPD nor the machine file has YULDPaneInfo");
  // Removals are optional. When there are none, or when the two files' removal lines clash, no
  // pane is removed by them and the rule goes on.
  auto removals = ppdAndMachineAttributesForKeyword("YULDSystemRemovePaneInfo");
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  // Both pointers are null without a data manager. Panes then get no title, and offersOne returns
  // false, which drops the duplex pane.
  CQOLYPTLocalizeManager* localize = dataManager ? dataManager->localizeManager().get() : nullptr;
  const CQOLYPTDataRangeManager* ranges =
      dataManager ? dataManager->dataRangeManager().get() : nullptr;
  // True only when the keyword has a data range and "1" is available in it. A keyword without a
  // range counts as not offered.
  auto offersOne = [&](const char* keyword) {
    std::shared_ptr<CQOLYPTDataRange> range =
        ranges ? ranges->dataRangeForKeyword(keyword) : nullptr;
    return range && range->isAvailableDataValue("1");
  };
  yuld::Array entries;
  for (const std::shared_ptr<CQOLYPTPPDAttribute>& pane : *panes) {
    const std::optional<std::string>& specifier = pane->specifierString();
    yuld::Dictionary entry;
    // The entry ends before its first missing text.
    if (specifier) {
      // The fields build on each other: a pane with a specifier but no text gets only
      // PaneIdentifier, and one without a specifier stays an empty dictionary. Such a short entry
      // is still added to the answer unless a test below drops it.
      entry.set("PaneIdentifier", Value::string(*specifier));
      if (const std::optional<std::string>& nib = pane->valueString()) {
        entry.set("NibName", Value::string(*nib));
        // A PPD line without a translation reads as an empty one: no title either.
        std::optional<std::string> title;
        const std::optional<std::string>& caption = pane->humanReadableText();
        if (caption && !caption->empty() && localize != nullptr) {
          title = localize->updateLocalizeString(*caption);
        }
        if (title) entry.set("Title", Value::string(*title));
      }
    }
    // The duplex pane is kept when either keyword offers "1" and goes only when both don't. This
    // test depends on what the data ranges allow, the removal lines below on what the files say.
    if (specifier == "YULD_Pane_DoubleSidePrint" && !offersOne(kDoubleSidePrintKeyword) &&
        !offersOne(kFoldDownKeyword)) {
      continue;
    }
    bool removed = false;
    if (removals) {
      for (const std::shared_ptr<CQOLYPTPPDAttribute>& removal : *removals) {
        // A removal line needs the pane's specifier and the exact text "0". With "1" or without a
        // text it has no effect, and the pane stays.
        if (removal->specifierString() == specifier && removal->valueString() == "0") {
          removed = true;
          break;
        }
      }
    }
    // The entry is moved, which is fine as this is its last use; each pane builds a new one. The
    // panes keep the order of the joined list, so the machine file's come first.
    if (!removed) entries.push_back(Value::dictionary(std::move(entry)));
  }
  value = Value::array(std::move(entries));
  // One source is reported for the whole list, also when some of its lines come from the PPD.
  source = kSourceMachineInfo;
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// Data file and settings engine rules

Status CQOLYPTGetMachineAttribute::customPaperSourcesFromMachineInfo(Value& value,
                                                                     std::uint64_t& source) {
  if (std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager()) {
    std::vector<std::string> sources;
    // Asks for the range of kPaperSourceKeyword under the condition that kPageSizeKeyword has
    // kCustomChoice. Without a data manager the question isn't asked, and the answer is a none
    // value with no error.
    if (Status status = dataManager->dataSpecRangeForKey(kPaperSourceKeyword, kPageSizeKeyword,
                                                         kCustomChoice, sources);
        status != kNoErr) {
      return status;
    }
    value = yuld::stringListValue(sources);
  }
  source = kSourceMachineInfo;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::baseResolutionFromMachineInfo(Value& value,
                                                                 std::uint64_t& source) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo =
      dataManager ? dataManager->printerInfo() : nullptr;
  // Each link of the chain may be missing. A missing data manager or printer information therefore
  // ends in the same refusal as a missing section, and the trace doesn't tell them apart.
  auto record = printerInfo ? printerInfo->printerInfoDataSettingForKey("DriverInfo") : nullptr;
  if (!record) return YULD_REFUSE("refused: the printer information has no DriverInfo section");
  value = Value::float64(record->baseResolution());
  source = kSourceMachineInfo;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::cdClipPrintAttributeFromMachineInfo(Value& value,
                                                                       std::uint64_t& source) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo =
      dataManager ? dataManager->printerInfo() : nullptr;
  auto record = printerInfo ? printerInfo->printerInfoDataSettingForKey("GestaltInfo") : nullptr;
  if (!record) return YULD_REFUSE("refused: the printer information has no GestaltInfo section");
  Value attribute = record->cdClipPrintAttribute();
  // The section may exist without this attribute. That is refused too, so a successful answer from
  // this rule always holds a value.
  if (!attribute) {
    return YULD_REFUSE(
        "refused: the printer information's GestaltInfo has no CD clip print attribute");
  }
  value = std::move(attribute);
  source = kSourceMachineInfo;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::commandDataFromMachineInfo(const char* commandKey, Value& value,
                                                              std::uint64_t& source) {
  std::shared_ptr<CQOLYPTCommandData> commandData = system()->commandData();
  // The command key is the name from the table row, not the client's key: "TZRMediaCommandData"
  // arrives here as "TZRMediaID".
  auto record = commandData ? commandData->commandDataSettingForKey(commandKey) : nullptr;
  if (!record) return YULD_REFUSE("refused: the command data has no %s section", commandKey);
  // Handed on as the record gives it. There is no test for none as in
  // cdClipPrintAttributeFromMachineInfo; only a missing section is refused.
  value = record->commandDataInfo();
  source = kSourceMachineInfo;
  return kNoErr;
}

Status CQOLYPTGetMachineAttribute::customMediaIDDataFromMachineInfo(Value& value,
                                                                    std::uint64_t& source) {
  std::shared_ptr<CQOLYPTConvertTable> convertTable = system()->convertTable();
  auto record = convertTable ? convertTable->convertTableSettingForKey("PrintingMode") : nullptr;
  // Kept in a local because entries and the pointers taken from it in the loop refer to its
  // contents; it must outlive them.
  Value rows = record ? record->convertTable() : Value();
  const yuld::Array* entries = rows.asArray();
  if (entries == nullptr) return YULD_REFUSE("refused: the convert table has no PrintingMode rows");
  yuld::Dictionary customMediaIDs;
  // Turns the table round into a map from media ID to custom media ID. A row whose MatchingParam
  // has MediaID 5 and whose ConvertParam has a SetParam with CustomMediaID 9 gives the entry "5"
  // with the value 9. Each step down tolerates a missing dictionary by passing on null.
  for (const Value& row : *entries) {
    const yuld::Dictionary* entry = row.asDictionary();
    const yuld::Dictionary* convert = entry ? entry->findDictionary("ConvertParam") : nullptr;
    const yuld::Dictionary* set = convert ? convert->findDictionary("SetParam") : nullptr;
    const Value* customMediaID = set ? set->find("CustomMediaID") : nullptr;
    const yuld::Dictionary* matching = entry ? entry->findDictionary("MatchingParam") : nullptr;
    const yuld::Number* mediaID = matching ? matching->findNumber("MediaID") : nullptr;
    // A row that lacks either number is passed over and doesn't fail the rule.
    if (customMediaID == nullptr || mediaID == nullptr) continue;
    // Dictionary keys are text, so the media ID is written in decimal. If a later row has MediaID
    // 5 again with CustomMediaID 7, the 9 of the first row stays.
    const std::string key = UNSString::stringWithSInt64(mediaID->integerValue());
    // The first entry of a media ID holds.
    if (!customMediaIDs.contains(key)) customMediaIDs.set(key, *customMediaID);
  }
  // Rows that yield no pair are refused, so the client doesn't receive an empty dictionary as a
  // success.
  if (customMediaIDs.empty()) {
    return YULD_REFUSE("refused: the convert table's PrintingMode rows give no custom media ID");
  }
  value = Value::dictionary(std::move(customMediaIDs));
  source = kSourceMachineInfo;
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// Keyword fallback

Status CQOLYPTGetMachineAttribute::attributeFromMachineInfoForKey(
    const std::optional<std::string>& key, Value& value, std::uint64_t& source) {
  if (!key) return refuseNullField("key");
  // The PPD is asked first and hides the machine file: if both have the keyword, the PPD's text
  // and source are the answer. An empty text counts as found, because only a missing one leads on.
  if (std::shared_ptr<CQOLYPTPPDFileType> ppd = system()->ppdFileType()) {
    if (std::optional<std::string> text = ppd->valueStringForKeyword(*key)) {
      value = Value::string(*text);
      source = kSourcePPD;
      return kNoErr;
    }
  }
  // Reached when there is no PPD or it lacks the keyword. The source differs from the branch
  // above, so the client can tell which file answered.
  if (std::shared_ptr<CQOLYPTMachinePluginType> plugin = system()->machinePluginType()) {
    if (std::optional<std::string> text = plugin->valueStringForKeyword(*key)) {
      value = Value::string(*text);
      source = kSourceMachineInfo;
      return kNoErr;
    }
  }
  return YULD_REFUSE("refused: neither the PPD nor the machine file has %s", key->c_str());
}
