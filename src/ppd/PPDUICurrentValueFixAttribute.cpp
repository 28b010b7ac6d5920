/*
 * Splits the value into condition options, condition choices and a keyword list; part[1] is read
 * only once conditionParts has succeeded, as its failure ends the set-up.
 */
#include "ppd/PPDUICurrentValueFixAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDUICurrentValueFixAttribute::setupAttributeData() {
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  std::vector<yuld::TextRange> part;
  Status status = CQOLYPTFamilyTextReader::conditionParts(
      *this, value, rangeOfText(value), 2, &part, &mConditionOptionsP, &mConditionChoicesP);
  if (status == kNoErr) status = keywordsFromString(value, part[1], &mFixValueKeywordArrayP);
  return status;
}
