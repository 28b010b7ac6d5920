/*
 * Collects constraint logs in a vector that shares ownership of them; adding appends, and both
 * initializing and removing all empty the list.
 */
#include "engine/PPDConstraintLogManager.h"

#include "driverdata/Preference.h"
#include "engine/PPDConstraintLog.h"
#include "os/Trace.h"

std::shared_ptr<CQOLYPTPPDConstraintLogManager> CQOLYPTPPDConstraintLogManager::create() {
  return yuldCreateShared<CQOLYPTPPDConstraintLogManager>();
}

Status CQOLYPTPPDConstraintLogManager::initializeClass() {
  mConstraintLogArrayP.clear();
  return kNoErr;
}

Status CQOLYPTPPDConstraintLogManager::addConstraintLogItem(
    std::shared_ptr<CQOLYPTPPDConstraintLog> log) {
  // Refusing null here keeps null entries out of the array, as this is where it grows.
  if (!log) return YULD_REFUSE("refused: no constraint log to add");
  try {
    mConstraintLogArrayP.push_back(std::move(log));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDConstraintLogManager::addConstraintLogItem");
    return kParamErr;
  }
}

Status CQOLYPTPPDConstraintLogManager::removeAllConstraintLogItems() {
  mConstraintLogArrayP.clear();
  return kNoErr;
}
