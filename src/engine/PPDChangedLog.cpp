/*
 * Holds one node of a tree of readable texts: an optional text and the sub-logs in the order they
 * were added. Sub-logs are shared, so one can still be filled after it was added.
 */
#include "engine/PPDChangedLog.h"

#include "driverdata/Preference.h"
#include "os/Trace.h"

std::shared_ptr<CQOLYPTPPDChangedLog> CQOLYPTPPDChangedLog::create() {
  return yuldCreateShared<CQOLYPTPPDChangedLog>();
}

Status CQOLYPTPPDChangedLog::initializeClass() {
  mReadableLogTextP.reset();
  mSubItemArrayP.clear();
  return kNoErr;
}

Status CQOLYPTPPDChangedLog::addSubItem(std::shared_ptr<CQOLYPTPPDChangedLog> log) {
  if (!log) return YULD_REFUSE("refused: no changed log to add");
  try {
    mSubItemArrayP.push_back(std::move(log));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDChangedLog::addSubItem");
    return kParamErr;
  }
}

Status CQOLYPTPPDChangedLog::removeAllSubItems() {
  mSubItemArrayP.clear();
  return kNoErr;
}

Status CQOLYPTPPDChangedLog::setReadableLogText(std::optional<std::string> text) {
  mReadableLogTextP = std::move(text);
  return kNoErr;
}

std::shared_ptr<CQOLYPTPPDChangedLog> CQOLYPTPPDChangedLog::subItemAtIndex(
    std::uint32_t index) const {
  return index < mSubItemArrayP.size() ? mSubItemArrayP[index] : nullptr;
}

std::string CQOLYPTPPDChangedLog::readableSettingText(const yuld::Setting& setting) {
  // A=1 and B=2 give "*A 1 *B 2 ". The space at the end stays, so a caller can append its closing
  // mark directly; an empty setting gives an empty text.
  std::string text;
  for (const auto& [keyword, choice] : setting) text += "*" + keyword + " " + choice + " ";
  return text;
}
