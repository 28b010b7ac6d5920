/*
 * Formats the engine's trace lines and keeps two chains per thread, one of the causes and one of
 * the update loops that stand now. Each object remembers the one it replaced as head of its chain
 * and puts it back when destroyed, so they must end in reverse order of their start. Repairs
 * gather in the innermost loop until its pass is written, which turns them into the last pass's
 * repairs. The disabled-choice trace uses neither chain: it compares a range's enabled choices
 * with a copy kept earlier.
 */
#include "engine/EngineTrace.h"

#include <algorithm>
#include <utility>

#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"

namespace yuld::engine {

namespace {

thread_local const UpdateLoopCause* tInnermostCause = nullptr;
thread_local UpdateLoopTrace* tInnermostLoop = nullptr;

}  // namespace

std::string tracedChoice(const std::string& choice) { return choice.empty() ? "\"\"" : choice; }

std::string tracedChoice(const std::optional<std::string>& choice) {
  return choice ? tracedChoice(*choice) : "\"\"";
}

std::string tracedList(const std::vector<std::string>* items) {
  std::string text;
  if (items == nullptr) return text;
  for (const std::string& item : *items) {
    if (!text.empty()) text += ' ';
    text += tracedChoice(item);
  }
  return text;
}

std::string tracedPairs(const std::vector<std::string>& keywords,
                        const std::vector<std::string>& choices) {
  std::string text;
  // The shorter list sets the count: three keywords with two choices give two pairs.
  const std::size_t count = std::min(keywords.size(), choices.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!text.empty()) text += ' ';
    text += keywords[i] + "=" + tracedChoice(choices[i]);
  }
  return text;
}

void writeRefusedSet(const std::string& keyword, const std::string& choice,
                     const CQOLYPTDataRange& range) {
  YULD_TRACE(2, "refused %s=%s enabled %s", keyword.c_str(), tracedChoice(choice).c_str(),
             tracedList(range.dataRange()).c_str());
}

void writeUndoneValue(const std::string& keyword, const std::optional<std::string>& old,
                      const std::string& leader, const std::string& value) {
  if (!old || *old == value) return;
  YULD_TRACE(2, "undone %s=%s follows %s=%s", keyword.c_str(), tracedChoice(*old).c_str(),
             leader.c_str(), tracedChoice(value).c_str());
}

void UpdateLoopCause::stand(std::string text) {
  text_ = std::move(text);
  outer_ = tInnermostCause;
  tInnermostCause = this;
  // The destructor goes by this flag and not by the trace level, which may have changed since.
  // Leaving without having stood would put a null outer_ at the head and cut off the causes
  // further out.
  standing_ = true;
}

void UpdateLoopCause::leave() { tInnermostCause = outer_; }

std::string UpdateLoopCause::current() {
  return tInnermostCause != nullptr ? tInnermostCause->text_ : std::string("setup");
}

void UpdateLoopTrace::begin() {
  outer_ = tInnermostLoop;
  tInnermostLoop = this;
  standing_ = true;
  YULD_TRACE(2, "loop begin %s", UpdateLoopCause::current().c_str());
}

void UpdateLoopTrace::leave() { tInnermostLoop = outer_; }

Status UpdateLoopTrace::end(Status status) const {
  if (standing_) YULD_TRACE(2, "loop end status %d passes %d", status, passes_);
  return status;
}

void UpdateLoopTrace::writePass(const yuld::Setting& start, const yuld::Setting& end) {
  UpdateLoopTrace* loop = tInnermostLoop;
  // No loop stands here when the level was raised only after the loop was constructed.
  if (loop == nullptr) return;
  const std::vector<std::string> changed = differingKeywords(start, end);
  YULD_TRACE(2, "loop pass %d changed %s", ++loop->passes_,
             changed.empty() ? "nothing" : tracedList(&changed).c_str());
  // A moved-from vector has no promised content, so the clear() after it is what makes the next
  // pass start with no repairs.
  loop->lastPassRepairs_ = std::move(loop->passRepairs_);
  loop->passRepairs_.clear();
}

void UpdateLoopTrace::writeRepair(const std::string& keyword, const std::optional<std::string>& old,
                                  const std::string& repaired, const char* rule, bool changes) {
  YULD_TRACE(2, "repair %s %s -> %s by %s", keyword.c_str(), tracedChoice(old).c_str(),
             tracedChoice(repaired).c_str(), rule);
  // A repair that leaves the value as it was gets its line but does not count among the pass's
  // repairs.
  if (changes && tInnermostLoop != nullptr) tInnermostLoop->passRepairs_.push_back(keyword);
}

const std::vector<std::string>& UpdateLoopTrace::lastPassRepairs() {
  static const std::vector<std::string> none;
  return tInnermostLoop != nullptr ? tInnermostLoop->lastPassRepairs_ : none;
}

void DisabledChoicesTrace::keepEnabled() {
  if (const std::vector<std::string>* enabled = range_.dataRange()) before_ = *enabled;
}

void DisabledChoicesTrace::write(const std::string& keyword, const char* rule, const char* source,
                                 const std::string& when) {
  if (!on_) return;
  const std::vector<std::string>* enabled = range_.dataRange();
  const std::string from = source != nullptr ? std::string(" from ") + source : std::string();
  const std::string condition = when.empty() ? std::string() : " when " + when;
  // With A, B, B kept and only A enabled now, the first B gets a line; for the second, the search
  // stops at the first B and skips it.
  for (auto choice = before_.begin(); choice != before_.end(); ++choice) {
    // A list may hold a name twice: its line is written once.
    if (containsChoice(enabled, *choice) || std::find(before_.begin(), choice, *choice) != choice) {
      continue;
    }
    YULD_TRACE(3, "disabled %s=%s by %s%s%s", keyword.c_str(), tracedChoice(*choice).c_str(), rule,
               from.c_str(), condition.c_str());
  }
  // Moving the kept list on means that the next rule is charged only with the choices it took out
  // itself.
  before_ = enabled != nullptr ? *enabled : std::vector<std::string>();
}

}  // namespace yuld::engine
