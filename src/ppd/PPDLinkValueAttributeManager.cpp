/*
 * Creates the manager and gathers the links that apply when a keyword takes a choice. The lookup
 * builds its keys in the form that the link attribute's attributeKeyword gives, so the two must
 * change together.
 */
#include "ppd/PPDLinkValueAttributeManager.h"

#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDLinkValueAttributeManager> CQOLYPTPPDLinkValueAttributeManager::create(
    const CQOLYPTAttributeDataType& source) {
  return createWithPPDFileType<CQOLYPTPPDLinkValueAttributeManager>(
      source, kAttributeName, CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDLinkValueAttribute>());
}

std::vector<std::shared_ptr<CQOLYPTPPDLinkValueAttribute>>
CQOLYPTPPDLinkValueAttributeManager::ppdLinkValuesToKeyword(const std::string& keyword,
                                                            const std::string& choice) const {
  std::vector<std::shared_ptr<CQOLYPTPPDLinkValueAttribute>> result;
  const auto append = [&](const std::string& key) {
    if (const auto found =
            CQOLYPTFamilyRecords::recordsForKeyword<CQOLYPTPPDLinkValueAttribute>(*this, key)) {
      result.insert(result.end(), found->begin(), found->end());
    }
  };
  // For "Duplex" and "None" the keys are "Duplex,None", then "Duplex,"; this order puts exact
  // links first. A key without records adds nothing.
  append(keyword + "," + choice);
  // For the empty choice both keys are one: its links are taken once, not twice.
  if (!choice.empty()) append(keyword + ",");
  return result;
}
