#include "ppd/PPDUIConstraint.h"

#include "os/Trace.h"
#include "ppd/PPDRecords.h"

std::shared_ptr<CQOLYPTPPDUIConstraint> CQOLYPTPPDUIConstraint::create(
    const PPDConstraintRecord* record) {
  try {
    auto constraint = std::make_shared<CQOLYPTPPDUIConstraint>(ConstructionKey{});
    if (constraint->initializeClass() != kNoErr) return nullptr;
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
  const std::shared_ptr<CQOLYPTPPDUIConstraint[]> block(new CQOLYPTPPDUIConstraint[records.size()]);
  constraints.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    block[i].mPPDConstraintTypeP = &records[i];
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
