// The command module's data: the printer's own numbers for the driver's paper sizes and
// media, from the first file of type "cmd" in the command module folder.
#pragma once

#include <optional>

#include "driverdata/CommandDataParameter.h"
#include "driverdata/Preference.h"

class CQOLYPTCommandData : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTCommandData> create() {
    return yuldCreateShared<CQOLYPTCommandData>();
  }

  // PreferenceMethod
  // A folder that is no bundle leaves the table empty (0); a bundle without any "cmd" file
  // fails with -50.
  Status loadCommandData(const std::optional<std::string>& commandModuleName,
                         const std::optional<std::string>& driverBasePath);

  // AccessorMethod
  yuld::Value commandDataData() const { return dictionaryData(); }
  // "PaperSize" and "Media" come from "RemoteMI" when the file has one; none when absent.
  std::unique_ptr<CQOLYPTCommandDataParameter> commandDataSettingForKey(std::string_view key) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }
};
