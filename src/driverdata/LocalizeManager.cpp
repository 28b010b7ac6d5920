/*
 * Finds the caption or tool hint for an option or one of its choices. localizeControlCaptionString
 * tries condition-dependent texts, then the option table's translation, then a text keyed by the
 * keyword, and stops at the first caption or error. Found texts pass through updateLocalizeString,
 * which looks up localisation keys and fills the placeholders ^0 to ^3. Filling ^2 or ^3 joins the
 * captions of other choices and so enters localizeControlCaptionString again; mConnectingDepth
 * keeps this from going round without end. The sources are reached through the data manager, which
 * must be set first.
 */
#include "driverdata/LocalizeManager.h"

#include <algorithm>
#include <array>

#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/ExtendValueConditionInfo.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDHelpTagAttributeManager.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/ValueConditionInfo.h"

namespace {

// Fills one occurrence and leaves the text alone when there is none: "^0 ^0" with "M" becomes "M
// ^0".
void replaceFirst(std::string& text, std::string_view placeholder, const std::string& value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

bool contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

// InitializeCleanupMethod

std::shared_ptr<CQOLYPTLocalizeManager> CQOLYPTLocalizeManager::create() {
  try {
    auto manager = std::make_shared<CQOLYPTLocalizeManager>();
    // A manager that cannot be initialised is not handed out; callers get null for this and for an
    // exception.
    if (manager->initializeClass() != kNoErr) return nullptr;
    return manager;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLocalizeManager::create");
    return nullptr;
  }
}

// Only the pointer is dropped; the data manager is not owned and is not destroyed here.
CQOLYPTLocalizeManager::~CQOLYPTLocalizeManager() { cleanUpClass(); }

Status CQOLYPTLocalizeManager::initializeClass() {
  mDataManagerP = nullptr;
  return kNoErr;
}

Status CQOLYPTLocalizeManager::cleanUpClass() {
  mDataManagerP = nullptr;
  return kNoErr;
}

// The order is the precedence: callers stop at the first source that answers. Either entry may be
// null, so the loops have to skip null. The data manager is dereferenced unchecked, so callers
// test it first.
std::array<const CQOLYPTAttributeDataType*, 2> CQOLYPTLocalizeManager::ppdThenPlugin() const {
  return {mDataManagerP->ppdSource(), mDataManagerP->machinePluginSource()};
}

// The reverse precedence, used for presets and double-sided constraints.
std::array<const CQOLYPTAttributeDataType*, 2> CQOLYPTLocalizeManager::pluginThenPPD() const {
  return {mDataManagerP->machinePluginSource(), mDataManagerP->ppdSource()};
}

// SetupMethod

Status CQOLYPTLocalizeManager::setupDataWithDataManager(
    const CQOLYPTLocalizeDataReader* dataManager) {
  // The pointer is borrowed: its object must live for as long as this manager uses it. With null,
  // localizeControlCaptionString refuses.
  mDataManagerP = dataManager;
  return kNoErr;
}

// CaptionMethod

Status CQOLYPTLocalizeManager::localizeControlCaptionString(
    const std::string& keyword, const std::optional<std::string>& choice,
    const yuld::Setting* conditionOptions, std::optional<std::string>* caption) {
  try {
    if (!mDataManagerP) {
      return YULD_REFUSE("no caption of %s: the localize manager has no data manager",
                         keyword.c_str());
    }
    // Declared at this level because conditionOptions may point to it until the call ends.
    const yuld::Setting noValues;
    // Null means the current values; without a value store the conditions are checked against no
    // values at all.
    if (!conditionOptions) {
      conditionOptions = mDataManagerP->currentDataValues();
      if (!conditionOptions) conditionOptions = &noValues;
    }
    // The conversion happens once here, so the steps below all look up the engine's own form of
    // the keyword.
    const std::string internal = mDataManagerP->internalKeyword(keyword);
    std::optional<std::string> found;
    if (Status status =
            dynamicLocalizeControlCaptionString(internal, choice, *conditionOptions, &found);
        status != kNoErr) {
      return status;
    }
    // An error ends the search, but kNoErr without a caption moves it on to the next step.
    if (!found) {
      if (Status status = controlCaptionStringForOption(internal, choice, &found);
          status != kNoErr) {
        return status;
      }
    }
    if (!found) {
      // The choice plays no part here: a choice with an empty translation gets the text of its
      // option's keyword, if there is one.
      if (Status status = uiControlCaptionStringForOption(internal, &found); status != kNoErr) {
        return status;
      }
    }
    if (caption) *caption = std::move(found);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLocalizeManager::localizeControlCaptionString");
    return kParamErr;
  }
}

Status CQOLYPTLocalizeManager::dynamicLocalizeControlCaptionString(
    const std::string& keyword, const std::optional<std::string>& choice,
    const yuld::Setting& conditionOptions, std::optional<std::string>* caption) {
  // Auto priority takes its texts from presets instead of condition lines, but only for a choice;
  // its title goes the usual way.
  if (keyword == kAutoPriorityKeyword && choice) {
    return autoPriorityControlCaptionString(*choice, conditionOptions, caption);
  }
  if (!mDataManagerP) {
    return YULD_REFUSE("no caption of %s: the localize manager has no data manager",
                       keyword.c_str());
  }
  std::optional<std::string> text;
  std::shared_ptr<CQOLYPTValueConditionInfo> line;
  // Here the second source is still asked when the first has no line whose conditions hold. A line
  // found in either one keeps the extended item infos from being asked.
  for (const CQOLYPTAttributeDataType* source : ppdThenPlugin()) {
    if (!source) continue;
    if (Status status = dynamicLocalizeValueConditionInfo(
            keyword, choice, conditionOptions, source->ppdDynamicLocalizeAttributeManager().get(),
            &line);
        status != kNoErr) {
      return status;
    }
    if (line) break;
  }
  if (line) {
    text = line->choice();
  } else {
    // Only the first source that names the keyword is asked, whether or not a line holds.
    std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> manager;
    for (const CQOLYPTAttributeDataType* source : ppdThenPlugin()) {
      if (!source) continue;
      std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> candidate =
          source->ppdExtendItemInfoAttributeManager();
      if (candidate && candidate->isContainsKeyword(keyword)) {
        manager = std::move(candidate);
        break;
      }
    }
    if (manager) {
      std::shared_ptr<CQOLYPTExtendValueConditionInfo> extendLine;
      if (Status status = dynamicExtendLocalizeValueConditionInfo(keyword, choice, conditionOptions,
                                                                  manager.get(), &extendLine);
          status != kNoErr) {
        return status;
      }
      // Without a line, text stays none and localizeControlCaptionString goes on to the option
      // table.
      if (extendLine) text = extendLine->humanReadableText();
    }
  }
  std::optional<std::string> found;
  if (text) found = updateLocalizeString(*text);
  if (caption) *caption = std::move(found);
  return kNoErr;
}

Status CQOLYPTLocalizeManager::autoPriorityControlCaptionString(
    const std::string& choice, const yuld::Setting& conditionOptions,
    std::optional<std::string>* caption) {
  if (!mDataManagerP) {
    return YULD_REFUSE("no caption of %s: the localize manager has no data manager",
                       choice.c_str());
  }
  // The plug-in's preset comes before the PPD's here.
  std::shared_ptr<CQOLYPTPPDPresetAttribute> preset;
  for (const CQOLYPTAttributeDataType* source : pluginThenPPD()) {
    if (!source) continue;
    if (Status status = autoPriorityPresetAttributeChoice(
            choice, conditionOptions, source->ppdPresetAttributeManager().get(), &preset);
        status != kNoErr) {
      return status;
    }
    if (preset) break;
  }
  // Finding no preset is an error, which stops localizeControlCaptionString; a preset without a
  // text gives none with kNoErr and lets it go on.
  if (!preset) {
    return YULD_REFUSE("no caption of %s=%s: no preset matches it", kAutoPriorityKeyword,
                       choice.c_str());
  }
  std::optional<std::string> found;
  if (const auto& text = preset->humanReadableText()) found = updateLocalizeString(*text);
  if (caption) *caption = std::move(found);
  return kNoErr;
}

Status CQOLYPTLocalizeManager::autoPriorityPresetAttributeChoice(
    const std::string& choice, const yuld::Setting& conditionOptions,
    const CQOLYPTPPDPresetAttributeManager* attributeManager,
    std::shared_ptr<CQOLYPTPPDPresetAttribute>* presetAttribute) {
  // The copy lets the asked choice replace the current one without touching the caller's values.
  // With "1" current and "2" asked, the preset is sought with "2", so the caption belongs to the
  // choice being shown.
  yuld::Setting condition = conditionOptions;
  condition[kAutoPriorityKeyword] = choice;
  if (!mDataManagerP) {
    return YULD_REFUSE("no caption of %s: the localize manager has no data manager",
                       choice.c_str());
  }
  std::shared_ptr<CQOLYPTPPDPresetAttribute> found;
  if (attributeManager) {
    found = attributeManager->ppdPresetAttributeToPresetKeyword(kAutoPresetKeyword, &condition);
  }
  if (presetAttribute) *presetAttribute = std::move(found);
  return kNoErr;
}

Status CQOLYPTLocalizeManager::dynamicLocalizeValueConditionInfo(
    const std::string& keyword, const std::optional<std::string>& choice,
    const yuld::Setting& conditionOptions,
    const CQOLYPTPPDDynamicLocalizeAttributeManager* attributeManager,
    std::shared_ptr<CQOLYPTValueConditionInfo>* valueConditionInfo) {
  std::shared_ptr<CQOLYPTValueConditionInfo> found;
  if (attributeManager) {
    // A choice is looked up together with its keyword; without one, the attribute of the option
    // itself is used.
    std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttribute> attribute =
        choice ? attributeManager->dynamicLocalizeAttributeFromOptionKeyword(keyword, *choice)
               : attributeManager->dynamicLocalizeAttributeFromOptionKeyword(keyword);
    if (attribute) {
      // Lines are tried in stored order and the first whose conditions hold wins, so an earlier
      // line hides later ones.
      for (const std::shared_ptr<CQOLYPTValueConditionInfo>& line :
           attribute->valueConditionInfos()) {
        if (line && CQOLYPTPPDAttributeManager::isContainedConditionValues(
                        line->conditionChoices(), line->conditionOptions(), conditionOptions)) {
          found = line;
          break;
        }
      }
    }
  }
  if (valueConditionInfo) *valueConditionInfo = std::move(found);
  return kNoErr;
}

Status CQOLYPTLocalizeManager::dynamicExtendLocalizeValueConditionInfo(
    const std::string& keyword, const std::optional<std::string>& choice,
    const yuld::Setting& conditionOptions,
    const CQOLYPTPPDExtendItemInfoAttributeManager* attributeManager,
    std::shared_ptr<CQOLYPTExtendValueConditionInfo>* valueConditionInfo) {
  std::shared_ptr<CQOLYPTExtendValueConditionInfo> found;
  // The lookup needs a choice, so a request for an option's title finds nothing here.
  if (choice && attributeManager) {
    found =
        attributeManager->extendValueConditionInfoForKeyword(keyword, *choice, conditionOptions);
    // A line without a text is treated as no line, so the search falls back to the option table
    // rather than give an empty caption.
    if (found && found->humanReadableText().value_or(std::string()).empty()) found.reset();
  }
  if (valueConditionInfo) *valueConditionInfo = std::move(found);
  return kNoErr;
}

Status CQOLYPTLocalizeManager::controlCaptionStringForOption(
    const std::string& keyword, const std::optional<std::string>& choice,
    std::optional<std::string>* caption) {
  try {
    if (!mDataManagerP || !mDataManagerP->optionTable()) {
      return YULD_REFUSE(!mDataManagerP
                             ? "no caption of %s: the localize manager has no data manager"
                             : "no caption of %s: no option table",
                         keyword.c_str());
    }
    std::shared_ptr<CQOLYPTPPDOption> option =
        mDataManagerP->optionTable()->ppdOptionForKeyword(keyword);
    std::string text;
    // An unknown choice of a known option is refused, which also ends the caller's search. An
    // unknown option leaves the text empty and gives no caption with kNoErr, so the keyed text can
    // still be tried.
    if (option && choice) {
      std::shared_ptr<CQOLYPTPPDChoice> ppdChoice = option->ppdChoiceForChoice(*choice);
      if (!ppdChoice) {
        return YULD_REFUSE("no caption: option %s has no choice %s", keyword.c_str(),
                           choice->c_str());
      }
      text = ppdChoice->humanReadableText();
    } else if (option) {
      text = option->humanReadableTitle();
    }
    // The option model keeps a missing translation as the empty text.
    std::optional<std::string> found;
    if (!text.empty()) found = updateLocalizeString(text);
    if (caption) *caption = std::move(found);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLocalizeManager::controlCaptionStringForOption");
    return kParamErr;
  }
}

Status CQOLYPTLocalizeManager::uiControlCaptionStringForOption(
    const std::string& keyword, std::optional<std::string>* caption) {
  const std::string key = kLocalizeKeyPrefix + keyword;
  std::optional<std::string> found = updateLocalizeString(key);
  // updateLocalizeString gives a key back unchanged when no source translates it, so a result
  // equal to the key means there is no translation.
  if (found == key) found.reset();
  if (caption) *caption = std::move(found);
  return kNoErr;
}

// ToolHintMethod

Status CQOLYPTLocalizeManager::toolHintCaptionStringForOption(
    const std::string& keyword, const std::optional<std::string>& choice,
    std::optional<std::string>* toolHint) {
  // The keyword is looked up as given; it is not converted with internalKeyword first.
  try {
    if (!mDataManagerP) {
      return YULD_REFUSE("no tool hint of %s: the localize manager has no data manager",
                         keyword.c_str());
    }
    std::shared_ptr<CQOLYPTPPDHelpTagAttribute> helpTag;
    for (const CQOLYPTAttributeDataType* source : ppdThenPlugin()) {
      std::shared_ptr<CQOLYPTPPDHelpTagAttributeManager> manager =
          source ? source->ppdHelpTagAttributeManager() : nullptr;
      if (!manager) continue;
      helpTag = choice ? manager->helpTagAttributeFromOptionKeyword(keyword, *choice)
                       : manager->helpTagAttributeFromOptionKeyword(keyword);
      // The first tag ends the search even if it has no key; the hint is then none.
      if (helpTag) break;
    }
    std::optional<std::string> found;
    if (helpTag && helpTag->localizeKey()) found = updateLocalizeString(*helpTag->localizeKey());
    if (toolHint) *toolHint = std::move(found);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLocalizeManager::toolHintCaptionStringForOption");
    return kParamErr;
  }
}

// LocalizeStringMethod

std::optional<std::string> CQOLYPTLocalizeManager::updateLocalizeString(const std::string& text) {
  if (!mDataManagerP) return std::nullopt;
  std::string resolved = text;
  // Only texts with the key prefix are looked up; others are used as they are. A key that no
  // source knows stays as its own text.
  if (text.starts_with(kLocalizeKeyPrefix)) {
    if (std::optional<std::string> localized = localizableStringFromAttributeDataType(text)) {
      resolved = std::move(*localized);
    }
  }
  CQOLYPTAttributeAnalyzeManager* analyzer = mDataManagerP->attributeAnalyzer();
  const bool hasPlaceholder = analyzer ? analyzer->rangeOfCharacter("^", resolved).has_value()
                                       : resolved.find('^') != std::string::npos;
  if (!hasPlaceholder) return resolved;
  return placeholderFilledString(std::move(resolved));
}

std::optional<std::string> CQOLYPTLocalizeManager::placeholderFilledString(std::string text) {
  // Each placeholder is sought in the text as filled so far, and only its first occurrence
  // is filled.
  std::string value;
  if (text.find("^0") != std::string::npos) {
    const CQOLYPTPPDFileType* ppd = mDataManagerP->ppdSource();
    // A value that cannot be had voids the whole text instead of leaving a gap in it.
    if (!ppd || ppd->deviceID(&value) != kNoErr) return std::nullopt;
    replaceFirst(text, "^0", value);
  }
  if (text.find("^1") != std::string::npos) {
    // "^0 (^1)" with device ID "M" and monitor name "0" has become "M (^1)" by now and turns into
    // "M (0)".
    replaceFirst(text, "^1", mDataManagerP->deviceMonitorName());
  }
  // While names are being joined, ^2 and ^3 stay as they are. Filling them would join names again,
  // ask for their captions and come back here. From depth 0 a ^2 raises the depth to 1, and the
  // media captions asked for then stop at this line.
  if (mConnectingDepth > 0) return text;
  if (text.find("^2") != std::string::npos) {
    if (doubleSidePrintableMediaNames(value) != kNoErr) return std::nullopt;
    replaceFirst(text, "^2", value);
  }
  if (text.find("^3") != std::string::npos) {
    if (doubleSidePrintablePageNames(value) != kNoErr) return std::nullopt;
    replaceFirst(text, "^3", value);
  }
  return text;
}

std::optional<std::string> CQOLYPTLocalizeManager::localizableStringFromAttributeDataType(
    const std::string& key) const {
  if (!mDataManagerP) return std::nullopt;
  for (const CQOLYPTAttributeDataType* source : ppdThenPlugin()) {
    std::shared_ptr<CQOLYPTPPDLocalizedStringAttributeManager> manager =
        source ? source->ppdLocalizedStringAttributeManager() : nullptr;
    if (!manager) continue;
    // The first source that has the key answers, so a PPD text hides the plug-in's text for the
    // same key.
    if (std::shared_ptr<CQOLYPTPPDLocalizedStringAttribute> attribute =
            manager->ppdLocalizedStringAttributeFromLocalizeKey(key)) {
      return attribute->localizedString();
    }
  }
  return std::nullopt;
}

// DoubleSidePrintMethod

Status CQOLYPTLocalizeManager::doubleSidePrintableMediaNames(std::string& names) {
  // Collects the media that can be printed on both sides, then joins their captions. Without a
  // double-sided option in the table the list stays empty, so names becomes an empty text with
  // kNoErr.
  try {
    std::vector<std::string> medias;
    if (!mDataManagerP) {
      return YULD_REFUSE("no double-sided media names: the localize manager has no data manager");
    }
    const CQOLYPTPPDOptionManager* table = mDataManagerP->optionTable();
    if (table && table->ppdOptionForKeyword(kDoubleSidePrintKeyword)) {
      const std::vector<std::string>* mediaChoices =
          mDataManagerP->availableChoicesForKeyword(kMediaKeyword);
      if (!mediaChoices) {
        return YULD_REFUSE("no double-sided media names: %s has no enabled choices", kMediaKeyword);
      }
      for (const std::string& media : *mediaChoices) {
        std::vector<std::string> inks;
        if (Status status =
                mDataManagerP->enabledChoicesForKey(kInkKeyword, kMediaKeyword, media, inks);
            status != kNoErr) {
          // An error ends the whole list here, while doubleSidePrintablePageNames skips the page
          // size.
          return status;
        }
        // One unconstrained ink is enough for a media to count. If ink 1 is constrained and inks 2
        // and 3 are not, the media is added at ink 2, and the contains test keeps ink 3 from
        // adding it again. A media without enabled inks is left out.
        for (const std::string& ink : inks) {
          bool isConstrained = false;
          if (Status status = isDoubleSidePrintConstrainedCondition(
                  yuld::Setting{{kMediaKeyword, media}, {kInkKeyword, ink}}, isConstrained);
              status != kNoErr) {
            return status;
          }
          if (!isConstrained && !contains(medias, media)) medias.push_back(media);
        }
      }
    }
    return connectLocalizedStringForOption(kMediaKeyword, medias, kNameSeparator, names);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLocalizeManager::doubleSidePrintableMediaNames");
    return kParamErr;
  }
}

Status CQOLYPTLocalizeManager::doubleSidePrintablePageNames(std::string& names) {
  try {
    std::vector<std::string> sizes;
    if (!mDataManagerP) {
      return YULD_REFUSE("no double-sided page names: the localize manager has no data manager");
    }
    const CQOLYPTPPDOptionManager* table = mDataManagerP->optionTable();
    if (table && table->ppdOptionForKeyword(kDoubleSidePrintKeyword)) {
      const std::vector<std::string>* pageSizes =
          mDataManagerP->availableChoicesForKeyword(kPageSizeKeyword);
      if (!pageSizes) {
        return YULD_REFUSE("no double-sided page names: %s has no enabled choices",
                           kPageSizeKeyword);
      }
      for (const std::string& pageSize : *pageSizes) {
        // A page size whose range or size code cannot be had is left out.
        std::vector<std::string> doubleSide;
        // The page size counts when "1" is among the double-sided choices left enabled for it. The
        // data manager answers this, not isDoubleSidePrintConstrainedCondition.
        if (mDataManagerP->enabledChoicesForKey(kDoubleSidePrintKeyword, kPageSizeKeyword, pageSize,
                                                doubleSide) != kNoErr ||
            !contains(doubleSide, "1")) {
          continue;
        }
        std::string size;
        if (mDataManagerP->sizeCodeForPageSize(pageSize, size) != kNoErr) continue;
        // Page sizes that share a size code give one name: codes A, A, B leave A, B.
        if (!contains(sizes, size)) sizes.push_back(size);
      }
    }
    // The collected codes are choices of kSizeKeyword, not of kPageSizeKeyword, so their captions
    // are sought there.
    return connectLocalizedStringForOption(kSizeKeyword, sizes, kNameSeparator, names);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLocalizeManager::doubleSidePrintablePageNames");
    return kParamErr;
  }
}

Status CQOLYPTLocalizeManager::isDoubleSidePrintConstrainedCondition(const yuld::Setting& condition,
                                                                     bool& isConstrained) const {
  try {
    if (!mDataManagerP) {
      return YULD_REFUSE(
          "no double-sided constraint check: the localize manager has no data manager");
    }
    // The plug-in's constraints come before the PPD's here.
    bool found = false;
    for (const CQOLYPTAttributeDataType* source : pluginThenPPD()) {
      std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttributeManager> manager =
          source ? source->ppdMultiUIConstraintAttributeManager() : nullptr;
      if (!manager) continue;
      std::optional<Constraints> constraints =
          manager->ppdUIConstraintsToKeyword(kDoubleSidePrintKeyword);
      if (!constraints) continue;
      if (Status status = isDoubleSidePrintConstrainedCondition(condition, *constraints, found);
          status != kNoErr) {
        return status;
      }
      // Stopping here matters: the next source's check writes found anew and could turn true back
      // to false.
      if (found) break;
    }
    isConstrained = found;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLocalizeManager::isDoubleSidePrintConstrainedCondition");
    return kParamErr;
  }
}

Status CQOLYPTLocalizeManager::isDoubleSidePrintConstrainedCondition(const yuld::Setting& condition,
                                                                     const Constraints& constraints,
                                                                     bool& isConstrained) {
  for (const std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttribute>& constraint : constraints) {
    if (!constraint) continue;
    const std::vector<std::string>& keywords = constraint->conditionOptions();
    const std::vector<std::string>& choices = constraint->conditionChoices();
    // A constraint must name exactly as many options as the condition has: for a media and ink
    // pair, one on media alone is passed over. The second test keeps choices[index] in range.
    if (keywords.size() != condition.size() || choices.size() < keywords.size()) continue;
    // Exact pairs: an empty choice is no wildcard.
    bool matches = true;
    for (std::size_t index = 0; index < keywords.size() && matches; ++index) {
      auto value = condition.find(keywords[index]);
      matches = value != condition.end() && value->second == choices[index];
    }
    if (matches) {
      isConstrained = true;
      return kNoErr;
    }
  }
  isConstrained = false;
  return kNoErr;
}

Status CQOLYPTLocalizeManager::connectLocalizedStringForOption(
    const std::string& keyword, const std::vector<std::string>& choices,
    const std::string& separateString, std::string& connectedString) {
  ++mConnectingDepth;
  // The destructor lowers the count on each way out, exceptions included. A count left raised
  // would keep ^2 and ^3 unfilled in later captions.
  struct Leave {
    std::uint32_t& depth;
    ~Leave() { --depth; }
  } leave{mConnectingDepth};
  std::string connected;
  bool first = true;
  for (const std::string& choice : choices) {
    std::optional<std::string> caption;
    // Null conditions mean the current values, not those the outer caption was asked with.
    if (Status status = localizeControlCaptionString(keyword, choice, nullptr, &caption);
        status != kNoErr) {
      return status;
    }
    // One choice without a caption gives up the whole text, and connectedString keeps its earlier
    // value.
    if (!caption) {
      return YULD_REFUSE("choice %s of %s has no caption", choice.c_str(), keyword.c_str());
    }
    // The flag, not an empty text, decides about the separator, so three captions give two
    // separators even if the first caption is empty.
    if (!first) connected += separateString;
    connected += *caption;
    first = false;
  }
  connectedString = std::move(connected);
  return kNoErr;
}
