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
  try {
    for (const std::string& key : {keyword + "," + choice, keyword + ","}) {
      if (const auto found =
              CQOLYPTFamilyRecords::recordsForKeyword<CQOLYPTPPDLinkValueAttribute>(*this, key)) {
        result.insert(result.end(), found->begin(), found->end());
      }
    }
  } catch (...) {
    result.clear();
  }
  return result;
}
