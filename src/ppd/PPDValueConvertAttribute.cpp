/*
 * Lets the base class set up the record from the texts as given, then rewrites the value alone in
 * two passes: continuations are removed first, references replaced second. That order lets a
 * reference broken across lines be whole again before it is looked for. A failure in either pass
 * fails the set-up.
 */
#include "ppd/PPDValueConvertAttribute.h"

#include "os/Trace.h"
#include "os/UTF16.h"
#include "ppd/MachinePluginAttrFile.h"

CQOLYPTPPDValueConvertAttribute::~CQOLYPTPPDValueConvertAttribute() = default;

Status CQOLYPTPPDValueConvertAttribute::initWithPPDAttributeName(
    Text attributeName, Text specifierString, Text humanReadableText, Text valueString,
    CQOLYPTAttributeAnalyzeManager* analyzer) {
  // Copied first, because valueString is moved into the base class call below.
  Text value = valueString;
  const Status status = CQOLYPTPPDAttribute::initWithPPDAttributeName(
      std::move(attributeName), std::move(specifierString), std::move(humanReadableText),
      std::move(valueString), analyzer);
  if (status != kNoErr) return status;
  // A record without a value is accepted as it is.
  if (!value) return kNoErr;
  std::string joined, converted;
  Status step = backslashEnterRemovedString(*value, &joined);
  if (step != kNoErr) return step;
  step = hexDataReplacedString(joined, 0, &converted, analyzer);
  if (step != kNoErr) return step;
  setValueString(std::move(converted));
  return kNoErr;
}

Status CQOLYPTPPDValueConvertAttribute::backslashEnterRemovedString(std::string_view text,
                                                                    std::string* removedString) {
  try {
    // Removing the first continuation again and again until none is left comes to the same
    // as one pass in which each line feed cancels a backslash just before it.
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
      // Testing the end of the result, not of the input, catches pairs that a removal creates: two
      // backslashes followed by two line feeds leave nothing. A line feed without a backslash
      // before it is kept.
      if (c == '\n' && !result.empty() && result.back() == '\\') {
        result.pop_back();
      } else {
        result += c;
      }
    }
    if (removedString) *removedString = std::move(result);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDValueConvertAttribute::backslashEnterRemovedString");
    return kParamErr;
  }
}

Status CQOLYPTPPDValueConvertAttribute::hexDataReplacedString(
    std::string_view text, std::uint32_t startLocation, std::string* replacedString,
    CQOLYPTAttributeAnalyzeManager* analyzer) {
  try {
    std::u16string replaced;
    // The conversion comes first because startLocation counts UTF-16 units, not bytes. On failure
    // replacedString is left untouched.
    const Status status = CQOLYPTMachinePluginAttrFile::hexDataReplacedString(
        yuld::utf16FromUTF8(text), startLocation, &replaced, analyzer);
    if (status != kNoErr) return status;
    if (replacedString) *replacedString = yuld::utf8FromUTF16(replaced);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDValueConvertAttribute::hexDataReplacedString");
    return kParamErr;
  }
}
