// The optional convert tables file of the machine folder ("PrintingMode" and others).
#pragma once

#include <optional>

#include "driverdata/ConvertTableParameter.h"
#include "driverdata/Preference.h"

class CQOLYPTConvertTable : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTConvertTable> create() {
    return yuldCreateShared<CQOLYPTConvertTable>();
  }

  // PreferenceMethod
  // A machine folder without the file leaves the table empty and answers 0.
  Status loadConvertTable(const std::optional<std::string>& machineBundleName,
                          const std::optional<std::string>& driverBasePath);

  // AccessorMethod
  yuld::Value convertTableData() const { return dictionaryData(); }
  // A record for every name of a loaded table (over none for an absent name).
  std::unique_ptr<CQOLYPTConvertTableParameter> convertTableSettingForKey(
      std::string_view name) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }
};
