/*
 * Splits the value into three parts and fills the members from them in turn: conditions,
 * constrained pair, linked values. The pair's keyword then serves as the record's index key.
 */
#include "ppd/PPDConstrainedValueAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDConstrainedValueAttribute::setupAttributeData() {
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  std::vector<yuld::TextRange> part;
  // Conditions, the constrained pair, the values set along with it.
  Status status = CQOLYPTFamilyTextReader::parts(*this, value, rangeOfText(value), 3, &part);
  // Each step runs just when the one before succeeded, so the ranges are not read after a failed
  // split and the first error is returned.
  if (status == kNoErr) {
    status = separatekeywordsAndChoicesFromString(value, part[0], &mConditionOptionsP,
                                                  &mConditionChoicesP);
  }
  if (status == kNoErr) {
    status = CQOLYPTFamilyTextReader::keywordChoicePair(
        *this, value, part[1], &mConstrainedValueKeywordP, &mConstrainedValueChoiceP);
  }
  if (status == kNoErr) {
    status = conditionDictionaryFromString(value, part[2], &mConstrainedLinkValueDictionaryP);
  }
  return status;
}
