#include "driverdata/PropertyListFile.h"

#include <map>
#include <mutex>

#include "os/File.h"
#include "os/PropertyList.h"
#include "os/Trace.h"

namespace {

// Data files are read by every set-up and seldom change: each is parsed once for as long
// as its bytes stay the same.
class ParsedFiles {
 public:
  // The value of the bytes read from the path, shared or a copy of the reader's own; none
  // when they are no property list.
  yuld::Value valueOf(const std::string& path, const std::string& bytes, bool shared) {
    {
      std::lock_guard lock(mutex_);
      auto found = files_.find(path);
      if (found != files_.end() && found->second.bytes == bytes) {
        return shared ? found->second.value : found->second.value.deepCopy();
      }
    }
    yuld::Value value;
    if (yuld::parsePropertyList(bytes, value) != kNoErr || value.isNone()) return {};
    std::lock_guard lock(mutex_);
    files_[path] = {bytes, shared ? value : value.deepCopy()};
    return value;
  }

 private:
  struct Parsed {
    std::string bytes;
    yuld::Value value;  // written by no reader
  };
  std::mutex mutex_;
  std::map<std::string, Parsed, std::less<>> files_;
};

ParsedFiles& parsedFiles() {
  static ParsedFiles* files = new ParsedFiles;  // lives as long as the process
  return *files;
}

}  // namespace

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

yuld::Value CQOLYPTPropertyListFile::propertyListDataFromFilePath(const std::string& path) {
  auto file = create();
  if (!file) return {};
  yuld::Value value;
  if (file->readPropertyListFileFromFilePath(path, value) != kNoErr) return {};
  return value;
}

Status CQOLYPTPropertyListFile::readPropertyListFileFromFilePath(const std::string& path,
                                                                 yuld::Value& propertyListData) {
  return readPropertyListFileFromFilePath(path, kMutableContainersAndLeaves, propertyListData);
}

Status CQOLYPTPropertyListFile::readPropertyListFileFromFilePath(const std::string& path,
                                                                 std::int32_t mutability,
                                                                 yuld::Value& propertyListData) {
  Status fileStatus = kNoErr;
  return readPropertyListFileFromFilePath(path, mutability, propertyListData, fileStatus);
}

Status CQOLYPTPropertyListFile::readPropertyListFileFromFilePath(const std::string& path,
                                                                 std::int32_t mutability,
                                                                 yuld::Value& propertyListData,
                                                                 Status& fileStatus) {
  try {
    std::string bytes;
    fileStatus = yuld::readFile(path, bytes);
    if (fileStatus != kNoErr) return kParamErr;
    yuld::Value value = parsedFiles().valueOf(path, bytes, mutability == kImmutable);
    if (value.isNone()) {
      YULD_TRACE(1, "data file %s refused: not a property list", path.c_str());
      return kParamErr;
    }
    propertyListData = std::move(value);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::readPropertyListFileFromFilePath");
    return kParamErr;
  }
}

Status CQOLYPTPropertyListFile::writePropertyListFileToFilePath(const std::string& path,
                                                                const yuld::Value& propertyListData,
                                                                std::uint32_t permission) {
  try {
    if (propertyListData.isNone()) return kParamErr;
    std::string xml;
    if (yuld::serializePropertyList(propertyListData, xml) != kNoErr || xml.empty()) {
      return kParamErr;
    }
    return yuld::writeFileAtomically(path, xml, permission) == kNoErr ? kNoErr : kParamErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::writePropertyListFileToFilePath");
    return kParamErr;
  }
}

Status CQOLYPTPropertyListFile::getPermissionAtPath(const std::string& path,
                                                    std::uint32_t& permission) {
  try {
    return yuld::filePermission(path, permission) == kNoErr ? kNoErr : kParamErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::getPermissionAtPath");
    return kParamErr;
  }
}

Status CQOLYPTPropertyListFile::setPermission(std::uint32_t permission, const std::string& path) {
  try {
    return yuld::setFilePermission(path, permission) == kNoErr ? kNoErr : kParamErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPropertyListFile::setPermission");
    return kParamErr;
  }
}
