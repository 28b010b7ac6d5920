// The PPD's "cupsICCProfile" attributes, listed in PPD order, and the profile that matches
// a setting.
#pragma once

#include <memory>
#include <vector>

#include "os/Setting.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDICCProfileAttribute.h"

class CQOLYPTPPDICCProfileAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "cupsICCProfile";

  // InitializeCleanupMethod
  // Reads the profiles, then sets the qualifier keywords the PPD names; none on failure.
  static std::shared_ptr<CQOLYPTPPDICCProfileAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // PPDICCProfileAttributeMethod
  Status setupPPDICCProfileAttributeQualifier(const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  std::vector<std::shared_ptr<CQOLYPTPPDICCProfileAttribute>> ppdICCProfileAttributes() const;
  // The first profile in PPD order whose conditions hold; none when none does.
  std::shared_ptr<CQOLYPTPPDICCProfileAttribute> ppdICCProfileAttributeIncludeSetting(
      const yuld::Setting& setting) const;
};
