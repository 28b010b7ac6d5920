// One UIConstraints line of a PPD: while option1 has choice1, choice2 of option2 is not
// allowed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"

struct PPDConstraintRecord;
struct PPDGroupRecord;

// Gives each record the names of its two choices in their options (the records'
// conditionChoice and constrainedChoice), which point into the groups' choice records.
void matchConstraintChoices(std::vector<PPDConstraintRecord>& records,
                            const std::vector<PPDGroupRecord>& groups);

class CQOLYPTPPDUIConstraint {
 protected:
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };

 public:
  explicit CQOLYPTPPDUIConstraint(ConstructionKey) {}
  virtual ~CQOLYPTPPDUIConstraint() = default;
  CQOLYPTPPDUIConstraint(const CQOLYPTPPDUIConstraint&) = delete;
  CQOLYPTPPDUIConstraint& operator=(const CQOLYPTPPDUIConstraint&) = delete;

  // InitializeCleanupMethod
  // The record stays the PPD file object's; the constraint is valid while that object lives.
  static std::shared_ptr<CQOLYPTPPDUIConstraint> create(const PPDConstraintRecord* record);
  // One constraint on each record, in their order. A PPD may hold thousands: all of them
  // lie in one allocation, which each constraint keeps alive.
  static std::vector<std::shared_ptr<CQOLYPTPPDUIConstraint>> createAll(
      const std::vector<PPDConstraintRecord>& records);

  // AccessorMethod
  std::string option1() const;
  std::string choice1() const;
  // The same texts without a copy, valid while the PPD file object lives.
  std::string_view option1View() const;
  std::string_view choice1View() const;
  std::string_view option2View() const;
  std::string option2() const;
  std::string choice2() const;
  // The constrained keyword and choice, in the shape of a vendor constraint; the choices
  // are named as their options name them (matchConstraintChoices), which is how the engine
  // compares them with values and ranges.
  std::string constraintKeyword() const { return option2(); }
  std::string constraintChoice() const;
  std::string conditionChoice() const;
  std::string_view conditionChoiceView() const;

 protected:
  virtual Status initializeClass();

 private:
  CQOLYPTPPDUIConstraint() = default;

  const PPDConstraintRecord* mPPDConstraintTypeP = nullptr;
};
