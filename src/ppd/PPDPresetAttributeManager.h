// The "YULDPreset" attributes of one source by preset key, with the keyword orders of the
// same source that build the keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDPresetAttribute.h"
#include "ppd/PPDPresetKeywordOrderAttributeManager.h"

class CQOLYPTPPDPresetAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  static constexpr const char* kAttributeName = "YULDPreset";

  // InitializeCleanupMethod
  // Reads the presets, then the keyword orders; none when the presets cannot be read.
  static std::shared_ptr<CQOLYPTPPDPresetAttributeManager> create(
      const CQOLYPTAttributeDataType& source);

  // PPDPresetAttributeMethod
  // Builds the keyword-order manager; without one every preset is looked up under the bare
  // preset keyword. Always 0.
  Status setupPPDPresetKeywordOrderAttribute(const CQOLYPTAttributeDataType& source);
  // The preset of the key made of the preset keyword and, for each keyword of its order,
  // "," and the setting's choice; none when the setting lacks one of them (or is none).
  std::shared_ptr<CQOLYPTPPDPresetAttribute> ppdPresetAttributeToPresetKeyword(
      const std::string& presetKeyword, const yuld::Setting* condition) const;
  std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttribute> presetKeywordOrderAttributeToPresetKeyword(
      std::string_view presetKeyword) const;

  // AccessorMethod
  std::vector<std::shared_ptr<CQOLYPTPPDPresetAttribute>> ppdPresetAttributes() const;
  const CQOLYPTPPDPresetKeywordOrderAttributeManager* presetKeywordOrderAttributeManager() const {
    return mPresetKeywordOrderAttributeManagerP.get();
  }

 private:
  std::shared_ptr<CQOLYPTPPDPresetKeywordOrderAttributeManager>
      mPresetKeywordOrderAttributeManagerP;
};
