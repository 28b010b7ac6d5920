// The printer information file of the machine folder: base resolution, command type and
// CD clip print attribute, read through one record per section.
#pragma once

#include <optional>

#include "driverdata/Preference.h"
#include "driverdata/PrinterInfoParameter.h"

class CQOLYPTPrinterInfo : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPrinterInfo> create() {
    return yuldCreateShared<CQOLYPTPrinterInfo>();
  }

  // PreferenceMethod
  Status loadPrinterInfo(const std::optional<std::string>& machineBundleName,
                         const std::optional<std::string>& driverBasePath);

  // AccessorMethod
  yuld::Value printerInfoData() const { return dictionaryData(); }
  // A record over the section (also over an absent one); none when no dictionary is held.
  std::unique_ptr<CQOLYPTPrinterInfoParameter> printerInfoDataSettingForKey(
      std::string_view section) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }
};
