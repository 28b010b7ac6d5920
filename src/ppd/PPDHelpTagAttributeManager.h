// The "YULDHelpTag" attributes of one source by specifier: an option keyword, or
// "keyword,choice".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDHelpTagAttribute.h"

class CQOLYPTPPDHelpTagAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDHelpTag";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDHelpTagAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  std::shared_ptr<CQOLYPTPPDHelpTagAttribute> helpTagAttributeFromHelpTagKeyword(
      std::string_view helpTagKeyword) const;
  std::shared_ptr<CQOLYPTPPDHelpTagAttribute> helpTagAttributeFromOptionKeyword(
      std::string_view keyword) const;
  // No fallback from the choice's tag to the option's.
  std::shared_ptr<CQOLYPTPPDHelpTagAttribute> helpTagAttributeFromOptionKeyword(
      const std::string& keyword, const std::string& choice) const;
  std::vector<std::shared_ptr<CQOLYPTPPDHelpTagAttribute>> helpTagAttributes() const;
};
