/*
 * Keeps the targets of a conditional line as a dictionary of values and two parallel lists, where
 * position i of one belongs to position i of the other. The create function hands its arguments to
 * make, which runs initializeClass and then initWithLinks and answers nullptr when either fails.
 * The lists are stored as given, without comparing their lengths, so each reader below settles for
 * itself what a missing partner means.
 */
#include "ppd/LinkValueConditionInfo.h"

#include <algorithm>
#include <stdexcept>

CQOLYPTLinkValueConditionInfo::~CQOLYPTLinkValueConditionInfo() = default;

std::shared_ptr<CQOLYPTLinkValueConditionInfo> CQOLYPTLinkValueConditionInfo::create(
    std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
    yuld::Setting setValueDictionary, std::vector<std::string> linkToKeywords,
    std::vector<std::string> linkToChoices) {
  return make<CQOLYPTLinkValueConditionInfo>(
      std::move(conditionChoices), std::move(conditionOptions), std::nullopt,
      std::move(setValueDictionary), std::move(linkToKeywords), std::move(linkToChoices));
}

// Runs before initWithLinks; the base clears its part first, and its failure leaves the members
// here untouched.
Status CQOLYPTLinkValueConditionInfo::initializeClass() {
  const Status status = CQOLYPTValueConditionInfo::initializeClass();
  if (status != kNoErr) return status;
  mSetValueDictionaryP.clear();
  mLinkToKeywordsP.clear();
  mLinkToChoicesP.clear();
  return kNoErr;
}

Status CQOLYPTLinkValueConditionInfo::initWithLinks(
    std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
    std::optional<std::string> humanReadableText, yuld::Setting setValueDictionary,
    std::vector<std::string> linkToKeywords, std::vector<std::string> linkToChoices) {
  const Status status = initWithConditionChoices(
      std::move(conditionChoices), std::move(conditionOptions), std::move(humanReadableText));
  // The base takes the condition pairs first; when it refuses them, no target is stored.
  if (status != kNoErr) return status;
  mSetValueDictionaryP = std::move(setValueDictionary);
  mLinkToKeywordsP = std::move(linkToKeywords);
  mLinkToChoicesP = std::move(linkToChoices);
  return kNoErr;
}

yuld::Setting CQOLYPTLinkValueConditionInfo::linkValueDictionary() const {
  yuld::Setting links;
  // Stops at the shorter list: three keywords with two choices give two pairs at most.
  const std::size_t count = std::min(mLinkToKeywordsP.size(), mLinkToChoicesP.size());
  for (std::size_t i = 0; i < count; ++i) {
    links.insert_or_assign(mLinkToKeywordsP[i], mLinkToChoicesP[i]);
  }
  return links;
}

// Counts the keywords alone, not the pairs.
std::int32_t CQOLYPTLinkValueConditionInfo::linkToItemCount() const {
  return static_cast<std::int32_t>(mLinkToKeywordsP.size());
}

const std::string& CQOLYPTLinkValueConditionInfo::linkToKeywordAtIndex(std::int32_t index) const {
  // Tested before the cast, which would turn -1 into a huge position; at() checks the upper end.
  if (index < 0) throw std::out_of_range("link index");
  return mLinkToKeywordsP.at(static_cast<std::size_t>(index));
}

const std::string& CQOLYPTLinkValueConditionInfo::linkToChoiceAtIndex(std::int32_t index) const {
  if (index < 0) throw std::out_of_range("link index");
  return mLinkToChoicesP.at(static_cast<std::size_t>(index));
}

// Reads through linkToChoiceAtIndex, so a bad position throws instead of answering false.
bool CQOLYPTLinkValueConditionInfo::isLinkToPresetAtIndex(std::int32_t index) const {
  return linkToChoiceAtIndex(index).empty();
}
