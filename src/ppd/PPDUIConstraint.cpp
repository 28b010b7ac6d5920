#include "ppd/PPDUIConstraint.h"

#include "ppd/PPDRecords.h"

std::shared_ptr<CQOLYPTPPDUIConstraint> CQOLYPTPPDUIConstraint::create(
    const PPDConstraintRecord* record) {
  try {
    auto constraint = std::make_shared<CQOLYPTPPDUIConstraint>(ConstructionKey{});
    if (constraint->initializeClass() != kNoErr) return nullptr;
    constraint->mPPDConstraintTypeP = record;
    return constraint;
  } catch (...) {
    return nullptr;
  }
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

std::string CQOLYPTPPDUIConstraint::option2() const {
  return mPPDConstraintTypeP ? std::string(mPPDConstraintTypeP->option2) : std::string();
}

std::string CQOLYPTPPDUIConstraint::choice2() const {
  return mPPDConstraintTypeP ? std::string(mPPDConstraintTypeP->choice2) : std::string();
}
