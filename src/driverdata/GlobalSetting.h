// The saved choices of the global-setting options of one printer model, read from and
// written to its file in the cache folder: the one file the library writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driverdata/Preference.h"

class CQOLYPTAttributeDataType;
class CQOLYPTPPDFileType;
class CQOLYPTPPDOptionManager;

class CQOLYPTGlobalSetting : public CQOLYPTPreference {
 public:
  // The release from which no option keeps a global setting.
  static constexpr double kNoGlobalSettingsRelease = 1138.0;
  static constexpr std::uint32_t kCacheFolderPermission = 0777;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTGlobalSetting> create() {
    return yuldCreateShared<CQOLYPTGlobalSetting>();
  }
  Status initializeClass() override;

  // SetupMethod
  // The candidates are the plug-in's "YULDGlobalSettingInfo" keywords, else the common
  // information's list; those that the merged option table has become the option list.
  Status setupGlobalSettingSupportOptions(const CQOLYPTPPDOptionManager* ppdOptionManager,
                                          const CQOLYPTPPDFileType* ppdFileType,
                                          const CQOLYPTAttributeDataType* machinePluginType);

  // PreferenceMethod
  // A missing file, or one that is no property list with a dictionary at its top, starts
  // an empty table; a file that exists but cannot be read also leaves an empty table, and
  // no later save may replace it.
  Status loadGlobalSetting(const std::string& deviceID);
  Status saveGlobalSetting();
  Status createGlobalSettingDirectory();
  // The file of a device ID; "/" and a leading "." of the ID are replaced so that the
  // name stays inside the cache folder.
  static std::string globalSettingPath(std::string_view deviceID);

  // AccessorMethod
  // -50 without a table; else the saved choice, none when nothing is saved.
  Status globalSettingChoiceForOption(std::string_view option,
                                      std::optional<std::string>& choice) const;
  Status setGlobalSettingChoice(const std::optional<std::string>& choice,
                                const std::optional<std::string>& option);
  yuld::Value globalSettingData() const { return dictionaryData(); }
  const std::optional<std::vector<std::string>>& globalSettingOptions() const {
    return mGlobalSettingOptionsP;
  }
  bool isAvailableGlobalSettingOption(std::string_view option) const;
  const std::optional<std::string>& deviceID() const { return mDeviceIDP; }

  // The option list from candidates: each one whose option `keywordOfOption` finds and
  // that `isInstallable` does not name, in candidate order.
  static std::vector<std::string> supportOptionsFromCandidates(
      const std::vector<std::string>& candidates,
      const std::function<std::optional<std::string>(const std::string&)>& keywordOfOption,
      const std::function<bool(const std::string&)>& isInstallable);

 private:
  // The candidates that name options of the merged table and are not installable options
  // of the PPD's own table.
  static Status supportOptionsInTable(const std::vector<std::string>& candidates,
                                      const CQOLYPTPPDOptionManager* ppdOptionManager,
                                      const CQOLYPTPPDFileType* ppdFileType,
                                      std::vector<std::string>& options);

  std::optional<std::vector<std::string>> mGlobalSettingOptionsP;
  std::optional<std::string> mDeviceIDP;
  // The file at the device's path exists but could not be read: saving is refused so that
  // the next save cannot replace settings it never saw.
  bool mUnreadableFileP = false;
};
