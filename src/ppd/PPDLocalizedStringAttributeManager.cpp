/*
 * Reads the localized strings of one language and finds them by localize key. The language only
 * shapes the attribute name to read; the lookup works on whatever was read under that name.
 */
#include "ppd/PPDLocalizedStringAttributeManager.h"

#include "os/Trace.h"
#include "ppd/FamilyRecords.h"

std::string CQOLYPTPPDLocalizedStringAttributeManager::attributeNameForLanguage(
    const std::optional<std::string>& language) {
  // "fr" gives "fr.YULDLocalizedString" and no language gives "YULDLocalizedString". An empty but
  // present language still adds the dot.
  return language ? *language + "." + kAttributeName : std::string(kAttributeName);
}

std::shared_ptr<CQOLYPTPPDLocalizedStringAttributeManager>
CQOLYPTPPDLocalizedStringAttributeManager::create(const CQOLYPTAttributeDataType& source,
                                                  const std::optional<std::string>& language) {
  // An exception is traced and turned into a null manager, so callers must test the result.
  try {
    return createWithPPDFileType<CQOLYPTPPDLocalizedStringAttributeManager>(
        source, attributeNameForLanguage(language),
        CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDLocalizedStringAttribute>());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDLocalizedStringAttributeManager::create");
    return nullptr;
  }
}

std::shared_ptr<CQOLYPTPPDLocalizedStringAttribute>
CQOLYPTPPDLocalizedStringAttributeManager::ppdLocalizedStringAttributeFromLocalizeKey(
    std::string_view localizeKey) const {
  // The key is matched as the attribute's keyword, which for this record class is its localize
  // key.
  return CQOLYPTFamilyRecords::record<CQOLYPTPPDLocalizedStringAttribute>(
      ppdAttributeForKeyword(localizeKey));
}

std::vector<std::shared_ptr<CQOLYPTPPDLocalizedStringAttribute>>
CQOLYPTPPDLocalizedStringAttributeManager::ppdLocalizedStringAttributes() const {
  return CQOLYPTFamilyRecords::records<CQOLYPTPPDLocalizedStringAttribute>(ppdAttributes());
}
