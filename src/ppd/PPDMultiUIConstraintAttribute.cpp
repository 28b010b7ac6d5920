/*
 * Splits a constraint value into conditions and the one keyword and choice it disables, and
 * decides from the parsed fields whether the constraint is left out. isSkip therefore means
 * something only after setupAttributeData has succeeded.
 */
#include "ppd/PPDMultiUIConstraintAttribute.h"

#include "engine/Vocabulary.h"
#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDMultiUIConstraintAttribute::setupAttributeData() {
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  std::vector<yuld::TextRange> part;
  Status status = CQOLYPTFamilyTextReader::conditionParts(
      *this, value, rangeOfText(value), 2, &part, &mConditionOptionsP, &mConditionChoicesP);
  if (status == kNoErr) {
    status = CQOLYPTFamilyTextReader::keywordChoicePair(*this, value, part[1], &mConstraintKeywordP,
                                                        &mConstraintChoiceP);
  }
  return status;
}

// The empty tests come before front(), which is undefined on an empty vector. A constraint without
// conditions is never skipped.
bool CQOLYPTPPDMultiUIConstraintAttribute::isSkip() const {
  // Only the first condition is examined.
  return !mConditionOptionsP.empty() && mConstraintKeywordP == kPaperSourceKeyword &&
         mConditionOptionsP.front() == kPageSizeKeyword && !mConditionChoicesP.empty() &&
         mConditionChoicesP.front() != kCustomChoice;
}
