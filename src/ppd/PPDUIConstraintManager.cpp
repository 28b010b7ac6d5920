#include "ppd/PPDUIConstraintManager.h"

#include "ppd/PPDFileType.h"
#include "ppd/PPDUIConstraint.h"

std::unique_ptr<CQOLYPTPPDUIConstraintManager> CQOLYPTPPDUIConstraintManager::create(
    CQOLYPTPPDFileType* ppdFileType) {
  try {
    auto manager = std::make_unique<CQOLYPTPPDUIConstraintManager>(ConstructionKey{});
    if (manager->initializeClass() != kNoErr) return nullptr;
    if (manager->setupPPDUIConstraints(ppdFileType) != kNoErr) return nullptr;
    return manager;
  } catch (...) {
    return nullptr;
  }
}

Status CQOLYPTPPDUIConstraintManager::initializeClass() {
  mPPDUIConstraintsP.clear();
  mPPDAttributeInfoP.clear();
  return kNoErr;
}

Status CQOLYPTPPDUIConstraintManager::setupPPDUIConstraints(CQOLYPTPPDFileType* ppdFileType) {
  try {
    if (!ppdFileType) return kParamErr;
    Constraints constraints;
    std::unordered_map<std::string, Constraints> byKeyword;
    const std::uint32_t count = ppdFileType->uiConstraintCount();
    constraints.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index) {
      std::shared_ptr<CQOLYPTPPDUIConstraint> constraint;
      if (Status status = ppdFileType->uiConstraintDataAtIndex(index, &constraint);
          status != kNoErr)
        return status;
      byKeyword[constraint->constraintKeyword()].push_back(constraint);
      constraints.push_back(std::move(constraint));
    }
    mPPDUIConstraintsP = std::move(constraints);
    mPPDAttributeInfoP = std::move(byKeyword);
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

const CQOLYPTPPDUIConstraintManager::Constraints*
CQOLYPTPPDUIConstraintManager::ppdUIConstraintsToKeyword(const std::string& keyword) const {
  auto found = mPPDAttributeInfoP.find(keyword);
  return found == mPPDAttributeInfoP.end() ? nullptr : &found->second;
}
