// The handlers of message 3701.
#include "messages/DefiniteOptionMessages.h"

#include <optional>

#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"
#include "ppd/FamilyRecords.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDICCProfileAttribute.h"
#include "ppd/PPDICCProfileAttributeManager.h"

// Settles the settings to test against, looks up the definite choice for the keyword and hands it
// out as a dictionary. The result field is filled only once the lookup has succeeded.
Status CQOLYPTGetDefiniteOptionDataInfo::answerMessage() {
  const YDMGetDefiniteOptionDataInfoBlock fields = *block<YDMGetDefiniteOptionDataInfoBlock>();
  std::optional<std::string> keyword;
  std::optional<yuld::Setting> settings;
  if (Status status = stringFromField(fields.keyword, keyword); status != kNoErr) return status;
  static_assert(keywordFormOf(kYDMMessageGetDefiniteOptionDataInfo, "conditionOptions") ==
                CQOLYPTKeywordForm::Internal);  // the settings are used as they come
  if (Status status = yuld::settingFromField(fields.conditionOptions, settings); status != kNoErr) {
    return status;
  }
  // Settings from the client replace the current values completely and are not merged with them.
  // Only when none are given does the value store step in, and a store without values then counts
  // as empty settings.
  if (!settings) {
    std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
    if (!dataManager) return kParamErr;
    if (!dataManager->dataValueManager()) return YULD_REFUSE("refused: no value store");
    const yuld::Setting* current = dataManager->dataValueManager()->allDatas();
    settings = current ? *current : yuld::Setting();
  }
  // Tested after the settings, so an unusable settings field or a missing data manager is reported
  // before a missing keyword.
  if (!keyword) return refuseNullField("keyword");  // names no option nor condition values
  yuld::Dictionary definite;
  if (Status status = definiteDataInfo(
          keywordFromClient(keywordFormOf(kYDMMessageGetDefiniteOptionDataInfo, "keyword"),
                            *keyword),
          *settings, definite);
      status != kNoErr) {
    return status;
  }
  return handOutResults({{&block<YDMGetDefiniteOptionDataInfoBlock>()->definiteDataInfo,
                          yuld::Value::dictionary(std::move(definite))}});
}

// Searches the sources in their lookup order and builds the answer from the first line that holds.
// The dictionary is assembled in a local and moved out at the end, so an error on the way leaves
// the caller's untouched.
Status CQOLYPTGetDefiniteOptionDataInfo::definiteDataInfo(const std::string& keyword,
                                                          const yuld::Setting& conditionOptions,
                                                          yuld::Dictionary& definiteDataInfo) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  std::shared_ptr<CQOLYPTValueConditionInfo> line;
  for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
           *dataManager, CQOLYPTAttributeSourceOrder::Lookup::ConditionValueMedia)) {
    if (Status status = definiteValueConditionInfo(
            keyword, conditionOptions, source->ppdConditionValueAttributeManager().get(), line);
        status != kNoErr) {
      return status;
    }
    // The first source with a holding line wins, even if that line has no result choice; later
    // sources are then not asked, and the test below refuses.
    if (line) break;
  }
  // A line without a result choice gives no definite value.
  if (!line || !line->choice()) {
    return YULD_REFUSE("refused: no definite option line with a result for %s", keyword.c_str());
  }
  // The reference points into the line, which the shared pointer keeps alive until the method
  // returns.
  const std::string& choice = *line->choice();

  yuld::Dictionary dataInfo;
  dataInfo.set(kDefiniteChoiceKey, yuld::Value::string(choice));
  // Only the profile option carries a kind and a path besides its choice.
  if (keyword == kProfileSpecKeyword) {
    if (Status status = addColorSyncProfileKind(choice, dataInfo); status != kNoErr) {
      return status;
    }
    if (Status status = addColorSyncProfilePath(choice, dataInfo); status != kNoErr) {
      return status;
    }
  }
  definiteDataInfo = std::move(dataInfo);
  return kNoErr;
}

// Success with a null line means that this source has nothing to say, which lets the caller go on
// to the next one. A missing attribute manager is treated the same way.
Status CQOLYPTGetDefiniteOptionDataInfo::definiteValueConditionInfo(
    const std::string& keyword, const yuld::Setting& conditionOptions,
    const CQOLYPTPPDConditionValueAttributeManager* attributeManager,
    std::shared_ptr<CQOLYPTValueConditionInfo>& valueConditionInfo) {
  // The caller passes the same pointer for each source, so it is cleared before the search.
  valueConditionInfo.reset();
  if (attributeManager == nullptr) return kNoErr;
  for (const std::shared_ptr<CQOLYPTPPDConditionValueAttribute>& attribute :
       CQOLYPTFamilyRecords::records<CQOLYPTPPDConditionValueAttribute>(
           attributeManager->ppdAttributes())) {
    if (attribute->keyword() != keyword) continue;
    // Only the first attribute of the option counts, whether or not a line of it holds.
    for (const std::shared_ptr<CQOLYPTValueConditionInfo>& line :
         attribute->valueConditionInfos()) {
      // A line holds when the settings contain its condition choices. The first such line ends the
      // search, so the order of the lines matters: a general line placed before a narrower one
      // hides it.
      if (line && CQOLYPTPPDAttributeManager::isContainedConditionValues(
                      line->conditionChoices(), line->conditionOptions(), conditionOptions)) {
        valueConditionInfo = line;
        break;
      }
    }
    break;
  }
  return kNoErr;
}

Status CQOLYPTGetDefiniteOptionDataInfo::addColorSyncProfileKind(const std::string& choice,
                                                                 yuld::Dictionary& dataInfo) {
  // The choice is compared as text: "0" gives 0, "1" gives 1 and anything else, "2" and "01"
  // included, gives 2.
  const std::int32_t kind = choice == "0" ? 0 : choice == "1" ? 1 : 2;
  dataInfo.set(kProfileKindKey, yuld::Value::int32(kind));
  return kNoErr;
}

// The path is optional. Without a PPD, a matching profile or a path in it, the key is left out and
// the call still succeeds, so a reader of the dictionary must expect it to be missing.
Status CQOLYPTGetDefiniteOptionDataInfo::addColorSyncProfilePath(const std::string& choice,
                                                                 yuld::Dictionary& dataInfo) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager || !dataManager->ppdFileType()) return kNoErr;
  std::shared_ptr<CQOLYPTPPDICCProfileAttributeManager> profiles =
      dataManager->ppdFileType()->ppdICCProfileAttributeManager();
  if (!profiles) return kNoErr;
  // The profile is found by its setting: the one sought has the profile option set to this choice.
  std::shared_ptr<CQOLYPTPPDICCProfileAttribute> profile =
      profiles->ppdICCProfileAttributeIncludeSetting({{kProfileSpecKeyword, choice}});
  if (profile && profile->iccProfilePath()) {
    dataInfo.set(kProfilePathKey, yuld::Value::string(*profile->iccProfilePath()));
  }
  return kNoErr;
}
