/*
 * Groups a PPD's constraints by the keyword they restrict, so that a lookup need not walk the full
 * list. Setup fetches the constraints, indexes them by option2 and then stores both; the list owns
 * the constraints and the index merely points at them.
 */
#include "ppd/PPDUIConstraintManager.h"

#include "os/Trace.h"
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
    YULD_CAUGHT("CQOLYPTPPDUIConstraintManager::create");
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
    if (!ppdFileType) {
      YULD_TRACE_NOTE("no PPD to read the UI constraints of");
      return kParamErr;
    }
    // Both containers are built locally and moved in at the end, so a failed fetch or an exception
    // while indexing leaves the previous contents in place.
    Constraints constraints;
    if (Status status = ppdFileType->uiConstraintDatas(&constraints); status != kNoErr) {
      return status;
    }
    std::unordered_map<std::string_view, KeywordConstraints> byKeyword;
    // Constraints on one keyword often follow each other.
    std::string_view lastKeyword;
    // Stays valid as the map grows, since rehashing an unordered_map does not move its elements.
    KeywordConstraints* last = nullptr;
    for (const std::shared_ptr<CQOLYPTPPDUIConstraint>& constraint : constraints) {
      // The map's keys are views of the PPD's text, so the index must not outlive the PPD file
      // object.
      const std::string_view keyword = constraint->option2View();
      if (last == nullptr || keyword != lastKeyword) {
        last = &byKeyword[keyword];
        lastKeyword = keyword;
      }
      last->push_back(constraint.get());
    }
    mPPDUIConstraintsP = std::move(constraints);
    mPPDAttributeInfoP = std::move(byKeyword);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDUIConstraintManager::setupPPDUIConstraints");
    return kParamErr;
  }
}

const CQOLYPTPPDUIConstraintManager::KeywordConstraints*
CQOLYPTPPDUIConstraintManager::ppdUIConstraintsToKeyword(std::string_view keyword) const {
  // Null means that no constraint restricts the keyword. A returned list belongs to the index and
  // lasts until the next successful setup.
  auto found = mPPDAttributeInfoP.find(keyword);
  return found == mPPDAttributeInfoP.end() ? nullptr : &found->second;
}
