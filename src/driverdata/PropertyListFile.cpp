/*
 * Puts the whole-file helpers of yuld behind methods that answer with a status or an empty value,
 * and catches what the helpers throw. The shorter read overloads forward to the longest one, which
 * does the parsing, so a change there reaches each way of reading. Writing builds the complete XML
 * text in memory before the target is touched. Failures of the helpers are folded into kParamErr.
 */
#include "driverdata/PropertyListFile.h"

#include "os/File.h"
#include "os/PropertyList.h"
#include "os/Trace.h"

std::unique_ptr<CQOLYPTPropertyListFile> CQOLYPTPropertyListFile::create() {
  try {
    auto file = std::make_unique<CQOLYPTPropertyListFile>();
    if (file->initializeClass() != kNoErr) return nullptr;
    return file;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::create");
    return nullptr;
  }
}

// Works through a throwaway object and drops the status, so an unreadable file and a malformed one
// look alike here. A caller that has to know the reason needs the overload with fileStatus.
yuld::Value CQOLYPTPropertyListFile::propertyListDataFromFilePath(const std::string& path,
                                                                  std::int32_t mutability) {
  auto file = create();
  if (!file) return {};
  yuld::Value value;
  if (file->readPropertyListFileFromFilePath(path, mutability, value) != kNoErr) return {};
  return value;
}

Status CQOLYPTPropertyListFile::readPropertyListFileFromFilePath(const std::string& path,
                                                                 yuld::Value& propertyListData) {
  // The default is the fully mutable form, so the caller gets a tree of its own that it may
  // change.
  return readPropertyListFileFromFilePath(path, kMutableContainersAndLeaves, propertyListData);
}

Status CQOLYPTPropertyListFile::readPropertyListFileFromFilePath(const std::string& path,
                                                                 std::int32_t mutability,
                                                                 yuld::Value& propertyListData) {
  // Receives the byte-level status and is then dropped; callers of this overload see the combined
  // result alone.
  Status fileStatus = kNoErr;
  return readPropertyListFileFromFilePath(path, mutability, propertyListData, fileStatus);
}

Status CQOLYPTPropertyListFile::readPropertyListFileFromFilePath(const std::string& path,
                                                                 std::int32_t mutability,
                                                                 yuld::Value& propertyListData,
                                                                 Status& fileStatus,
                                                                 std::uint32_t* permission) {
  try {
    // The helper knows shared or not shared, nothing finer: code 0 gives true, while 1 and 2 both
    // give false and so behave alike.
    const Status status = yuld::readParsedPropertyListFile(
        path, mutability == kImmutable, propertyListData, fileStatus, permission);
    return status == kNoErr ? kNoErr : kParamErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::readPropertyListFileFromFilePath");
    return kParamErr;
  }
}

Status CQOLYPTPropertyListFile::writePropertyListFileToFilePath(const std::string& path,
                                                                const yuld::Value& propertyListData,
                                                                std::uint32_t permission) {
  try {
    // Refusing here, before any file work, leaves an existing file at the path as it was.
    if (propertyListData.isNone()) {
      return YULD_REFUSE("cannot write %s: nothing to write", path.c_str());
    }
    std::string xml;
    // Empty text counts as a failure even when the serializer reports success; otherwise a good
    // file could be replaced by one of zero length.
    if (yuld::serializePropertyList(propertyListData, xml) != kNoErr || xml.empty()) {
      return YULD_REFUSE("cannot write %s: the settings are not a property list", path.c_str());
    }
    return yuld::writeFileAtomically(path, xml, permission) == kNoErr
               ? kNoErr
               : YULD_REFUSE("cannot write %s", path.c_str());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::writePropertyListFileToFilePath");
    return kParamErr;
  }
}

Status CQOLYPTPropertyListFile::getPermissionAtPath(const std::string& path,
                                                    std::uint32_t& permission) {
  try {
    return yuld::filePermission(path, permission) == kNoErr
               ? kNoErr
               : YULD_REFUSE("cannot read the permission of %s", path.c_str());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::getPermissionAtPath");
    return kParamErr;
  }
}

Status CQOLYPTPropertyListFile::setPermission(std::uint32_t permission, const std::string& path) {
  try {
    // The trace prints the permission in octal, so 0644 appears as 644 and not as its decimal
    // value 420.
    return yuld::setFilePermission(path, permission) == kNoErr
               ? kNoErr
               : YULD_REFUSE("cannot set the permission of %s to %o", path.c_str(), permission);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::setPermission");
    return kParamErr;
  }
}
