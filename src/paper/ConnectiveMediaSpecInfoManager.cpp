/*
 * Builds the list of connective media infos from the common information and finds one by its
 * option key with a linear search. Set-up has to succeed before a lookup can find anything,
 * because the list stays unset until then. A set-up from none still stores an empty list, which
 * the accessor tells apart from no list at all.
 */
#include "paper/ConnectiveMediaSpecInfoManager.h"

#include <utility>

#include "driverdata/Preference.h"
#include "os/Trace.h"

// InitializeCleanupMethod

std::shared_ptr<CQOLYPTConnectiveMediaSpecInfoManager>
CQOLYPTConnectiveMediaSpecInfoManager::create() {
  return yuldCreateShared<CQOLYPTConnectiveMediaSpecInfoManager>();
}

Status CQOLYPTConnectiveMediaSpecInfoManager::cleanUpClass() {
  mConnectiveMediaSpecInfosP.reset();
  return kNoErr;
}

// ConnectiveMediaSpecInfoManagerMethod

Status CQOLYPTConnectiveMediaSpecInfoManager::setupConnectiveMediaSpecInfo(
    const yuld::Value& connectiveMediaSpecInfos) {
  try {
    Infos infos;
    if (!connectiveMediaSpecInfos.isNone()) {
      const yuld::Array* entries = connectiveMediaSpecInfos.asArray();
      if (!entries) {
        YULD_TRACE_NOTE("the common information's connective media entries are not a list");
        return kParamErr;
      }
      for (const yuld::Value& entry : *entries) {
        // An entry that is no dictionary would only hide the entries after it.
        if (!entry.isDictionary()) continue;
        std::shared_ptr<CQOLYPTConnectiveMediaSpecInfo> info =
            CQOLYPTConnectiveMediaSpecInfo::create();
        if (!info) {
          YULD_TRACE_NOTE("no connective media entry could be made");
          return kParamErr;
        }
        if (Status status = info->setupConnectiveMediaSpecInfo(entry); status != kNoErr) {
          return status;
        }
        infos.push_back(std::move(info));
      }
    }
    // Stored only once every entry has been read, so a failing entry or an exception leaves the
    // earlier infos in place. On success the earlier list is released, and pointers lent from it
    // must no longer be used.
    mConnectiveMediaSpecInfosP = std::move(infos);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTConnectiveMediaSpecInfoManager::setupConnectiveMediaSpecInfo");
    return kParamErr;
  }
}

// AccessorMethod

const CQOLYPTConnectiveMediaSpecInfo*
CQOLYPTConnectiveMediaSpecInfoManager::connectiveMediaSpecInfo(std::string_view optionKey) const {
  if (!mConnectiveMediaSpecInfosP) return nullptr;
  for (const auto& info : *mConnectiveMediaSpecInfosP) {
    // No null test is needed here, because set-up refuses a null info before it can enter the
    // list.
    if (info->isEqual(optionKey)) return info.get();
  }
  return nullptr;
}
