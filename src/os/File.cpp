#include "os/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

#include "os/Random.h"
#include "os/Trace.h"

namespace yuld {
namespace {

// Seconds between 1970-01-01 and 2001-01-01.
constexpr double kUnixToAbsolute = 978307200.0;

double absoluteTime(const struct statx_timestamp& t) {
  return static_cast<double>(t.tv_sec) - kUnixToAbsolute + static_cast<double>(t.tv_nsec) * 1e-9;
}

Status lastError() { return statusFromErrno(errno); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
  // Hands the descriptor over, open.
  int release() { return std::exchange(fd_, -1); }
  // Closes now and answers whether the close succeeded.
  bool close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

// An empty path names no file: the cause for the step that fails through it.
Status noPath(const char* what) {
  YULD_TRACE_NOTE("no path given for %s", what);
  return kParamErr;
}

Status statPath(const std::string& path, struct statx& info, unsigned mask) {
  if (path.empty()) return noPath("a file to look up");
  if (::statx(AT_FDCWD, path.c_str(), 0, mask, &info) != 0) return lastError();
  return kNoErr;
}

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Status writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// Temporary files of an atomic write. Each is named "." + the target's name (cut to fit) +
// ".tmp-" + six random characters, and its writer holds an exclusive lock on it for as long
// as it has a name. The lock goes with the writer's process, so a temporary file that
// nobody holds was left by a write that was killed, and the next write (or
// removeAbandonedTemporaryFiles) removes it.

constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kNameAttempts = 100;

std::string temporaryPrefix(const std::string& target) {
  const std::size_t room = NAME_MAX - 1 - kTemporaryMark.size() - kSuffixLength;
  return "." + target.substr(0, room) + std::string(kTemporaryMark);
}

std::string randomSuffix() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kSuffixLength];
  randomBytes(bytes, sizeof bytes);
  std::string suffix;
  for (const unsigned char byte : bytes) suffix += kAlphabet[byte % (sizeof kAlphabet - 1)];
  return suffix;
}

// Answers whether the listing found none of the temporary files.
bool removeAbandoned(int folder, const std::string& prefix) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return false;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return false;
  }
  std::vector<std::string> names;
  try {
    while (const dirent* entry = ::readdir(entries)) {
      const std::string_view name = entry->d_name;
      if (name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix)) {
        names.emplace_back(name);
      }
    }
  } catch (...) {
    YULD_CAUGHT("removeAbandoned");
    ::closedir(entries);
    return false;
  }
  ::closedir(entries);
  for (const std::string& name : names) {
    // Never through a link, and only a regular file.
    FileDescriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat held {};
    if (file.get() < 0 || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;  // its writer is alive
    // Still the same file under that name (its writer may have renamed it meanwhile).
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
      ::unlinkat(folder, name.c_str(), 0);
    }
  }
  return names.empty();
}

Status fillTemporary(int fd, std::string_view contents, std::uint32_t mode) {
  Status status = writeAll(fd, contents);
  if (status == kNoErr && ::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0) {
    status = lastError();
  }
  if (status == kNoErr && ::fsync(fd) != 0) status = lastError();
  return status;
}

// Names a file made with O_TMPFILE, which is locked and written whole by then.
Status linkUnnamed(int fd, int folder, const std::string& prefix, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = prefix + randomSuffix();
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return kNoErr;
    // AT_EMPTY_PATH needs a capability that most callers lack; /proc does not.
    if (errno != EEXIST &&
        ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return kNoErr;
    }
    if (errno != EEXIST) return lastError();
  }
  return kDuplicateFileErr;
}

// Creates a named temporary file exclusively, so that nothing planted beside the target is
// reused, and locks it.
Status createNamed(int folder, const std::string& prefix, std::uint32_t mode, std::string& name,
                   FileDescriptor& file) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = prefix + randomSuffix();
    FileDescriptor created(::openat(folder, name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                    static_cast<mode_t>(mode & 0777)));
    if (created.get() >= 0) {
      ::flock(created.get(), LOCK_EX);
      file = std::move(created);
      return kNoErr;
    }
    if (errno != EEXIST) return lastError();
  }
  return kDuplicateFileErr;
}

}  // namespace

Status statusFromErrno(int error) {
  switch (error) {
    case 0:
      return kNoErr;
    case ENOENT:
    case ENOTDIR:
      return kFileNotFoundErr;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionErr;
    case EEXIST:
      return kDuplicateFileErr;
    case ENOSPC:
    case EDQUOT:
      return kDiskFullErr;
    default:
      return kIOErr;
  }
}

namespace {

// A file that is not taken: the line, and the cause for the step that fails through it.
Status refuseFile(const std::string& path, const char* why, std::uint64_t size) {
  YULD_TRACE(1, "file %s refused: %s (%llu bytes)", path.c_str(), why,
             static_cast<unsigned long long>(size));
  YULD_TRACE_NOTE("%s refused: %s (%llu bytes)", path.c_str(), why,
                  static_cast<unsigned long long>(size));
  return kIOErr;
}

// A read that failed, noted for the step that fails through it.
Status readFailed(const std::string& path, Status status) {
  YULD_TRACE_NOTE("cannot read %s (%d)", path.c_str(), status);
  return status;
}

}  // namespace

Status openFileToRead(const std::string& path, int& fd, std::uint64_t* openedSize) {
  if (path.empty()) return noPath("a file to read");
  // Non-blocking, so that a FIFO planted at the path cannot stall the caller; only a regular
  // file is read, never a device that would not end.
  FileDescriptor opened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (opened.get() < 0) return readFailed(path, lastError());
  struct stat info {};
  if (::fstat(opened.get(), &info) != 0) return readFailed(path, lastError());
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  if (!S_ISREG(info.st_mode)) return refuseFile(path, "not a regular file", size);
  if (size > kMostFileBytes) return refuseFile(path, "larger than a file may be", size);
  // Readers that take the descriptor over expect it to block as a file does.
  const int flags = ::fcntl(opened.get(), F_GETFL);
  if (flags < 0 || ::fcntl(opened.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return readFailed(path, lastError());
  }
  fd = opened.release();
  if (openedSize != nullptr) *openedSize = size;
  return kNoErr;
}

Status readFile(const std::string& path, std::string& contents) {
  int opened = -1;
  std::uint64_t size = 0;
  if (Status status = openFileToRead(path, opened, &size); status != kNoErr) return status;
  FileDescriptor fd(opened);
  try {
    std::string bytes;
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        return readFailed(path, lastError());
      }
      if (got == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
      // A file that grows while it is read stops at the same bound.
      if (bytes.size() > kMostFileBytes) {
        return refuseFile(path, "larger than a file may be", bytes.size());
      }
    }
    contents = std::move(bytes);
  } catch (const std::bad_alloc&) {
    YULD_CAUGHT("readFile");
    return readFailed(path, kIOErr);
  } catch (const std::length_error&) {
    YULD_CAUGHT("readFile");
    return readFailed(path, kIOErr);
  }
  return kNoErr;
}

Status writeFileAtomically(const std::string& path, std::string_view contents, std::uint32_t mode) {
  if (path.empty() || path.back() == '/') {
    YULD_TRACE_NOTE("cannot write \"%s\": it names no file", path.c_str());
    return kParamErr;
  }
  FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return lastError();
  const std::string target = nameOf(path);
  const std::string prefix = temporaryPrefix(target);
  removeAbandoned(folder.get(), prefix);

  // An unnamed file gets a name only once it is whole, so that a write killed before then
  // leaves nothing at all; where the file system has no unnamed files, a named one is
  // written instead.
  std::string name;
  FileDescriptor file(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                               static_cast<mode_t>(mode & 0777)));
  bool named = false;
  if (file.get() >= 0) {
    ::flock(file.get(), LOCK_EX);
    const Status status = fillTemporary(file.get(), contents, mode);
    if (status != kNoErr) return status;
    named = linkUnnamed(file.get(), folder.get(), prefix, name) == kNoErr;
  }
  if (!named) {
    Status status = createNamed(folder.get(), prefix, mode, name, file);
    if (status != kNoErr) return status;
    status = fillTemporary(file.get(), contents, mode);
    if (status != kNoErr) {
      ::unlinkat(folder.get(), name.c_str(), 0);
      return status;
    }
  }
  // rename replaces a symbolic link at the target instead of writing through it. The lock
  // is held until the temporary name is gone.
  if (::renameat(folder.get(), name.c_str(), folder.get(), target.c_str()) != 0) {
    const Status status = lastError();
    ::unlinkat(folder.get(), name.c_str(), 0);
    return status;
  }
  // Make the rename itself durable; a folder that cannot be synced does not undo the write.
  ::fsync(folder.get());
  return kNoErr;
}

namespace {

// Folders (with the temporary prefix looked for) whose last listing found no temporary file,
// and their identity then.
class CleanFolders {
 public:
  bool holds(const std::string& key, const FileIdentity& identity) {
    std::lock_guard lock(mutex_);
    auto found = folders_.find(key);
    return found != folders_.end() && found->second == identity;
  }
  void note(const std::string& key, const FileIdentity& identity, bool clean) {
    std::lock_guard lock(mutex_);
    if (!clean) {
      folders_.erase(key);
      return;
    }
    if (folders_.size() >= kMostFolders) folders_.clear();
    folders_[key] = identity;
  }

 private:
  static constexpr std::size_t kMostFolders = 256;
  std::mutex mutex_;
  std::map<std::string, FileIdentity> folders_;
};

CleanFolders& cleanFolders() {
  static auto* folders = new CleanFolders;  // lives as long as the process
  return *folders;
}

}  // namespace

void removeAbandonedTemporaryFiles(const std::string& path, std::int64_t settledSeconds) {
  if (path.empty() || path.back() == '/') return;
  const std::string folderPath = folderOf(path);
  const std::string prefix = temporaryPrefix(nameOf(path));
  const std::string key = folderPath + '\n' + prefix;
  // Taken before the listing: an entry made while it runs moves the times past this.
  FileIdentity identity;
  bool settled = false;
  const bool known = fileIdentity(folderPath, identity, settled, settledSeconds) == kNoErr;
  if (known && settled && cleanFolders().holds(key, identity)) return;
  FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return;
  const bool clean = removeAbandoned(folder.get(), prefix);
  if (known) cleanFolders().note(key, identity, clean && settled);
}

Status fileInfo(const std::string& path, FileInfo& info) {
  struct statx attributes {};
  const Status status =
      statPath(path, attributes, STATX_MODE | STATX_TYPE | STATX_MTIME | STATX_CTIME | STATX_BTIME);
  if (status != kNoErr) return status;
  FileInfo result;
  result.permission = attributes.stx_mode & 07777;
  result.isFolder = S_ISDIR(attributes.stx_mode);
  result.modificationDate = absoluteTime(attributes.stx_mtime);
  result.creationDate = (attributes.stx_mask & STATX_BTIME) ? absoluteTime(attributes.stx_btime)
                                                            : absoluteTime(attributes.stx_ctime);
  info = result;
  return kNoErr;
}

Status fileIdentity(const std::string& path, FileIdentity& identity) {
  struct statx attributes {};
  const Status status =
      statPath(path, attributes,
               STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME);
  if (status != kNoErr) return status;
  FileIdentity found;
  found.device =
      (static_cast<std::uint64_t>(attributes.stx_dev_major) << 32) | attributes.stx_dev_minor;
  found.inode = attributes.stx_ino;
  found.size = attributes.stx_size;
  found.mode = attributes.stx_mode;
  found.modifiedSeconds = attributes.stx_mtime.tv_sec;
  found.modifiedNanoseconds = attributes.stx_mtime.tv_nsec;
  found.changedSeconds = attributes.stx_ctime.tv_sec;
  found.changedNanoseconds = attributes.stx_ctime.tv_nsec;
  identity = found;
  return kNoErr;
}

Status fileIdentity(const std::string& path, FileIdentity& identity, bool& settled,
                    std::int64_t settledSeconds) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const Status status = fileIdentity(path, identity);
  // The change time moves with every change, and nobody can set it.
  if (status == kNoErr) settled = identity.changedSeconds < now.tv_sec - settledSeconds;
  return status;
}

Status filePermission(const std::string& path, std::uint32_t& permission) {
  struct statx attributes {};
  const Status status = statPath(path, attributes, STATX_MODE);
  if (status != kNoErr) return status;
  permission = attributes.stx_mode & 07777;
  return kNoErr;
}

Status setFilePermission(const std::string& path, std::uint32_t permission) {
  if (path.empty()) return noPath("a file whose permission is to change");
  if (::chmod(path.c_str(), static_cast<mode_t>(permission & 07777)) != 0) return lastError();
  return kNoErr;
}

Status createFolder(const std::string& path, std::uint32_t mode, bool intermediate) {
  if (path.empty()) return noPath("a folder to make");
  if (intermediate) {
    if (folderExists(path)) return kNoErr;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string parent = folderOf(trimmed);
    if (parent != trimmed && !folderExists(parent)) {
      const Status status = createFolder(parent, mode, true);
      if (status != kNoErr) return status;
    }
  }
  if (::mkdir(path.c_str(), static_cast<mode_t>(mode & 07777)) != 0) {
    // Another process may have made it meanwhile.
    if (intermediate && errno == EEXIST && folderExists(path)) return kNoErr;
    return lastError();
  }
  // mkdir applies the umask; the folder gets exactly the mode asked for.
  return setFilePermission(path, mode);
}

bool pathExists(const std::string& path) {
  struct statx attributes {};
  return statPath(path, attributes, STATX_TYPE) == kNoErr;
}

bool fileExists(const std::string& path) {
  struct statx attributes {};
  return statPath(path, attributes, STATX_TYPE) == kNoErr && !S_ISDIR(attributes.stx_mode);
}

bool folderExists(const std::string& path) {
  struct statx attributes {};
  return statPath(path, attributes, STATX_TYPE) == kNoErr && S_ISDIR(attributes.stx_mode);
}

Status folderEntries(const std::string& path, std::vector<std::string>& names) {
  if (path.empty()) return noPath("a folder to list");
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return lastError();
  std::vector<std::string> found;
  try {
    while (const dirent* entry = ::readdir(folder)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      found.emplace_back(name);
    }
  } catch (...) {
    YULD_CAUGHT("folderEntries");
    ::closedir(folder);
    return kIOErr;
  }
  ::closedir(folder);
  std::sort(found.begin(), found.end());
  names = std::move(found);
  return kNoErr;
}

}  // namespace yuld
