/*
 * Keeps two keyword lists, the fixed defaults and the current one. The current list has to be made
 * by setupDataKeywordsEmpty before keywords can be added; setDefaultDataKeywords then copies the
 * defaults in through the same path as single additions, which drops duplicates.
 */
#include "engine/DataKeywordManager.h"

#include <algorithm>

#include "driverdata/Preference.h"
#include "os/Trace.h"

std::shared_ptr<CQOLYPTDataKeywordManager> CQOLYPTDataKeywordManager::create() {
  return yuldCreateShared<CQOLYPTDataKeywordManager>();
}

Status CQOLYPTDataKeywordManager::initializeClass() {
  mDataKeywordsP.reset();
  mDefaultDataKeywordsP.reset();
  return kNoErr;
}

Status CQOLYPTDataKeywordManager::setupDataKeywordsEmpty() {
  mDataKeywordsP.reset();
  try {
    // An empty list differs from no list: additions are refused until this has run.
    mDataKeywordsP.emplace();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataKeywordManager::setupDataKeywordsEmpty");
    return kParamErr;
  }
}

Status CQOLYPTDataKeywordManager::setupDefaultDataKeywords(std::optional<Keywords> keywords) {
  mDefaultDataKeywordsP = std::move(keywords);
  return kNoErr;
}

Status CQOLYPTDataKeywordManager::removeAllDataKeyword() {
  // Clears the contents but keeps the list present, so additions still work afterwards.
  if (mDataKeywordsP) mDataKeywordsP->clear();
  return kNoErr;
}

Status CQOLYPTDataKeywordManager::setDataKeyword(const std::optional<std::string>& keyword) {
  if (!keyword || !mDataKeywordsP) {
    return YULD_REFUSE("refused: no preset keyword to keep, or no keyword list");
  }
  try {
    // Keeps first-seen order: adding A, B, A leaves A, B.
    if (!isAvailableDataKeyword(*keyword)) mDataKeywordsP->push_back(*keyword);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataKeywordManager::setDataKeyword");
    return kParamErr;
  }
}

Status CQOLYPTDataKeywordManager::setDataKeywords(const std::optional<Keywords>& keywords) {
  // No list is a success with nothing added, which covers a manager without defaults.
  if (!keywords) return kNoErr;
  for (const std::string& keyword : *keywords) {
    Status status = setDataKeyword(keyword);
    // Keywords added before the failing one stay in the list.
    if (status != kNoErr) return status;
  }
  return kNoErr;
}

Status CQOLYPTDataKeywordManager::setDefaultDataKeywords() {
  return setDataKeywords(mDefaultDataKeywordsP);
}

bool CQOLYPTDataKeywordManager::isAvailableDataKeyword(const std::string& keyword) const {
  return mDataKeywordsP && std::find(mDataKeywordsP->begin(), mDataKeywordsP->end(), keyword) !=
                               mDataKeywordsP->end();
}
