/*
 * Splits the order's value afresh on each call and drops the list when the split reports an error.
 */
#include "ppd/PPDPresetKeywordOrderAttribute.h"

#include "os/Trace.h"
#include "ppd/FamilyTextReader.h"

std::optional<std::vector<std::string>> CQOLYPTPPDPresetKeywordOrderAttribute::keywords() const {
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  std::vector<std::string> result;
  if (keywordsFromString(value, rangeOfText(value), &result) != kNoErr) return std::nullopt;
  return result;
}
