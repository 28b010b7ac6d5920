/*
 * Loads the SupportPrinter.xml of one printer model and reads single entries from it. The bundle
 * is picked by an explicit name or, failing that, by a name built from the device ID. The
 * accessors share entryValue, so they treat a missing entry in the same way.
 */
#include "driverdata/SupportPrintersList.h"

#include "driverdata/DataFolder.h"
#include "os/Trace.h"

Status CQOLYPTSupportPrintersList::loadSupportPrintersList(
    const std::optional<std::string>& deviceID, const std::optional<std::string>& driverBasePath,
    const std::optional<std::string>& bundleName) {
  // A given bundle name makes the device ID irrelevant, so it may then be absent without an error.
  if (!bundleName) return loadSupportPrintersList(deviceID, driverBasePath);
  return yuld::loadDataFolderResource(*this, driverBasePath, yuld::kSupportPrintersSubfolder,
                                      bundleName, "SupportPrinter", "xml", false);
}

Status CQOLYPTSupportPrintersList::loadSupportPrintersList(
    const std::optional<std::string>& deviceID, const std::optional<std::string>& driverBasePath) {
  // Has to come before the bundle name is built below, which dereferences the optional.
  if (!deviceID) {
    YULD_TRACE_NOTE("no support printer list: the PPD gives no device ID");
    return kParamErr;
  }
  // A device ID of "ABC" leads to the bundle "ABC.data".
  return yuld::loadDataFolderResource(*this, driverBasePath, yuld::kSupportPrintersSubfolder,
                                      *deviceID + ".data", "SupportPrinter", "xml", false);
}

Status CQOLYPTSupportPrintersList::entryValue(std::string_view key, yuld::Value& value) const {
  // The output is assigned before the test, so a failed look-up also replaces what the caller's
  // variable held.
  value = dictionaryEntry(key);
  return value ? kNoErr : kParamErr;
}

Status CQOLYPTSupportPrintersList::printerShortName(yuld::Value& value) const {
  return entryValue("ZVPrinterShortName", value);
}
Status CQOLYPTSupportPrintersList::vendorDisplayName(yuld::Value& value) const {
  return entryValue("ZVVendorDisplayName", value);
}
Status CQOLYPTSupportPrintersList::printerName(yuld::Value& value) const {
  return entryValue("ZVPrinterName", value);
}
Status CQOLYPTSupportPrintersList::printerIconName(yuld::Value& value) const {
  return entryValue("ZVPrinterIconName", value);
}
Status CQOLYPTSupportPrintersList::invitationKind(yuld::Value& value) const {
  return entryValue("ZVInvitationKind", value);
}
Status CQOLYPTSupportPrintersList::browserName(yuld::Value& value) const {
  return entryValue("ZVBrowserName", value);
}
Status CQOLYPTSupportPrintersList::qTWAttribute(yuld::Value& value) const {
  return entryValue("ZVQTWAttribute", value);
}
