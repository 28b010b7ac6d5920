/*
 * Keeps the log of the running step on top of a stack, so that nested steps can report to it and
 * hand back to the one below. Adding a log to the tree and making it current are separate calls.
 * The adding comes first: after the push, the log would be entered beneath itself.
 */
#include "engine/PPDChangedLogManager.h"

#include "driverdata/Preference.h"
#include "engine/PPDChangedLog.h"
#include "os/Trace.h"

std::shared_ptr<CQOLYPTPPDChangedLogManager> CQOLYPTPPDChangedLogManager::create() {
  return yuldCreateShared<CQOLYPTPPDChangedLogManager>();
}

Status CQOLYPTPPDChangedLogManager::initializeClass() {
  try {
    auto root = CQOLYPTPPDChangedLog::create();
    if (!root) return YULD_REFUSE("refused: the root changed log could not be made");
    // Replaces the whole stack, so a repeated call starts again from one root. The root is made
    // before this, so a failure to make it leaves the old stack.
    mChangedLogArrayP.assign(1, std::move(root));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDChangedLogManager::initializeClass");
    return kParamErr;
  }
}

Status CQOLYPTPPDChangedLogManager::setCurrentChangedLog(
    std::shared_ptr<CQOLYPTPPDChangedLog> log) {
  if (!log) return YULD_REFUSE("refused: no changed log to make current");
  try {
    mChangedLogArrayP.push_back(std::move(log));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDChangedLogManager::setCurrentChangedLog");
    return kParamErr;
  }
}

Status CQOLYPTPPDChangedLogManager::restoreCurrentChangedLog() {
  if (mChangedLogArrayP.empty()) return YULD_REFUSE("refused: no changed log to restore");
  // Only the stack's share is released; a log also entered beneath another lives on there.
  mChangedLogArrayP.pop_back();
  return kNoErr;
}

Status CQOLYPTPPDChangedLogManager::addSubItemToCurrentChangedLog(
    std::shared_ptr<CQOLYPTPPDChangedLog> log) {
  if (mChangedLogArrayP.empty()) return kNoErr;
  return mChangedLogArrayP.back()->addSubItem(std::move(log));
}

Status CQOLYPTPPDChangedLogManager::removeAllSubItemsFromCurrentChangedLog() {
  if (mChangedLogArrayP.empty()) return kNoErr;
  return mChangedLogArrayP.back()->removeAllSubItems();
}

std::shared_ptr<CQOLYPTPPDChangedLog> CQOLYPTPPDChangedLogManager::ppdChangedLogItem() const {
  return mChangedLogArrayP.empty() ? nullptr : mChangedLogArrayP.back();
}
