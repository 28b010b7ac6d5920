/*
 * Makes a condition line ready in one call: the fields are cleared, then the two lists and the
 * optional choice are moved in. A failing step or an exception gives null.
 */
#include "ppd/ValueConditionInfo.h"

#include "os/Trace.h"

CQOLYPTValueConditionInfo::~CQOLYPTValueConditionInfo() = default;

std::shared_ptr<CQOLYPTValueConditionInfo> CQOLYPTValueConditionInfo::create(
    std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
    std::optional<std::string> choice) {
  try {
    auto info = std::make_shared<CQOLYPTValueConditionInfo>();
    // Clearing must come first, since it would wipe what initWithConditionChoices stores.
    if (info->initializeClass() != kNoErr ||
        info->initWithConditionChoices(std::move(conditionChoices), std::move(conditionOptions),
                                       std::move(choice)) != kNoErr) {
      return nullptr;
    }
    return info;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTValueConditionInfo::create");
    return nullptr;
  }
}

Status CQOLYPTValueConditionInfo::initializeClass() {
  mConditionOptionsP.clear();
  mConditionChoicesP.clear();
  mChoiceP.reset();
  return kNoErr;
}

// Both lists have the same type, so swapped arguments would compile and silently exchange keywords
// and choices.
Status CQOLYPTValueConditionInfo::initWithConditionChoices(
    std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
    std::optional<std::string> choice) {
  mConditionChoicesP = std::move(conditionChoices);
  mConditionOptionsP = std::move(conditionOptions);
  mChoiceP = std::move(choice);
  return kNoErr;
}
