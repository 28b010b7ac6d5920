#include "ppd/PPDMultiUIConstraintAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttributeManager>
CQOLYPTPPDMultiUIConstraintAttributeManager::create(const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDMultiUIConstraintAttributeManager>(
      source, kAttributeName,
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDMultiUIConstraintAttribute>());
}

Status CQOLYPTPPDMultiUIConstraintAttributeManager::setupPPDAttributes(
    const CQOLYPTAttributeDataType& source, const std::string& attributeName,
    CQOLYPTPPDAttribute::AttributeClass attributeClass) {
  const Status status =
      CQOLYPTPPDAttributeManager::setupPPDAttributes(source, attributeName, attributeClass);
  if (status != kNoErr) return status;
  std::vector<std::string> force;
  for (const auto& constraint :
       CQOLYPTFamilyRecords::records<CQOLYPTPPDMultiUIConstraintAttribute>(ppdAttributes())) {
    if (constraint->conditionOptions().empty()) {
      force.push_back(constraint->constraintKeyword() + "," + constraint->constraintChoice());
    }
  }
  mForceConstraintInfosP = std::move(force);
  return kNoErr;
}

std::optional<std::vector<std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttribute>>>
CQOLYPTPPDMultiUIConstraintAttributeManager::ppdUIConstraintsToKeyword(
    std::string_view keyword) const {
  return CQOLYPTFamilyRecords::recordsForKeyword<CQOLYPTPPDMultiUIConstraintAttribute>(*this,
                                                                                       keyword);
}
