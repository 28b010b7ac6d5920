// The "YULDDynamicLocalize" attributes of one source by whole specifier.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttribute.h"

class CQOLYPTPPDDynamicLocalizeAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDDynamicLocalize";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttribute> dynamicLocalizeAttributeFromOptionKeyword(
      std::string_view keyword) const;
  // No fallback from the choice's attribute to the option's.
  std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttribute> dynamicLocalizeAttributeFromOptionKeyword(
      const std::string& keyword, const std::string& choice) const;
  std::vector<std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttribute>> dynamicLocalizeAttributes()
      const;
};
