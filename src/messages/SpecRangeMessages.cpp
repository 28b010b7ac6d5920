// The handlers of messages 3502, 3503 and 3504.
#include "messages/SpecRangeMessages.h"

#include <algorithm>

#include "driverdata/DataManagerCommonInfo.h"
#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/MessageKeywordForms.h"
#include "messages/MessageValues.h"
#include "os/Trace.h"
#include "paper/ConnectiveMediaSpecInfoManager.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOptionManager.h"

namespace {

// Whether the line holds for the one-entry setting of the media.
bool holdsForMedia(const CQOLYPTValueConditionInfo& line, const yuld::Setting& mediaSetting) {
  return CQOLYPTPPDAttributeManager::isContainedConditionValues(
      line.conditionChoices(), line.conditionOptions(), mediaSetting);
}

// The choices of key that stay enabled under option=choice. The engine's lookup answers an
// option the PPD lacks without a line (its paper rules fall back on it); here it is refused.
Status specRange(const CQOLYPTDataManager& dataManager, const std::string& key,
                 const std::string& option, const std::string& choice,
                 std::vector<std::string>& range) {
  const CQOLYPTPPDOptionManager* options = dataManager.ppdOptionManager();
  // A missing option manager gets the same refusal as an unknown key, so the lookup below runs
  // only for a key that the PPD has as an option.
  if (options == nullptr || !options->ppdOptionForKeyword(key)) {
    return YULD_REFUSE("refused: no option \"%s\"", key.c_str());
  }
  return dataManager.dataSpecRangeForKey(key, option, choice, range);
}

}  // namespace

// ---- 3503

Status CQOLYPTGetDeviceAllDataRange::answerMessage() {
  YDMGetDeviceAllDataRangeBlock* data = block<YDMGetDeviceAllDataRangeBlock>();
  std::optional<std::string> keyword;
  // A failed conversion returns before the data manager is asked for, so its status wins when both
  // would fail.
  if (Status status = stringFromField(data->keyword, keyword); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  // Only this message refuses a null keyword outright. The other two turn it into an empty key and
  // leave the refusal to the lookup.
  if (!keyword) return refuseNullField("keyword");
  // The result is a pointer, not a copy, so the local shared pointer to the data manager has to
  // stay in scope until the list value is built from it.
  const std::vector<std::string>* range = dataManager->deviceAllDataRangeForKeyword(
      keywordFromClient(keywordFormOf(kYDMMessageGetDeviceAllDataRange, "keyword"), *keyword));
  // Only a null pointer is refused. A range that exists but is empty is still handed out, as an
  // empty list.
  if (range == nullptr) return YULD_REFUSE("refused: %s has no device range", keyword->c_str());
  return handOutResults({{&data->deviceAllDataRange, yuld::stringListValue(*range)}});
}

// Names the same block field that answerMessage hands its result to. A result added to one has to
// be added to the other.
std::vector<void*> CQOLYPTGetDeviceAllDataRange::resultFields() const {
  return {&block<YDMGetDeviceAllDataRangeBlock>()->deviceAllDataRange};
}

// ---- 3504

Status CQOLYPTGetPageSizeSpecRange::answerMessage() {
  YDMGetPageSizeSpecRangeBlock* data = block<YDMGetPageSizeSpecRangeBlock>();
  std::optional<std::string> keyword;
  std::optional<std::string> choice;
  // The choice is read before the keyword, so if both fields fail to convert, the client sees the
  // status of the choice.
  if (Status status = stringFromField(data->pageSizeChoice, choice); status != kNoErr) {
    return status;
  }
  if (Status status = stringFromField(data->keyword, keyword); status != kNoErr) return status;
  const std::string key =
      keywordFromClient(keywordFormOf(kYDMMessageGetPageSizeSpecRange, "keyword"), keyword)
          .value_or(std::string());
  std::vector<std::string> range;
  if (Status status = pageSizeSpecRange(key, choice, range); status != kNoErr) return status;
  return handOutResults({{&data->pageSizeSpecRange, yuld::stringListValue(range)}});
}

std::vector<void*> CQOLYPTGetPageSizeSpecRange::resultFields() const {
  return {&block<YDMGetPageSizeSpecRangeBlock>()->pageSizeSpecRange};
}

Status CQOLYPTGetPageSizeSpecRange::pageSizeSpecRange(
    const std::string& key, const std::optional<std::string>& pageSizeChoice,
    std::vector<std::string>& pageSizeSpecRange) {
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  // A null page size choice is looked up as an empty one and not refused here, unlike a null media
  // in the conditional value lookups.
  return specRange(*dataManager, key, kPageSizeKeyword, pageSizeChoice.value_or(""),
                   pageSizeSpecRange);
}

// ---- 3502

Status CQOLYPTGetMediaSpecRange::answerMessage() {
  YDMGetMediaSpecRangeBlock* data = block<YDMGetMediaSpecRangeBlock>();
  std::optional<std::string> keyword;
  std::optional<std::string> media;
  if (Status status = stringFromField(data->mediaChoice, media); status != kNoErr) return status;
  if (Status status = stringFromField(data->keyword, keyword); status != kNoErr) return status;
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  const std::string key =
      keywordFromClient(keywordFormOf(kYDMMessageGetMediaSpecRange, "keyword"), keyword)
          .value_or(std::string());
  std::vector<std::string> range;
  if (Status status = mediaSpecRange(key, media, range); status != kNoErr) return status;
  return handOutResults({{&data->mediaSpecRange, yuld::stringListValue(range)}});
}

std::vector<void*> CQOLYPTGetMediaSpecRange::resultFields() const {
  return {&block<YDMGetMediaSpecRangeBlock>()->mediaSpecRange};
}

// Picks one source for the key: the conditional values if the common info lists the key, else the
// connective info if it has an entry, else the constraints. The first source that claims the key
// decides alone: its refusal is returned and no later source is tried. The caller's vector is
// written only on success.
Status CQOLYPTGetMediaSpecRange::mediaSpecRange(const std::string& key,
                                                const std::optional<std::string>& mediaChoice,
                                                std::vector<std::string>& mediaSpecRange) {
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  bool fromConditionValues = false;
  // Without common info, or when its value is not an array, the flag stays false and the key goes
  // on to the connective test.
  if (const auto& commonInfo = dataManager->dataManagerCommonInfo()) {
    yuld::Value options = commonInfo->mediaSpecRangeFromConditionValueOptions();
    if (const yuld::Array* list = options.asArray()) {
      fromConditionValues = isContainsItem(yuld::Value::string(key), *list);
    }
  }
  const auto& connective = dataManager->connectiveMediaSpecInfoManager();
  std::vector<std::string> range1;
  Status status = kNoErr;
  if (fromConditionValues) {
    status = conditionValueMediaSpecRange(key, mediaChoice, range1);
  } else if (connective && connective->connectiveMediaSpecInfo(key) != nullptr) {
    status = connectiveValueMediaSpecRange(key, mediaChoice, range1);
  } else {
    status = specRange(*dataManager, key, kMediaKeyword, mediaChoice.value_or(""), range1);
  }
  if (status != kNoErr) return status;

  const CQOLYPTPPDOptionManager* options = dataManager->ppdOptionManager();
  // Without an ink set option there is nothing to narrow by, and the first range is the whole
  // answer.
  if (options == nullptr || !options->ppdOptionForKeyword(kInkSetNumberKeyword)) {
    mediaSpecRange = std::move(range1);
    return kNoErr;
  }
  std::vector<std::string> range2;
  // Takes the ink set currently set in the data manager, not one sent by the client. If there is
  // no value, an empty choice is looked up.
  const std::string inkSet =
      dataManager->dataValueForKeyword(kInkSetNumberKeyword).value_or(std::string());
  // This goes through specRange, which refuses a key that is no PPD option. On a printer with ink
  // sets such a key therefore fails here even if the conditional values have already answered it.
  if (Status inkStatus = inkSetSpecRange(key, inkSet, range2); inkStatus != kNoErr) {
    return inkStatus;
  }
  return margeRanges(range1, range2, mediaSpecRange);
}

// Answers null both when there is no data manager and when no source has the attribute. Callers
// turn either case into the same refusal.
std::shared_ptr<CQOLYPTPPDConditionValueAttribute>
CQOLYPTGetMediaSpecRange::conditionValueAttribute(const std::string& key) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return nullptr;
  // An attribute of the option in the first source hides the next's.
  for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
           *dataManager, CQOLYPTAttributeSourceOrder::Lookup::ConditionValueMedia)) {
    auto manager = source->ppdConditionValueAttributeManager();
    // A source without a manager is skipped, and one whose manager lacks the key also lets the
    // search go on to the next source.
    if (!manager) continue;
    if (auto attribute = manager->conditionValueAttributeForKeyword(key)) return attribute;
  }
  return nullptr;
}

Status CQOLYPTGetMediaSpecRange::conditionValueMediaSpecRange(
    const std::string& key, const std::optional<std::string>& mediaChoice,
    std::vector<std::string>& mediaSpecRange) {
  std::shared_ptr<CQOLYPTPPDConditionValueAttribute> attribute = conditionValueAttribute(key);
  if (!attribute) return YULD_REFUSE("refused: no condition value attribute %s", key.c_str());
  return conditionValueMediaSpecRange(*attribute, mediaChoice, mediaSpecRange);
}

// The first line that holds for the media ends the search, so the range has at most one choice. If
// that line has no choice, or no line holds, the range is empty and the status is still kNoErr.
Status CQOLYPTGetMediaSpecRange::conditionValueMediaSpecRange(
    const CQOLYPTPPDConditionValueAttribute& attribute,
    const std::optional<std::string>& mediaChoice, std::vector<std::string>& mediaSpecRange) {
  if (!mediaChoice) return YULD_REFUSE("refused: no media choice to look up");
  const yuld::Setting mediaSetting = {{kMediaKeyword, *mediaChoice}};
  std::vector<std::string> range;
  for (const auto& line : attribute.valueConditionInfos()) {
    if (line && holdsForMedia(*line, mediaSetting)) {
      if (line->choice()) range.push_back(*line->choice());
      break;
    }
  }
  mediaSpecRange = std::move(range);
  return kNoErr;
}

// Works in two steps: the connective key gives the group of medias that belong with the requested
// one, then the main key is looked up for each of them. If medias A and B are in one group and the
// main key gives X for A and Y for B, asking for A answers X, Y.
Status CQOLYPTGetMediaSpecRange::connectiveValueMediaSpecRange(
    const std::string& key, const std::optional<std::string>& mediaChoice,
    std::vector<std::string>& mediaSpecRange) {
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  const auto& manager = dataManager->connectiveMediaSpecInfoManager();
  // This is a raw pointer reached through the data manager, so the local shared pointer must
  // outlive its last use below.
  const CQOLYPTConnectiveMediaSpecInfo* info =
      manager ? manager->connectiveMediaSpecInfo(key) : nullptr;
  if (info == nullptr) return YULD_REFUSE("refused: no connective media spec info %s", key.c_str());
  std::vector<std::string> medias;
  if (Status status = connectiveMedias(info->connectiveKey().value_or(""), mediaChoice, medias);
      status != kNoErr) {
    return status;
  }
  const std::string mainKey = info->mainKey().value_or("");
  std::vector<std::string> answer;
  for (const std::string& media : medias) {
    std::vector<std::string> choices;
    // A refusal for one media ends the whole request, while a media that no line of the main key
    // holds for just adds nothing.
    if (Status status = conditionValueMediaSpecRange(mainKey, media, choices); status != kNoErr) {
      return status;
    }
    for (const std::string& choice : choices) {
      // Several medias of a group may give the same choice. It is kept once, at the place where it
      // first appeared.
      if (!isContainsItem(choice, answer)) answer.push_back(choice);
    }
  }
  mediaSpecRange = std::move(answer);
  return kNoErr;
}

Status CQOLYPTGetMediaSpecRange::connectiveMedias(const std::string& connectiveKey,
                                                  const std::optional<std::string>& mediaChoice,
                                                  std::vector<std::string>& connectiveMedias) {
  std::shared_ptr<CQOLYPTPPDConditionValueAttribute> attribute =
      conditionValueAttribute(connectiveKey);
  if (!attribute) {
    return YULD_REFUSE("refused: no condition value attribute %s", connectiveKey.c_str());
  }
  return CQOLYPTGetMediaSpecRange::connectiveMedias(*attribute, mediaChoice, connectiveMedias);
}

// Goes over the lines twice: first to find the choice of the first line that holds for the media,
// then to collect the media of each line with that same choice. With lines A gives 1, B gives 2
// and C gives 1, asking for A finds 1 and answers A, C.
Status CQOLYPTGetMediaSpecRange::connectiveMedias(
    const CQOLYPTPPDConditionValueAttribute& attribute,
    const std::optional<std::string>& mediaChoice, std::vector<std::string>& connectiveMedias) {
  if (!mediaChoice) return YULD_REFUSE("refused: no media choice to look up");
  const yuld::Setting mediaSetting = {{kMediaKeyword, *mediaChoice}};
  std::optional<std::string> result;
  // Kept apart from result because a matching line may itself have no choice. Without the flag, a
  // media that matched nothing would look the same and gather the lines that have no choice.
  bool matched = false;
  for (const auto& line : attribute.valueConditionInfos()) {
    if (line && holdsForMedia(*line, mediaSetting)) {
      result = line->choice();
      matched = true;
      break;
    }
  }
  std::vector<std::string> medias;
  // A media that matches no line gives an empty list with kNoErr, which the connective lookup
  // turns into an empty range.
  if (matched) {
    for (const auto& line : attribute.valueConditionInfos()) {
      // This compares optionals, so two absent choices count as equal and a matched line without a
      // choice is grouped with others like it.
      if (!line || line->choice() != result) continue;
      const auto& keys = line->conditionOptions();
      const auto& choices = line->conditionChoices();
      yuld::Setting pairs;
      // Options and choices are paired by index up to the shorter list, so surplus entries are
      // ignored. If an option occurs twice, its later choice replaces the earlier one.
      for (std::size_t i = 0; i < keys.size() && i < choices.size(); ++i) {
        pairs[keys[i]] = choices[i];
      }
      auto media = pairs.find(kMediaKeyword);
      // One line of the group without a media condition refuses the whole request. The caller's
      // vector is still untouched, since it is assigned only at the end.
      if (media == pairs.end()) {
        return YULD_REFUSE("refused: a condition line for %s names no %s",
                           result ? result->c_str() : "", kMediaKeyword);
      }
      medias.push_back(media->second);
    }
  }
  connectiveMedias = std::move(medias);
  return kNoErr;
}

Status CQOLYPTGetMediaSpecRange::inkSetSpecRange(const std::string& key,
                                                 const std::string& inkSetChoice,
                                                 std::vector<std::string>& inkSetSpecRange) {
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  if (Status status = system()->requireDataManager(dataManager); status != kNoErr) return status;
  return specRange(*dataManager, key, kInkSetNumberKeyword, inkSetChoice, inkSetSpecRange);
}

Status CQOLYPTGetMediaSpecRange::margeRanges(const std::vector<std::string>& range1,
                                             const std::vector<std::string>& range2,
                                             std::vector<std::string>& margedRange) {
  std::vector<std::string> merged;
  // Order and repeats come from the first range, and the second only filters: A, B, C against C, A
  // gives A, C. If either range is empty, so is the result.
  std::copy_if(range1.begin(), range1.end(), std::back_inserter(merged),
               [&range2](const std::string& choice) { return isContainsItem(choice, range2); });
  // The result is built in a separate vector, so margedRange may be the same object as one of the
  // inputs.
  margedRange = std::move(merged);
  return kNoErr;
}
