// One "YULDHelpTag" attribute: the localize key of the tool hint of an option, or of one
// of its choices ("keyword,choice", not split).
#pragma once

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDHelpTagAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDAttributeMethod
  std::optional<std::string> attributeKeyword() const override { return helpTagKeyword(); }

  // AccessorMethod
  const Text& helpTagKeyword() const { return specifierString(); }
  const Text& localizeKey() const { return humanReadableText(); }
};
