// One "YULDPreset" attribute: the option values that one preset sets, in the order they
// are set, keyed by the preset key (the preset keyword and the choices of its order).
#pragma once

#include <string>
#include <vector>

#include "os/Setting.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTPPDPresetAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return specifierString(); }

  // AccessorMethod
  const std::vector<std::string>& presetKeywords() const { return mPresetKeywordsP; }
  const std::vector<std::string>& presetChoices() const { return mPresetChoicesP; }
  // Keyword to choice, made on each call; of a keyword named twice the later choice stays,
  // as it does for the settings engine walking the two lists.
  yuld::Setting presetDictionary() const;
  // The record keeps no preset keyword of its own.
  std::optional<std::string> presetKeyword() const { return std::nullopt; }

 protected:
  Status setupAttributeData() override;

 private:
  std::vector<std::string> mPresetKeywordsP;
  std::vector<std::string> mPresetChoicesP;
};
