// The support-printers entry of the printer model: names, icon and connection attribute.
#pragma once

#include <optional>

#include "driverdata/Preference.h"

class CQOLYPTSupportPrintersList : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTSupportPrintersList> create() {
    return yuldCreateShared<CQOLYPTSupportPrintersList>();
  }

  // PreferenceMethod
  // With a bundle name only that bundle is searched; without one, the device ID's ".data"
  // bundle.
  Status loadSupportPrintersList(const std::optional<std::string>& deviceID,
                                 const std::optional<std::string>& driverBasePath,
                                 const std::optional<std::string>& bundleName);
  Status loadSupportPrintersList(const std::optional<std::string>& deviceID,
                                 const std::optional<std::string>& driverBasePath);

  // AccessorMethod: the entry as stored; -50 and none when absent.
  Status printerShortName(yuld::Value& value) const;
  Status vendorDisplayName(yuld::Value& value) const;
  Status printerName(yuld::Value& value) const;
  Status printerIconName(yuld::Value& value) const;
  Status invitationKind(yuld::Value& value) const;
  Status browserName(yuld::Value& value) const;
  Status qTWAttribute(yuld::Value& value) const;
  yuld::Value supportPrintersListData() const { return dictionaryData(); }
  yuld::Value supportPrintersListSettingForKey(std::string_view key) const {
    return dictionaryEntry(key);
  }

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }

 private:
  Status entryValue(std::string_view key, yuld::Value& value) const;
};
