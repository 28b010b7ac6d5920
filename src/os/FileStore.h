// What the process made from files (parsed data files, the plug-in file's entries), kept by
// path for as long as each file stays the same, so that a set-up does not read and parse
// them again. A file whose identity (os/File.h) is unchanged and settled is not read at all;
// one changed too recently for its identity to tell is read and compared byte for byte.
// What is kept is shared by every reader on every thread: nothing writes it once made.
#pragma once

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
  // `settledSeconds`: how old a file's last change must be before its identity alone tells
  // it unchanged (see fileIdentity).
  explicit FileStore(std::int64_t settledSeconds = kSettledSeconds)
      : settledSeconds_(settledSeconds) {}

  // What the file at the path makes: kept, or made now by `make(bytes, made)` (a Status)
  // and kept when that succeeds. `fileStatus` is the status of reaching and reading the
  // file (kNoErr when that worked, whatever `make` answers); the answer is it or make's.
  // `identity` receives the file's identity once it was reached.
  template <class Make>
  Status find(const std::string& path, std::shared_ptr<const Made>& made, Status& fileStatus,
              FileIdentity& identity, Make&& make) {
    bool settled = false;
    fileStatus = fileIdentity(path, identity, settled, settledSeconds_);
    if (fileStatus != kNoErr) return fileStatus;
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
