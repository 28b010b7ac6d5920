// The record of a PPD localized string: its value arrives with line continuations
// (a backslash before a line feed) removed and "<hex>" references replaced by the one
// UTF-16 unit they stand for. Specifier and translation stay as they are.
//
// Made like any record: CQOLYPTPPDAttribute::create<CQOLYPTPPDValueConvertAttribute>(...)
// or createWithPPDAttributeType<CQOLYPTPPDValueConvertAttribute>(...); none when a
// reference has no hexadecimal digit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDValueConvertAttribute : public CQOLYPTPPDAttribute {
 public:
  ~CQOLYPTPPDValueConvertAttribute() override;

  // PPDAttributeMethod
  // Removes every line continuation, also one that a removal brings together.
  static Status backslashEnterRemovedString(std::string_view text, std::string* removedString);
  // The plug-in file's rule for references, from the start position (UTF-16 units) on.
  static Status hexDataReplacedString(std::string_view text, std::uint32_t startLocation,
                                      std::string* replacedString,
                                      CQOLYPTAttributeAnalyzeManager* analyzer);

 protected:
  // InitializeCleanupMethod
  Status initWithPPDAttributeName(Text attributeName, Text specifierString,
                                  Text humanReadableText, Text valueString,
                                  CQOLYPTAttributeAnalyzeManager* analyzer) override;
};
