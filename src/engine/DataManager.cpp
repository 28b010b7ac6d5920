/*
 * Builds the working state of a print queue from a PPD and its machine plug-in, then answers
 * questions about values, defaults, ranges and constraints. Set-up begins with setupSystemMembers;
 * the plug-in, system conditions, option table, global settings, ranges and value stores then
 * build on members placed by earlier steps, so their order matters. Value look-ups ask the value
 * store first and derived values second. The range and constraint queries work out their answer
 * afresh from the constraint sources for one assumed pair and leave the current values alone.
 */
#include "engine/DataManager.h"

#include <algorithm>

#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/DriverPreference.h"
#include "driverdata/GlobalSetting.h"
#include "driverdata/Preference.h"
#include "engine/DataKeywordManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"
#include "engine/PPDChangedLogManager.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PrinterStatusDataManager.h"
#include "platform/JobTemplate.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDConditionValueAttribute.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDMultiUIConstraintAttribute.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPresetAttribute.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDUIConstraint.h"
#include "ppd/PPDUIConstraintManager.h"
#include "ppd/ValueConditionInfo.h"

namespace {

// The first choice at the position of the keyword, or none.
std::optional<std::string> choiceOfKeyword(const CQOLYPTValueConditionInfo& line,
                                           const std::string& keyword) {
  const std::vector<std::string>& options = line.conditionOptions();
  const std::vector<std::string>& choices = line.conditionChoices();
  // Keyword and choice are paired by index, and the shorter list bounds the walk. With options {A,
  // B} and choices {x}, asking for B gives none instead of reading past the end.
  for (std::size_t i = 0; i < options.size() && i < choices.size(); ++i) {
    if (options[i] == keyword) return choices[i];
  }
  return std::nullopt;
}

// Keeps the order of the texts; constraintCondition depends on that to pair two such arrays by
// index.
yuld::Value stringArray(const std::vector<std::string>& texts) {
  yuld::Array items;
  items.reserve(texts.size());
  for (const std::string& text : texts) items.push_back(yuld::Value::string(text));
  return yuld::Value::array(std::move(items));
}

// The record holds two parallel arrays in which keyword i belongs to choice i, so both lists have
// to arrive in the same order.
yuld::Value constraintCondition(const std::vector<std::string>& keywords,
                                const std::vector<std::string>& choices) {
  yuld::Value record = yuld::Value::dictionary();
  record.asDictionary()->set(CQOLYPTDataManager::kConstraintConditionKeywords,
                             stringArray(keywords));
  record.asDictionary()->set(CQOLYPTDataManager::kConstraintConditionChoices, stringArray(choices));
  return record;
}

// A constraint whose disabled choice is empty disables every choice.
bool disablesChoice(const std::string& constraintChoice, const std::string& choice) {
  return constraintChoice.empty() || constraintChoice == choice;
}

}  // namespace

// InitializeCleanupMethod

std::shared_ptr<CQOLYPTDataManager> CQOLYPTDataManager::create() {
  return yuldCreateShared<CQOLYPTDataManager>();
}

// Releases the held objects first, then puts the plain fields back to their start values, which
// cleanUpClass does not do.
Status CQOLYPTDataManager::initializeClass() {
  cleanUpClass();
  mPMPrinterCreatePaperInfoListForMenuP = nullptr;
  mClientInfo = kClientInfoNone;
  mPDEVersion = 0;
  mIsUpdateOutputPaperSizeOnSetPaperSize = false;
  return kNoErr;
}

// Drops the objects and the ink set and printer ID. The client number, the cached queue values and
// the remembered lack of an ink set option stay as they are; the last two are cleared by
// setupSystemMembers when a PPD is put in.
Status CQOLYPTDataManager::cleanUpClass() {
  mDataValueManagerP.reset();
  mPreviousDataValueManagerP.reset();
  mDataRangeManagerP.reset();
  mPPDFileTypeP.reset();
  mMachinePluginTypeP.reset();
  mPPDChangedLogManagerP.reset();
  mPPDConstraintLogManagerP.reset();
  mSupportPrintersListP.reset();
  mConvertTableP.reset();
  mCommandDataP.reset();
  mCommandSpecP.reset();
  mGlobalSettingP.reset();
  mSystemDataConditionManagerP.reset();
  mConnectiveMediaSpecInfoManagerP.reset();
  mDriverPreferenceP.reset();
  mPrinterInfoP.reset();
  mPaperSizeDataManagerP.reset();
  mPaperSizeTableP.reset();
  mOriginalPaperSourceP.reset();
  mPPDOptionManagerP.reset();
  mDataManagerWrapperBundleP.reset();
  mLocalizeManagerP.reset();
  mDataManagerCommonInfoP.reset();
  mPresetDataKeywordManagerP.reset();
  mPaperSourceManagerP.reset();
  mAttributeAnalyzeManagerP.reset();
  mPrintRollSwitchDecisionerP.reset();
  mPaperSettingsDecisionerP.reset();
  mUserMediaCoordinator.reset();
  mPrinterStatusDataManagerP.reset();
  mInkSetP.reset();
  mJobTemplateP.reset();
  mPrinterIDP.reset();
  return kNoErr;
}

// DataManagerSetupMethod
// Each step makes its object aside and puts it in place only when everything succeeded,
// so a failing step leaves its member as it was.

Status CQOLYPTDataManager::setupSystemMembers(std::shared_ptr<CQOLYPTPPDFileType> ppdFileType,
                                              const DataManagerSystemInfo& system) {
  // Tested before anything is assigned, so a refused call leaves the former PPD and its system
  // data in place.
  if (!ppdFileType) return YULD_REFUSE("refused: no PPD to set the data manager up with");
  mPPDFileTypeP = std::move(ppdFileType);
  // This flag and the queue values below are caches worked out for the former PPD and system data.
  // Keeping them would make inkSetNumber skip the new PPD and setupQueueDataValues hand out old
  // values.
  mPPDLacksInkSetOption = false;
  mQueueDataValuesP.reset();
  mPrinterIDP = system.printerID;
  mClientInfo = system.clientInfo;
  // An ink set given here takes precedence over the other sources, since inkSetNumber looks
  // further only when this is none.
  mInkSetP = system.inkSet;
  mAttributeAnalyzeManagerP = system.attributeAnalyzeManager;
  return kNoErr;
}

Status CQOLYPTDataManager::setupDataManagerCommonInfo() {
  std::shared_ptr<CQOLYPTDataManagerCommonInfo> commonInfo = CQOLYPTDataManagerCommonInfo::create();
  if (!commonInfo) {
    YULD_TRACE_NOTE("the common information could not be made");
    return kParamErr;
  }
  if (Status status = commonInfo->loadDataManagerCommonInfo(); status != kNoErr) return status;
  mDataManagerCommonInfoP = std::move(commonInfo);
  return kNoErr;
}

Status CQOLYPTDataManager::setupMachinePluginType() {
  if (!mPPDFileTypeP) {
    YULD_TRACE_NOTE("no PPD");
    return kParamErr;
  }
  // A PPD without this keyword is not an error at this point: the plug-in is given an empty name
  // and its status decides. A missing driver base path, in contrast, ends the step.
  std::optional<std::string> bundleName =
      mPPDFileTypeP->valueStringForKeyword(kMachineBundleNameKeyword);
  std::string driverBasePath;
  if (Status status = mPPDFileTypeP->driverBasePath(&driverBasePath); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTMachinePluginType> plugin = CQOLYPTMachinePluginType::create();
  if (!plugin) {
    YULD_TRACE_NOTE("the machine plug-in could not be made");
    return kParamErr;
  }
  std::string inkSet;
  // The option table of this object is normally not built yet, as it needs the plug-in made here.
  // inkSetNumber therefore reads the PPD's own options, and the plug-in is given "1" when no
  // source names an ink set.
  if (Status status = inkSetNumber(inkSet); status != kNoErr) return status;
  if (Status status = plugin->setMachinePluginName(bundleName.value_or(std::string()),
                                                   driverBasePath, mPPDFileTypeP->language(),
                                                   inkSet, mAttributeAnalyzeManagerP);
      status != kNoErr) {
    return status;
  }
  mMachinePluginTypeP = std::move(plugin);
  return kNoErr;
}

Status CQOLYPTDataManager::setupSystemDataConditionManager(const DataManagerSystemInfo& system) {
  std::shared_ptr<CQOLYPTSystemDataConditionManager> conditions =
      CQOLYPTSystemDataConditionManager::create();
  if (!conditions) {
    YULD_TRACE_NOTE("the system data conditions could not be made");
    return kParamErr;
  }
  // The client number comes from the argument and not from mClientInfo, so a later setClientInfo
  // does not reach these conditions. Both sources are passed as plain pointers, which carry no
  // ownership.
  if (Status status = conditions->setPPDFileType(mPPDFileTypeP.get(), mMachinePluginTypeP.get(),
                                                 system.clientInfo);
      status != kNoErr) {
    return status;
  }
  mSystemDataConditionManagerP = std::move(conditions);
  return kNoErr;
}

// Closes a loop between two members: the conditions were set up with the plug-in, and the PPD
// lines they produce are now added to that same plug-in. It can therefore run only after both
// steps, and unlike them it changes a member in place.
Status CQOLYPTDataManager::setupMachinePluginTypeAddition() {
  if (!mMachinePluginTypeP || !mSystemDataConditionManagerP) {
    YULD_TRACE_NOTE("no machine plug-in or no system data conditions");
    return kParamErr;
  }
  std::optional<std::vector<std::string>> lines =
      mSystemDataConditionManagerP->systemDataConditionPPDDescriptions();
  // No list is passed on as null, which keeps it distinct from an empty list. The pointer leads to
  // a local and is good for the length of this call.
  return mMachinePluginTypeP->addMachinePluginAttributes(lines ? &*lines : nullptr, nullptr);
}

// Merges the options of the PPD and the plug-in into a new table and then settles the defaults in
// layers: those of the sources, the default preset, and last updateDefaultChoice. A later layer
// overwrites an earlier one, so the order of the blocks is the order of precedence.
Status CQOLYPTDataManager::setupPPDOptionManager() {
  std::shared_ptr<CQOLYPTPPDOptionManager> table = CQOLYPTPPDOptionManager::create();
  if (!table) {
    YULD_TRACE_NOTE("the option table could not be made");
    return kParamErr;
  }
  std::optional<std::vector<std::string>> unsupported;
  if (mSystemDataConditionManagerP) {
    unsupported = mSystemDataConditionManagerP->unsupportOptionSystemDataConditionOptions();
  }
  // Points into the optional above, which has to stay alive until both sources have been added.
  const std::vector<std::string>* unsupportedList = unsupported ? &*unsupported : nullptr;
  if (Status status = table->setupPPDOptionsEmpty(); status != kNoErr) return status;
  // The casts give both sources one base type so that a single loop can walk them, the PPD first.
  // The option table is then fetched through the concrete member that the pointer matches.
  for (CQOLYPTAttributeDataType* source :
       {static_cast<CQOLYPTAttributeDataType*>(mPPDFileTypeP.get()),
        static_cast<CQOLYPTAttributeDataType*>(mMachinePluginTypeP.get())}) {
    // A missing source, or below one without a table, is passed over, so the PPD alone is enough
    // to build the table.
    if (source == nullptr) continue;
    CQOLYPTPPDOptionManager* options = source == mPPDFileTypeP.get()
                                           ? mPPDFileTypeP->ppdOptionManager()
                                           : mMachinePluginTypeP->ppdOptionManager();
    if (options == nullptr) continue;
    if (Status status = table->addPPDOptions(&options->ppdOptions(), unsupportedList);
        status != kNoErr) {
      return status;
    }
  }
  // The machine plug-in's default preset lays its choices over the sources' defaults.
  std::shared_ptr<CQOLYPTPPDPresetAttribute> defaultPreset =
      CQOLYPTAttributeSourceOrder::firstAnswer(
          CQOLYPTAttributeSourceOrder::Lookup::DefaultChoices, mPPDFileTypeP.get(),
          mMachinePluginTypeP.get(),
          [](const CQOLYPTAttributeDataType& source) -> std::shared_ptr<CQOLYPTPPDPresetAttribute> {
            std::shared_ptr<CQOLYPTPPDPresetAttributeManager> presets =
                source.ppdPresetAttributeManager();
            return presets
                       ? presets->ppdPresetAttributeToPresetKeyword(kDefaultPresetKeyword, nullptr)
                       : nullptr;
          });
  // Without such a preset the defaults of the sources simply stand; this is not an error.
  if (defaultPreset) {
    const yuld::Setting defaults = defaultPreset->presetDictionary();
    const std::vector<std::string>* installable = table->installableOptions();
    for (const std::shared_ptr<CQOLYPTPPDOption>& option : table->ppdOptions()) {
      const std::string keyword = option->keyword();
      auto found = defaults.find(keyword);
      // The preset may name just some of the options; the others keep the default they came with.
      if (found == defaults.end()) continue;
      // Installable options are left out of the preset layer. If the preset names A and B and B is
      // installable, A takes the preset's choice and B keeps its own default.
      if (installable != nullptr &&
          std::find(installable->begin(), installable->end(), keyword) != installable->end()) {
        continue;
      }
      if (Status status = option->updateDefaultChoice(found->second); status != kNoErr) {
        return status;
      }
    }
  }
  // Without the user's custom papers the output paper keeps its other choices.
  setupOutputCustomPapers(*table);
  // The defaults that come from companion options, the driver preference and the plug-in
  // have the last word.
  if (updateDefaultChoice(*table) != kNoErr) {
    YULD_TRACE_NOTE("the default choices of the option table could not be updated");
    return kParamErr;
  }
  // The two calls above are handed the new table by reference because until this line the member
  // still holds the former table or none.
  mPPDOptionManagerP = std::move(table);
  return kNoErr;
}

Status CQOLYPTDataManager::setupGlobalSetting() {
  // Other clients leave with success and no new global settings. Code that uses mGlobalSettingP
  // must therefore allow for null even after a complete set-up.
  if (mClientInfo != kClientInfoPDE && mClientInfo != kClientInfoOpener) return kNoErr;
  if (!mPPDFileTypeP) {
    YULD_TRACE_NOTE("no PPD");
    return kParamErr;
  }
  std::shared_ptr<CQOLYPTGlobalSetting> globalSetting = CQOLYPTGlobalSetting::create();
  if (!globalSetting) {
    YULD_TRACE_NOTE("the global settings could not be made");
    return kParamErr;
  }
  std::string deviceID;
  if (Status status = mPPDFileTypeP->deviceID(&deviceID); status != kNoErr) return status;
  // The option table is passed as it stands, so setupPPDOptionManager has to run earlier for its
  // options to be considered here. The settings file itself is then chosen by the device ID.
  if (Status status = globalSetting->setupGlobalSettingSupportOptions(
          mPPDOptionManagerP.get(), mPPDFileTypeP.get(), mMachinePluginTypeP.get());
      status != kNoErr) {
    return status;
  }
  if (Status status = globalSetting->loadGlobalSetting(deviceID); status != kNoErr) return status;
  mGlobalSettingP = std::move(globalSetting);
  return kNoErr;
}

Status CQOLYPTDataManager::setupDataRangeManager(const CQOLYPTDataManager* stocked) {
  if (!mPPDOptionManagerP) {
    YULD_TRACE_NOTE("no option table");
    return kParamErr;
  }
  // The ranges are filled aside and read the option table of this object. After the table is
  // rebuilt this step has to run again, or the ranges go on describing the former options.
  std::shared_ptr<CQOLYPTDataRangeManager> ranges = CQOLYPTDataRangeManager::create();
  if (!ranges) {
    YULD_TRACE_NOTE("the range manager could not be made");
    return kParamErr;
  }
  // The forced constraints come from one source, the first to answer in the look-up order; they
  // are not merged. The trace loop further down walks the sources one after another instead.
  std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttributeManager> constraints =
      CQOLYPTAttributeSourceOrder::firstAnswer(
          CQOLYPTAttributeSourceOrder::Lookup::ForceConstraint, mPPDFileTypeP.get(),
          mMachinePluginTypeP.get(), [](const CQOLYPTAttributeDataType& source) {
            return source.ppdMultiUIConstraintAttributeManager();
          });
  if (Status status = ranges->setupDataRanges(
          *mPPDOptionManagerP, mSystemDataConditionManagerP.get(),
          constraints ? &constraints->forceConstraintInfos() : nullptr,
          stocked ? stocked->mDataRangeManagerP.get() : nullptr, mClientInfo == kClientInfoOpener);
      status != kNoErr) {
    return status;
  }
  // A constraint on an option without a range can disable nothing: the maker learns of it.
  if (yuld::trace::on(1)) {
    for (const CQOLYPTAttributeDataType* source :
         yuld::engine::attributeSources(*this, CQOLYPTAttributeSourceOrder::Lookup::UIConstraint)) {
      if (!source->ppdMultiUIConstraintAttributeManager()) continue;
      source->ppdMultiUIConstraintAttributeManager()->traceConstraintsWithoutOption(
          [&ranges](const std::string& keyword) {
            // Asks the new ranges by reference, since the member is not replaced until the loop is
            // over.
            return ranges->dataRangeForKeyword(keyword) != nullptr;
          });
    }
  }
  mDataRangeManagerP = std::move(ranges);
  return kNoErr;
}

// Works the queue values out once and keeps them for the current and the previous value store, so
// whichever is set up second returns at the first line. It dereferences the system conditions
// without a test; both callers check them beforehand.
Status CQOLYPTDataManager::setupQueueDataValues(const DataManagerSystemInfo& system) {
  if (mQueueDataValuesP) return kNoErr;
  // Filled aside so that a failure leaves the cache empty and the next call tries again, instead
  // of taking half-built values for finished ones.
  yuld::Setting values;
  if (Status status = CQOLYPTDataValueManager::setupAdditionalDataValues(
          values, mSystemDataConditionManagerP->clientInfo(), system.printerID);
      status != kNoErr) {
    return status;
  }
  mQueueDataValuesP = std::move(values);
  return kNoErr;
}

Status CQOLYPTDataManager::setupDataValueManager(const DataManagerSystemInfo& system) {
  // The option table and the conditions are required, as both are dereferenced below. Global
  // settings and ranges are handed over as they are and may be null.
  if (!mPPDOptionManagerP || !mSystemDataConditionManagerP) {
    YULD_TRACE_NOTE("no option table or no system data conditions");
    return kParamErr;
  }
  std::shared_ptr<CQOLYPTDataValueManager> values = CQOLYPTDataValueManager::create();
  if (!values) {
    YULD_TRACE_NOTE("the value store could not be made");
    return kParamErr;
  }
  // Has to succeed first, because the set-up call below dereferences the cached queue values.
  if (Status status = setupQueueDataValues(system); status != kNoErr) return status;
  if (Status status =
          values->setupDataValues(*mPPDOptionManagerP, *mSystemDataConditionManagerP,
                                  mGlobalSettingP, mDataRangeManagerP, *mQueueDataValuesP);
      status != kNoErr) {
    return status;
  }
  mDataValueManagerP = std::move(values);
  return kNoErr;
}

// Makes a second value store beside the current one. When a current store exists the new one is
// seeded from it, otherwise it goes through the full set-up with null in place of global settings
// and ranges. To get the first path, setupDataValueManager has to run before this.
Status CQOLYPTDataManager::setupPreviousDataValueManager(const DataManagerSystemInfo& system) {
  if (!mPPDOptionManagerP || !mSystemDataConditionManagerP) {
    YULD_TRACE_NOTE("no option table or no system data conditions");
    return kParamErr;
  }
  std::shared_ptr<CQOLYPTDataValueManager> values = CQOLYPTDataValueManager::create();
  if (!values) {
    YULD_TRACE_NOTE("the previous value store could not be made");
    return kParamErr;
  }
  // Without global settings and ranges, the previous values never write through.
  if (Status status = setupQueueDataValues(system); status != kNoErr) return status;
  // Seeded as the current values were, but for the global-setting options.
  const Status status =
      mDataValueManagerP
          ? values->setupDataValuesWithoutGlobalSettings(*mDataValueManagerP, *mPPDOptionManagerP,
                                                         *mSystemDataConditionManagerP,
                                                         *mQueueDataValuesP)
          : values->setupDataValues(*mPPDOptionManagerP, *mSystemDataConditionManagerP, nullptr,
                                    nullptr, *mQueueDataValuesP);
  // Covers both ways of seeding; on failure the former previous store stays in use.
  if (status != kNoErr) {
    return status;
  }
  mPreviousDataValueManagerP = std::move(values);
  return kNoErr;
}

Status CQOLYPTDataManager::setupPresetDataKeywordManager() {
  if (!mSystemDataConditionManagerP) {
    YULD_TRACE_NOTE("no system data conditions");
    return kParamErr;
  }
  std::shared_ptr<CQOLYPTDataKeywordManager> keywords = CQOLYPTDataKeywordManager::create();
  if (!keywords) {
    YULD_TRACE_NOTE("the preset keyword manager could not be made");
    return kParamErr;
  }
  // Makes the current list present but empty; without it the manager refuses additions. The
  // defaults stored next are not copied into it here, which is the task of setDefaultDataKeywords.
  if (Status status = keywords->setupDataKeywordsEmpty(); status != kNoErr) return status;
  if (Status status = keywords->setupDefaultDataKeywords(
          mSystemDataConditionManagerP->systemDataConditionPresetDataOptions());
      status != kNoErr) {
    return status;
  }
  // The conditions may have given no default list at all. The manager is still placed, and
  // applying its defaults then succeeds without adding anything.
  mPresetDataKeywordManagerP = std::move(keywords);
  return kNoErr;
}

// AccessorMethod

std::shared_ptr<CQOLYPTPPDChangedLog> CQOLYPTDataManager::ppdChangedLogItem() const {
  return mPPDChangedLogManagerP ? mPPDChangedLogManagerP->ppdChangedLogItem() : nullptr;
}

// Changes the number held here and nothing else: ranges, conditions and values already set up for
// the former client are not rebuilt. The client test of multi-pair conditions does use the new
// number at once.
Status CQOLYPTDataManager::setClientInfo(std::int32_t clientInfo) {
  mClientInfo = clientInfo;
  return kNoErr;
}

// A held value wins, even an empty string, since what counts is whether the store has an entry.
// The derived value is worked out when there is no store or the store has nothing for the keyword.
std::optional<std::string> CQOLYPTDataManager::dataValueForKeyword(std::string_view keyword) const {
  if (mDataValueManagerP) {
    if (std::optional<std::string> value = mDataValueManagerP->dataValueForKeyword(keyword)) {
      return value;
    }
  }
  return derivedDataValueForKeyword(keyword);
}

std::optional<std::string> CQOLYPTDataManager::defaultValueForKeyword(
    const std::string& keyword) const {
  // The driver preference comes before the option table for this one keyword. If there is no
  // preference, or reading it fails, the look-up goes on to the table below.
  if (keyword == kMediaInkSelectorKeyword && mDriverPreferenceP) {
    std::string selector;
    if (mDriverPreferenceP->currentInkSelector(selector) == kNoErr) return selector;
  }
  // Answered ahead of the table test, so this default is there even before the options are set up.
  // It is a fixed "0" and not the current client number.
  if (keyword == kClientInfoKeyword) return std::string("0");
  if (!mPPDOptionManagerP) return std::nullopt;
  std::shared_ptr<CQOLYPTPPDOption> option = mPPDOptionManagerP->ppdOptionForKeyword(keyword);
  return option ? option->defaultChoice() : std::nullopt;
}

std::optional<std::string> CQOLYPTDataManager::markedValueForKeyword(
    const std::string& keyword) const {
  if (!mPPDOptionManagerP) return std::nullopt;
  std::shared_ptr<CQOLYPTPPDOption> option = mPPDOptionManagerP->ppdOptionForKeyword(keyword);
  return option ? option->markedChoice() : std::nullopt;
}

// Asks the sources in a fixed order and stops at the first that answers: the ink set held here,
// the marked choice of the PPD, the driver preference, the job template, and finally "1". An
// answer of the PPD is cached, while the preference and the template are asked anew each time. The
// one error is an option table that could not be made; finding no ink set is not an error.
Status CQOLYPTDataManager::inkSetNumber(std::string& inkSetNumber) {
  std::optional<std::string> inkSet = mInkSetP;
  // The flag spares a repeated search of a PPD already known to have no such option.
  if (!inkSet && !mPPDLacksInkSetOption) {
    // Works before the data manager's own option table exists: the PPD's options alone, as
    // the source's own table holds them. A source with a localized companion hands out the
    // companion's table, whose record holds marks of its own: for it, and for a source
    // without a table, a table of the source's own record is made for the question.
    CQOLYPTPPDOptionManager* ppdOptions = mPPDFileTypeP && !mPPDFileTypeP->localizedPPDFileType()
                                              ? mPPDFileTypeP->ppdOptionManager()
                                              : nullptr;
    // Declared outside the block below because ppdOptions may point at this table, which has to
    // live until the look-up is done.
    std::unique_ptr<CQOLYPTPPDOptionManager> made;
    if (!ppdOptions && mPPDFileTypeP) {
      made = CQOLYPTPPDOptionManager::create();
      if (!made) {
        YULD_TRACE_NOTE("the option table of the PPD could not be made");
        return kParamErr;
      }
      // A failure here does not end the call: ppdOptions stays null and the later sources are
      // asked. The lacking flag is not set either, so the next call tries the PPD again.
      if (made->setupPPDOptionsWithPPDFileType(mPPDFileTypeP.get()) == kNoErr) {
        ppdOptions = made.get();
      }
    }
    if (ppdOptions) {
      if (std::shared_ptr<CQOLYPTPPDOption> option =
              ppdOptions->ppdOptionForKeyword(kPrinterInkSetKeyword)) {
        // The option may exist without a marked choice. Then none is cached, the later sources are
        // asked, and the PPD is asked again next time because the option itself is not missing.
        inkSet = option->markedChoice();
        mInkSetP = inkSet;
      } else {
        mPPDLacksInkSetOption = true;
      }
    }
  }
  if (!inkSet && mDriverPreferenceP) {
    yuld::Value number;
    // A successful status is not enough, as the stored value may be of another kind. A number such
    // as 3 becomes the text "3".
    if (mDriverPreferenceP->currentInkSet(number) == kNoErr && number.asNumber() != nullptr) {
      inkSet = std::to_string(number.asNumber()->integerValue());
    }
  }
  if (!inkSet && mJobTemplateP) {
    std::string templateInkSet;
    mJobTemplateP->defaultInkSet(templateInkSet);  // its status tells nothing more
    // Empty text means the template has no answer; letting it through would bypass the fallback to
    // "1".
    if (!templateInkSet.empty()) inkSet = templateInkSet;
  }
  // Zero stands for no particular ink set and is answered like a missing one: none gives "1", "0"
  // gives "1", "2" stays "2".
  inkSetNumber = (!inkSet || *inkSet == "0") ? std::string("1") : *inkSet;
  return kNoErr;
}

std::shared_ptr<CQOLYPTDataRange> CQOLYPTDataManager::nsDataRangeForKeyword(
    const std::string& keyword) const {
  return mDataRangeManagerP ? mDataRangeManagerP->dataRangeForKeyword(keyword) : nullptr;
}

const std::vector<std::string>* CQOLYPTDataManager::deviceAllDataRangeForKeyword(
    const std::string& keyword) const {
  std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
  // Null means that the keyword has no range. The pointer does not own the list, so it is good
  // only as long as the range object it came from, and the shared pointer here ends with the call.
  return range ? range->deviceAllDataRange() : nullptr;
}

const std::vector<std::string>* CQOLYPTDataManager::allDataRangeForKeyword(
    const std::string& keyword) const {
  std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
  return range ? range->allDataRange() : nullptr;
}

const std::vector<std::string>* CQOLYPTDataManager::dataRangeForKeyword(
    const std::string& keyword) const {
  std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
  // The cast to const selects the const form of dataRange, as the pointer handed out is for
  // reading alone.
  return range ? static_cast<const CQOLYPTDataRange&>(*range).dataRange() : nullptr;
}

// The live condition test: current values, derived keywords included; an empty choice
// holds whatever the value.
bool CQOLYPTDataManager::isContainedConditionValues(const std::vector<std::string>& choices,
                                                    const std::vector<std::string>& keys) const {
  // Too few choices make the condition fail and keep the index below within bounds; surplus
  // choices are ignored. Without keys the condition holds. For keys {A, B} and choices {"", "x"},
  // A passes whatever its value is and B has to be "x" now.
  if (choices.size() < keys.size()) return false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!isContainedConditionValue(choices[i], keys[i])) return false;
  }
  return true;
}

bool CQOLYPTDataManager::isContainedConditionValue(std::string_view choice,
                                                   std::string_view key) const {
  // Returns before any look-up, so the condition also holds for a key that has no value at all.
  if (choice.empty()) return true;
  // As dataValueForKeyword answers, without copying the held value.
  if (mDataValueManagerP) {
    // A held value settles the question even when it differs; the derived value is not tried after
    // a mismatch. This has to stay in step with dataValueForKeyword, or conditions would be tested
    // against other values than callers see.
    if (const std::string* held = mDataValueManagerP->heldDataValue(key)) return *held == choice;
  }
  std::optional<std::string> derived = derivedDataValueForKeyword(key);
  return derived && *derived == choice;
}

// Asks whether the choices could be set now, not whether they are set. A keyword without a range
// makes the whole condition disabled, while an empty condition counts as enabled.
bool CQOLYPTDataManager::isEnabledCondition(const yuld::Setting& condition) const {
  for (const auto& [keyword, choice] : condition) {
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
    if (!range || !range->isCanSetDataValue(choice)) return false;
  }
  return true;
}

Status CQOLYPTDataManager::defaultDataDictionary(yuld::Setting& defaults) const {
  try {
    if (!mPPDOptionManagerP) return YULD_REFUSE("refused: no option table");
    // Collected aside and moved out at the end, so a failure leaves the caller's dictionary
    // untouched. The blocks write in order of precedence: option defaults, then stored global
    // settings, then the ink selector, then the client number.
    yuld::Setting built;
    // An option without a default (plug-in options may have none) is left out rather than
    // failing the whole dictionary.
    for (const std::shared_ptr<CQOLYPTPPDOption>& option : mPPDOptionManagerP->ppdOptions()) {
      if (std::optional<std::string> choice = option->defaultChoice()) {
        built[option->keyword()] = *choice;
      }
    }
    if (mGlobalSettingP) {
      if (const yuld::Dictionary* stored = mGlobalSettingP->globalSettingData().asDictionary()) {
        for (const auto& [keyword, value] : stored->entries()) {
          // Entries that are not text are skipped, so the option's own default stays for them. A
          // stored text entry is taken even if the option table has no such keyword.
          if (const std::string* choice = value.asString()) built[keyword] = *choice;
        }
      }
    }
    if (mDriverPreferenceP) {
      std::string selector;
      if (mDriverPreferenceP->currentInkSelector(selector) == kNoErr) {
        built[kMediaInkSelectorKeyword] = selector;
      }
    }
    // Written last so that neither an option default nor a stored setting can replace it;
    // defaultValueForKeyword gives the same fixed answer.
    built[kClientInfoKeyword] = "0";
    defaults = std::move(built);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::defaultDataDictionary");
    return kParamErr;
  }
}

// Either of two values is enough. With the apply keyword at "0" and the driver print keyword at
// "0" the answer is true through the second test; with neither keyword set it is false.
bool CQOLYPTDataManager::isSupportPrinterStatusApply() const {
  std::optional<std::string> apply = dataValueForKeyword(kPrinterStatusApplyKeyword);
  if (apply && *apply == "1") return true;
  std::optional<std::string> driverPrint = dataValueForKeyword(kDriverPrintKeyword);
  return driverPrint && *driverPrint == "0";
}

Status CQOLYPTDataManager::printerStatusDataInfoForMassage(std::uint64_t massage,
                                                           const yuld::Value& infoParam,
                                                           yuld::Value& infoData) const {
  // Before any printer status was sent there is nothing to ask about.
  if (!mPrinterStatusDataManagerP) {
    // The output is emptied as well, so a success status does not mean that there is data; callers
    // have to test the value.
    infoData = yuld::Value();
    return kNoErr;
  }
  return mPrinterStatusDataManagerP->getPrinterStatusDataInfoForMassage(massage, infoParam,
                                                                        infoData);
}

// DataSpecRangeMethod
// The hypothetical test: pairs are compared exactly with the one assumed pair, and an
// empty choice is no wildcard.

Status CQOLYPTDataManager::dataSpecRangeForKey(const std::string& key,
                                               const std::string& dataOption,
                                               const std::string& dataChoice,
                                               std::vector<std::string>& dataSpecRange) const {
  try {
    // Uses a scratch range for the option, so the ranges held by the range manager do not change.
    // It is reset first, and the choices disabled under the assumed pair are then taken out of it;
    // what is left is the answer.
    std::shared_ptr<CQOLYPTDataRange> range = CQOLYPTDataRange::create();
    if (!range || !mPPDOptionManagerP) {
      return YULD_REFUSE("refused: no option table, or no range could be made");
    }
    std::shared_ptr<CQOLYPTPPDOption> option = mPPDOptionManagerP->ppdOptionForKeyword(key);
    // An unknown keyword is answered with an error but no trace note, unlike the refusals around
    // it.
    if (!option) return kParamErr;
    const std::vector<std::string> noForcedConstraints;
    if (Status status = range->setupObjectDataWithPPDOption(
            *option, mSystemDataConditionManagerP.get(), &noForcedConstraints);
        status != kNoErr) {
      return status;
    }
    if (Status status = range->resetDataRange(); status != kNoErr) return status;
    // Single-pair constraints are read from the PPD alone. Those with several pairs come from the
    // sources of the look-up below, and both kinds take choices out of the same scratch range.
    if (mPPDFileTypeP) {
      if (Status status = updateDataSpecRange(*range, key, dataOption, dataChoice,
                                              mPPDFileTypeP->ppdUIConstraintManager());
          status != kNoErr) {
        return status;
      }
    }
    for (const CQOLYPTAttributeDataType* source :
         yuld::engine::attributeSources(*this, CQOLYPTAttributeSourceOrder::Lookup::UIConstraint)) {
      // The shared pointer is a temporary that lives until the call returns, so the plain pointer
      // taken from it stays valid throughout.
      if (Status status = updateDataSpecRange(*range, key, dataOption, dataChoice,
                                              source->ppdMultiUIConstraintAttributeManager().get());
          status != kNoErr) {
        return status;
      }
    }
    const std::vector<std::string>* enabled =
        static_cast<const CQOLYPTDataRange&>(*range).dataRange();
    // No list is an error, but an empty list is a valid answer: the assumed pair then rules out
    // the whole range. The caller's list is first written after this test.
    if (enabled == nullptr) return YULD_REFUSE("refused: %s has no range of choices", key.c_str());
    dataSpecRange = *enabled;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::dataSpecRangeForKey");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateDataSpecRange(
    CQOLYPTDataRange& dataRange, const std::string& key, const std::string& dataOption,
    const std::string& dataChoice, const CQOLYPTPPDUIConstraintManager* constraintManager) const {
  // A source without constraints has nothing to take out, so null is a success here, as is a
  // keyword without constraints.
  if (constraintManager == nullptr) return kNoErr;
  const CQOLYPTPPDUIConstraintManager::KeywordConstraints* constraints =
      constraintManager->ppdUIConstraintsToKeyword(key);
  if (constraints == nullptr) return kNoErr;
  for (const auto& constraint : *constraints) {
    // Suppose a constraint on the key says that A = x disables y. Assuming A = x takes y out of
    // the range; assuming A = z leaves the range as it is, whatever value A has at the moment.
    if (!isContainedDataSpecRangeConditionValue(constraint->conditionChoice(),
                                                constraint->option1(), dataOption, dataChoice)) {
      continue;
    }
    if (Status status = dataRange.removeDataRangeValue(constraint->constraintChoice());
        status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateDataSpecRange(
    CQOLYPTDataRange& dataRange, const std::string& key, const std::string& dataOption,
    const std::string& dataChoice,
    const CQOLYPTPPDMultiUIConstraintAttributeManager* attributeManager) const {
  if (attributeManager == nullptr) return kNoErr;
  auto constraints = attributeManager->ppdUIConstraintsToKeyword(key);
  if (!constraints) return kNoErr;
  for (const auto& constraint : *constraints) {
    // Differs from the single-pair overload in the test alone: a condition here may hold several
    // pairs, which have to be met together before the choice is taken out.
    if (!isContainedDataSpecRangeConditionValues(constraint->conditionChoices(),
                                                 constraint->conditionOptions(), dataOption,
                                                 dataChoice)) {
      continue;
    }
    if (Status status = dataRange.removeDataRangeValue(constraint->constraintChoice());
        status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

bool CQOLYPTDataManager::isContainedDataSpecRangeConditionValue(const std::string& choice,
                                                                const std::string& keyword,
                                                                const std::string& dataOption,
                                                                const std::string& dataChoice) {
  return keyword == dataOption && choice == dataChoice;
}

// A single pair must be the assumed pair. Several pairs take part only with a client
// condition that this client meets; then every other pair must be the assumed pair, so
// that the one assumed pair decides the whole condition.
bool CQOLYPTDataManager::isContainedDataSpecRangeConditionValues(
    const std::vector<std::string>& choices, const std::vector<std::string>& keywords,
    const std::string& dataOption, const std::string& dataChoice) const {
  // Guards the indexing below, where a choice is read for every keyword.
  if (choices.size() < keywords.size()) return false;
  // A lone client pair also ends here and is compared with the assumed pair, not with the client
  // number of this object.
  if (keywords.size() == 1) {
    return isContainedDataSpecRangeConditionValue(choices[0], keywords[0], dataOption, dataChoice);
  }
  // For client 1, the condition {client = 1, A = x} holds when A = x is assumed. {client = 1, A =
  // x, B = y} does not, since B = y is not the assumed pair, and {A = x, B = y} is out for want of
  // a client pair.
  if (keywords.empty() || !isMatchedClientInfoCondition(choices, keywords)) return false;
  bool hasOtherPair = false;
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    // This pair was already tested against the real client above; comparing it with the assumed
    // pair would make the condition fail.
    if (keywords[i] == kClientInfoKeyword) continue;
    if (!isContainedDataSpecRangeConditionValue(choices[i], keywords[i], dataOption, dataChoice)) {
      return false;
    }
    hasOtherPair = true;
  }
  // Stays false when the list holds nothing but client pairs, so such a condition does not take
  // effect without the assumed pair.
  return hasOtherPair;
}

bool CQOLYPTDataManager::isMatchedClientInfoCondition(
    const std::vector<std::string>& choices, const std::vector<std::string>& keywords) const {
  // Conditions hold their choices as text, so the number is compared in decimal form: client 2
  // matches "2" but not "02".
  const std::string clientInfo = std::to_string(mClientInfo);
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    if (keywords[i] != kClientInfoKeyword) continue;
    // The first client pair decides; a second one in the same condition is not looked at.
    return i < choices.size() && choices[i] == clientInfo;
  }
  // No client pair counts as no match. This is what keeps ordinary conditions with several pairs
  // out of the assumed-pair test.
  return false;
}

// ConstraintConditionsMethod

Status CQOLYPTDataManager::constraintConditionsForKey(const std::string& key,
                                                      const std::string& choice,
                                                      const std::string& containsKey,
                                                      const std::string& containsChoice,
                                                      yuld::Value& conditions) const {
  try {
    // An unknown key is an error, whereas a known key without a matching constraint gives an empty
    // array and success.
    if (!mPPDOptionManagerP || !mPPDOptionManagerP->ppdOptionForKeyword(key)) return kParamErr;
    // Gathers the records of all the sources, those of the PPD's single-pair constraints first. It
    // is moved to the caller at the end, so an error on the way leaves the caller's value as it
    // was.
    yuld::Array found;
    if (mPPDFileTypeP) {
      if (Status status =
              updateConstraintConditions(found, key, choice, containsKey, containsChoice,
                                         mPPDFileTypeP->ppdUIConstraintManager());
          status != kNoErr) {
        return status;
      }
    }
    for (const CQOLYPTAttributeDataType* source :
         yuld::engine::attributeSources(*this, CQOLYPTAttributeSourceOrder::Lookup::UIConstraint)) {
      if (Status status =
              updateConstraintConditions(found, key, choice, containsKey, containsChoice,
                                         source->ppdMultiUIConstraintAttributeManager().get());
          status != kNoErr) {
        return status;
      }
    }
    conditions = yuld::Value::array(std::move(found));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::constraintConditionsForKey");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateConstraintConditions(
    yuld::Array& conditions, const std::string& key, const std::string& choice,
    const std::string& containsKey, const std::string& containsChoice,
    const CQOLYPTPPDUIConstraintManager* constraintManager) {
  if (constraintManager == nullptr) return kNoErr;
  const CQOLYPTPPDUIConstraintManager::KeywordConstraints* constraints =
      constraintManager->ppdUIConstraintsToKeyword(key);
  if (constraints == nullptr) return kNoErr;
  for (const auto& constraint : *constraints) {
    // Two tests have to pass: the constraint disables the choice asked about, and its condition is
    // the pair asked about. An empty choice in the constraint passes the first one for any choice.
    if (!disablesChoice(constraint->constraintChoice(), choice)) continue;
    if (constraint->option1() != containsKey || constraint->conditionChoice() != containsChoice) {
      continue;
    }
    // The one pair is wrapped in lists of one element, so both kinds of constraint give records of
    // the same shape.
    conditions.push_back(
        constraintCondition({constraint->option1()}, {constraint->conditionChoice()}));
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateConstraintConditions(
    yuld::Array& conditions, const std::string& key, const std::string& choice,
    const std::string& containsKey, const std::string& containsChoice,
    const CQOLYPTPPDMultiUIConstraintAttributeManager* attributeManager) {
  if (attributeManager == nullptr) return kNoErr;
  auto constraints = attributeManager->ppdUIConstraintsToKeyword(key);
  if (!constraints) return kNoErr;
  for (const auto& constraint : *constraints) {
    if (!disablesChoice(constraint->constraintChoice(), choice)) continue;
    const std::vector<std::string>& options = constraint->conditionOptions();
    const std::vector<std::string>& choices = constraint->conditionChoices();
    // The pair asked about may stand anywhere in the condition, and the index stops at the shorter
    // list so that a keyword without a choice cannot match.
    bool contains = false;
    for (std::size_t i = 0; i < options.size() && i < choices.size(); ++i) {
      if (options[i] == containsKey && choices[i] == containsChoice) contains = true;
    }
    if (!contains) continue;
    // Reports the complete condition, not just the matching pair. Asked about A = x, a constraint
    // on A = x and B = y gives the keywords [A, B] and the choices [x, y].
    conditions.push_back(constraintCondition(options, choices));
  }
  return kNoErr;
}

// DataManagerUtilityMethod
// Media groups come from the machine plug-in alone.

std::shared_ptr<CQOLYPTPPDConditionValueAttribute>
CQOLYPTDataManager::mediaGroupIDConditionValueAttribute() const {
  for (const CQOLYPTAttributeDataType* source :
       yuld::engine::attributeSources(*this, CQOLYPTAttributeSourceOrder::Lookup::MediaGroupID)) {
    std::shared_ptr<CQOLYPTPPDConditionValueAttributeManager> manager =
        source->ppdConditionValueAttributeManager();
    if (!manager) continue;
    for (const auto& attribute :
         manager->sortedPPDConditionValueAttributes(mPPDOptionManagerP.get())) {
      // The first match in sorted order ends the search; another attribute with this keyword, in
      // the same source or a later one, is not considered.
      if (attribute->keyword() == kMediaGroupIDKeyword) return attribute;
    }
  }
  return nullptr;
}

std::optional<std::string> CQOLYPTDataManager::baseMediaOfGroupWithCurrentSetting() const {
  std::shared_ptr<CQOLYPTPPDConditionValueAttribute> attribute =
      mediaGroupIDConditionValueAttribute();
  if (!attribute) return std::nullopt;
  // Lines are tried in their stored order and the first whose condition holds wins, so a broad
  // line hides narrower ones after it. A line without conditions matches at any time and shuts out
  // those that follow.
  for (const auto& line : attribute->valueConditionInfos()) {
    if (isContainedConditionValues(line->conditionChoices(), line->conditionOptions())) {
      return line->choice();
    }
  }
  return std::nullopt;
}

std::optional<std::string> CQOLYPTDataManager::baseMediaWithCurrentSetting() const {
  // Whether the media group has a value decides, not what the value is. Once it has one, a group
  // without a matching line gives none; there is no return to the plain media value.
  if (dataValueForKeyword(kMediaGroupIDKeyword)) return baseMediaOfGroupWithCurrentSetting();
  return dataValueForKeyword(kMediaKeyword);
}

Status CQOLYPTDataManager::groupedMediaWithMedia(
    const std::string& media, std::optional<std::string>* mediaGroup,
    std::optional<std::vector<std::string>>* groupedMediaArray) const {
  try {
    std::optional<std::string> group;
    std::optional<std::vector<std::string>> grouped;
    if (std::shared_ptr<CQOLYPTPPDConditionValueAttribute> attribute =
            mediaGroupIDConditionValueAttribute()) {
      const auto& lines = attribute->valueConditionInfos();
      auto first = std::find_if(lines.begin(), lines.end(), [&](const auto& line) {
        // A line that does not mention the media keyword yields none, which compares unequal to
        // any text, so it cannot be taken for a match.
        return choiceOfKeyword(*line, kMediaKeyword) == media;
      });
      if (first != lines.end()) group = (*first)->choice();
      // Media that belongs to no group skips the second pass and leaves both results at none,
      // still with success.
      if (group) {
        std::vector<std::string> others;
        for (const auto& line : lines) {
          if (line->choice() != group) continue;
          std::optional<std::string> other = choiceOfKeyword(*line, kMediaKeyword);
          // Take the lines G1 with a, G1 with b and G2 with c. Asking for a gives group G1 and the
          // list {b}; asking for c gives G2 and no list. Media named on two lines of the group is
          // listed twice.
          if (other && *other != media) others.push_back(*other);
        }
        // A group without other media is reported as no list, so callers do not meet an empty one.
        if (!others.empty()) grouped = std::move(others);
      }
    }
    // Either output may be null when the caller does not want it. Both are written after the
    // search is complete, so an exception during it changes neither.
    if (mediaGroup != nullptr) *mediaGroup = std::move(group);
    if (groupedMediaArray != nullptr) *groupedMediaArray = std::move(grouped);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::groupedMediaWithMedia");
    return kParamErr;
  }
}
