// libcups's readings of PPD texts, kept by the process once a reader is done with them, so
// that a later conversation on an unchanged queue does not parse the same text again. A
// reading is lent to one reader at a time: whoever holds it may mark its choices and page
// sizes, and those marks are put back as they stood right after parsing when it is given
// back. A reading answers a text only for the very same bytes, read in the same language
// (libcups keeps only the translation lines of the language it sees while it parses).
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"
#include "os/Value.h"

struct ppd_file_s;

namespace yuld {

class PPDReading {
 public:
  // Parses `text` as libcups does from a stream. None, with the reason in `status`, when the
  // text is empty, the stream fails (an I/O status) or libcups refuses it (-50). `holder`,
  // when it is the data value whose bytes `text` views, is kept instead of a copy of them.
  static std::unique_ptr<PPDReading> parse(std::string_view text, Status& status,
                                           const Value* holder = nullptr);
  ~PPDReading();
  PPDReading(const PPDReading&) = delete;
  PPDReading& operator=(const PPDReading&) = delete;

  ppd_file_s* ppd() const { return ppd_; }
  std::string_view text() const { return text_; }
  const std::string& language() const { return language_; }
  // Puts every choice's and page size's mark back as parsing left it.
  void restoreMarks();

 private:
  PPDReading(Value bytes, std::string language, ppd_file_s* ppd);
  Value bytes_;  // nobody writes a PPD's data once read
  std::string_view text_;
  std::string language_;
  ppd_file_s* ppd_;
  std::vector<char> choiceMarks_;
  std::vector<int> sizeMarks_;
};

// The language libcups reads a PPD in now.
std::string languageLibcupsSees();

class PPDReadingStore {
 public:
  explicit PPDReadingStore(std::size_t capacity) : capacity_(capacity) {}

  // The store of the process.
  static PPDReadingStore& shared();

  // A reading of `text` in the language libcups sees now: an idle kept one, taken out of the
  // store, or a fresh parse (`holder` as PPDReading::parse). None when parsing fails
  // (`status` as PPDReading::parse).
  std::unique_ptr<PPDReading> take(std::string_view text, Status& status,
                                   const Value* holder = nullptr);
  // Keeps a reading its reader is done with, its marks put back; the oldest idle reading
  // beyond the capacity is closed.
  void giveBack(std::unique_ptr<PPDReading> reading);
  // Closes every idle reading.
  void clear();
  std::size_t idleCount() const;

 private:
  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::list<std::unique_ptr<PPDReading>> idle_;  // the most recently given back first
};

}  // namespace yuld
