// The localized strings of one source in its language, by localize key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDLocalizedStringAttribute.h"

class CQOLYPTPPDLocalizedStringAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDLocalizedString";

  // InitializeCleanupMethod
  // Reads "<language>.YULDLocalizedString", or the bare name without a language; there is
  // no fallback from one to the other.
  static std::shared_ptr<CQOLYPTPPDLocalizedStringAttributeManager> create(
      const CQOLYPTAttributeDataType& source, const std::optional<std::string>& language);
  static std::string attributeNameForLanguage(const std::optional<std::string>& language);

  // AccessorMethod
  std::shared_ptr<CQOLYPTPPDLocalizedStringAttribute> ppdLocalizedStringAttributeFromLocalizeKey(
      std::string_view localizeKey) const;
  std::vector<std::shared_ptr<CQOLYPTPPDLocalizedStringAttribute>> ppdLocalizedStringAttributes()
      const;
};
