// The queue's PPD record as a print dialog holds it (opened with libcups): handed to the
// dialog's start, and read for the groups the dialog shows.
#pragma once

#include <string>
#include <vector>

struct ppd_file_s;

namespace inspect {

struct Group {
  std::string name;
  std::string caption;
  std::vector<std::string> keywords;  // exported form, PPD order
};

class PPDRecord {
 public:
  PPDRecord() = default;
  ~PPDRecord();
  PPDRecord(const PPDRecord&) = delete;
  PPDRecord& operator=(const PPDRecord&) = delete;

  // The queue's PPD (from the scheduler), or the file when one is given; empty on
  // success, else why not. Only a regular file is read.
  std::string open(const std::string& queue, const std::string& file);
  // The last open refused the file itself: it cannot be opened or is no regular file (a fifo,
  // a folder, a device).
  bool fileRefused() const { return fileRefused_; }

  struct ppd_file_s* record() const {
    return ppd_;
  }
  const std::string& nickname() const { return nickname_; }
  const std::vector<Group>& groups() const { return groups_; }

 private:
  struct ppd_file_s* ppd_ = nullptr;
  std::string copy_;  // the scheduler's copy, removed with the record
  std::string nickname_;
  std::vector<Group> groups_;
  bool fileRefused_ = false;
};

// The keyword as the messages name it ("PageSize" travels as "YULD_PageSize").
std::string exportedKeyword(const std::string& keyword);
// The keyword as the engine and its trace name it.
std::string engineKeyword(const std::string& exported);

}  // namespace inspect
