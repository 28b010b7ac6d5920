// The optional command specifications file of the machine folder ("PaperPath" and others).
#pragma once

#include <optional>

#include "driverdata/CommandSpecParameter.h"
#include "driverdata/Preference.h"

class CQOLYPTCommandSpec : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTCommandSpec> create() {
    return yuldCreateShared<CQOLYPTCommandSpec>();
  }

  // PreferenceMethod
  // A machine folder without the file leaves the table empty and answers 0.
  Status loadCommandSpec(const std::optional<std::string>& machineBundleName,
                         const std::optional<std::string>& driverBasePath);

  // AccessorMethod
  yuld::Value CommandSpecData() const { return dictionaryData(); }
  // A record for every name of a loaded table (over none for an absent name).
  std::unique_ptr<CQOLYPTCommandSpecParameter> commandSpecSettingForKey(
      std::string_view name) const;

 protected:
  // The largest of the driver's files; its records only read it.
  bool isReadOnly() const override { return true; }
};
