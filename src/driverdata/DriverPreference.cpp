/*
 * Answers questions about a printer's ink set, unit states and feed condition from one of two
 * places. loadDriverPreference decides which: it either keeps a PPD file object or loads the
 * queue's property list. unitValue then asks the PPD object when one is held and the file's
 * dictionary otherwise, while the ink selector, feed condition and printer URI come from the
 * dictionary alone. The load must therefore come before the accessors.
 */
#include "driverdata/DriverPreference.h"

#include "driverdata/DataFolder.h"
#include "driverdata/NumberText.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/AttributeDataType.h"

Status CQOLYPTDriverPreference::initializeClass() {
  Status status = CQOLYPTPreference::initializeClass();
  if (status != kNoErr) return status;
  // Dropping the PPD object sends unitValue back to the file's entries.
  mPPDFileTypeP.reset();
  return kNoErr;
}

std::string CQOLYPTDriverPreference::driverPreferencePath(std::string_view printerPrefID) {
  return yuld::cacheFilePath(printerPrefID, ".dp.plist");
}

Status CQOLYPTDriverPreference::loadDriverPreference(
    const std::optional<std::string>& printerPrefID,
    std::shared_ptr<const CQOLYPTAttributeDataType> ppdFileType) {
  try {
    // A PPD object wins even when a printer preference ID is given, and the ID is then not looked
    // at.
    if (ppdFileType) {
      mPPDFileTypeP = std::move(ppdFileType);
      return kNoErr;
    }
    if (!printerPrefID) {
      YULD_TRACE_NOTE("no driver preference: the job template gives no printer preference ID");
      return kParamErr;
    }
    return loadPreference(driverPreferencePath(*printerPrefID));
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDriverPreference::loadDriverPreference");
    return kParamErr;
  }
}

Status CQOLYPTDriverPreference::fileEntry(std::string_view key, yuld::Value& value) const {
  yuld::Value entry = dictionaryEntry(key);
  // Leaving value alone on a missing entry lets the callers decide whether to clear it.
  if (!entry) return kParamErr;
  value = std::move(entry);
  return kNoErr;
}

Status CQOLYPTDriverPreference::unitValue(std::string_view ppdKeyword, std::string_view fileKey,
                                          yuld::Value& value) const {
  if (mPPDFileTypeP) {
    auto text = mPPDFileTypeP->valueStringForKeyword(std::string(ppdKeyword));
    // A keyword the PPD object lacks is an error; the file is not asked instead.
    if (!text) return kParamErr;
    // A 32-bit integer, as the file's clients read it.
    value = yuld::Value::int32(static_cast<std::int32_t>(yuld::leadingInteger(*text)));
    return kNoErr;
  }
  return fileEntry(fileKey, value);
}

Status CQOLYPTDriverPreference::autoCutter(yuld::Value& autoCutter) const {
  // The answer is a constant 0; neither the file nor the PPD object is asked.
  autoCutter = yuld::Value::int32(0);
  return kNoErr;
}

Status CQOLYPTDriverPreference::currentInkSet(yuld::Value& inkSet) const {
  yuld::Value value;
  Status status = unitValue(kCurrentInkSetNumberKeyword, "InkSetNumCur", value);
  if (status != kNoErr) return status;
  // Ink set 0 means the first ink set.
  if (const yuld::Number* number = value.asNumber(); number && number->realValue() == 0.0) {
    value = yuld::Value::int64(1);
  }
  inkSet = std::move(value);
  return kNoErr;
}

Status CQOLYPTDriverPreference::currentInkSelector(std::string& inkSelector) const {
  auto number = yuld::integerFromNumber(dictionaryEntry("InkSelectorNumCur"));
  // Selector 0 counts as no selector, so it fails like a missing entry; 3 gives the text "3".
  if (!number || *number == 0) return kParamErr;
  inkSelector = std::to_string(*number);
  return kNoErr;
}

Status CQOLYPTDriverPreference::doubleSideUnitState(yuld::Value& state) const {
  Status status = unitValue(kDoubleSideUnitStateKeyword, "DoubleSideUnitState", state);
  // Only the file path clears the result on failure; with a PPD object held, the caller's value
  // stays.
  if (status != kNoErr && !mPPDFileTypeP) state = {};
  return status;
}

Status CQOLYPTDriverPreference::HDDOptionUnitState(yuld::Value& state) const {
  Status status = unitValue("YULDHDDOptionUnitState", "HDDOptionUnitState", state);
  if (status != kNoErr && !mPPDFileTypeP) state = {};
  return status;
}

Status CQOLYPTDriverPreference::autoFeedCondition(yuld::Value& condition) const {
  Status status = fileEntry("AutoFeedCondition", condition);
  if (status != kNoErr) condition = {};
  return status;
}

Status CQOLYPTDriverPreference::printerURI(yuld::Value& printerURI) const {
  Status status = fileEntry("Printer URI", printerURI);
  if (status != kNoErr) printerURI = {};
  return status;
}
