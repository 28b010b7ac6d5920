// One "YULDPresetKeywordOrder" attribute: for a preset keyword, the option keywords whose
// choices tell its presets apart, in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDPresetKeywordOrderAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return presetKeyword(); }

  // AccessorMethod
  const Text& presetKeyword() const { return specifierString(); }
  // The value split at spaces on every call; none when the split fails.
  std::optional<std::vector<std::string>> keywords() const;
};
