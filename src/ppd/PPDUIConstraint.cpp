/*
 * Resolves the choice names of constraint records against the options and wraps the records as
 * constraint objects. Matching fills in the two resolved names that the objects later hand out, so
 * it has to run before those are read. The objects hold a bare pointer to their record and copy
 * text only when a string is asked for.
 */
#include "ppd/PPDUIConstraint.h"

#include <unordered_map>

#include "os/Text.h"
#include "os/Trace.h"
#include "ppd/PPDRecords.h"

namespace {

using OptionsByKeyword = std::unordered_map<std::string_view, const PPDOptionRecord*>;

// The keys view the records' own keywords, so the groups must not change while the map is in use.
// Of options sharing a keyword, emplace keeps the first one met, a group's own options coming
// before its subgroups.
void addOptions(const std::vector<PPDGroupRecord>& groups, OptionsByKeyword& options) {
  for (const PPDGroupRecord& group : groups) {
    for (const PPDOptionRecord& option : group.options) options.emplace(option.keyword, &option);
    addOptions(group.subGroups, options);
  }
}

// The option's own name of the choice: the one written so, else the first that differs in
// case alone (libcups's match), else the choice as written.
std::string_view optionsChoice(const PPDOptionRecord* option, std::string_view choice) {
  if (choice.empty() || option == nullptr) return choice;
  // All choices are tried exactly before case is ignored: with "a4" listed ahead of "A4", a
  // constraint on "A4" keeps "A4" and does not become "a4".
  for (const PPDChoiceRecord& candidate : option->choices) {
    if (candidate.choice == choice) return choice;
  }
  // Rare: a constraint that spells a choice in another case.
  for (const PPDChoiceRecord& candidate : option->choices) {
    if (yuld::equalsCaseInsensitive(candidate.choice, choice)) return candidate.choice;
  }
  return choice;
}

// The option of the keyword, remembering the last one asked: a PPD lists the constraints of
// one option together.
class OptionFinder {
 public:
  explicit OptionFinder(const OptionsByKeyword& options) : options_(options) {}
  const PPDOptionRecord* find(std::string_view keyword) {
    // A keyword without an option leaves the last result null, so it is searched again on each
    // call; the outcome is the same.
    if (last_ == nullptr || lastKeyword_ != keyword) {
      auto option = options_.find(keyword);
      last_ = option == options_.end() ? nullptr : option->second;
      lastKeyword_ = keyword;
    }
    return last_;
  }

 private:
  const OptionsByKeyword& options_;
  std::string_view lastKeyword_;
  const PPDOptionRecord* last_ = nullptr;
};

}  // namespace

void matchConstraintChoices(std::vector<PPDConstraintRecord>& records,
                            const std::vector<PPDGroupRecord>& groups) {
  if (records.empty()) return;
  OptionsByKeyword options;
  addOptions(groups, options);
  // Each side gets its own finder, because the two keywords of a record usually differ and would
  // keep displacing each other in a shared one.
  OptionFinder conditions(options), constrained(options);
  for (PPDConstraintRecord& record : records) {
    record.conditionChoice = optionsChoice(conditions.find(record.option1), record.choice1);
    record.constrainedChoice = optionsChoice(constrained.find(record.option2), record.choice2);
  }
}

std::shared_ptr<CQOLYPTPPDUIConstraint> CQOLYPTPPDUIConstraint::create(
    const PPDConstraintRecord* record) {
  try {
    auto constraint = std::make_shared<CQOLYPTPPDUIConstraint>(ConstructionKey{});
    if (constraint->initializeClass() != kNoErr) return nullptr;
    // Set after initializeClass, which resets the pointer to null. A null record is accepted here
    // and makes the accessors return empty texts.
    constraint->mPPDConstraintTypeP = record;
    return constraint;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDUIConstraint::create");
    return nullptr;
  }
}

std::vector<std::shared_ptr<CQOLYPTPPDUIConstraint>> CQOLYPTPPDUIConstraint::createAll(
    const std::vector<PPDConstraintRecord>& records) {
  std::vector<std::shared_ptr<CQOLYPTPPDUIConstraint>> constraints;
  if (records.empty()) return constraints;
  // The array form of shared_ptr releases the block with delete[]. The elements come from the
  // private default constructor, which this member may call, and start with a null record.
  const std::shared_ptr<CQOLYPTPPDUIConstraint[]> block(new CQOLYPTPPDUIConstraint[records.size()]);
  constraints.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Points into the caller's vector, so the records must not be moved or reallocated while the
    // constraints are in use.
    block[i].mPPDConstraintTypeP = &records[i];
    // The aliasing constructor shares the block's reference count while pointing at one element:
    // holding a single constraint keeps the whole block alive, and no element is deleted alone.
    constraints.emplace_back(block, &block[i]);
  }
  return constraints;
}

Status CQOLYPTPPDUIConstraint::initializeClass() {
  mPPDConstraintTypeP = nullptr;
  return kNoErr;
}

std::string CQOLYPTPPDUIConstraint::option1() const {
  return mPPDConstraintTypeP ? std::string(mPPDConstraintTypeP->option1) : std::string();
}

std::string CQOLYPTPPDUIConstraint::choice1() const {
  return mPPDConstraintTypeP ? std::string(mPPDConstraintTypeP->choice1) : std::string();
}

std::string_view CQOLYPTPPDUIConstraint::option2View() const {
  return mPPDConstraintTypeP ? mPPDConstraintTypeP->option2 : std::string_view();
}

std::string_view CQOLYPTPPDUIConstraint::option1View() const {
  return mPPDConstraintTypeP ? mPPDConstraintTypeP->option1 : std::string_view();
}

std::string_view CQOLYPTPPDUIConstraint::choice1View() const {
  return mPPDConstraintTypeP ? mPPDConstraintTypeP->choice1 : std::string_view();
}

std::string CQOLYPTPPDUIConstraint::option2() const {
  return mPPDConstraintTypeP ? std::string(mPPDConstraintTypeP->option2) : std::string();
}

std::string CQOLYPTPPDUIConstraint::choice2() const {
  return mPPDConstraintTypeP ? std::string(mPPDConstraintTypeP->choice2) : std::string();
}

std::string CQOLYPTPPDUIConstraint::constraintChoice() const {
  return std::string(mPPDConstraintTypeP ? mPPDConstraintTypeP->constrainedChoice
                                         : std::string_view());
}

std::string CQOLYPTPPDUIConstraint::conditionChoice() const {
  return std::string(conditionChoiceView());
}

// The choice under the option's own spelling, which may differ in case from choice1View.
std::string_view CQOLYPTPPDUIConstraint::conditionChoiceView() const {
  return mPPDConstraintTypeP ? mPPDConstraintTypeP->conditionChoice : std::string_view();
}
