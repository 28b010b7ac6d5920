/*
 * Presents one plug-in attribute as a choice by asking the attribute it shares at each call; a
 * missing attribute, or a field the attribute lacks, answers with an empty string.
 */
#include "ppd/MachinePluginChoice.h"

#include "os/Trace.h"
#include "ppd/PPDAttribute.h"

CQOLYPTMachinePluginChoice::~CQOLYPTMachinePluginChoice() = default;

std::shared_ptr<CQOLYPTMachinePluginChoice> CQOLYPTMachinePluginChoice::createWithAttribute(
    std::shared_ptr<CQOLYPTPPDAttribute> attribute) {
  // An exception, such as a failed allocation, is traced and becomes a null result, so callers
  // have to test the pointer.
  try {
    auto choice = std::make_shared<CQOLYPTMachinePluginChoice>(ConstructionKey{});
    if (choice->initializeClass() != kNoErr) return nullptr;
    // Stored only after initializeClass, which resets this field and would otherwise drop the
    // attribute.
    choice->mAttributeP = std::move(attribute);
    return choice;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTMachinePluginChoice::createWithAttribute");
    return nullptr;
  }
}

Status CQOLYPTMachinePluginChoice::initializeClass() {
  const Status status = CQOLYPTPPDChoice::initializeClass();
  if (status != kNoErr) return status;
  mAttributeP.reset();
  return kNoErr;
}

std::string CQOLYPTMachinePluginChoice::choice() {
  return mAttributeP ? mAttributeP->specifierString().value_or(std::string()) : std::string();
}

std::string CQOLYPTMachinePluginChoice::humanReadableText() {
  return mAttributeP ? mAttributeP->humanReadableText().value_or(std::string()) : std::string();
}

std::string CQOLYPTMachinePluginChoice::code() {
  return mAttributeP ? mAttributeP->valueString().value_or(std::string()) : std::string();
}

bool CQOLYPTMachinePluginChoice::isMarked() const { return false; }
