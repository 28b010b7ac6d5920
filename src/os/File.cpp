#include "os/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>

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
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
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

Status statPath(const std::string& path, struct statx& info, unsigned mask) {
  if (path.empty()) return kParamErr;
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

Status readFile(const std::string& path, std::string& contents) {
  if (path.empty()) return kParamErr;
  // Non-blocking, so that a FIFO planted at the path cannot stall the caller; only a regular
  // file is read, never a device that would not end.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return lastError();
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return lastError();
  if (!S_ISREG(info.st_mode)) return kIOErr;
  try {
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
      if (got < 0) {
        if (errno == EINTR) continue;
        return lastError();
      }
      if (got == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    contents = std::move(bytes);
  } catch (const std::bad_alloc&) {
    return kIOErr;
  } catch (const std::length_error&) {
    return kIOErr;
  }
  return kNoErr;
}

Status writeFileAtomically(const std::string& path, std::string_view contents, std::uint32_t mode) {
  if (path.empty() || path.back() == '/') return kParamErr;
  std::string temporary = path + ".XXXXXX";
  // mkostemp creates the file exclusively, so nothing planted beside the target is reused.
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) return lastError();
  Status status = writeAll(fd.get(), contents);
  if (status == kNoErr && ::fchmod(fd.get(), static_cast<mode_t>(mode & 07777)) != 0) {
    status = lastError();
  }
  if (status == kNoErr && ::fsync(fd.get()) != 0) status = lastError();
  if (!fd.close() && status == kNoErr) status = lastError();
  // rename replaces a symbolic link at the target instead of writing through it.
  if (status == kNoErr && ::rename(temporary.c_str(), path.c_str()) != 0) status = lastError();
  if (status != kNoErr) {
    ::unlink(temporary.c_str());
    return status;
  }
  // Make the rename itself durable; a folder that cannot be synced does not undo the write.
  FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return kNoErr;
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

Status filePermission(const std::string& path, std::uint32_t& permission) {
  struct statx attributes {};
  const Status status = statPath(path, attributes, STATX_MODE);
  if (status != kNoErr) return status;
  permission = attributes.stx_mode & 07777;
  return kNoErr;
}

Status setFilePermission(const std::string& path, std::uint32_t permission) {
  if (path.empty()) return kParamErr;
  if (::chmod(path.c_str(), static_cast<mode_t>(permission & 07777)) != 0) return lastError();
  return kNoErr;
}

Status createFolder(const std::string& path, std::uint32_t mode, bool intermediate) {
  if (path.empty()) return kParamErr;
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
  if (path.empty()) return kParamErr;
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
    ::closedir(folder);
    return kIOErr;
  }
  ::closedir(folder);
  std::sort(found.begin(), found.end());
  names = std::move(found);
  return kNoErr;
}

}  // namespace yuld
