// What follows from a stored value, depth first: the paper split, vendor links, links with
// a previous condition, the presets of the roll paper source, the colour circle and the
// extend-item links; and the presets that links and nested presets apply.

#include <algorithm>
#include <cstdint>

#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/NumberText.h"
#include "engine/DataKeywordManager.h"
#include "engine/DataManager.h"
#include "engine/DataManagerPaperRules.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataValueManager.h"
#include "engine/EngineTrace.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/ExtendValueConditionInfo.h"
#include "ppd/LinkValueConditionInfo.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDLinkValueAttribute.h"
#include "ppd/PPDLinkValueAttributeManager.h"
#include "ppd/PPDLinkValueWithPreviousConditionAttributeManager.h"
#include "ppd/PPDPresetAttribute.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDPresetKeywordOrderAttribute.h"

namespace {

// Bounds each coordinate to -75..75 and gives the squared radius 5625 used in circleLimit.
constexpr std::int64_t kCircleRadius = 75;

// Holds one entry on a path for as long as it is being followed.
template <class Entry>
class PathEntry {
 public:
  // The entry goes on in the constructor and comes off in the destructor, so it leaves the path on
  // an early return or an exception as well. A leftover entry would make later calls for the same
  // value return without doing anything.
  PathEntry(std::vector<Entry>& path, Entry entry) : path_(path) {
    path_.push_back(std::move(entry));
  }
  // Removes whatever is last, so guards on one path have to end in the reverse order of their
  // creation, as local objects do.
  ~PathEntry() { path_.pop_back(); }
  // A copy would take a second entry off the path when it is destroyed.
  PathEntry(const PathEntry&) = delete;
  PathEntry& operator=(const PathEntry&) = delete;

 private:
  // A reference to the caller's path, which must outlive the guard.
  std::vector<Entry>& path_;
};

template <class Entry>
bool isOnPath(const std::vector<Entry>& path, const Entry& entry) {
  // Compares whole entries. On the link path that means keyword and choice together, so the same
  // keyword with another choice is not taken for a repeat.
  return std::find(path.begin(), path.end(), entry) != path.end();
}

// The target pairs of a link record in order: an empty choice names a preset.
template <class Record>
Status applyTargetPairs(CQOLYPTDataManager& manager, const Record& record) {
  const std::int32_t count = record.linkToItemCount();
  for (std::int32_t i = 0; i < count; ++i) {
    // Copies: applying a pair may drop the last other reference to the record's texts.
    const std::string keyword = record.linkToKeywordAtIndex(i);
    const std::string choice = record.linkToChoiceAtIndex(i);
    // Both calls lead back into the manager, so the links of the first pair are followed to their
    // end before the second pair is applied. A failure stops the walk, and pairs applied before it
    // stay applied.
    Status status = choice.empty() ? manager.setYULDPresetAdjustCurrentSetting(keyword)
                                   : manager.setDataValueAndUpdateLinkedValue(choice, keyword);
    if (status != kNoErr) return status;
  }
  return kNoErr;
}

// The size code and the paper source code of a driver paper name: the prefix once, then
// exactly two codes separated by "_", neither empty.
bool splitYULDPaperName(const std::string& paperName, std::string& size, std::string& source) {
  if (!yuld::engine::hasYULDPaperNamePrefix(paperName)) return false;
  // With the prefix removed, "12_7" gives size "12" and source "7", while "12" and "12_7_1" are
  // rejected. "_7" is rejected only after both outputs have been written, so a caller must not use
  // them when the result is false.
  const std::string rest = paperName.substr(kDriverPaperNamePrefix.size());
  const std::size_t separator = rest.find('_');
  if (separator == std::string::npos || rest.find('_', separator + 1) != std::string::npos) {
    return false;
  }
  size = rest.substr(0, separator);
  source = rest.substr(separator + 1);
  return !size.empty() && !source.empty();
}

// The signed 32-bit integer a text begins with; 0 without one.
std::int64_t leadingInteger(const std::string& text) {
  return yuld::clampToInt32(yuld::leadingInteger(text));
}

// The largest m with m * m <= radius² - v², v held within the circle first.
std::int64_t circleLimit(std::int64_t coordinate) {
  // Holding the coordinate within the circle keeps the square below from going negative. For 45 it
  // is 5625 - 2025 = 3600 and the limit is 60; for 50 it is 3125 and the limit is 55, since 56 *
  // 56 is 3136. A coordinate of 100 counts as 75 and gives 0.
  const std::int64_t v = std::clamp(coordinate, -kCircleRadius, kCircleRadius);
  const std::int64_t square = kCircleRadius * kCircleRadius - v * v;
  std::int64_t limit = 0;
  while ((limit + 1) * (limit + 1) <= square) ++limit;
  return limit;
}

// "preset K=C from <preset keyword>=<its condition choices>" for each value the preset sets;
// a nested preset traces its own.
void tracePresetValues(const std::string& presetKeyword,
                       const std::vector<std::string>& orderKeywords,
                       const yuld::Setting& condition, const CQOLYPTPPDPresetAttribute& preset) {
  std::string key;
  for (const std::string& keyword : orderKeywords) {
    if (!key.empty()) key += ',';
    // Relies on the caller having put a value for each order keyword into the condition.
    key += condition.at(keyword);
  }
  const std::vector<std::string>& keywords = preset.presetKeywords();
  const std::vector<std::string>& choices = preset.presetChoices();
  // The lists are paired by index, so the shorter one sets the end.
  for (std::size_t i = 0; i < std::min(keywords.size(), choices.size()); ++i) {
    if (choices[i].empty()) continue;
    YULD_TRACE(2, "preset %s=%s from %s=%s", keywords[i].c_str(), choices[i].c_str(),
               presetKeyword.c_str(), yuld::engine::tracedChoice(key).c_str());
  }
}

}  // namespace

// LinkValueMethod

Status CQOLYPTDataManager::setDataValueAndUpdateLinkedValue(const std::string& choice,
                                                            const std::string& keyword) {
  try {
    // Ends circular links. If A=1 sets B=2 and B=2 sets A=1 again, the third call finds A=1 on the
    // path and returns success. A link to A=2 would still be followed, because the pair differs.
    if (isOnPath(mLinkPropagationPathP, {keyword, choice})) return kNoErr;
    // A set while the links of a value are followed is one of those links.
    if (!mLinkPropagationPathP.empty()) {
      YULD_TRACE(2, "link %s=%s from %s=%s", keyword.c_str(),
                 yuld::engine::tracedChoice(choice).c_str(),
                 mLinkPropagationPathP.back().first.c_str(),
                 yuld::engine::tracedChoice(mLinkPropagationPathP.back().second).c_str());
    }
    // The value is stored before its links are followed, so that the conditions and lookups of
    // those links see it in place.
    if (Status status = setDataValueToDataManager(choice, keyword); status != kNoErr) {
      return status;
    }
    return updateLinkedValue(choice, keyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setDataValueAndUpdateLinkedValue");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setDataValuesAndUpdateLinkedValue(const yuld::Setting& values) {
  // An empty choice marks the keyword as a preset name. Presets wait until the plain values are
  // set, because a preset is selected by current values that those may change.
  std::vector<std::string> presets;
  for (const auto& [keyword, choice] : values) {
    if (choice.empty()) {
      presets.push_back(keyword);
      continue;
    }
    if (Status status = setDataValueAndUpdateLinkedValue(choice, keyword); status != kNoErr) {
      return status;
    }
  }
  for (const std::string& preset : presets) {
    if (Status status = setYULDPresetAdjustCurrentSetting(preset); status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateLinkedValue(const std::string& choice,
                                             const std::string& keyword) {
  try {
    std::pair<std::string, std::string> entry{keyword, choice};
    // Repeats the check of setDataValueAndUpdateLinkedValue, so a call that arrives here without
    // going through that method is also kept from looping.
    if (isOnPath(mLinkPropagationPathP, entry)) return kNoErr;
    // Stays on the path until this method returns, which covers the paper split, the vendor links
    // and the later steps alike.
    PathEntry onPath(mLinkPropagationPathP, std::move(entry));
    if (keyword == kPageSizeKeyword) {
      const std::string paperName = paperRules().yuldPaperNameFromOSPapername(*this, choice);
      // These defaults describe a name without the driver prefix: custom size, no source, flag
      // "0". A prefixed name that splits replaces size and source and keeps "0"; a prefixed name
      // that does not split keeps the custom size but sets the flag to "1".
      std::string size = kCustomSizeCode;
      std::optional<std::string> source;
      std::string customFlag = "0";
      if (yuld::engine::hasYULDPaperNamePrefix(paperName)) {
        std::string splitSize, splitSource;
        if (splitYULDPaperName(paperName, splitSize, splitSource)) {
          size = std::move(splitSize);
          source = std::move(splitSource);
        } else {
          customFlag = "1";
        }
      }
      // An unchanged source is not set again, which also spares following its links. A missing
      // stored value counts as different.
      if (source && dataValueForKeyword(kPaperSourceKeyword) != source) {
        if (Status status = setDataValueAndUpdateLinkedValue(*source, kPaperSourceKeyword);
            status != kNoErr) {
          return status;
        }
      }
      // The stored size is read only now, after the source has been set, because the links of the
      // source may already have changed it.
      if (dataValueForKeyword(kSizeKeyword) != size) {
        if (Status status = setDataValueAndUpdateLinkedValue(size, kSizeKeyword);
            status != kNoErr) {
          return status;
        }
        // Written after the size and its links, so it has the last word over a flag that one of
        // those links may have set. It goes straight to the store and its own links are not
        // followed here.
        if (Status status = setDataValueToDataManager(customFlag, kCustomSizeFlagKeyword);
            status != kNoErr) {
          return status;
        }
      }
    }
    // Unlike presets, where the first match ends the search, link records from each of these
    // sources are applied, in the order given.
    for (const CQOLYPTAttributeDataType* source :
         yuld::engine::attributeSources(*this, CQOLYPTAttributeSourceOrder::Lookup::LinkValue)) {
      if (Status status =
              updateLinkedValue(choice, keyword, source->ppdLinkValueAttributeManager().get());
          status != kNoErr) {
        return status;
      }
    }
    // These steps come after the ordinary links and work on what those have stored. Each one
    // returns success at once for a keyword it has nothing for, and the first failure skips the
    // rest.
    for (Status (CQOLYPTDataManager::*step)(const std::string&, const std::string&) :
         {&CQOLYPTDataManager::updateLinkValueWithPreviousConditionValue,
          &CQOLYPTDataManager::updatePaperSourceExtraLinkedValue,
          &CQOLYPTDataManager::updateMVKRColorCircleLinkedValue,
          &CQOLYPTDataManager::updateExtendItemLinkedValue}) {
      if (Status status = (this->*step)(choice, keyword); status != kNoErr) return status;
    }
    // Whatever a link or a client wrote there, the client kind stands.
    if (keyword == kClientInfoKeyword) return updateClientInfoDataValue();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateLinkedValue");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateLinkedValue(
    const std::string& choice, const std::string& keyword,
    const CQOLYPTPPDLinkValueAttributeManager* attributeManager) {
  if (attributeManager == nullptr) return kNoErr;
  // Taken once: links applied below do not change which links this value has.
  const std::vector<std::shared_ptr<CQOLYPTPPDLinkValueAttribute>> links =
      attributeManager->ppdLinkValuesToKeyword(keyword, choice);
  for (const std::shared_ptr<CQOLYPTPPDLinkValueAttribute>& link : links) {
    // The condition is tested when the link's turn comes and not for the whole list beforehand, so
    // values stored by an earlier link can decide whether a later one applies.
    if (!link ||
        !isContainedConditionValues(link->linkConditionChoices(), link->linkConditionOptions())) {
      continue;
    }
    if (Status status = applyTargetPairs(*this, *link); status != kNoErr) return status;
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateLinkValueWithPreviousConditionValue(const std::string& choice,
                                                                     const std::string& keyword) {
  for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
           *this, CQOLYPTAttributeSourceOrder::Lookup::LinkValueWithPreviousCondition)) {
    std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager> manager =
        source->ppdLinkValueWithPreviousConditionAttributeManager();
    // Sources that do not know the keyword are passed over before the previous values are copied.
    if (!manager || !manager->isContainsKeyword(keyword)) continue;
    if (Status status = updateLinkValueWithPreviousConditionValue(choice, keyword, *manager);
        status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateLinkValueWithPreviousConditionValue(
    const std::string& choice, const std::string& keyword,
    const CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager& attributeManager) {
  const yuld::Setting* previous =
      mPreviousDataValueManagerP ? mPreviousDataValueManagerP->allDatas() : nullptr;
  // Works on a copy, so links applied below cannot alter the values the lookup was given. With no
  // previous store the lookup still runs, with an empty setting.
  const yuld::Setting setting = previous ? *previous : yuld::Setting();
  for (const std::shared_ptr<CQOLYPTLinkValueConditionInfo>& line :
       attributeManager.linkValueConditionInfoForKeyword(keyword, choice, setting)) {
    if (!line) continue;
    // The matching record's targets go through the same linked setters as ordinary links, so they
    // can start links of their own.
    if (Status status = applyTargetPairs(*this, *line); status != kNoErr) return status;
  }
  return kNoErr;
}

// A change of paper source applies again the presets that follow the roll paper source,
// but only when the roll paper source itself changed.
Status CQOLYPTDataManager::updatePaperSourceExtraLinkedValue(const std::string& /*choice*/,
                                                             const std::string& keyword) {
  // The feed source counts as a change of paper source only when an original paper source object
  // exists; other keywords leave here.
  if (keyword != kPaperSourceKeyword && !(keyword == kFeedSourceKeyword && mOriginalPaperSourceP)) {
    return kNoErr;
  }
  // Without the common info, or when its option is not an array, there are no presets to apply
  // again, and that is a success.
  if (!mDataManagerCommonInfoP) return kNoErr;
  const yuld::Value presets = mDataManagerCommonInfoP->updatePaperSourceExtraLinkedValueOptions();
  const yuld::Array* items = presets.asArray();
  if (items == nullptr) return kNoErr;
  // A copy: a preset applied below must not change the list being walked.
  const yuld::Array presetKeywords = *items;
  for (const yuld::Value& item : presetKeywords) {
    const std::string* preset = item.asString();
    if (preset == nullptr) continue;
    std::optional<std::vector<std::string>> orderKeywords;
    if (Status status = presetKeywordOrderKeywords(*preset, orderKeywords); status != kNoErr) {
      return status;
    }
    // Only a preset whose order keywords include the roll paper source is selected by it, so the
    // others need no second application.
    if (!yuld::engine::containsChoice(orderKeywords ? &*orderKeywords : nullptr,
                                      kRollPaperSourceKeyword)) {
      continue;
    }
    // Read again for each preset, because a preset applied earlier in the loop may have changed
    // the roll paper source.
    const std::optional<std::string> current = rollPaperSourceOrNone();
    const std::optional<std::string> previous = previousRollPaperSourceOrNone();
    // With no previous source the preset is applied. With a previous one it is applied only if a
    // current source exists and differs: from "1" to "2" applies, while "1" to "1" and "1" to none
    // are skipped.
    if (previous && (!current || *current == *previous)) continue;
    if (Status status = setYULDPresetAdjustCurrentSetting(*preset); status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

// The point (x, y) stays within the circle of radius 75: only the other coordinate moves.
Status CQOLYPTDataManager::updateMVKRColorCircleLinkedValue(const std::string& choice,
                                                            const std::string& keyword) {
  std::string other;
  if (keyword == kCircleXKeyword) {
    other = kCircleYKeyword;
  } else if (keyword == kCircleYKeyword) {
    other = kCircleXKeyword;
  } else {
    return kNoErr;
  }
  // With one coordinate at 60 the limit is 45, because 5625 - 3600 is 2025. The other coordinate
  // then goes from 50 to 45 or from -50 to -45, and 30 stays as it is.
  const std::int64_t limit = circleLimit(leadingInteger(choice));
  const std::int64_t otherValue = leadingInteger(dataValueForKeyword(other).value_or("0"));
  // Goes through the linked setter, so the check runs once more with the roles exchanged. After 60
  // has pulled the other down to 45, the limit for 45 is 60, the first coordinate fits and the
  // recursion ends.
  if (otherValue > limit)
    return setDataValueAndUpdateLinkedValue(yuld::engine::decimalText(limit), other);
  if (otherValue < -limit)
    return setDataValueAndUpdateLinkedValue(yuld::engine::decimalText(-limit), other);
  return kNoErr;
}

Status CQOLYPTDataManager::updateExtendItemLinkedValue(const std::string& choice,
                                                       const std::string& keyword) {
  // The first source that names the option alone decides.
  if (auto manager = yuld::engine::extendItemManagerForKeyword(*this, keyword)) {
    return updateExtendItemLinkedValue(choice, keyword, *manager);
  }
  return kNoErr;
}

Status CQOLYPTDataManager::updateExtendItemLinkedValue(
    const std::string& choice, const std::string& keyword,
    const CQOLYPTPPDExtendItemInfoAttributeManager& manager) {
  if (!mDataValueManagerP || mDataValueManagerP->allDatas() == nullptr) return kNoErr;
  // A copy, because applying the targets changes the store from which the condition values are
  // read.
  const yuld::Setting setting = *mDataValueManagerP->allDatas();
  std::shared_ptr<CQOLYPTExtendValueConditionInfo> line =
      manager.extendValueConditionInfoForKeyword(keyword, choice, setting);
  // At most one record is applied per call, in contrast to ordinary links, where each matching
  // record takes effect.
  return line ? applyTargetPairs(*this, *line) : kNoErr;
}

// PresetMethod

Status CQOLYPTDataManager::setYULDPresetAdjustCurrentSetting(const std::string& presetKeyword) {
  try {
    // A preset that names itself, directly or through nested presets, stands already.
    if (isOnPath(mPresetPathP, presetKeyword)) return kNoErr;
    // Kept on a path of its own, separate from that of the links, and removed when this preset and
    // its nested ones are done.
    PathEntry onPath(mPresetPathP, presetKeyword);
    bool isFound = false;
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *this, CQOLYPTAttributeSourceOrder::Lookup::PresetKeywordOrder)) {
      if (Status status = setYULDPresetAdjustCurrentSetting(
              presetKeyword, source->ppdPresetAttributeManager().get(), isFound);
          status != kNoErr) {
        return status;
      }
      // The first source that yields a matching preset wins. A source that knows the preset
      // keyword but has no entry for the current values leaves isFound false, so the next source
      // is tried; if none matches, the call still succeeds and changes nothing.
      if (isFound) break;
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setYULDPresetAdjustCurrentSetting");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setYULDPresetAdjustCurrentSetting(
    const std::string& presetKeyword, const CQOLYPTPPDPresetAttributeManager* attributeManager,
    bool& isFound) {
  // Reset on entry and set only after the values were stored, so the caller can tell "nothing
  // here" from "applied" while both return success.
  isFound = false;
  if (attributeManager == nullptr) return kNoErr;
  std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttribute> order =
      attributeManager->presetKeywordOrderAttributeToPresetKeyword(presetKeyword);
  if (!order) return kNoErr;
  std::optional<std::vector<std::string>> orderKeywords = order->keywords();
  if (!orderKeywords) return kNoErr;
  yuld::Setting condition;
  // The current values of the order keywords together select the preset. With order keywords A and
  // B at "1" and "2", the lookup asks for the entry for A=1, B=2. A missing value refuses the
  // call, since the condition would be incomplete.
  for (const std::string& keyword : *orderKeywords) {
    std::optional<std::string> value = dataValueForKeyword(keyword);
    if (!value) {
      return YULD_REFUSE("refused: preset order keyword %s has no value", keyword.c_str());
    }
    condition[keyword] = *value;
  }
  std::shared_ptr<CQOLYPTPPDPresetAttribute> preset =
      attributeManager->ppdPresetAttributeToPresetKeyword(presetKeyword, &condition);
  if (!preset) return kNoErr;
  // The trace level is checked first, so the key text is built only when it will be shown.
  if (yuld::trace::on(2)) tracePresetValues(presetKeyword, *orderKeywords, condition, *preset);
  if (Status status = setPresetDataValues(preset->presetChoices(), preset->presetKeywords());
      status != kNoErr) {
    return status;
  }
  isFound = true;
  return kNoErr;
}

Status CQOLYPTDataManager::setPresetDataValues(const std::vector<std::string>& choices,
                                               const std::vector<std::string>& keywords) {
  try {
    // The two lists are parallel, and entries beyond the shorter one are ignored.
    const std::size_t count = std::min(choices.size(), keywords.size());
    for (std::size_t i = 0; i < count; ++i) {
      // An empty choice names a nested preset. It is applied on the spot, so pairs later in the
      // list can overwrite what it set.
      if (choices[i].empty()) {
        if (Status status = setYULDPresetAdjustCurrentSetting(keywords[i]); status != kNoErr) {
          return status;
        }
        continue;
      }
      // Preset values are stored without a call to updateLinkedValue, so this method does not
      // follow their links.
      if (Status status = setDataValueToDataManager(choices[i], keywords[i]); status != kNoErr) {
        return status;
      }
      if (!mPresetDataKeywordManagerP) return YULD_REFUSE("refused: no preset keyword manager");
      // Records which keywords a preset has set. The name of a nested preset is not recorded here,
      // only the keywords whose values were stored; loadGlobalSetting resets this record before it
      // applies its choices.
      if (Status status = mPresetDataKeywordManagerP->setDataKeyword(keywords[i]);
          status != kNoErr) {
        return status;
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setPresetDataValues");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::setPresetDataValues(const yuld::Setting& values) {
  try {
    std::vector<std::string> choices, keywords, nested;
    for (const auto& [keyword, choice] : values) {
      if (choice.empty()) {
        nested.push_back(keyword);
      } else {
        keywords.push_back(keyword);
        choices.push_back(choice);
      }
    }
    // The plain pairs first, then the nested presets.
    for (const std::string& keyword : nested) {
      // Both lists grow together so that the index pairing holds; the empty choice is the mark by
      // which the overload called below recognises a nested preset.
      keywords.push_back(keyword);
      choices.emplace_back();
    }
    return setPresetDataValues(choices, keywords);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setPresetDataValues");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::presetKeywordOrderKeywords(
    const std::string& presetKeyword, std::optional<std::vector<std::string>>& keywords) const {
  // Cleared first, so an unknown preset comes back as none together with success, and a value left
  // by an earlier call is not mistaken for an answer.
  keywords.reset();
  try {
    for (const CQOLYPTAttributeDataType* source : yuld::engine::attributeSources(
             *this, CQOLYPTAttributeSourceOrder::Lookup::PresetKeywordOrder)) {
      std::shared_ptr<CQOLYPTPPDPresetAttributeManager> manager =
          source->ppdPresetAttributeManager();
      std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttribute> order =
          manager ? manager->presetKeywordOrderAttributeToPresetKeyword(presetKeyword) : nullptr;
      // The first source with an order record decides, even if that record has no keywords.
      // Applying a preset is different: there the search goes on to the next source in that case.
      if (order) {
        keywords = order->keywords();
        return kNoErr;
      }
    }
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::presetKeywordOrderKeywords");
    // Cleared again so that a failure part way through does not hand back a partial answer.
    keywords.reset();
    return kParamErr;
  }
  return kNoErr;
}
