// Files: whole read, atomic write, POSIX permission and dates, folder creation, existence.
//
// Status codes of this API (one mapping from errno, statusFromErrno):
//   kNoErr             success
//   kFileNotFoundErr   (-43) nothing at the path, or a folder on the way is missing
//   kPermissionErr     (-54) the system refused access (EACCES, EPERM, EROFS)
//   kDuplicateFileErr  (-48) something already exists where a new entry was to be made
//   kDiskFullErr       (-34) no space left (ENOSPC, EDQUOT)
//   kIOErr             (-36) any other failure of the system, something other than a
//                            regular file where one was expected, or a file larger than
//                            kMostFileBytes or than memory allows
//   kParamErr          (-50) an empty path
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"

namespace yuld {

inline constexpr Status kDiskFullErr = -34;
inline constexpr Status kIOErr = -36;
inline constexpr Status kFileNotFoundErr = -43;
inline constexpr Status kDuplicateFileErr = -48;
inline constexpr Status kPermissionErr = -54;

// The status for an errno value (0 gives kNoErr).
Status statusFromErrno(int error);

// The most bytes the library reads from one file (data files, plug-in files, PPDs, and the
// text a compressed PPD inflates to): far above any real one, so that a huge or sparse file
// cannot take the process's memory.
inline constexpr std::uint64_t kMostFileBytes = std::uint64_t{64} << 20;

// Opens the file for reading, following a symbolic link, close-on-exec and without waiting
// for a FIFO's writer. Only a regular file of at most kMostFileBytes is taken; anything else
// gives kIOErr and a level-1 trace line naming the file (and its size). On success the
// caller owns `fd`, and `size` (when given) holds the file's size as opened.
Status openFileToRead(const std::string& path, int& fd, std::uint64_t* size = nullptr);

// Reads the whole file as openFileToRead opens it; a folder, a device, a FIFO or a file
// above kMostFileBytes gives kIOErr.
Status readFile(const std::string& path, std::string& contents);

// Writes the bytes to a new file beside the target, gives it exactly the permission `mode`
// (no umask), flushes it and renames it over the target, so that a reader sees the whole
// old file or the whole new one. A symbolic link at the target is replaced, never
// followed. On failure the target is unchanged and no temporary file stays; a write killed
// on the way leaves at most a temporary file named "." + the target's name + ".tmp-" + six
// characters, which the next write of the target removes.
Status writeFileAtomically(const std::string& path, std::string_view contents,
                           std::uint32_t mode = 0666);

struct FileInfo {
  std::uint32_t permission = 0;  // the POSIX permission bits (07777)
  bool isFolder = false;
  // Seconds since 2001-01-01 00:00:00 UTC. Where the file system keeps no creation date,
  // the status-change date stands in for it.
  double creationDate = 0.0;
  double modificationDate = 0.0;
};

// What tells that a file is still the one last read, without reading it: replacing it or
// writing into it moves one of these (times to the nanosecond).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::uint32_t mode = 0;  // type and permission bits
  std::int64_t modifiedSeconds = 0;
  std::uint32_t modifiedNanoseconds = 0;
  std::int64_t changedSeconds = 0;
  std::uint32_t changedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of what is at the path, following symbolic links.
Status fileIdentity(const std::string& path, FileIdentity& identity);
// As above; `settled` tells whether its last change is at least `settledSeconds` old by the
// clock read before the look-up. A later change then moves its times, however coarse their
// steps; one within that time may keep them, so that the identity proves nothing yet. Two
// seconds cover the coarsest steps of the usual file systems.
inline constexpr std::int64_t kSettledSeconds = 2;
Status fileIdentity(const std::string& path, FileIdentity& identity, bool& settled,
                    std::int64_t settledSeconds = kSettledSeconds);

// Removes the temporary files that killed writes of the target left beside it; those that a
// live writer holds stay. A folder whose last look found none of them is not listed again
// while its identity stays and is settled (`settledSeconds` as for fileIdentity): a new
// entry moves its times.
void removeAbandonedTemporaryFiles(const std::string& path,
                                   std::int64_t settledSeconds = kSettledSeconds);

// The attributes of the file at the path, following symbolic links.
Status fileInfo(const std::string& path, FileInfo& info);
// The POSIX permission bits of the file at the path, following symbolic links; `permission`
// is untouched on failure.
Status filePermission(const std::string& path, std::uint32_t& permission);
// Sets the POSIX permission bits to exactly `permission`, following symbolic links.
Status setFilePermission(const std::string& path, std::uint32_t permission);

// Creates the folder with exactly the permission `mode`. With `intermediate`, missing parent
// folders are made too (with the same mode) and an existing folder at the path is success;
// without it, an existing entry gives kDuplicateFileErr and a missing parent
// kFileNotFoundErr.
Status createFolder(const std::string& path, std::uint32_t mode, bool intermediate = false);

// Existence, following symbolic links (a dangling link exists as nothing).
bool pathExists(const std::string& path);
bool fileExists(const std::string& path);    // something that is not a folder
bool folderExists(const std::string& path);  // a folder

// Names of the entries of a folder (without "." and ".."), sorted bytewise.
Status folderEntries(const std::string& path, std::vector<std::string>& names);

}  // namespace yuld
