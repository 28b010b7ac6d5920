#include "engine/EngineTrace.h"

#include <algorithm>
#include <utility>

#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"

namespace yuld::engine {

namespace {

thread_local const UpdateLoopCause* tInnermostCause = nullptr;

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

void UpdateLoopCause::stand(std::string text) {
  text_ = std::move(text);
  outer_ = tInnermostCause;
  tInnermostCause = this;
  standing_ = true;
}

void UpdateLoopCause::leave() { tInnermostCause = outer_; }

std::string UpdateLoopCause::current() {
  return tInnermostCause != nullptr ? tInnermostCause->text_ : std::string("setup");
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
  for (auto choice = before_.begin(); choice != before_.end(); ++choice) {
    // A list may hold a name twice: its line is written once.
    if (containsChoice(enabled, *choice) || std::find(before_.begin(), choice, *choice) != choice) {
      continue;
    }
    YULD_TRACE(3, "disabled %s=%s by %s%s%s", keyword.c_str(), tracedChoice(*choice).c_str(), rule,
               from.c_str(), condition.c_str());
  }
  before_ = enabled != nullptr ? *enabled : std::vector<std::string>();
}

}  // namespace yuld::engine
