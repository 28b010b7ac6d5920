/*
 * Lends parsed PPDs to one reader at a time and keeps returned ones for reuse. A request searches
 * the idle readings for equal language and bytes and parses when none fits. Construction records
 * the marks, and a return writes them back before the reading becomes idle. One mutex guards the
 * idle list, while parsing, restoring and closing run outside it.
 */
#include "ppd/PPDReadingStore.h"

#include <cups/language.h>
#include <cups/ppd.h>

#include <cstdio>

#include "os/File.h"
#include "ppd/PPDOpening.h"

namespace yuld {

namespace {

// Idle readings the process keeps: enough for the few printers a dialog moves between.
constexpr std::size_t kKeptReadings = 4;

// Visits a group's own options before its subgroups, recursively. Saving and restoring marks both
// rely on this same sequence, since a saved mark is identified by its position alone.
template <class Visit>
void forEachChoice(ppd_group_t* groups, int count, Visit&& visit) {
  for (int g = 0; g < count; ++g) {
    ppd_group_t& group = groups[g];
    for (int o = 0; o < group.num_options; ++o) {
      ppd_option_t& option = group.options[o];
      for (int c = 0; c < option.num_choices; ++c) visit(option.choices[c]);
    }
    forEachChoice(group.subgroups, group.num_subgroups, visit);
  }
}

}  // namespace

std::string languageLibcupsSees() {
  cups_lang_t* language = cupsLangDefault();
  if (language == nullptr) return std::string();
  std::string name = language->language;
  cupsLangFree(language);
  return name;
}

std::unique_ptr<PPDReading> PPDReading::parse(std::string_view text, Status& status,
                                              const Value* holder) {
  std::string language = languageLibcupsSees();
  ppd_file_t* ppd = openPPDText(text, status);
  if (!ppd) return nullptr;
  // The holder is kept only when the text is its entire buffer, by address and size; a view of a
  // part is copied, because the reading's text spans everything the value holds.
  const Bytes* held = holder ? holder->asData() : nullptr;
  const bool viewsHolder = held && reinterpret_cast<const char*>(held->data()) == text.data() &&
                           held->size() == text.size();
  Value bytes = viewsHolder ? *holder : Value::data(Bytes(text.begin(), text.end()));
  return std::unique_ptr<PPDReading>(new PPDReading(std::move(bytes), std::move(language), ppd));
}

PPDReading::PPDReading(Value bytes, std::string language, ppd_file_s* ppd)
    : bytes_(std::move(bytes)), language_(std::move(language)), ppd_(ppd) {
  // The view is taken from the member's bytes, not from the caller's text, which may be gone
  // before the reading is.
  const Bytes& data = *bytes_.asData();
  text_ = std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
  forEachChoice(ppd_->groups, ppd_->num_groups,
                [this](ppd_choice_t& choice) { choiceMarks_.push_back(choice.marked); });
  for (int i = 0; i < ppd_->num_sizes; ++i) sizeMarks_.push_back(ppd_->sizes[i].marked);
}

PPDReading::~PPDReading() { ppdClose(ppd_); }

void PPDReading::restoreMarks() {
  std::size_t next = 0;
  forEachChoice(ppd_->groups, ppd_->num_groups,
                [&](ppd_choice_t& choice) { choice.marked = choiceMarks_[next++]; });
  for (int i = 0; i < ppd_->num_sizes; ++i) ppd_->sizes[i].marked = sizeMarks_[i];
}

PPDReadingStore& PPDReadingStore::shared() {
  // Never destroyed: sources held by other statics give their readings back while the
  // process ends.
  static PPDReadingStore* const store = new PPDReadingStore(kKeptReadings);
  return *store;
}

std::unique_ptr<PPDReading> PPDReadingStore::take(std::string_view text, Status& status,
                                                   const Value* holder) {
  const std::string language = languageLibcupsSees();
  {
    std::lock_guard lock(mutex_);
    for (auto kept = idle_.begin(); kept != idle_.end(); ++kept) {
      if ((*kept)->language() == language && (*kept)->text() == text) {
        std::unique_ptr<PPDReading> reading = std::move(*kept);
        idle_.erase(kept);
        status = kNoErr;
        return reading;
      }
    }
  }
  // Parsing happens after the lock is released, so two threads asking for the same text may each
  // parse their own reading.
  return PPDReading::parse(text, status, holder);
}

void PPDReadingStore::giveBack(std::unique_ptr<PPDReading> reading) {
  if (!reading || capacity_ == 0) return;
  reading->restoreMarks();
  // Declared before the lock guard, so it is destroyed after the guard: ppdClose then runs with
  // the mutex already free.
  std::list<std::unique_ptr<PPDReading>> closed;  // closed outside the lock
  std::lock_guard lock(mutex_);
  // With a capacity of 4, a fifth idle reading pushes out the one at the back.
  idle_.push_front(std::move(reading));
  while (idle_.size() > capacity_) closed.splice(closed.end(), idle_, std::prev(idle_.end()));
}

void PPDReadingStore::clear() {
  std::list<std::unique_ptr<PPDReading>> closed;
  std::lock_guard lock(mutex_);
  closed.swap(idle_);
}

std::size_t PPDReadingStore::idleCount() const {
  std::lock_guard lock(mutex_);
  return idle_.size();
}

}  // namespace yuld
