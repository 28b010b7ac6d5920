// The settings engine of one client conversation: the option table, the current and
// previous values, the value ranges, the system data conditions, the data-file tables and
// the collaborators that decide paper settings. Everything else reads a client's settings
// state through it.
//
// Where the members live (src/engine/):
//   DataManager.cpp                 construction, value and range reads, spec ranges,
//                                   constraint conditions, the set-up steps of the stores
//   DataManagerSetup.cpp            the whole set-up: its step table and each step
//   DataManagerClone.cpp            the Opener's clone of a stocked data manager
//   DataManagerBookkeeping.cpp      the snapshot and the bookkeeping around each set
//   DataManagerUpdateValue.cpp      the set and bulk set, the store-only write, the update
//                                   loop and its passes
//   DataManagerDataRange.cpp        one option's range rebuild, the extend items, the
//                                   narrowing after a set
//   DataManagerDataValue.cpp        the repair of values after a rebuild, constrained values
//   DataManagerLinkValue.cpp        linked values and presets
//   DataManagerConditionValue.cpp   the condition values after the passes
//   DataManagerDefaultChoice.cpp    defaults from elsewhere than the PPD
//   DataManagerDerived.cpp          the derived keywords
//   DataManagerDerivedPaper.cpp     the values that follow from the current paper
//   DataManagerPaper.cpp            the paper-size engine and the output paper
//   DataManagerPaperRange.cpp       the paper range rules of one option's rebuild
//   DataManagerPaperSources.cpp     the paper source manager
//   DataManagerPaperSizeRules.cpp   the paper rules the loop calls
//   DataManagerCustomPaper.cpp      the user's custom papers
//   DataManagerConnectiveMedia.cpp  the connective media entries
//   DataManagerOpenerRange.cpp      the Opener's and the Converter's paper ranges
//   DataManagerPrinterStatus.cpp    the printer status model
//   DataManagerGlobalSetting.cpp    the global settings
//   DataManagerLocalize.cpp         the localisation manager
// The keywords with a fixed meaning and the client kinds are named in Vocabulary.h.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driverdata/EngineReaders.h"
#include "engine/Vocabulary.h"
#include "os/PMRect.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"
#include "paper/PaperDataReader.h"

class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTCommandData;
class CQOLYPTCommandSpec;
class CQOLYPTConnectiveMediaSpecInfoManager;
class CQOLYPTConvertTable;
class CQOLYPTDataKeywordManager;
class CQOLYPTDataManagerCommonInfo;
class CQOLYPTDataManagerWrapperBundle;
class CQOLYPTDataRange;
class CQOLYPTDataRangeManager;
class CQOLYPTDataValueManager;
class CQOLYPTDriverPreference;
class CQOLYPTGlobalSetting;
class CQOLYPTJobTemplate;
class CQOLYPTLocalizeManager;
class CQOLYPTMachinePluginType;
class CQOLYPTOriginalPaperSource;
class CQOLYPTPaperSettingsDecisioner;
class CQOLYPTPaperSizeDataManager;
class CQOLYPTPaperSizeTable;
class CQOLYPTPaperSourceManager;
class CQOLYPTPPDChangedLog;
class CQOLYPTPPDChangedLogManager;
class CQOLYPTPPDConditionValueAttribute;
class CQOLYPTPPDConstraintLogManager;
class CQOLYPTPPDFileType;
class CQOLYPTPPDMultiUIConstraintAttributeManager;
class CQOLYPTPPDOptionManager;
class CQOLYPTPPDUIConstraintManager;
class CQOLYPTPrinterStatusDataManager;
class CQOLYPTPrintRollSwitchDecisioner;
class CQOLYPTRangeDependencies;
class CQOLYPTSupportPrintersList;
class CQOLYPTSystemDataConditionManager;
class CQOLYPTUserMediaCoordinator;

// What the update loop asks of the paper-size engine.
class CQOLYPTDataManagerPaperRules;
class CQOLYPTPPDConditionValueAttributeManager;
class CQOLYPTPPDConstrainedValueAttribute;
class CQOLYPTPPDConstrainedValueAttributeManager;
class CQOLYPTPPDExtendItemInfoAttributeManager;
class CQOLYPTPPDLinkValueAttributeManager;
class CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager;
class CQOLYPTPPDPresetAttributeManager;
class CQOLYPTPPDUICurrentValueFixAttributeManager;

// What a data manager takes from its client's system object.
struct DataManagerSystemInfo {
  // The CUPS queue name.
  std::optional<std::string> printerID;
  std::int32_t clientInfo = kClientInfoNone;
  // The ink set a Converter started with; none for other clients.
  std::optional<std::string> inkSet;
  // Shared with the system object and every attribute record.
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> attributeAnalyzeManager;
};

class CQOLYPTDataManager : public CQOLYPTDataValueReader,
                           public CQOLYPTPrinterInfoReader,
                           public CQOLYPTLocalizeDataReader,
                           public CQOLYPTPaperDataReader {
 public:
  // The platform's paper-list function: printer, page format, out list of paper menu items.
  using PMPrinterCreatePaperInfoListForMenu = std::int32_t (*)(void* printer, void* pageFormat,
                                                               void** papers);
  // Condition record of constraintConditionsForKey: "keywords" and "choices".
  static constexpr const char* kConstraintConditionKeywords = "keywords";
  static constexpr const char* kConstraintConditionChoices = "choices";

  // InitializeCleanupMethod
  // Every member none, 0 or false: client kind 0, dialog extension version 0.
  CQOLYPTDataManager() = default;
  ~CQOLYPTDataManager() override = default;
  CQOLYPTDataManager(const CQOLYPTDataManager&) = delete;
  CQOLYPTDataManager& operator=(const CQOLYPTDataManager&) = delete;
  static std::shared_ptr<CQOLYPTDataManager> create();
  virtual Status initializeClass();
  // Releases every object member; the function pointer, the integers and the flag stay.
  virtual Status cleanUpClass();

  // DataManagerSetupMethod
  // Takes the PPD file object and what the system object tells of its client; the steps
  // below read them.
  Status setupSystemMembers(std::shared_ptr<CQOLYPTPPDFileType> ppdFileType,
                            const DataManagerSystemInfo& system);
  // Runs the steps of the set-up table in their order; a clone (`stocked` given) takes the
  // members it shares from the stocked data manager instead. The first step that fails ends
  // the run with its code.
  Status runSetupSteps(const DataManagerSystemInfo& system, CQOLYPTDataManager* stocked);
  struct SetupStep;
  Status setupDataManagerCommonInfo();
  Status setupMachinePluginType();
  Status setupSystemDataConditionManager(const DataManagerSystemInfo& system);
  Status setupMachinePluginTypeAddition();
  // The PPD's options, then the machine plug-in's, one per keyword, less those that
  // system data condition operation 4 names.
  Status setupPPDOptionManager();
  Status setupGlobalSetting();
  // A clone gives its stocked manager, whose range store lends how its ranges started.
  Status setupDataRangeManager(const CQOLYPTDataManager* stocked = nullptr);
  // The print queue's and the system's values of both value stores, asked on first use.
  Status setupQueueDataValues(const DataManagerSystemInfo& system);
  Status setupDataValueManager(const DataManagerSystemInfo& system);
  Status setupPreviousDataValueManager(const DataManagerSystemInfo& system);
  // No operation keeps a change or constraint log: these make nothing.
  Status setupPPDChangedLogManager() { return kNoErr; }
  Status setupPPDConstraintLogManager() { return kNoErr; }
  Status setupPresetDataKeywordManager();

  // AccessorMethod
  const std::shared_ptr<CQOLYPTDataValueManager>& dataValueManager() const override {
    return mDataValueManagerP;
  }
  const std::shared_ptr<CQOLYPTDataValueManager>& previousDataValueManager() const {
    return mPreviousDataValueManagerP;
  }
  const std::shared_ptr<CQOLYPTDataRangeManager>& dataRangeManager() const override {
    return mDataRangeManagerP;
  }
  const std::shared_ptr<CQOLYPTPPDFileType>& ppdFileType() const override { return mPPDFileTypeP; }
  const std::shared_ptr<CQOLYPTMachinePluginType>& machinePluginType() const override {
    return mMachinePluginTypeP;
  }
  const std::shared_ptr<CQOLYPTPPDChangedLogManager>& ppdChangedLogManager() const {
    return mPPDChangedLogManagerP;
  }
  // The change log manager's current log; none while there is no manager.
  std::shared_ptr<CQOLYPTPPDChangedLog> ppdChangedLogItem() const;
  const std::shared_ptr<CQOLYPTPPDConstraintLogManager>& ppdConstraintLogManager() const {
    return mPPDConstraintLogManagerP;
  }
  const std::shared_ptr<CQOLYPTSupportPrintersList>& supportPrintersList() const {
    return mSupportPrintersListP;
  }
  const std::shared_ptr<CQOLYPTConvertTable>& convertTable() const override {
    return mConvertTableP;
  }
  const std::shared_ptr<CQOLYPTCommandData>& commandData() const override { return mCommandDataP; }
  const std::shared_ptr<CQOLYPTCommandSpec>& commandSpec() const override { return mCommandSpecP; }
  const std::shared_ptr<CQOLYPTGlobalSetting>& globalSetting() const { return mGlobalSettingP; }
  const std::shared_ptr<CQOLYPTSystemDataConditionManager>& systemDataConditionManager() const {
    return mSystemDataConditionManagerP;
  }
  const std::shared_ptr<CQOLYPTConnectiveMediaSpecInfoManager>& connectiveMediaSpecInfoManager()
      const {
    return mConnectiveMediaSpecInfoManagerP;
  }
  const std::shared_ptr<CQOLYPTDriverPreference>& driverPreference() const {
    return mDriverPreferenceP;
  }
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo() const override { return mPrinterInfoP; }
  const std::shared_ptr<CQOLYPTPaperSizeDataManager>& paperSizeDataManager() const override {
    return mPaperSizeDataManagerP;
  }
  const std::shared_ptr<CQOLYPTPaperSizeTable>& paperSizeTable() const override {
    return mPaperSizeTableP;
  }
  const std::shared_ptr<CQOLYPTOriginalPaperSource>& originalPaperSource() const {
    return mOriginalPaperSourceP;
  }
  // The merged option table of the PPD and the machine plug-in; none until it is made.
  CQOLYPTPPDOptionManager* ppdOptionManager() const override { return mPPDOptionManagerP.get(); }
  const std::shared_ptr<CQOLYPTDataManagerWrapperBundle>& dataManagerWrapperBundle() const {
    return mDataManagerWrapperBundleP;
  }
  const std::shared_ptr<CQOLYPTLocalizeManager>& localizeManager() const override {
    return mLocalizeManagerP;
  }
  const std::shared_ptr<CQOLYPTDataManagerCommonInfo>& dataManagerCommonInfo() const {
    return mDataManagerCommonInfoP;
  }
  const std::shared_ptr<CQOLYPTDataKeywordManager>& presetDataKeywordManager() const {
    return mPresetDataKeywordManagerP;
  }
  const std::shared_ptr<CQOLYPTPaperSourceManager>& paperSourceManager() const override {
    return mPaperSourceManagerP;
  }
  const std::shared_ptr<CQOLYPTAttributeAnalyzeManager>& attributeAnalyzeManager() const {
    return mAttributeAnalyzeManagerP;
  }
  const std::shared_ptr<CQOLYPTUserMediaCoordinator>& userMediaCoordinator() const override {
    return mUserMediaCoordinator;
  }
  const std::shared_ptr<CQOLYPTPaperSettingsDecisioner>& paperSettingsDecisioner() const {
    return mPaperSettingsDecisionerP;
  }
  const std::shared_ptr<CQOLYPTPrinterStatusDataManager>& printerStatusDataManager()
      const override {
    return mPrinterStatusDataManagerP;
  }
  const std::optional<std::string>& inkSet() const { return mInkSetP; }
  const std::shared_ptr<CQOLYPTJobTemplate>& jobTemplate() const { return mJobTemplateP; }
  std::int32_t clientInfo() const override { return mClientInfo; }
  std::int32_t pdeVersion() const { return mPDEVersion; }
  Status setClientInfo(std::int32_t clientInfo);

  // The current value: the value store's choice, else the value of a derived keyword,
  // else none. Every rule reads current values through it.
  std::optional<std::string> dataValueForKeyword(std::string_view keyword) const override;
  // "YULD_MeInSeNm": the driver preference's current ink selector; "YULDClientInfo": "0";
  // otherwise the option's default choice.
  std::optional<std::string> defaultValueForKeyword(const std::string& keyword) const;
  std::optional<std::string> markedValueForKeyword(const std::string& keyword) const;
  // The ink set number as text, never "0": the system's ink set, else the PPD's marked
  // "YULD_PrnInSet" (remembered), else the driver preference's, else the job template's,
  // else "1".
  Status inkSetNumber(std::string& inkSetNumber);

  // The range object of the keyword and its three lists (the live lists); none without a
  // range.
  std::shared_ptr<CQOLYPTDataRange> nsDataRangeForKeyword(
      const std::string& keyword) const override;
  const std::vector<std::string>* deviceAllDataRangeForKeyword(const std::string& keyword) const;
  const std::vector<std::string>* allDataRangeForKeyword(const std::string& keyword) const override;
  const std::vector<std::string>* dataRangeForKeyword(const std::string& keyword) const;

  // The live condition test: every pair (keyword i, choice i) holds, a pair holding when
  // its choice is empty or equals the keyword's current value (derived keywords
  // included). Fewer choices than keywords: NO. No pairs: YES.
  bool isContainedConditionValues(const std::vector<std::string>& choices,
                                  const std::vector<std::string>& keys) const;
  bool isContainedConditionValue(std::string_view choice, std::string_view key) const;
  // Every keyword has a range whose enabled choices hold its choice. Empty: YES.
  bool isEnabledCondition(const yuld::Setting& condition) const;
  // Every option's default choice, overridden by the global settings, the current ink
  // selector as "YULD_MeInSeNm" and "0" as "YULDClientInfo".
  Status defaultDataDictionary(yuld::Setting& defaults) const;
  // "YULD_PrStAppl" is "1" or "YULD_DrPr" is "0".
  bool isSupportPrinterStatusApply() const override;
  // A question about the printer status the client sent; none and 0 before any was sent.
  Status printerStatusDataInfoForMassage(std::uint64_t massage, const yuld::Value& infoParam,
                                         yuld::Value& infoData) const;

  // DataSpecRangeMethod
  // The enabled choices that option K would keep if option O held choice C, from the
  // constraints alone: no current value or range is read or changed.
  Status dataSpecRangeForKey(const std::string& key, const std::string& dataOption,
                             const std::string& dataChoice,
                             std::vector<std::string>& dataSpecRange) const override;
  Status updateDataSpecRange(CQOLYPTDataRange& dataRange, const std::string& key,
                             const std::string& dataOption, const std::string& dataChoice,
                             const CQOLYPTPPDUIConstraintManager* constraintManager) const;
  Status updateDataSpecRange(
      CQOLYPTDataRange& dataRange, const std::string& key, const std::string& dataOption,
      const std::string& dataChoice,
      const CQOLYPTPPDMultiUIConstraintAttributeManager* attributeManager) const;
  static bool isContainedDataSpecRangeConditionValue(const std::string& choice,
                                                     const std::string& keyword,
                                                     const std::string& dataOption,
                                                     const std::string& dataChoice);
  bool isContainedDataSpecRangeConditionValues(const std::vector<std::string>& choices,
                                               const std::vector<std::string>& keywords,
                                               const std::string& dataOption,
                                               const std::string& dataChoice) const;
  bool isMatchedClientInfoCondition(const std::vector<std::string>& choices,
                                    const std::vector<std::string>& keywords) const;

  // ConstraintConditionsMethod
  // The conditions (dictionaries of "keywords" and "choices") of every constraint that
  // disables choice C of K and has the condition pair (Q, D): the PPD's UI constraints,
  // then the PPD's vendor constraints, then the plug-in's.
  Status constraintConditionsForKey(const std::string& key, const std::string& choice,
                                    const std::string& containsKey,
                                    const std::string& containsChoice,
                                    yuld::Value& conditions) const;
  static Status updateConstraintConditions(yuld::Array& conditions, const std::string& key,
                                           const std::string& choice,
                                           const std::string& containsKey,
                                           const std::string& containsChoice,
                                           const CQOLYPTPPDUIConstraintManager* constraintManager);
  static Status updateConstraintConditions(
      yuld::Array& conditions, const std::string& key, const std::string& choice,
      const std::string& containsKey, const std::string& containsChoice,
      const CQOLYPTPPDMultiUIConstraintAttributeManager* attributeManager);

  // DataManagerUtilityMethod
  // The machine plug-in's first "YULD_MdGropID" condition value attribute in sorted order.
  std::shared_ptr<CQOLYPTPPDConditionValueAttribute> mediaGroupIDConditionValueAttribute() const;
  std::optional<std::string> baseMediaWithCurrentSetting() const override;
  std::optional<std::string> baseMediaOfGroupWithCurrentSetting() const;
  // The group of media M (its first line) and the other media of that group; either out
  // may be omitted.
  Status groupedMediaWithMedia(
      const std::string& media, std::optional<std::string>* mediaGroup,
      std::optional<std::vector<std::string>>* groupedMediaArray) const override;

  // PaperSizeDataManagerMethod: the paper-size engine, set-up step 24.
  // A clone gives its stocked manager, whose engine may lend what it read.
  Status setupPaperSizeDataManager(const CQOLYPTDataManager* stocked = nullptr);

  // UpdateValueMethod: output paper info and zoom
  // Rescales "YULD_ESizePer" so that the scaled side of an expansion by ratio stays what it
  // was, clamped to the allowed range (100 for any other expansion), and recomputes the
  // output paper by ratio. A zero after-side keeps the previous (clamped) percentage.
  Status updateZoomPercentageWithBeforePaper(const PMRect& beforePaper,
                                             const PMRect& afterPaper) override;
  // An output custom paper choice that the available choices no longer list becomes the
  // listed one of the same dimensions, else the current paper's output paper info.
  Status replacedOutputPaperInfoDataValue(std::string& value, const std::string& keyword);
  // The Converter's form: such a choice becomes available and enabled.
  Status appendOutputPaperInfoDataRange(const std::string& value, const std::string& keyword);

  // AccessorMethod: derived keywords, answered when the value store holds no value.
  Status doubleSideUnitState(std::string& state) const;
  Status paperSizeType(std::string& paperSizeType) const;
  std::string utilityInfo() const;
  std::string rollPaperSource() const;
  std::string previousRollPaperSource() const;
  std::string currentPaperInfoDataValue() const;
  std::string currentPrintRollSwitchValue() const;
  // For roll paper the value of "YULD_MtWd", which may be none.
  std::optional<std::string> currentFeedSourceMatchSize() const;
  std::string printerStatusJudgmentInfoRollfunction() const;
  // "0", "90" or "270", stored as "YULD_RAng".
  Status rotationAngle(std::string& angle) const;
  bool isRotationAngle() const;

  // DataManagerSetupMethod (paper sources)
  // The paper source manager of the machine bundle named by "YULDMachineBundleName" and the
  // driver base path; kept only when its set-up succeeds.
  Status setupPaperSourceManager();

  // AccessorMethod (custom papers)
  // The user's custom papers, paper ID -> record ("name", "width", "height", "top", "left",
  // "bottom", "right", points), as the user's custom paper list in the preferences folder
  // holds them; none when there is no such list. Only dialog extension versions 2 and 12
  // have custom papers: other versions answer 0 and none. Written only on success.
  Status customPaperInfoDictionary(yuld::Value& customPaperInfos) const override;

  // CustomPaperInfoMethod
  // Adds the user papers of a list of paper menu items, groups included, under their paper
  // IDs; a later record of an ID replaces an earlier one. A paper that fails ends it.
  static Status addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(
      const yuld::Value& menuItems, yuld::Dictionary& customPaperInfos);
  // The record of one user paper, from the print-manager paper its item carries.
  static Status customPaperInfoFromPMPaperInfoMenuItem(const yuld::Value& menuItem,
                                                       yuld::Value& customPaperInfo);

  // UpdateValueMethod
  // Every walk over all keywords here takes the value store's keywords in sortedPPDOptions
  // order, then its extra keywords ("YULDSharedClient", "YULDClientInfo",
  // "YULDSystemLanguage"); other dictionaries go in ascending key order.
  //
  // The public set and load operations: preset reset and snapshot, the set and its loop,
  // then the UI narrowing and the original paper source values. A value the accept test
  // refuses answers 0 and changes nothing, yet both ends run.
  Status setDataValue(const std::string& choice, const std::string& keyword) override;
  // The same set as a later step of a request whose snapshot stands: the changed options
  // stay those since the request began.
  Status setDataValueKeepingSnapshot(const std::string& choice, const std::string& keyword);
  Status setDataValues(const yuld::Setting& values);
  Status initializeDataValuesAndDataRanges() override;
  // Bulk set: options in ascending order value, one whole loop per accepted option.
  Status setDataValuesInternal(const yuld::Setting& values);
  // Single set: paper conversion (Opener, Converter), paper rectangles, the value with its
  // links, then the loop.
  Status setDataValueInternal(const std::string& choice, const std::string& keyword);
  // Store-only write: no links, no rebuild, no loop.
  Status setDataValueToDataManager(const std::optional<std::string>& choice,
                                   const std::string& keyword);
  // The loop of this client's dialog extension version: keyword-aware for 2 and 12.
  Status updateDataValuesAndDataRangesForCurrentVersion(const std::optional<std::string>& choice,
                                                        const std::optional<std::string>& keyword);
  Status updateDataValuesAndDataRanges();
  Status updateDataValuesAndDataRanges(const std::optional<std::string>& choice,
                                       const std::optional<std::string>& keyword);
  // The rebuild walk: every range whose inputs changed since its last rebuild, in the walk
  // order, then the extend items (RangeDependencies.h).
  Status updateDataRanges();
  Status updateDataRange(const std::string& keyword);
  // Range rebuild of one option: reset, system data conditions, PPD UI constraints, vendor
  // constraints of the PPD and of the plug-in, paper rules.
  Status updateDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status updateDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword,
                         const CQOLYPTSystemDataConditionManager* conditionManager);
  Status updateDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword,
                         const CQOLYPTPPDUIConstraintManager* constraintManager);
  Status updateDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword,
                         const CQOLYPTPPDMultiUIConstraintAttributeManager* attributeManager);
  Status updateExtendItemDataRangeForKey(const std::string& keyword,
                                         const CQOLYPTPPDExtendItemInfoAttributeManager* manager);
  // One repair pass; the count of repaired options goes to repairCount when given.
  Status updateDataValues(std::int32_t* repairCount);
  // What each range's rebuild reads and what changed since: the rebuild and the repair
  // look only at that.
  CQOLYPTRangeDependencies& rangeDependencies();
  Status updateDataValue(const std::string& choice, const std::string& keyword);
  // The narrowing for the user interface after a set.
  Status updateUICurrenValueFixedDataRanges();
  Status updateUIDisableRangeFromSystemDataConditionManager(
      const CQOLYPTSystemDataConditionManager* conditionManager);
  Status updateUICurrenValueFixedDataRangesFromAttributeManager(
      const CQOLYPTPPDUICurrentValueFixAttributeManager* attributeManager);
  Status updateUICurrenValueFixedDataRangeForKeyword(const std::string& keyword);
  // Values that follow from others, after the passes of every loop.
  Status updateConditionDataValues();
  Status updateConditionDataValuesFromAttributeManager(
      const CQOLYPTPPDConditionValueAttributeManager* attributeManager);
  Status updateExtendItemConditionDataValues();
  Status updateExtendItemConditionDataValueForKey(
      const std::string& keyword, const CQOLYPTPPDExtendItemInfoAttributeManager& manager);
  // Default-choice rules, run on the option table while it is set up.
  Status updateDefaultChoice(CQOLYPTPPDOptionManager& optionManager);
  Status updateHDDOptionDefaultChoice(CQOLYPTPPDOptionManager& optionManager);
  Status updateMediaDefaultChoice(CQOLYPTPPDOptionManager& optionManager);
  Status updateAutoCutDefaultChoice(CQOLYPTPPDOptionManager& optionManager);
  Status updateNotificationDefaultChoice(CQOLYPTPPDOptionManager& optionManager);
  Status updatePauseDefaultChoice(CQOLYPTPPDOptionManager& optionManager);
  Status updateMediaInkSetNumberDefault();
  // Bookkeeping around each set operation.
  Status resetPresetDataKeywordManager();
  Status updatePreviousDataValueManager();
  Status updateOriginalPaperSourceData();
  Status updateClientInfoDataValue();

  // ConstrainedValueMethod: the PPD's attributes first, then the plug-in's; none on failure.
  std::shared_ptr<CQOLYPTPPDConstrainedValueAttribute> constrainedValueAttributeForKeyword(
      const std::string& keyword,
      const CQOLYPTPPDConstrainedValueAttributeManager* attributeManager) const;
  std::shared_ptr<CQOLYPTPPDConstrainedValueAttribute> constrainedValueAttributeForKeyword(
      const std::string& keyword) const;
  std::optional<std::string> constrainedValueForKeyword(const std::string& keyword) const;
  std::optional<yuld::Setting> constrainedLinkValuesForKeyword(const std::string& keyword) const;

  // LinkValueMethod: depth first; a (keyword, choice) pair already on the propagation path
  // is skipped, its value already stands.
  Status setDataValueAndUpdateLinkedValue(const std::string& choice, const std::string& keyword);
  Status setDataValuesAndUpdateLinkedValue(const yuld::Setting& values);
  Status updateLinkedValue(const std::string& choice, const std::string& keyword);
  Status updateLinkedValue(const std::string& choice, const std::string& keyword,
                           const CQOLYPTPPDLinkValueAttributeManager* attributeManager);
  Status updateLinkValueWithPreviousConditionValue(const std::string& choice,
                                                   const std::string& keyword);
  Status updateLinkValueWithPreviousConditionValue(
      const std::string& choice, const std::string& keyword,
      const CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager& attributeManager);
  Status updatePaperSourceExtraLinkedValue(const std::string& choice, const std::string& keyword);
  Status updateMVKRColorCircleLinkedValue(const std::string& choice, const std::string& keyword);
  Status updateExtendItemLinkedValue(const std::string& choice, const std::string& keyword);
  Status updateExtendItemLinkedValue(const std::string& choice, const std::string& keyword,
                                     const CQOLYPTPPDExtendItemInfoAttributeManager& manager);

  // PresetMethod: a preset already being applied on the current path is skipped.
  Status setYULDPresetAdjustCurrentSetting(const std::string& presetKeyword);
  Status setYULDPresetAdjustCurrentSetting(const std::string& presetKeyword,
                                           const CQOLYPTPPDPresetAttributeManager* attributeManager,
                                           bool& isFound);
  Status setPresetDataValues(const std::vector<std::string>& choices,
                             const std::vector<std::string>& keywords);
  Status setPresetDataValues(const yuld::Setting& values);
  Status presetKeywordOrderKeywords(const std::string& presetKeyword,
                                    std::optional<std::vector<std::string>>& keywords) const;

  // GlobalSettingMethod
  Status loadGlobalSetting();
  Status saveGlobalSetting();
  Status applyDataValuesFromGlobalData();
  Status applyDataValuesFromGlobalSetting();
  Status applyDataValuesFromInstallableOption();

  // PaperRulesMethod: what the loop asks of the paper-size engine; a base that does
  // nothing until one is set.
  CQOLYPTDataManagerPaperRules& paperRules() const;
  void setPaperRules(std::shared_ptr<CQOLYPTDataManagerPaperRules> paperRules);

  // UpdateValueMethod: the paper steps of the loop and of a bulk set. They wait for the
  // paper-size engine: until it is set up each does nothing and the roll paper sources are
  // none. The loop's steps are virtual so that a test can watch the loop's order.
  // The paper range rules, after the constraints of one option's rebuild.
  virtual Status updatePaperRangeRules(CQOLYPTDataRange& dataRange, const std::string& keyword);
  // Whether the paper range rules of the keyword read more than values now, beyond those of
  // the paper options, which are rebuilt every pass anyway: a rule added here says so.
  virtual bool paperRangeRulesReadMore(const std::string& keyword) const;
  // The two match-size steps at the start of the plain loop.
  virtual Status updateMatchSizeCustomPapers();
  // After the passes of a loop: the paper-settings optimisation, then (keyword-aware loop
  // only) the printer-preview values.
  virtual Status optimizePaperSettingsAfterPasses();
  virtual Status updatePrinterPreviewAfterPasses();
  // The Opener's and the Converter's paper source and paper size ranges, after the
  // condition values.
  virtual Status updateOpenerDataRanges();
  // The roll paper source now and at the start of the set operation; none when empty.
  virtual std::optional<std::string> rollPaperSourceOrNone() const;
  virtual std::optional<std::string> previousRollPaperSourceOrNone() const;
  // Before the accept test of a bulk set: the Converter makes an output custom paper choice
  // available and enabled; every other client replaces it.
  Status updateOutputPaperInfoDataValue(std::string& value, const std::string& keyword);
  // Before a bulk set: the user media coordinator completes the client's dictionary.
  void adjustDataValuesForUserMedia(yuld::Setting& values);

  // DataManagerSetupMethod (connective media)
  // The connective media entries of the common information's
  // "ConnectiveMediaSpecRangeOptions" (none without common information or list); kept only
  // when their set-up succeeds.
  Status setupConnectiveMediaSpecInfoManager();

  // LocalizeMethod: the localisation manager (set-up step 25), bound to this data manager,
  // and what it reads back.
  Status setupLocalizeManager();
  const yuld::Setting* currentDataValues() const override;
  const CQOLYPTPPDFileType* ppdSource() const override;
  const CQOLYPTMachinePluginType* machinePluginSource() const override;
  const CQOLYPTPPDOptionManager* optionTable() const override;
  CQOLYPTAttributeAnalyzeManager* attributeAnalyzer() const override;
  std::string deviceMonitorName() const override;
  std::string internalKeyword(std::string_view keyword) const override;
  const std::vector<std::string>* availableChoicesForKeyword(
      const std::string& keyword) const override;
  Status enabledChoicesForKey(const std::string& key, const std::string& option,
                              const std::string& choice,
                              std::vector<std::string>& choices) const override;
  Status sizeCodeForPageSize(const std::string& pageSize, std::string& sizeCode) const override;

  // DataManagerMethod: the whole set-up
  // Takes the printer ID, the PPD file object, the ink set, the attribute analyser and the
  // client kind, runs the set-up steps in their fixed order, then computes the first values
  // and ranges. A failing step ends it with its code, except the driver preference, the
  // paper size table and the original paper sources, which may be absent. Members made
  // before a failure stay.
  Status setPPDFileType(std::shared_ptr<CQOLYPTPPDFileType> ppdFileType,
                        const DataManagerSystemInfo& system);
  // A new data manager set up by setPPDFileType, or none when the set-up fails.
  static std::shared_ptr<CQOLYPTDataManager> createWithPPDFileType(
      std::shared_ptr<CQOLYPTPPDFileType> ppdFileType, const DataManagerSystemInfo& system);

  // DataManagerSetupMethod (the steps of the whole set-up not listed above)
  // The dialog extension version from the last path component of "APDialogExtension"; an
  // unknown name leaves the version as it was. Never fails.
  Status setupPDEVersion();
  Status setupJobTemplate(const DataManagerSystemInfo& system);
  // The printer preference ID comes from the job template. The print dialog and the Opener
  // read the PPD's vendor keywords in place of the preference file on newer releases.
  Status setupDriverPreference();
  // Only dialog extension versions 2 and 12 on newer releases look the function up, in the
  // platform's print framework bundle; where there is none the member stays absent.
  Status setupPMPrinterCreatePaperInfoListForMenu();
  Status setupDataManagerWrapperBundle();
  Status setupSupportPrintersList();
  Status setupPrinterInfo();
  Status setupConvertTable();
  Status setupCommandData();
  Status setupCommandSpec();
  // Made only while the value store holds "YULD_IsMedAut", whatever its value.
  Status setupPaperSettingsDecisioner();
  Status setupPaperSizeTable();
  Status setupOriginalPaperSource();
  // On demand: made only when the option table has "YULD_UserMedi", replacing an earlier
  // coordinator; without that option the one held stays.
  Status setupUserMediaCoordinator();

  // DataManagerSetupMethod (output custom papers)
  // Rebuilds the user's custom papers as choices of "YULD_OPapInfo" in the table: the
  // choices an earlier run added go, the PPD's and the plug-in file's own stay. Custom paper
  // IDs count from 10000 in ascending key order.
  Status setupOutputCustomPapers(CQOLYPTPPDOptionManager& optionManager) override;
  // The custom choices (names with "_") of "YULD_OPapInfo" move to the end of the available
  // choices, as the merged option table now lists them.
  Status setupOutputCustomPapersDataRangeManager(
      CQOLYPTDataRangeManager& dataRangeManager) override;
  // Stores the output paper that the paper-size engine derived for a new paper; recomputes
  // the output paper when an earlier replacement asked for it.
  Status setupOutputPaperDataValue(const std::string& outputPaper) override;
  // After a paper change under expansion purpose "2": keeps the previous output paper while
  // the new paper allows it, else picks another and recomputes the output paper.
  Status setupOutputPaperDataValueWithBeforeOutputPaper(
      const std::optional<std::string>& beforeOutputPaper, const std::string& paperName,
      const std::string& paperSize) override;

  // DataManagerMethod: the clone for the Opener's stock
  // Shares the stocked data manager's parsed printer data (PPD file object, data-file
  // tables, common information, connective media, job template) and builds this one's own
  // values, ranges and per-client objects, starting from the printer's defaults and global
  // settings, never from the stocked one's values. While both see the same ink set number
  // the plug-in attributes, option table, system data conditions, resource bundle, paper
  // sources, support printer list and paper size table are shared too; otherwise they are
  // built anew. The printer ID and the attribute analyser come from the system, the client
  // kind and the ink set from the stocked one. Runs on a data manager fresh from create();
  // a failing step ends it with its code, except the driver preference, the paper size
  // table (when built anew) and the original paper sources, which may be absent.
  Status setDataManager(const std::shared_ptr<CQOLYPTDataManager>& dataManager,
                        const DataManagerSystemInfo& system);
  // A new data manager cloned by setDataManager, or none when the clone fails.
  static std::shared_ptr<CQOLYPTDataManager> createWithDataManager(
      const std::shared_ptr<CQOLYPTDataManager>& dataManager, const DataManagerSystemInfo& system);
  // UpdateValueMethod: paper range rules, the last step of one option's rebuild, in this
  // order. Each acts on its own keyword only and changes only the enabled choices; the
  // feed-source and output-size rules also move a value off a choice they disabled.
  Status updatePaperDataRanges(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status updatePaperSourceDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status updateBorderlessPrintingDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status updateOutputPaperInfoDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status unsupportedRollFitSidesWhileExpanding(
      const std::string& keyword, const char* ruleKeyword,
      std::optional<std::vector<std::string>>& unsupported) const;
  Status updateRollFitSideDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  // Fitting to the roll is withdrawn only when there are fit sides and none of them works.
  Status updateExpandPurposeDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status updateFeedSourceDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status updateUserMediaDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  Status updateOutputSizeSettingDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword);
  // After those, for "YULD_ExpaPage", "YULD_ExpaPurp" and "YULD_OPapInfo": the choice whose
  // set would make an output paper that cannot be made; `when` receives the values that
  // take it out, while tracing.
  Status updateUnmadeOutputPaperDataRange(CQOLYPTDataRange& dataRange, const std::string& keyword,
                                          std::string* when);

  // UpdateValueMethod: derived paper values, stored without range test or links.
  // "YULD_MtS<n>" for each numbered size range of the plug-in, up to the first gap.
  Status updateMatchSizeCustomPaper();
  Status updateMatchSizeBoxCustomPaper();
  // The roll switch (when there is a decisioner), then rotation, aspect and width match.
  Status updateDataValueForPrinterPreview();
  Status updateRotationAngle();
  Status updateOutputPaperAspectRatio();
  Status updateMatchWidth();
  // The roll width in points that rotation and the width match compare with.
  double matchWidthRollPaperWidth() const;
  // Applies the paper-settings decisioner's media values, with one rebuild and one repair
  // pass; nothing without a decisioner or unless "YULD_IsMedAut" is "1".
  Status updateOptimizePaperSettings();

  // UpdateValueMethod: the Opener's and the Converter's paper ranges, after the condition
  // values. Every available paper source is enabled; the enabled size codes are those of
  // the enabled "PageSize" choices on the current paper source, each once.
  Status updatePaperSourceDataRangeForYULDOpener();
  Status updatePaperSizeDataRangeForYULDOpener();

  // DataManagerSetupMethod: the printer status, on demand
  // A new status model from the printer status data (may be none); it replaces the held
  // one only when its set-up succeeds. Runs no update.
  Status setupPrinterStatusDataManager(const yuld::Value& printerStatusDatas);

  // UpdateValueMethod: printer status, without the frame of the set operations
  // Hands the preview data to the roll-switch decisioner (made on first use) and runs the
  // loop: keyword-aware for "YULD_PrntRoSw" then "YULD_RolNoSwt" on versions 2 and 12.
  Status setDicisionPrinterPreviewPrinterStatus(const yuld::Value& previewData);
  // Hands the paper setting records of "PaperSettingDatas" to the paper-settings decisioner
  // and the user media coordinator, then runs the loop when either exists.
  Status setOptimizePaperSettingsPrinterStatus(const yuld::Value& printerStatusData);

 protected:
  // The value of a keyword that the value store does not hold but the data manager
  // computes; none for every other keyword.
  virtual std::optional<std::string> derivedDataValueForKeyword(std::string_view keyword) const;

  std::shared_ptr<CQOLYPTDataValueManager> mDataValueManagerP;
  std::shared_ptr<CQOLYPTDataValueManager> mPreviousDataValueManagerP;
  // What both value stores take from the print queue and the system, asked once; a clone
  // takes the stocked manager's, whose queue has not changed since.
  std::optional<yuld::Setting> mQueueDataValuesP;
  std::shared_ptr<CQOLYPTDataRangeManager> mDataRangeManagerP;
  std::shared_ptr<CQOLYPTPPDFileType> mPPDFileTypeP;
  std::shared_ptr<CQOLYPTMachinePluginType> mMachinePluginTypeP;
  std::shared_ptr<CQOLYPTPPDChangedLogManager> mPPDChangedLogManagerP;
  std::shared_ptr<CQOLYPTPPDConstraintLogManager> mPPDConstraintLogManagerP;
  std::shared_ptr<CQOLYPTSupportPrintersList> mSupportPrintersListP;
  std::shared_ptr<CQOLYPTConvertTable> mConvertTableP;
  std::shared_ptr<CQOLYPTCommandData> mCommandDataP;
  std::shared_ptr<CQOLYPTCommandSpec> mCommandSpecP;
  std::shared_ptr<CQOLYPTGlobalSetting> mGlobalSettingP;
  std::shared_ptr<CQOLYPTSystemDataConditionManager> mSystemDataConditionManagerP;
  std::shared_ptr<CQOLYPTConnectiveMediaSpecInfoManager> mConnectiveMediaSpecInfoManagerP;
  std::shared_ptr<CQOLYPTDriverPreference> mDriverPreferenceP;
  std::shared_ptr<CQOLYPTPrinterInfo> mPrinterInfoP;
  std::shared_ptr<CQOLYPTPaperSizeDataManager> mPaperSizeDataManagerP;
  std::shared_ptr<CQOLYPTPaperSizeTable> mPaperSizeTableP;
  std::shared_ptr<CQOLYPTOriginalPaperSource> mOriginalPaperSourceP;
  std::shared_ptr<CQOLYPTPPDOptionManager> mPPDOptionManagerP;
  std::shared_ptr<CQOLYPTDataManagerWrapperBundle> mDataManagerWrapperBundleP;
  std::shared_ptr<CQOLYPTLocalizeManager> mLocalizeManagerP;
  std::shared_ptr<CQOLYPTDataManagerCommonInfo> mDataManagerCommonInfoP;
  std::shared_ptr<CQOLYPTDataKeywordManager> mPresetDataKeywordManagerP;
  std::shared_ptr<CQOLYPTPaperSourceManager> mPaperSourceManagerP;
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> mAttributeAnalyzeManagerP;
  std::shared_ptr<CQOLYPTPrintRollSwitchDecisioner> mPrintRollSwitchDecisionerP;
  std::shared_ptr<CQOLYPTPaperSettingsDecisioner> mPaperSettingsDecisionerP;
  std::shared_ptr<CQOLYPTUserMediaCoordinator> mUserMediaCoordinator;
  std::shared_ptr<CQOLYPTPrinterStatusDataManager> mPrinterStatusDataManagerP;
  std::optional<std::string> mInkSetP;
  // The PPD, which clones share, was found to have no ink set option: not looked up again.
  bool mPPDLacksInkSetOption = false;
  std::shared_ptr<CQOLYPTJobTemplate> mJobTemplateP;
  std::int32_t mClientInfo = kClientInfoNone;
  std::int32_t mPDEVersion = 0;
  bool mIsUpdateOutputPaperSizeOnSetPaperSize = false;
  std::optional<std::string> mPrinterIDP;
  PMPrinterCreatePaperInfoListForMenu mPMPrinterCreatePaperInfoListForMenuP = nullptr;
  // What the loop asks of the paper-size engine; none stands for the base that does nothing.
  std::shared_ptr<CQOLYPTDataManagerPaperRules> mPaperRulesP;
  // The passes of the outermost running update loop and of the loops nested in it.
  std::int32_t mUpdateLoopDepth = 0;
  std::int32_t mUpdateLoopPassCount = 0;
  // The (keyword, choice) pairs being propagated and the presets being applied.
  std::vector<std::pair<std::string, std::string>> mLinkPropagationPathP;
  std::vector<std::string> mPresetPathP;
  // The enabled choices of the last rebuild, by range object of the range store whose serial
  // is kept with them (its ranges live while the serial stands), kept while the narrowing
  // for the user interface stands, so that narrowing again starts from them.
  bool mIsDataRangeNarrowedP = false;
  std::uint64_t mRebuiltRangeStoreSerialP = 0;
  std::vector<std::pair<CQOLYPTDataRange*, std::vector<std::string>>> mRebuiltEnabledDataRangesP;
  // The revision of each of those ranges when it last held its kept choices: a range not
  // written since holds them still.
  std::vector<std::uint64_t> mRebuiltRevisionsP;
  // The loop's bound as last counted, with what it was counted from.
  struct PassBound {
    std::uint64_t revision = 0;
    std::uint64_t store = 0;
    std::int32_t bound = 0;
  };
  mutable std::optional<PassBound> mPassBoundP;
  std::shared_ptr<CQOLYPTRangeDependencies> mRangeDependenciesP;

  // UpdateValueMethod, inside the loop
  // Rebuild and repair until a pass changes nothing, then the rules that follow; while those
  // change a value, the passes run again within the loop's bound. The keyword-aware form
  // first recomputes the output paper on every pass.
  Status runUpdateLoop(bool isKeywordAware, const std::optional<std::string>& choice,
                       const std::optional<std::string>& keyword);
  // One run of passes, until one changes nothing; a pass that ends in the values of an
  // earlier pass of the same run ends it unsettled.
  Status runUpdatePasses(bool isKeywordAware, const std::optional<std::string>& choice,
                         const std::optional<std::string>& keyword);
  // What follows from the settled values: optimisation, printer preview (keyword-aware loop
  // only) and condition values.
  Status runFollowUpRules(bool isKeywordAware);
  // Every choice of every option in the range store once, and two more passes.
  std::int32_t updateLoopPassBound() const;
  Status runSingleSetOperation(const std::string& choice, const std::string& keyword,
                               bool takesSnapshot);
  Status updateOutputPaperForPass(const std::optional<std::string>& choice,
                                  const std::optional<std::string>& keyword);
  Status refuseOutputPaperSet(const std::optional<std::string>& choice,
                              const std::optional<std::string>& keyword, Status status);
  Status restoreRebuiltDataRanges();
  // The follow-up of a public set or load: the UI narrowing, the original paper source
  // values; the set's own code passed on.
  Status finishSetOperation(Status setStatus);
  bool isContainedConditionSetting(const yuld::Setting& condition) const;
  // Notes in the change log, when there is one, the keywords a loop left changing.
  Status logUnsettledKeywords(const yuld::Setting& before, const yuld::Setting& after);
};
