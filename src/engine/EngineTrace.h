// The engine's trace lines: how they write choices and lists, what started an update loop,
// and which choices a range rule took out. Nothing here formats a line while its level is off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataManagerUpdateSupport.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "os/Trace.h"

class CQOLYPTDataRange;

namespace yuld::engine {

// A choice as a line writes it: the empty choice (and a missing value) as "".
std::string tracedChoice(const std::string& choice);
std::string tracedChoice(const std::optional<std::string>& choice);
// Choices or keywords, each as tracedChoice writes it, separated by spaces.
std::string tracedList(const std::vector<std::string>* items);
// "K1=C1 K2=C2 ...", pair by pair as far as both lists go.
std::string tracedPairs(const std::vector<std::string>& keywords,
                        const std::vector<std::string>& choices);

// "refused <keyword>=<choice> enabled <choices>": a set that the range did not take.
void writeRefusedSet(const std::string& keyword, const std::string& choice,
                     const CQOLYPTDataRange& range);
inline void traceRefusedSet(const std::string& keyword, const std::string& choice,
                            const CQOLYPTDataRange& range) {
  if (yuld::trace::on(2)) writeRefusedSet(keyword, choice, range);
}

// "undone <keyword>=<old> follows <leader>=<value>": the value of an option that only
// follows another, overwritten with the leader's (a set of it does not stand). Nothing when
// the option had no value or had that one already.
void writeUndoneValue(const std::string& keyword, const std::optional<std::string>& old,
                      const std::string& leader, const std::string& value);

// What started the update loops that begin while it stands ("loop begin <cause>"); the
// innermost stands, and a loop with none was started by the set-up. Per thread: a loop
// runs on the thread of its request.
class UpdateLoopCause {
 public:
  // "status", "import", "setup"
  explicit UpdateLoopCause(const char* cause) {
    if (yuld::trace::on(2)) stand(cause);
  }
  // A set of one value.
  UpdateLoopCause(const std::string& keyword, const std::string& choice) {
    if (yuld::trace::on(2)) stand("set " + keyword + "=" + tracedChoice(choice));
  }
  // A bulk set of count values.
  explicit UpdateLoopCause(std::size_t count) {
    if (yuld::trace::on(2)) stand("bulk " + decimalText(static_cast<std::int64_t>(count)));
  }
  ~UpdateLoopCause() {
    if (standing_) leave();
  }
  UpdateLoopCause(const UpdateLoopCause&) = delete;
  UpdateLoopCause& operator=(const UpdateLoopCause&) = delete;

  static std::string current();

 private:
  void stand(std::string text);
  void leave();

  std::string text_;
  const UpdateLoopCause* outer_ = nullptr;
  bool standing_ = false;
};

// One update loop as the trace shows it: its begin, its passes and its end. Loops nest (a
// rule that sets a value from inside a rebuild); a pass or a repair belongs to the
// innermost one.
class UpdateLoopTrace {
 public:
  UpdateLoopTrace() {
    if (yuld::trace::on(2)) begin();
  }
  ~UpdateLoopTrace() {
    if (standing_) leave();
  }
  UpdateLoopTrace(const UpdateLoopTrace&) = delete;
  UpdateLoopTrace& operator=(const UpdateLoopTrace&) = delete;

  // "loop end status <status> passes <n>"; answers the status.
  Status end(Status status) const;
  // "loop pass <n> changed <keywords>" for the values before and after a pass.
  static void pass(const yuld::Setting& start, const yuld::Setting& end) {
    if (yuld::trace::on(2)) writePass(start, end);
  }
  // "repair <keyword> <old> -> <new> by <rule>"; changes: the value is another one.
  static void repair(const std::string& keyword, const std::optional<std::string>& old,
                     const std::string& repaired, const char* rule, bool changes) {
    if (yuld::trace::on(2)) writeRepair(keyword, old, repaired, rule, changes);
  }
  // The keywords whose values the last pass of the innermost loop repaired.
  static const std::vector<std::string>& lastPassRepairs();

 private:
  void begin();
  void leave();
  static void writePass(const yuld::Setting& start, const yuld::Setting& end);
  static void writeRepair(const std::string& keyword, const std::optional<std::string>& old,
                          const std::string& repaired, const char* rule, bool changes);

  UpdateLoopTrace* outer_ = nullptr;
  bool standing_ = false;
  int passes_ = 0;
  std::vector<std::string> passRepairs_;
  std::vector<std::string> lastPassRepairs_;
};

// The enabled choices of a range before a rule runs, kept while level 3 is on, so that the
// choices the rule takes out can be named.
class DisabledChoicesTrace {
 public:
  explicit DisabledChoicesTrace(const CQOLYPTDataRange& range)
      : range_(range), on_(yuld::trace::on(3)) {
    if (on_) keepEnabled();
  }
  // Compares with these choices in place of the range's enabled ones (a rule that rebuilds
  // the enabled choices from the available ones).
  DisabledChoicesTrace(const CQOLYPTDataRange& range, const std::vector<std::string>* before)
      : range_(range), on_(yuld::trace::on(3)) {
    if (on_ && before != nullptr) before_ = *before;
  }

  bool on() const { return on_; }
  // "disabled <keyword>=<choice> by <rule>[ from <source>][ when <pairs>]" for each choice
  // enabled before that the range no longer enables; what stands then is the next "before".
  // Only while on(): a caller builds the pairs for it alone.
  void write(const std::string& keyword, const char* rule, const char* source,
             const std::string& when);
  void write(const std::string& keyword, const char* rule) {
    if (on_) write(keyword, rule, nullptr, std::string());
  }

 private:
  void keepEnabled();

  const CQOLYPTDataRange& range_;
  bool on_;
  std::vector<std::string> before_;
};

}  // namespace yuld::engine
