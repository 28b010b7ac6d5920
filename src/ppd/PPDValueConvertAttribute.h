// An attribute record whose value is written with escapes: backslash-newline pairs are line
// continuations, and each "<" hexadecimal number ">" group stands for the one 16-bit
// character of that code. The PPD source reads its localized strings with this class.
#pragma once

#include <optional>
#include <string>

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDValueConvertAttribute : public CQOLYPTPPDAttribute {
 public:
  // The rewritten form of a value: continuations removed, groups replaced from the left;
  // a "<" without a later ">" stays. None when a group does not begin with a hexadecimal
  // number. Neighbouring groups that code a surrogate pair give its character; a lone
  // surrogate, which UTF-8 cannot hold, gives U+FFFD.
  static std::optional<std::string> convertedValueString(const std::string& value);

 protected:
  // InitializeCleanupMethod
  Status initWithPPDAttributeName(Text attributeName, Text specifierString,
                                  Text humanReadableText, Text valueString,
                                  CQOLYPTAttributeAnalyzeManager* analyzer) override;
};
