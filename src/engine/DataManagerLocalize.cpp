// The data manager's localisation manager and the reads it makes of the data manager.
#include "driverdata/LocalizeManager.h"
#include "engine/DataManager.h"
#include "engine/DataManagerKeywordConverter.h"
#include "engine/DataValueManager.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"

// LocalizeMethod

Status CQOLYPTDataManager::setupLocalizeManager() {
  // The new manager stays in a local until its setup succeeds. If creation or setup fails, or
  // something throws, mLocalizeManagerP still holds what it held before the call.
  try {
    std::shared_ptr<CQOLYPTLocalizeManager> manager = CQOLYPTLocalizeManager::create();
    if (!manager) {
      YULD_TRACE_NOTE("the localize manager could not be made");
      return kParamErr;
    }
    // Setup reads back through this data manager, so the accessors below must already answer;
    // mLocalizeManagerP is not yet replaced while it runs.
    if (Status status = manager->setupDataWithDataManager(this); status != kNoErr) return status;
    mLocalizeManagerP = std::move(manager);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupLocalizeManager");
    return kParamErr;
  }
}

// Null means that there is no value store, which callers must tell apart from a store without
// values.
const yuld::Setting* CQOLYPTDataManager::currentDataValues() const {
  return mDataValueManagerP ? mDataValueManagerP->allDatas() : nullptr;
}

// This and the three accessors after it lend a pointer that the data manager goes on owning. It is
// null while the member is unset, and must not be kept past a replacement of that member.
const CQOLYPTPPDFileType* CQOLYPTDataManager::ppdSource() const { return mPPDFileTypeP.get(); }

const CQOLYPTMachinePluginType* CQOLYPTDataManager::machinePluginSource() const {
  return mMachinePluginTypeP.get();
}

const CQOLYPTPPDOptionManager* CQOLYPTDataManager::optionTable() const {
  return mPPDOptionManagerP.get();
}

CQOLYPTAttributeAnalyzeManager* CQOLYPTDataManager::attributeAnalyzer() const {
  return mAttributeAnalyzeManagerP.get();
}

std::string CQOLYPTDataManager::deviceMonitorName() const { return utilityInfo(); }

std::string CQOLYPTDataManager::internalKeyword(std::string_view keyword) const {
  return CQOLYPTDataManagerKeywordConverter::dataManagerKeyword(keyword);
}

const std::vector<std::string>* CQOLYPTDataManager::availableChoicesForKeyword(
    const std::string& keyword) const {
  return allDataRangeForKeyword(keyword);
}

// Answers the choices of key while option holds choice, unlike availableChoicesForKeyword, which
// takes no other option into account.
Status CQOLYPTDataManager::enabledChoicesForKey(const std::string& key, const std::string& option,
                                                const std::string& choice,
                                                std::vector<std::string>& choices) const {
  return dataSpecRangeForKey(key, option, choice, choices);
}

Status CQOLYPTDataManager::sizeCodeForPageSize(const std::string& pageSize,
                                               std::string& sizeCode) const {
  try {
    if (!mPaperSizeDataManagerP) return YULD_REFUSE("refused: no paper size engine");
    // The null argument leaves out the paper source, so only the size code is asked for.
    return mPaperSizeDataManagerP->paperSourceAndPageSizeFromOSPaperName(pageSize, nullptr,
                                                                         &sizeCode);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::sizeCodeForPageSize");
    return kParamErr;
  }
}
