// The family managers of an attribute source: their set-up and their getters.
#include "ppd/AttributeDataType.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDHelpTagAttributeManager.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"
#include "ppd/PPDLinkValueAttributeManager.h"
#include "ppd/PPDLinkValueWithPreviousConditionAttributeManager.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"
#include "ppd/PPDMultiUIConstraintAttributeManager.h"
#include "ppd/PPDPresetAttributeManager.h"
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

template <class M>
std::shared_ptr<M> CQOLYPTAttributeDataType::managerOf(
    std::shared_ptr<M> CQOLYPTAttributeDataType::*field) const {
  if (mLocalizedAttributeDataTypeP) return mLocalizedAttributeDataTypeP->managerOf(field);
  return this->*field;
}

std::shared_ptr<CQOLYPTPPDPresetAttributeManager>
CQOLYPTAttributeDataType::ppdPresetAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDPresetAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDHelpTagAttributeManager>
CQOLYPTAttributeDataType::ppdHelpTagAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDHelpTagAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttributeManager>
CQOLYPTAttributeDataType::ppdMultiUIConstraintAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDMultiUIConstraintAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDLinkValueAttributeManager>
CQOLYPTAttributeDataType::ppdLinkValueAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDLinkValueAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDConstrainedValueAttributeManager>
CQOLYPTAttributeDataType::ppdConstrainedValueAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDConstrainedValueAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDUICurrentValueFixAttributeManager>
CQOLYPTAttributeDataType::ppdUICurrentValueFixAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDUICurrentValueFixAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDLocalizedStringAttributeManager>
CQOLYPTAttributeDataType::ppdLocalizedStringAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDLocalizedStringAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDConditionValueAttributeManager>
CQOLYPTAttributeDataType::ppdConditionValueAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDConditionValueAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttributeManager>
CQOLYPTAttributeDataType::ppdDynamicLocalizeAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDDynamicLocalizeAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager>
CQOLYPTAttributeDataType::ppdAvailableWidthAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDAvailableWidthAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager>
CQOLYPTAttributeDataType::ppdLFPCutPaperAvailableWidthAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDLFPCutPaperAvailableWidthAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttributeManager>
CQOLYPTAttributeDataType::ppdHierarchizedMenuInfoAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDHierarchizedMenuInfoAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager>
CQOLYPTAttributeDataType::ppdExtendItemInfoAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDExtendItemInfoAttributeManagerP);
}

std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager>
CQOLYPTAttributeDataType::ppdLinkValueWithPreviousConditionAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDLinkValueWithPreviousConditionAttributeManagerP);
}

Status CQOLYPTAttributeDataType::setupAttributeManagers() {
  try {
    if (const Status status = setupPresetAttributeManager(); status != kNoErr) return status;
    if (const Status status = setupHelpTagAttributeManager(); status != kNoErr) return status;
    if (const Status status = setupMultiUIConstraintAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupLinkValueAttributeManager(); status != kNoErr) return status;
    if (const Status status = setupConstrainedValueAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupUICurrentValueFixAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupLocalizedStringAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupConditionValueAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupDynamicLocalizeAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupPPDAvailableWidthAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupPPDLFPCutPaperAvailableWidthAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupPPDOptionManager(); status != kNoErr) return status;
    if (const Status status = setupPPDHierarchizedMenuInfoAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupPPDExtendItemInfoAttributeManager(); status != kNoErr)
      return status;
    if (const Status status = setupPPDLinkValueWithPreviousConditionAttributeManager();
        status != kNoErr)
      return status;
    return kNoErr;
  } catch (...) {
    return kParamErr;
  }
}

// Each step answers 0 also when its manager cannot be built: the field then holds none.
Status CQOLYPTAttributeDataType::setupPresetAttributeManager() {
  mPPDPresetAttributeManagerP.reset();
  mPPDPresetAttributeManagerP = CQOLYPTPPDPresetAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupHelpTagAttributeManager() {
  mPPDHelpTagAttributeManagerP.reset();
  mPPDHelpTagAttributeManagerP = CQOLYPTPPDHelpTagAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupMultiUIConstraintAttributeManager() {
  mPPDMultiUIConstraintAttributeManagerP.reset();
  mPPDMultiUIConstraintAttributeManagerP =
      CQOLYPTPPDMultiUIConstraintAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupLinkValueAttributeManager() {
  mPPDLinkValueAttributeManagerP.reset();
  mPPDLinkValueAttributeManagerP = CQOLYPTPPDLinkValueAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupConstrainedValueAttributeManager() {
  mPPDConstrainedValueAttributeManagerP.reset();
  mPPDConstrainedValueAttributeManagerP = CQOLYPTPPDConstrainedValueAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupUICurrentValueFixAttributeManager() {
  mPPDUICurrentValueFixAttributeManagerP.reset();
  mPPDUICurrentValueFixAttributeManagerP =
      CQOLYPTPPDUICurrentValueFixAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupLocalizedStringAttributeManager() {
  mPPDLocalizedStringAttributeManagerP.reset();
  mPPDLocalizedStringAttributeManagerP =
      CQOLYPTPPDLocalizedStringAttributeManager::create(*this, language());
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupConditionValueAttributeManager() {
  mPPDConditionValueAttributeManagerP.reset();
  mPPDConditionValueAttributeManagerP = CQOLYPTPPDConditionValueAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupDynamicLocalizeAttributeManager() {
  mPPDDynamicLocalizeAttributeManagerP.reset();
  mPPDDynamicLocalizeAttributeManagerP = CQOLYPTPPDDynamicLocalizeAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupPPDAvailableWidthAttributeManager() {
  mPPDAvailableWidthAttributeManagerP.reset();
  mPPDAvailableWidthAttributeManagerP = CQOLYPTPPDAvailableWidthAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupPPDLFPCutPaperAvailableWidthAttributeManager() {
  mPPDLFPCutPaperAvailableWidthAttributeManagerP.reset();
  mPPDLFPCutPaperAvailableWidthAttributeManagerP =
      CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupPPDHierarchizedMenuInfoAttributeManager() {
  mPPDHierarchizedMenuInfoAttributeManagerP.reset();
  mPPDHierarchizedMenuInfoAttributeManagerP =
      CQOLYPTPPDHierarchizedMenuInfoAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupPPDExtendItemInfoAttributeManager() {
  mPPDExtendItemInfoAttributeManagerP.reset();
  mPPDExtendItemInfoAttributeManagerP = CQOLYPTPPDExtendItemInfoAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupPPDLinkValueWithPreviousConditionAttributeManager() {
  mPPDLinkValueWithPreviousConditionAttributeManagerP.reset();
  mPPDLinkValueWithPreviousConditionAttributeManagerP =
      CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager::create(*this);
  return kNoErr;
}

Status CQOLYPTAttributeDataType::setupPPDOptionManager() { return kNoErr; }

void CQOLYPTAttributeDataType::releaseAttributeManagers() {
  mPPDPresetAttributeManagerP.reset();
  mPPDHelpTagAttributeManagerP.reset();
  mPPDMultiUIConstraintAttributeManagerP.reset();
  mPPDLinkValueAttributeManagerP.reset();
  mPPDConstrainedValueAttributeManagerP.reset();
  mPPDUICurrentValueFixAttributeManagerP.reset();
  mPPDLocalizedStringAttributeManagerP.reset();
  mPPDConditionValueAttributeManagerP.reset();
  mPPDDynamicLocalizeAttributeManagerP.reset();
  mPPDAvailableWidthAttributeManagerP.reset();
  mPPDLFPCutPaperAvailableWidthAttributeManagerP.reset();
  mPPDHierarchizedMenuInfoAttributeManagerP.reset();
  mPPDExtendItemInfoAttributeManagerP.reset();
  mPPDLinkValueWithPreviousConditionAttributeManagerP.reset();
}
