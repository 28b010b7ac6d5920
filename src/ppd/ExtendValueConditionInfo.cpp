/*
 * Builds a conditional line from its conditions, caption, values and link targets, and defines the
 * class's destructor.
 */
#include "ppd/ExtendValueConditionInfo.h"

CQOLYPTExtendValueConditionInfo::~CQOLYPTExtendValueConditionInfo() = default;

std::shared_ptr<CQOLYPTExtendValueConditionInfo> CQOLYPTExtendValueConditionInfo::create(
    std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
    std::string humanReadableText, yuld::Setting setValueDictionary,
    std::vector<std::string> linkToKeywords, std::vector<std::string> linkToChoices) {
  // The parameters are taken by value and moved on, so temporaries passed by a caller are not
  // copied here.
  return make<CQOLYPTExtendValueConditionInfo>(
      std::move(conditionChoices), std::move(conditionOptions), std::move(humanReadableText),
      std::move(setValueDictionary), std::move(linkToKeywords), std::move(linkToChoices));
}
