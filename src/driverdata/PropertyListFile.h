// Whole-file access to property lists: read (XML or binary), atomic XML write, and the
// file's POSIX permission. Stateless; made for one operation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTPropertyListFile {
 public:
  // Mutability codes of a read. A file is parsed once while it stays the same: an
  // immutable read shares that tree (its reader must never write it), the others get copies
  // of their own.
  static constexpr std::int32_t kImmutable = 0;
  static constexpr std::int32_t kMutableContainers = 1;
  static constexpr std::int32_t kMutableContainersAndLeaves = 2;

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPropertyListFile> create();
  Status initializeClass() { return kNoErr; }

  // PropertyListMethod
  // The file's value, or none on any failure (never an empty dictionary).
  static yuld::Value propertyListDataFromFilePath(
      const std::string& path, std::int32_t mutability = kMutableContainersAndLeaves);
  Status readPropertyListFileFromFilePath(const std::string& path, yuld::Value& propertyListData);
  Status readPropertyListFileFromFilePath(const std::string& path, std::int32_t mutability,
                                          yuld::Value& propertyListData);
  // As above; `fileStatus` receives the status of reading the file's bytes (kNoErr when
  // they were read, whether or not they parse), and `permission` (when given) the file's
  // POSIX permission as it was read.
  Status readPropertyListFileFromFilePath(const std::string& path, std::int32_t mutability,
                                          yuld::Value& propertyListData, Status& fileStatus,
                                          std::uint32_t* permission = nullptr);
  // Writes the XML form atomically: a new file, created exclusively beside the target with
  // exactly `permission`, is renamed over it. A symbolic link at the target is replaced,
  // never followed. Creates no folder.
  Status writePropertyListFileToFilePath(const std::string& path,
                                         const yuld::Value& propertyListData,
                                         std::uint32_t permission = 0666);

  // PermissionMethod
  Status getPermissionAtPath(const std::string& path, std::uint32_t& permission);
  Status setPermission(std::uint32_t permission, const std::string& path);
};
