// The "YULDPresetKeywordOrder" attributes of one source, by preset keyword.
#pragma once

#include <memory>
#include <string>

#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDPresetKeywordOrderAttribute.h"

// Adds a typed factory and a typed lookup to the general attribute manager. Its attributes report
// their specifier as the attribute keyword, which is why a preset keyword serves as the search
// key.
class CQOLYPTPPDPresetKeywordOrderAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDPresetKeywordOrder";

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // AccessorMethod
  std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttribute> presetKeywordOrderAttributeToPresetKeyword(
      std::string_view presetKeyword) const;
};
