// The handlers of message 3403.
#include "messages/ConditionDataMessages.h"

#include <algorithm>
#include <cmath>

#include "driverdata/DataManagerCommonInfo.h"
#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataValueManager.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "messages/OptionOrder.h"
#include "os/Trace.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDFileType.h"

namespace {

// The force-set entry of the option: none unless it is a dictionary of strings.
std::optional<yuld::Setting> forceSetData(const CQOLYPTDataManager& dataManager,
                                          const std::optional<std::string>& option) {
  const auto& commonInfo = dataManager.dataManagerCommonInfo();
  if (!commonInfo || !option) return std::nullopt;
  yuld::Value entry = commonInfo->conditionDataForceSetDataInfoForOption(*option);
  const yuld::Dictionary* dictionary = entry.asDictionary();
  if (dictionary == nullptr) return std::nullopt;
  yuld::Setting setting;
  // A value that is not a string is skipped while the others still count. A dictionary without any
  // string therefore gives an empty setting, which lays nothing over a combination, and not none.
  for (const auto& [key, value] : dictionary->entries()) {
    if (const std::string* text = value.asString()) setting[key] = *text;
  }
  return setting;
}

}  // namespace

// Gathers the matching combinations of the sources first, then weighs them against the current
// settings and sorts them, so the order holds across sources. A choice that no line gives leads to
// an empty array, not to an error.
Status CQOLYPTGetConditionDatas::answerMessage() {
  try {
    YDMGetConditionDatasBlock* data = block<YDMGetConditionDatasBlock>();
    std::vector<yuld::Setting> conditionDatas;
    std::optional<std::string> option;
    std::optional<std::string> choice;
    if (Status status = stringFromField(data->keyword, option); status != kNoErr) return status;
    if (Status status = stringFromField(data->choice, choice); status != kNoErr) return status;
    // Both strings are converted from the client's form before the lookups, which compare them
    // with the keywords and choices of the PPD data.
    option = keywordFromClient(keywordFormOf(kYDMMessageGetConditionDatas, "keyword"), option);
    choice = keywordFromClient(keywordFormOf(kYDMMessageGetConditionDatas, "choice"), choice);
    std::shared_ptr<CQOLYPTDataManager> dataManager;
    if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;

    const std::optional<yuld::Setting> forceSet = forceSetData(*dataManager, option);
    // Each source adds its lines to the same list. Message 3701, in contrast, stops at the first
    // source with a line that holds.
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *dataManager, CQOLYPTAttributeSourceOrder::Lookup::ConditionValueList)) {
      auto manager = source->ppdConditionValueAttributeManager();
      if (!manager) continue;
      if (Status status = addConditionDatas(option, choice, *manager,
                                            forceSet ? &*forceSet : nullptr, conditionDatas);
          status != kNoErr) {
        return status;
      }
    }

    RelationshipData relationship;
    if (Status status = definiteConditionInfoOption(option, relationship.weighedOptions);
        status != kNoErr) {
      return status;
    }
    // This order decides the weights: settingsRelationshipValue gives index i the weight 2 to the
    // power of i, so the option sorted last outweighs all those before it together. Sorting must
    // therefore come before the weighing.
    sortByPPDOptionOrder(relationship.weighedOptions, *this, CQOLYPTSortDirection::Descending);
    // Without stored values currentValues stays empty, and each weighed option that a combination
    // names then counts as changed.
    if (const CQOLYPTDataValueManager* values = dataManager->dataValueManager().get();
        values != nullptr && values->allDatas() != nullptr) {
      relationship.currentValues = *values->allDatas();
    }
    // The sort is stable, so combinations of equal weight keep the order in which the sources and
    // their lines were read.
    stableSortByKey(conditionDatas, [&relationship](const yuld::Setting& conditionData) {
      return settingsRelationshipValue(conditionData, relationship);
    });

    yuld::Array list;
    list.reserve(conditionDatas.size());
    for (const yuld::Setting& conditionData : conditionDatas) {
      list.push_back(yuld::settingValue(conditionData));
    }
    return handOutResults({{&data->conditionDatas, yuld::Value::array(std::move(list))}});
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGetConditionDatas::answerMessage");
    return kParamErr;
  }
}

std::vector<void*> CQOLYPTGetConditionDatas::resultFields() const {
  return {&block<YDMGetConditionDatasBlock>()->conditionDatas};
}

Status CQOLYPTGetConditionDatas::addConditionDatas(
    const std::optional<std::string>& option, const std::optional<std::string>& choice,
    const CQOLYPTPPDConditionValueAttributeManager& manager, const yuld::Setting* forceSetDataInfo,
    std::vector<yuld::Setting>& conditionDatas) {
  // An unknown option is no error here, because another source may still have an attribute for it.
  if (!option) return kNoErr;
  auto attribute = manager.conditionValueAttributeForKeyword(*option);
  if (!attribute) return kNoErr;
  for (const auto& line : attribute->valueConditionInfos()) {
    // The result must equal the wanted choice exactly; without a wanted choice no line matches.
    if (!line || !choice || line->choice() != choice) continue;
    yuld::Setting conditionData;
    const auto& keys = line->conditionOptions();
    const auto& choices = line->conditionChoices();
    // Keys and choices belong together by position, and the loop ends with the shorter list, so a
    // key without a choice is dropped.
    for (std::size_t i = 0; i < keys.size() && i < choices.size(); ++i) {
      conditionData[keys[i]] = choices[i];
    }
    if (forceSetDataInfo != nullptr) {
      // Forced values win over those of the line: a line of A=1, B=2 with force-set data B=3, C=4
      // becomes A=1, B=3, C=4.
      for (const auto& [key, value] : *forceSetDataInfo) conditionData[key] = value;
    }
    conditionDatas.push_back(std::move(conditionData));
  }
  return kNoErr;
}

// With the options X, Y, Z, a combination that changes only Z weighs 4, while one that changes X
// and Y weighs 1 + 2 = 3 and so disturbs less.
double CQOLYPTGetConditionDatas::settingsRelationshipValue(
    const yuld::Setting& conditionData, const RelationshipData& relationshipData) {
  double weight = 0.0;
  const auto& options = relationshipData.weighedOptions;
  for (std::size_t i = 0; i < options.size(); ++i) {
    auto wanted = conditionData.find(options[i]);
    // An option the combination does not name keeps its current value, so it adds no weight.
    if (wanted == conditionData.end()) continue;
    auto current = relationshipData.currentValues.find(options[i]);
    if (current == relationshipData.currentValues.end() || current->second != wanted->second) {
      // A double takes exponents that would overflow an integer shift. The sums stay exact while
      // the changed positions lie within 53 of each other.
      weight += std::ldexp(1.0, static_cast<int>(i));
    }
  }
  return weight;
}
