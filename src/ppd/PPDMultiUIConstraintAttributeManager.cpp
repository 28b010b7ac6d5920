/*
 * Reads the constraints of one source, serves them by the keyword they constrain, and keeps a
 * separate list of those without conditions. That list is derived from the records once, during
 * setup, so it matches them only as long as both are filled together. The trace method only
 * reports; it removes no constraint.
 */
#include "ppd/PPDMultiUIConstraintAttributeManager.h"

#include "os/Trace.h"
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
  // The base has to read first, since the loop below goes through the records it stored. If it
  // fails, the force list keeps its former content.
  const Status status =
      CQOLYPTPPDAttributeManager::setupPPDAttributes(source, attributeName, attributeClass);
  if (status != kNoErr) return status;
  std::vector<std::string> force;
  for (const auto& constraint :
       CQOLYPTFamilyRecords::records<CQOLYPTPPDMultiUIConstraintAttribute>(ppdAttributes())) {
    if (constraint->conditionOptions().empty()) {
      // "Duplex" with "None" is listed as "Duplex,None"; an empty choice, which stands for every
      // choice, as "Duplex,".
      force.push_back(constraint->constraintKeyword() + "," + constraint->constraintChoice());
    }
  }
  // Replaces the list instead of adding to it, so a repeated setup leaves no old entries.
  mForceConstraintInfosP = std::move(force);
  return kNoErr;
}

std::optional<std::vector<std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttribute>>>
CQOLYPTPPDMultiUIConstraintAttributeManager::ppdUIConstraintsToKeyword(
    std::string_view keyword) const {
  return CQOLYPTFamilyRecords::recordsForKeyword<CQOLYPTPPDMultiUIConstraintAttribute>(*this,
                                                                                       keyword);
}

void CQOLYPTPPDMultiUIConstraintAttributeManager::traceConstraintsWithoutOption(
    const std::function<bool(const std::string&)>& hasOption) const {
  // Returns before the loop, so hasOption is not called at all while level 1 is off.
  if (!yuld::trace::on(1)) return;
  for (const auto& constraint :
       CQOLYPTFamilyRecords::records<CQOLYPTPPDMultiUIConstraintAttribute>(ppdAttributes())) {
    const std::string& keyword = constraint->constraintKeyword();
    if (hasOption(keyword)) continue;
    // Held in a named string because the format call uses it twice: to choose the blank before it
    // and as the text itself.
    const std::string specifier = constraint->specifierString().value_or(std::string());
    yuld::trace::write(1,
                       "vendor line *%s%s%s refused: it constrains %s, which the printer has no "
                       "option of; the line \"%s\" is ignored",
                       kAttributeName, specifier.empty() ? "" : " ", specifier.c_str(),
                       keyword.c_str(), constraint->valueString().value_or("").c_str());
  }
}
