// Values that follow from other values, after the passes of every update loop: the paper
// companions of "PageSize", the vendor's condition values and the extend-item values. All
// are store-only writes.

#include "engine/DataManager.h"
#include "engine/DataManagerPaperRules.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "engine/EngineTrace.h"
#include "engine/RangeDependencies.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/ExtendValueConditionInfo.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDConditionValueAttribute.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/ValueConditionInfo.h"

// Every pair of the setting holds against the current values (the live test).
bool CQOLYPTDataManager::isContainedConditionSetting(const yuld::Setting& condition) const {
  // Choices and options travel as two parallel vectors, so entry i of both must come from the same
  // pair. The callee takes the choices first and the options second.
  std::vector<std::string> keywords, choices;
  keywords.reserve(condition.size());
  choices.reserve(condition.size());
  for (const auto& [keyword, choice] : condition) {
    keywords.push_back(keyword);
    choices.push_back(choice);
  }
  return isContainedConditionValues(choices, keywords);
}

// UpdateValueMethod: condition data values

Status CQOLYPTDataManager::updateConditionDataValues() {
  // The order of the groups matters because the later ones test their conditions against the
  // values as they stand. The paper companions come first, so that a condition line on the size or
  // paper source sees the codes of the new "PageSize", and the extend items come last, so that
  // they see what the condition lines wrote.
  try {
    // Without a paper value there is nothing to split; the other groups still follow.
    if (std::optional<std::string> pageSize = dataValueForKeyword(kPageSizeKeyword)) {
      const std::string paperName = paperRules().yuldPaperNameFromOSPapername(*this, *pageSize);
      if (yuld::trace::on(2)) {
        yuld::engine::writeUndoneValue(kPageRegionKeyword, dataValueForKeyword(kPageRegionKeyword),
                                       kPageSizeKeyword, *pageSize);
      }
      // The page region takes the "PageSize" value as it stands; only the size and paper source
      // codes are cut from the converted driver name.
      if (Status status = setDataValueToDataManager(*pageSize, kPageRegionKeyword);
          status != kNoErr) {
        return status;
      }
      // The text after the last "_" is the paper source and all between the first and last is the
      // size. With P for the prefix, "P_12_3" gives first 1 and last 4, so source "3" and size
      // "12"; "P_1_2_3" gives source "3" and size "1_2".
      const std::size_t first = paperName.find('_');
      const std::size_t last = paperName.rfind('_');
      // A name of the prefix alone, with a single "_", is no driver paper name either.
      std::vector<std::pair<std::string, const char*>> split;
      // A name without any "_" fails here too: both searches then return npos, and first is not
      // less than last.
      if (yuld::engine::hasYULDPaperNamePrefix(paperName) && first < last) {
        split = {{paperName.substr(last + 1), kPaperSourceKeyword},
                 {paperName.substr(first + 1, last - first - 1), kSizeKeyword},
                 {"0", kCustomSizeFlagKeyword}};
      } else {
        // A custom size names no paper source, so none is written and the option keeps the value
        // it had.
        split = {{kCustomSizeCode, kSizeKeyword}, {"1", kCustomSizeFlagKeyword}};
      }
      // A failed write ends the step at once, and the companions already written stay in the
      // store.
      for (const auto& [choice, keyword] : split) {
        if (Status status = setDataValueToDataManager(choice, keyword); status != kNoErr) {
          return status;
        }
      }
    }
    // The plug-in's first, so that the PPD's choice stands where both decide an option.
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *this, CQOLYPTAttributeSourceOrder::Lookup::ConditionValueUpdate)) {
      if (Status status = updateConditionDataValuesFromAttributeManager(
              source->ppdConditionValueAttributeManager().get());
          status != kNoErr) {
        return status;
      }
    }
    return updateExtendItemConditionDataValues();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateConditionDataValues");
    return kParamErr;
  }
}

// Each attribute stands for one option and offers lines in order of preference. The first line
// whose conditions hold and whose choice is available gives the value; when there is none, the
// option keeps what it has.
Status CQOLYPTDataManager::updateConditionDataValuesFromAttributeManager(
    const CQOLYPTPPDConditionValueAttributeManager* attributeManager) {
  if (attributeManager == nullptr) return kNoErr;
  for (const std::shared_ptr<CQOLYPTPPDConditionValueAttribute>& attribute :
       attributeManager->sortedPPDConditionValueAttributes(mPPDOptionManagerP.get())) {
    if (!attribute) continue;
    const std::string keyword = attribute->keyword();
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
    for (const auto& line : attribute->valueConditionInfos()) {
      if (!line || !line->choice()) continue;
      if (!isContainedConditionValues(line->conditionChoices(), line->conditionOptions())) {
        continue;
      }
      // An unavailable choice passes the turn to the next line instead of ending the search: if
      // lines for A and B both hold and A is disabled, B is written. An option without a range
      // skips this test.
      if (range && !range->isAvailableDataValue(*line->choice())) continue;
      if (Status status = setDataValueToDataManager(*line->choice(), keyword); status != kNoErr) {
        return status;
      }
      // Only this attribute's lines end here. The next attribute is then tested against the value
      // just written, which is why the sorted order of the attributes matters.
      break;
    }
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateExtendItemConditionDataValues() {
  if (!mPPDOptionManagerP) return kNoErr;
  // The options with extend items in option order, from the index: an option the store
  // does not hold takes no value anyway. A copy: a nested loop may rebuild the index.
  const CQOLYPTRangeDependencies::ExtendItemOptions options =
      rangeDependencies().extendItemOptions(*this);
  for (const auto& [keyword, manager] : options) {
    if (Status status = updateExtendItemConditionDataValueForKey(keyword, *manager);
        status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

// Works backwards from the values to the choice: the extend item takes the first choice, in range
// order, whose line describes what the store already holds. Without such a choice the value is
// left alone.
Status CQOLYPTDataManager::updateExtendItemConditionDataValueForKey(
    const std::string& keyword, const CQOLYPTPPDExtendItemInfoAttributeManager& manager) {
  if (!mDataValueManagerP || mDataValueManagerP->allDatas() == nullptr) return kNoErr;
  // The line lookup gets this copy of the values, while the two tests in the loop ask the manager
  // again. Both agree because the loop writes nothing before it returns.
  const yuld::Setting setting = *mDataValueManagerP->allDatas();
  const std::vector<std::string>* available = allDataRangeForKeyword(keyword);
  if (available == nullptr) return kNoErr;
  const std::vector<std::string> choices = *available;
  for (const std::string& choice : choices) {
    std::shared_ptr<CQOLYPTExtendValueConditionInfo> line =
        manager.extendValueConditionInfoForKeyword(keyword, choice, setting);
    // A line that sets nothing has no values to recognise it by, so it cannot select its choice.
    if (!line || line->setValueDictionary().empty()) continue;
    // Both groups must match in full. A line that sets A=1 and B=2 with the link C=3 selects its
    // choice only while all three are current; with C=4 the next choice is tried.
    if (!isContainedConditionSetting(line->setValueDictionary()) ||
        !isContainedConditionSetting(line->linkValueDictionary())) {
      continue;
    }
    return setDataValueToDataManager(choice, keyword);
  }
  return kNoErr;
}

namespace yuld::engine {

namespace {

const char* sourceName(const CQOLYPTDataManager& manager, const CQOLYPTAttributeDataType* source) {
  return source == manager.ppdFileType().get() ? "ppd" : "plugin";
}

}  // namespace

// Infers the rule behind an option's value from the state after the step, since the step keeps no
// record of it. The checks run from the most specific to the fallback, and nothing is written.
std::string conditionStepRule(const CQOLYPTDataManager& manager, const std::string& keyword) {
  for (const char* companion :
       {kPageRegionKeyword, kSizeKeyword, kPaperSourceKeyword, kCustomSizeFlagKeyword}) {
    if (keyword == companion) return "paper-companion";
  }
  const std::optional<std::string> value = manager.dataValueForKeyword(keyword);
  // The step applies the sources in this order: the last whose line gives the value wrote it.
  const std::vector<const CQOLYPTAttributeDataType*> sources =
      attributeSources(manager, CQOLYPTAttributeSourceOrder::Lookup::ConditionValueUpdate);
  for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
    const std::shared_ptr<CQOLYPTPPDConditionValueAttributeManager> attributes =
        (*source)->ppdConditionValueAttributeManager();
    if (!attributes) continue;
    for (const std::shared_ptr<CQOLYPTPPDConditionValueAttribute>& attribute :
         attributes->sortedPPDConditionValueAttributes(manager.ppdOptionManager())) {
      if (!attribute || attribute->keyword() != keyword) continue;
      for (const auto& line : attribute->valueConditionInfos()) {
        // The test for a present choice has to come before the comparison: two empty optionals are
        // equal, so a line without a choice would otherwise match an option without a value.
        if (line && line->choice() && line->choice() == value &&
            manager.isContainedConditionValues(line->conditionChoices(),
                                               line->conditionOptions())) {
          return std::string("condition-value from ") + sourceName(manager, *source);
        }
      }
    }
  }
  // Reached only when no condition line accounts for the value. The extend item manager is then
  // compared by identity with the PPD's own to name the source.
  if (const std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> items =
          extendItemManagerForKeyword(manager, keyword)) {
    const bool fromPPD = manager.ppdFileType() &&
                         manager.ppdFileType()->ppdExtendItemInfoAttributeManager() == items;
    return std::string("extend-item from ") + (fromPPD ? "ppd" : "plugin");
  }
  return "paper-settings";
}

}  // namespace yuld::engine
