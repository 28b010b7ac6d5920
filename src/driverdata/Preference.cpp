#include "driverdata/Preference.h"

#include "driverdata/PropertyListFile.h"
#include "os/Trace.h"

Status CQOLYPTPreference::initializeClass() {
  mPreferenceDataP = {};
  mPermissionInfo = kDefaultPermission;
  return kNoErr;
}

Status CQOLYPTPreference::cleanUpClass() {
  mPreferenceDataP = {};
  return kNoErr;
}

Status CQOLYPTPreference::loadPreference(const std::string& path) {
  Status fileStatus = kNoErr;
  return loadPreference(path, fileStatus);
}

Status CQOLYPTPreference::loadPreference(const std::string& path, Status& fileStatus) {
  try {
    auto file = CQOLYPTPropertyListFile::create();
    if (!file) return YULD_REFUSE("cannot read %s: no property list file reader", path.c_str());
    yuld::Value data;
    // The permission of the very file read, taken with its contents.
    std::uint32_t permission = kDefaultPermission;
    Status status = file->readPropertyListFileFromFilePath(
        path,
        isReadOnly() ? CQOLYPTPropertyListFile::kImmutable
                     : CQOLYPTPropertyListFile::kMutableContainersAndLeaves,
        data, fileStatus, &permission);
    if (status != kNoErr) return status;
    mPreferenceDataP = std::move(data);
    mPermissionInfo = permission;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPreference::loadPreference");
    return kParamErr;
  }
}

Status CQOLYPTPreference::savePreference(const std::string& path) {
  try {
    auto file = CQOLYPTPropertyListFile::create();
    if (!file) return YULD_REFUSE("cannot write %s: no property list file reader", path.c_str());
    // The permission is given to the new file when it is created, so that no other mode is
    // ever visible at the path and nothing is changed through a link.
    return file->writePropertyListFileToFilePath(path, mPreferenceDataP, mPermissionInfo);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPreference::savePreference");
    return kParamErr;
  }
}

yuld::Value CQOLYPTPreference::dictionaryData() const {
  return mPreferenceDataP.isDictionary() ? mPreferenceDataP : yuld::Value();
}

yuld::Value CQOLYPTPreference::dictionaryEntry(std::string_view key) const {
  const yuld::Dictionary* dictionary = mPreferenceDataP.asDictionary();
  return dictionary ? dictionary->get(key) : yuld::Value();
}
