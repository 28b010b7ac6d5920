/*
 * Finds a preset by a key composed from its preset keyword and the choices that a setting holds.
 * Creation reads the presets and then the keyword orders from the same source. A lookup consults
 * the orders first, extends the key from the setting, and then searches the presets.
 */
#include "ppd/PPDPresetAttributeManager.h"

#include "os/Trace.h"
#include "ppd/FamilyRecords.h"

std::shared_ptr<CQOLYPTPPDPresetAttributeManager> CQOLYPTPPDPresetAttributeManager::create(
    const CQOLYPTAttributeDataType& source) {
  try {
    auto manager = createWithPPDFileType<CQOLYPTPPDPresetAttributeManager>(
        source, kAttributeName, CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDPresetAttribute>());
    if (!manager || manager->setupPPDPresetKeywordOrderAttribute(source) != kNoErr) {
      return nullptr;
    }
    return manager;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDPresetAttributeManager::create");
    return nullptr;
  }
}

Status CQOLYPTPPDPresetAttributeManager::setupPPDPresetKeywordOrderAttribute(
    const CQOLYPTAttributeDataType& source) {
  // A null manager is stored as it is and still counts as success, so the presets stay usable
  // without orders.
  mPresetKeywordOrderAttributeManagerP =
      CQOLYPTPPDPresetKeywordOrderAttributeManager::create(source);
  return kNoErr;
}

std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttribute>
CQOLYPTPPDPresetAttributeManager::presetKeywordOrderAttributeToPresetKeyword(
    std::string_view presetKeyword) const {
  if (!mPresetKeywordOrderAttributeManagerP) return nullptr;
  return mPresetKeywordOrderAttributeManagerP->presetKeywordOrderAttributeToPresetKeyword(
      presetKeyword);
}

std::shared_ptr<CQOLYPTPPDPresetAttribute>
CQOLYPTPPDPresetAttributeManager::ppdPresetAttributeToPresetKeyword(
    const std::string& presetKeyword, const yuld::Setting* condition) const {
  std::string key = presetKeyword;
  // With an order of A then B and a setting of A=x and B=y, preset keyword P gives the key
  // "P,x,y"; the sequence of the order therefore matters.
  if (const auto order = presetKeywordOrderAttributeToPresetKeyword(presetKeyword)) {
    const auto keywords = order->keywords();
    // A failed split ends the lookup rather than trying the bare keyword; an empty list leaves the
    // key bare, and then a null condition does no harm.
    if (!keywords) return nullptr;
    for (const std::string& keyword : *keywords) {
      if (condition == nullptr) return nullptr;
      const auto found = condition->find(keyword);
      if (found == condition->end()) return nullptr;
      key += ',';
      key += found->second;
    }
  }
  return CQOLYPTFamilyRecords::record<CQOLYPTPPDPresetAttribute>(ppdAttributeForKeyword(key));
}

std::vector<std::shared_ptr<CQOLYPTPPDPresetAttribute>>
CQOLYPTPPDPresetAttributeManager::ppdPresetAttributes() const {
  return CQOLYPTFamilyRecords::records<CQOLYPTPPDPresetAttribute>(ppdAttributes());
}
