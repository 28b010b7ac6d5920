// The family managers of an attribute source: their set-up and their getters.
#include "os/Trace.h"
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

namespace {

// Releases the manager of a field, then stores the one newly built (none when it fails).
template <class M, class Build>
Status rebuild(std::shared_ptr<M>& field, Build&& build) {
  // The old manager is let go before the build runs, so the two are not both held by the field. If
  // the build throws, the field stays empty instead of keeping a manager made from earlier data. A
  // caller that took the old one from a getter still shares it and keeps it alive.
  field.reset();
  field = build();
  // The result of the build shows only in the field. A caller that needs the manager must test the
  // pointer, not this status.
  return kNoErr;
}

}  // namespace

// The pointer to member names the field to read, so one body serves the getters of all the
// families. It follows the localized source, if there is one, with the same field, and that source
// may pass the question on in turn; the last source in the chain answers from its own field. The
// result is a copy of the shared pointer, so the caller shares ownership of the manager.
template <class M>
std::shared_ptr<M> CQOLYPTAttributeDataType::managerOf(
    std::shared_ptr<M> CQOLYPTAttributeDataType::*field) const {
  // There is no way back from here: when the localized source holds no manager in that field, the
  // answer is none, even if this object has one of its own.
  if (mLocalizedAttributeDataTypeP) return mLocalizedAttributeDataTypeP->managerOf(field);
  return this->*field;
}

// This getter and those below differ only in the field they name. They stand in this file because
// the body of managerOf does, and they instantiate it.
std::shared_ptr<CQOLYPTPPDPresetAttributeManager>
CQOLYPTAttributeDataType::ppdPresetAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDPresetAttributeManagerP);
}

// An empty answer can mean that the step has not run, that its manager could not be built, or that
// the managers were released. The pointer does not tell these cases apart, so callers test it
// before use.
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

// With a localized source attached, the manager comes from that object, whose set-up step builds
// it with its own language() and not with the language of this object.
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

// Ordinary widths and cut-paper widths sit in two separate fields. One manager can be there while
// the other is missing, so a reader of both tests each pointer.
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

// This is a different field from the one behind ppdLinkValueAttributeManager, and neither getter
// falls back to the other.
std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager>
CQOLYPTAttributeDataType::ppdLinkValueWithPreviousConditionAttributeManager() const {
  return managerOf(&CQOLYPTAttributeDataType::mPPDLinkValueWithPreviousConditionAttributeManagerP);
}

// Runs the steps on this object in table order and stops at the first that fails. Nothing is
// rolled back: if the fourth step throws, the first three fields are new, the link value field is
// empty, and the later fields still hold what they held before. A result of kNoErr means that each
// step ran, not that each field has a manager. The steps write this object's own fields, also when
// the getters read from a localized source.
Status CQOLYPTAttributeDataType::setupAttributeManagers() {
  // The family order; the option table stands where the sources build it.
  using Step = Status (CQOLYPTAttributeDataType::*)();
  // A set-up step runs only if it is listed here. A new family needs its entry in this table, and
  // its field must also be cleared in releaseAttributeManagers.
  static constexpr Step kSteps[] = {
      &CQOLYPTAttributeDataType::setupPresetAttributeManager,
      &CQOLYPTAttributeDataType::setupHelpTagAttributeManager,
      &CQOLYPTAttributeDataType::setupMultiUIConstraintAttributeManager,
      &CQOLYPTAttributeDataType::setupLinkValueAttributeManager,
      &CQOLYPTAttributeDataType::setupConstrainedValueAttributeManager,
      &CQOLYPTAttributeDataType::setupUICurrentValueFixAttributeManager,
      &CQOLYPTAttributeDataType::setupLocalizedStringAttributeManager,
      &CQOLYPTAttributeDataType::setupConditionValueAttributeManager,
      &CQOLYPTAttributeDataType::setupDynamicLocalizeAttributeManager,
      &CQOLYPTAttributeDataType::setupPPDAvailableWidthAttributeManager,
      &CQOLYPTAttributeDataType::setupPPDLFPCutPaperAvailableWidthAttributeManager,
      &CQOLYPTAttributeDataType::setupPPDOptionManager,
      &CQOLYPTAttributeDataType::setupPPDHierarchizedMenuInfoAttributeManager,
      &CQOLYPTAttributeDataType::setupPPDExtendItemInfoAttributeManager,
      &CQOLYPTAttributeDataType::setupPPDLinkValueWithPreviousConditionAttributeManager,
  };
  // The steps let exceptions pass, since rebuild catches none. They are turned into kParamErr
  // here, so the caller has a single kind of failure to handle.
  try {
    for (const Step step : kSteps) {
      if (const Status status = (this->*step)(); status != kNoErr) return status;
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTAttributeDataType::setupAttributeManagers");
    return kParamErr;
  }
}

// Each step answers 0 also when its manager cannot be built: the field then holds none.
Status CQOLYPTAttributeDataType::setupPresetAttributeManager() {
  // The build is passed as a lambda so that it runs inside rebuild, after the old manager is gone.
  // A call to create written directly as the argument would run before the reset.
  return rebuild(mPPDPresetAttributeManagerP,
                 [this] { return CQOLYPTPPDPresetAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupHelpTagAttributeManager() {
  return rebuild(mPPDHelpTagAttributeManagerP,
                 [this] { return CQOLYPTPPDHelpTagAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupMultiUIConstraintAttributeManager() {
  return rebuild(mPPDMultiUIConstraintAttributeManagerP,
                 [this] { return CQOLYPTPPDMultiUIConstraintAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupLinkValueAttributeManager() {
  return rebuild(mPPDLinkValueAttributeManagerP,
                 [this] { return CQOLYPTPPDLinkValueAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupConstrainedValueAttributeManager() {
  return rebuild(mPPDConstrainedValueAttributeManagerP,
                 [this] { return CQOLYPTPPDConstrainedValueAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupUICurrentValueFixAttributeManager() {
  return rebuild(mPPDUICurrentValueFixAttributeManagerP,
                 [this] { return CQOLYPTPPDUICurrentValueFixAttributeManager::create(*this); });
}

// Besides the source, this manager is given a language. It is read while the lambda runs, so it is
// the one in force at set-up; a different language takes effect here only when the step runs
// again.
Status CQOLYPTAttributeDataType::setupLocalizedStringAttributeManager() {
  return rebuild(mPPDLocalizedStringAttributeManagerP, [this] {
    return CQOLYPTPPDLocalizedStringAttributeManager::create(*this, language());
  });
}

Status CQOLYPTAttributeDataType::setupConditionValueAttributeManager() {
  return rebuild(mPPDConditionValueAttributeManagerP,
                 [this] { return CQOLYPTPPDConditionValueAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupDynamicLocalizeAttributeManager() {
  return rebuild(mPPDDynamicLocalizeAttributeManagerP,
                 [this] { return CQOLYPTPPDDynamicLocalizeAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupPPDAvailableWidthAttributeManager() {
  return rebuild(mPPDAvailableWidthAttributeManagerP,
                 [this] { return CQOLYPTPPDAvailableWidthAttributeManager::create(*this); });
}

// Builds from the same source as the ordinary width step but fills its own field, so an empty
// result here leaves the ordinary widths as they are.
Status CQOLYPTAttributeDataType::setupPPDLFPCutPaperAvailableWidthAttributeManager() {
  return rebuild(mPPDLFPCutPaperAvailableWidthAttributeManagerP, [this] {
    return CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager::create(*this);
  });
}

Status CQOLYPTAttributeDataType::setupPPDHierarchizedMenuInfoAttributeManager() {
  return rebuild(mPPDHierarchizedMenuInfoAttributeManagerP,
                 [this] { return CQOLYPTPPDHierarchizedMenuInfoAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupPPDExtendItemInfoAttributeManager() {
  return rebuild(mPPDExtendItemInfoAttributeManagerP,
                 [this] { return CQOLYPTPPDExtendItemInfoAttributeManager::create(*this); });
}

Status CQOLYPTAttributeDataType::setupPPDLinkValueWithPreviousConditionAttributeManager() {
  return rebuild(mPPDLinkValueWithPreviousConditionAttributeManagerP, [this] {
    return CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager::create(*this);
  });
}

// Touches no field and answers kNoErr, so that the loop in setupAttributeManagers goes on from the
// cut-paper widths to the hierarchized menu.
Status CQOLYPTAttributeDataType::setupPPDOptionManager() { return kNoErr; }

// Clears the same fields that the steps fill, and can be called at any point because resetting an
// empty pointer does nothing. Managers that callers still share live on until those callers drop
// them. The localized source is left attached, so the getters go on answering from it if there is
// one.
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
