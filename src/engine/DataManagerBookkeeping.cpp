// The bookkeeping around each set operation: the preset data keywords back to their
// defaults, the snapshot of the values, the original paper source values and the client
// kind as a value.

#include "driverdata/OriginalPaperSource.h"
#include "engine/DataKeywordManager.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"

// UpdateValueMethod: bookkeeping

Status CQOLYPTDataManager::resetPresetDataKeywordManager() {
  if (!mPresetDataKeywordManagerP) return YULD_REFUSE("refused: no preset keyword manager");
  if (Status status = mPresetDataKeywordManagerP->removeAllDataKeyword(); status != kNoErr) {
    return status;
  }
  return mPresetDataKeywordManagerP->setDefaultDataKeywords();
}

// The store's own values, not the derived ones; each keyword is copied by itself.
Status CQOLYPTDataManager::updatePreviousDataValueManager() {
  try {
    if (!mDataValueManagerP || !mPreviousDataValueManagerP) {
      return YULD_REFUSE("refused: no value store or no previous value store");
    }
    return mDataValueManagerP->mirrorInto(*mPreviousDataValueManagerP);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updatePreviousDataValueManager");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateOriginalPaperSourceData() {
  try {
    if (!mOriginalPaperSourceP || !mDataValueManagerP) return kNoErr;
    const yuld::Value original =
        mOriginalPaperSourceP->originalPaperSourceInfo(*mDataValueManagerP);
    const yuld::Dictionary* entries = original.asDictionary();
    if (entries == nullptr) return kNoErr;
    for (const auto& [keyword, value] : entries->entries()) {
      const std::string* choice = value.asString();
      if (choice == nullptr) continue;
      if (Status status = mDataValueManagerP->setDataValue(*choice, keyword); status != kNoErr) {
        return status;
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateOriginalPaperSourceData");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateClientInfoDataValue() {
  try {
    return setDataValueToDataManager(
        CQOLYPTDataValueManager::clientInfoDataValueForClientInfo(mClientInfo), kClientInfoKeyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateClientInfoDataValue");
    return kParamErr;
  }
}
