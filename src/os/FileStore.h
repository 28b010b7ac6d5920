// What the process made from files (parsed data files, the plug-in file's entries), kept by
// path for as long as each file stays the same, so that a set-up does not read and parse
// them again. A file whose identity (os/File.h) is unchanged is not read at all, once its
// last change is old enough that no later change can keep its times (file times move in
// coarse steps); a file changed more recently is read and compared byte for byte.
// What is kept is shared by every reader on every thread: nothing writes it once made.
#pragma once

#include <time.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "os/File.h"
#include "os/Status.h"

namespace yuld {

template <class Made>
class FileStore {
 public:
  // Two seconds cover the coarsest time steps of the usual file systems.
  static constexpr std::int64_t kSettledSeconds = 2;

  // `settledSeconds`: how old a file's last change must be before its identity alone tells
  // it unchanged.
  explicit FileStore(std::int64_t settledSeconds = kSettledSeconds)
      : settledSeconds_(settledSeconds) {}

  // What the file at the path makes: kept, or made now by `make(bytes, made)` (a Status)
  // and kept when that succeeds. `fileStatus` is the status of reaching and reading the
  // file (kNoErr when that worked, whatever `make` answers); the answer is it or make's.
  template <class Make>
  Status find(const std::string& path, std::shared_ptr<const Made>& made, Status& fileStatus,
              Make&& make) {
    // The clock is read first, so that a change after the look-up is never taken for old.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    FileIdentity identity;
    fileStatus = fileIdentity(path, identity);
    if (fileStatus != kNoErr) return fileStatus;
    // The change time moves with every change, and nobody can set it.
    const bool settled = identity.changedSeconds < now.tv_sec - settledSeconds_;
    {
      std::lock_guard lock(mutex_);
      auto found = kept_.find(path);
      if (found != kept_.end() && found->second.settled && found->second.identity == identity) {
        made = found->second.made;
        return kNoErr;
      }
    }
    std::string bytes;
    fileStatus = readFile(path, bytes);
    if (fileStatus != kNoErr) return fileStatus;
    std::shared_ptr<const Made> result;
    {
      std::lock_guard lock(mutex_);
      auto found = kept_.find(path);
      if (found != kept_.end() && !found->second.settled && found->second.bytes == bytes) {
        result = found->second.made;
      }
    }
    if (!result) {
      auto built = std::make_shared<Made>();
      if (Status status = make(std::string_view(bytes), *built); status != kNoErr) return status;
      result = std::move(built);
    }
    std::lock_guard lock(mutex_);
    // The identity is older than the bytes: a change in between shows at the next look-up.
    Entry& entry = kept_[path];
    entry.identity = identity;
    entry.settled = settled;
    entry.bytes = settled ? std::string() : std::move(bytes);
    entry.made = result;
    made = std::move(result);
    return kNoErr;
  }

 private:
  struct Entry {
    FileIdentity identity;
    bool settled = false;
    std::string bytes;  // kept only while the identity is not settled
    std::shared_ptr<const Made> made;
  };
  const std::int64_t settledSeconds_;
  std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> kept_;
};

}  // namespace yuld
