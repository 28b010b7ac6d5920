/*
 * Keeps one device's saved option choices in memory and in a property list in the cache folder.
 * loadGlobalSetting fills the table and remembers the device ID; the choice methods then read and
 * change that table in memory, and saveGlobalSetting writes it back. A save therefore needs an
 * earlier load, and it is refused when that load met a file it could not read. Apart from this,
 * setupGlobalSettingSupportOptions builds the list of options that may have a global setting,
 * which isAvailableGlobalSettingOption searches; the choice methods do not consult that list.
 */
#include "driverdata/GlobalSetting.h"

#include <algorithm>

#include "driverdata/DataFolder.h"
#include "driverdata/DataManagerCommonInfo.h"
#include "os/File.h"
#include "os/Paths.h"
#include "os/PlatformRelease.h"
#include "os/Trace.h"
#include "ppd/AttributeDataType.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace {

// The cache folders, outermost first.
constexpr std::string_view kCacheFolders[] = {
    "/Library/Caches/Talvo",
    "/Library/Caches/Talvo/Orvane",
    "/Library/Caches/Talvo/Orvane/DriverPreference",
};

// With "/" replaced the ID cannot add a folder to the path, and with a leading "." replaced the
// file is not a hidden one: "../x" becomes "_._x".
std::string safeFileNamePart(std::string_view deviceID) {
  std::string name(deviceID);
  std::replace(name.begin(), name.end(), '/', '_');
  if (!name.empty() && name.front() == '.') name.front() = '_';
  return name;
}

}  // namespace

Status CQOLYPTGlobalSetting::initializeClass() {
  Status status = CQOLYPTPreference::initializeClass();
  if (status != kNoErr) return status;
  mGlobalSettingOptionsP.reset();
  mDeviceIDP.reset();
  mUnreadableFileP = false;
  return kNoErr;
}

std::string CQOLYPTGlobalSetting::globalSettingPath(std::string_view deviceID) {
  return yuld::cacheFilePath(safeFileNamePart(deviceID), ".gs.plist");
}

std::vector<std::string> CQOLYPTGlobalSetting::supportOptionsFromCandidates(
    const std::vector<std::string>& candidates,
    const std::function<std::optional<std::string>(const std::string&)>& keywordOfOption,
    const std::function<bool(const std::string&)>& isInstallable) {
  // The result holds the keyword that keywordOfOption returned, not the candidate text, and that
  // same keyword is tested for installability. Candidates repeated in the input are repeated in
  // the result.
  std::vector<std::string> options;
  for (const std::string& candidate : candidates) {
    std::optional<std::string> keyword = keywordOfOption(candidate);
    if (!keyword || isInstallable(*keyword)) continue;
    options.push_back(*keyword);
  }
  return options;
}

Status CQOLYPTGlobalSetting::loadGlobalSetting(const std::string& deviceID) {
  try {
    const std::string path = globalSettingPath(deviceID);
    // The cache folder is shared: a save killed in another process may have left its
    // temporary file there.
    yuld::removeAbandonedTemporaryFiles(path);
    // fileStatus reports on the file itself, apart from status, because a file that is no property
    // list may be replaced by a save but an unreadable one may not.
    Status fileStatus = kNoErr;
    Status status = loadPreference(path, fileStatus);
    if (status != kNoErr || !mPreferenceDataP.isDictionary()) {
      // An empty dictionary, rather than none, lets setGlobalSettingChoice add entries for a
      // device that has no file yet.
      mPreferenceDataP = yuld::Value::dictionary();
      mPermissionInfo = kDefaultPermission;
    }
    // Only "nothing there" and "not a property list" may be replaced by the next save.
    mUnreadableFileP = fileStatus != kNoErr && fileStatus != yuld::kFileNotFoundErr;
    // The ID is kept even when nothing was read, so the first save can create the file.
    mDeviceIDP = deviceID;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGlobalSetting::loadGlobalSetting");
    return kParamErr;
  }
}

Status CQOLYPTGlobalSetting::createGlobalSettingDirectory() {
  try {
    // The order matters, since each folder lies in the one before it. A folder that already exists
    // is left as it is.
    for (std::string_view folder : kCacheFolders) {
      const std::string path = yuld::rootedPath(folder);
      if (yuld::pathExists(path)) continue;
      if (yuld::createFolder(path, kCacheFolderPermission) != kNoErr) {
        return YULD_REFUSE("cannot create the settings folder %s", path.c_str());
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGlobalSetting::createGlobalSettingDirectory");
    return kParamErr;
  }
}

Status CQOLYPTGlobalSetting::saveGlobalSetting() {
  try {
    if (!mDeviceIDP) {
      return YULD_REFUSE("global setting not saved: it was loaded without a device ID");
    }
    if (mUnreadableFileP) {
      return YULD_REFUSE(
          "global setting not saved: its file could not be read, and saving would replace it");
    }
    const std::string path = globalSettingPath(*mDeviceIDP);
    // The folders may be missing on a first save, so they are made before the file is written.
    Status status = createGlobalSettingDirectory();
    if (status != kNoErr) return status;
    return savePreference(path);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGlobalSetting::saveGlobalSetting");
    return kParamErr;
  }
}

Status CQOLYPTGlobalSetting::globalSettingChoiceForOption(
    std::string_view option, std::optional<std::string>& choice) const {
  const yuld::Dictionary* table = mPreferenceDataP.asDictionary();
  if (!table) return kParamErr;
  const std::string* saved = table->findString(option);
  // The text is copied, so the caller holds no pointer into the table.
  choice = saved ? std::optional<std::string>(*saved) : std::nullopt;
  return kNoErr;
}

Status CQOLYPTGlobalSetting::setGlobalSettingChoice(const std::optional<std::string>& choice,
                                                    const std::optional<std::string>& option) {
  try {
    yuld::Dictionary* table = mPreferenceDataP.asDictionary();
    if (!table || !choice || !option) {
      return YULD_REFUSE("global setting %s not set: %s",
                         option ? option->c_str() : "(NULL option)",
                         !table    ? "no setting table is loaded"
                         : !choice ? "NULL choice"
                                   : "NULL option");
    }
    // Changes the table in memory only; the file follows with saveGlobalSetting.
    table->set(*option, yuld::Value::string(*choice));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGlobalSetting::setGlobalSettingChoice");
    return kParamErr;
  }
}

bool CQOLYPTGlobalSetting::isAvailableGlobalSettingOption(std::string_view option) const {
  // Before setup there is no list, and no option counts as available.
  if (!mGlobalSettingOptionsP) return false;
  return std::find(mGlobalSettingOptionsP->begin(), mGlobalSettingOptionsP->end(), option) !=
         mGlobalSettingOptionsP->end();
}

Status CQOLYPTGlobalSetting::setupGlobalSettingSupportOptions(
    const CQOLYPTPPDOptionManager* ppdOptionManager, const CQOLYPTPPDFileType* ppdFileType,
    const CQOLYPTAttributeDataType* machinePluginType) {
  try {
    std::vector<std::string> options;
    // From that release on, no candidates are gathered and the list is set empty: 1137.0 builds a
    // list, 1138.0 does not. An empty list still shows that setup has run.
    if (yuld::platformRelease() < kNoGlobalSettingsRelease) {
      std::vector<std::string> candidates;
      auto info = machinePluginType
                      ? machinePluginType->attributeForKeyword("YULDGlobalSettingInfo")
                      : nullptr;
      // A plug-in attribute without text still counts as the source; the common information is
      // read only when the attribute is absent.
      if (info) {
        const std::string text = info->valueString().value_or(std::string());
        Status status =
            info->keywordsFromString(text, CQOLYPTPPDAttribute::rangeOfText(text), &candidates);
        if (status != kNoErr) return status;
      } else {
        auto commonInfo = CQOLYPTDataManagerCommonInfo::create();
        if (!commonInfo) return YULD_REFUSE("no common information file reader");
        Status status = commonInfo->loadDataManagerCommonInfo();
        if (status != kNoErr) return status;
        yuld::Value list = commonInfo->globalSettingOptions();
        if (const yuld::Array* items = list.asArray()) {
          for (const yuld::Value& item : *items) {
            // Entries that are not text are passed over.
            if (const std::string* keyword = item.asString()) candidates.push_back(*keyword);
          }
        }
      }
      Status status = supportOptionsInTable(candidates, ppdOptionManager, ppdFileType, options);
      if (status != kNoErr) return status;
    }
    // Assigned last, so a failure above keeps the earlier list.
    mGlobalSettingOptionsP = std::move(options);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTGlobalSetting::setupGlobalSettingSupportOptions");
    return kParamErr;
  }
}

Status CQOLYPTGlobalSetting::supportOptionsInTable(const std::vector<std::string>& candidates,
                                                   const CQOLYPTPPDOptionManager* ppdOptionManager,
                                                   const CQOLYPTPPDFileType* ppdFileType,
                                                   std::vector<std::string>& options) {
  // The merged table finds the option, but the PPD's own table says which ones are installable.
  // Without the own table nothing is filtered out; without the merged table no candidate is found,
  // and the list is empty with kNoErr.
  const CQOLYPTPPDOptionManager* ownTable = ppdFileType ? ppdFileType->ppdOptionManager() : nullptr;
  const std::vector<std::string>* installable = ownTable ? ownTable->installableOptions() : nullptr;
  options = supportOptionsFromCandidates(
      candidates,
      [ppdOptionManager](const std::string& candidate) -> std::optional<std::string> {
        auto option = ppdOptionManager ? ppdOptionManager->ppdOptionForKeyword(candidate) : nullptr;
        if (!option) return std::nullopt;
        return option->keyword();
      },
      [installable](const std::string& keyword) {
        return installable &&
               std::find(installable->begin(), installable->end(), keyword) != installable->end();
      });
  return kNoErr;
}
