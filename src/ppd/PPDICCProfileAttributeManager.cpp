/*
 * Loads the colour profiles of a source and picks the one whose condition fits a setting. Creation
 * has two steps that must run in this order: the base class set-up reads the attributes, then the
 * qualifier keywords named by the source are put into each profile, which rebuilds its condition.
 * Lookups rely on both steps being done.
 */
#include "ppd/PPDICCProfileAttributeManager.h"

#include "os/Trace.h"
#include "ppd/AttributeDataType.h"
#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDICCProfileAttributeManager> CQOLYPTPPDICCProfileAttributeManager::create(
    const CQOLYPTAttributeDataType& source) {
  try {
    auto manager = createWithPPDFileType<CQOLYPTPPDICCProfileAttributeManager>(
        source, kAttributeName,
        CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDICCProfileAttribute>());
    // A manager whose qualifiers could not be applied is dropped, since its profiles would be
    // matched against the wrong options.
    if (!manager || manager->setupPPDICCProfileAttributeQualifier(source) != kNoErr) {
      return nullptr;
    }
    return manager;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDICCProfileAttributeManager::create");
    return nullptr;
  }
}

Status CQOLYPTPPDICCProfileAttributeManager::setupPPDICCProfileAttributeQualifier(
    const CQOLYPTAttributeDataType& source) {
  try {
    const auto qualifier1 = source.valueStringForKeyword("cupsICCQualifier1");
    const auto qualifier2 = source.valueStringForKeyword("cupsICCQualifier2");
    const auto qualifier3 = source.valueStringForKeyword("cupsICCQualifier3");
    for (const auto& profile : ppdICCProfileAttributes()) {
      Status status = kNoErr;
      // A qualifier the source does not give leaves the profile's default in force, for instance
      // ColorModel for the first. The first failure stops the loop and, through create, costs the
      // whole manager.
      if (qualifier1) status = profile->setICCQualifier1(*qualifier1);
      if (status == kNoErr && qualifier2) status = profile->setICCQualifier2(*qualifier2);
      if (status == kNoErr && qualifier3) status = profile->setICCQualifier3(*qualifier3);
      if (status != kNoErr) return status;
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDICCProfileAttributeManager::setupPPDICCProfileAttributeQualifier");
    return kParamErr;
  }
}

std::vector<std::shared_ptr<CQOLYPTPPDICCProfileAttribute>>
CQOLYPTPPDICCProfileAttributeManager::ppdICCProfileAttributes() const {
  return CQOLYPTFamilyRecords::records<CQOLYPTPPDICCProfileAttribute>(ppdAttributes());
}

// The first profile that fits wins, so the order of the attributes decides when several do. Null
// means that none fits the setting.
std::shared_ptr<CQOLYPTPPDICCProfileAttribute>
CQOLYPTPPDICCProfileAttributeManager::ppdICCProfileAttributeIncludeSetting(
    const yuld::Setting& setting) const {
  for (const auto& profile : ppdICCProfileAttributes()) {
    if (isContainedConditionValues(profile->conditionChoices(), profile->conditionOptions(),
                                   setting)) {
      return profile;
    }
  }
  return nullptr;
}
