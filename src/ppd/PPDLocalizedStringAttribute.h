// One localized string: the text (the value) of a localize key (the translation text,
// compared whole, "@@" included).
#pragma once

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDLocalizedStringAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return localizeKey(); }

  // AccessorMethod
  const Text& localizeKey() const { return humanReadableText(); }
  const Text& localizedString() const { return valueString(); }
};
