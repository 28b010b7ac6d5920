// The queue's PPD record as a print dialog holds it (opened with libcups): handed to the
// dialog's start, and read for the groups the dialog shows.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ppd_file_s;

namespace inspect {

struct Group {
  std::string name;
  std::string caption;
  std::vector<std::string> keywords;  // exported form, PPD order
};

// A line of the PPD that makes choices conflict, as libcups reads it: a UIConstraints line
// (two pairs, either choice may be empty) or a cupsUIConstraints line (any number of pairs).
// Keywords as the PPD writes them.
struct PPDConstraint {
  std::string line;  // the line as the tool names it: "*UIConstraints: *A a *B b"
  bool isCupsUIConstraints = false;
  std::vector<std::pair<std::string, std::string>> pairs;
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
  // The caption the PPD gives an option (exported keyword), or the keyword.
  std::string optionText(const std::string& exported) const;
  // The choice libcups marks by default for an option (exported keyword), or none.
  std::optional<std::string> defaultChoice(const std::string& exported) const;
  const std::vector<PPDConstraint>& constraints() const { return constraints_; }
  // Whether the file holds the bytes of the queue's own PPD, as the scheduler serves it.
  static bool isQueuesPPD(const std::string& queue, const std::string& file);

 private:
  struct ppd_file_s* ppd_ = nullptr;
  std::string copy_;  // the scheduler's copy, removed with the record
  std::string nickname_;
  std::vector<Group> groups_;
  std::vector<PPDConstraint> constraints_;
  bool fileRefused_ = false;
};

// An option that only follows another, which it takes its value from: the page region
// follows the page size. Exported keywords; none for an option of its own.
std::optional<std::string> leaderOf(const std::string& exported);

// "cannot reach the CUPS scheduler (CUPS_SERVER=...)" when libcups cannot connect to it,
// else empty.
std::string unreachableScheduler();

// The keyword as the messages name it ("PageSize" travels as "YULD_PageSize").
std::string exportedKeyword(const std::string& keyword);
// The keyword as the engine and its trace name it.
std::string engineKeyword(const std::string& exported);

}  // namespace inspect
