/*
 * Parses one link value into its from pair, its conditions and its targets, and forms the lookup
 * key from the from pair. Each step runs only while the status is kNoErr, so the first failure is
 * the one returned and the later fields are not filled.
 */
#include "ppd/PPDLinkValueAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDLinkValueAttribute::setupAttributeData() {
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  std::vector<yuld::TextRange> part;
  // From part, condition part, target part.
  Status status = CQOLYPTFamilyTextReader::parts(*this, value, rangeOfText(value), 3, &part);
  if (status == kNoErr) {
    status = CQOLYPTFamilyTextReader::keywordChoicePair(*this, value, part[0], &mLinkFromKeywordP,
                                                        &mLinkFromChoiceP);
  }
  if (status == kNoErr) {
    status = separatekeywordsAndChoicesFromString(value, part[1], &mLinkConditionOptionsP,
                                                  &mLinkConditionChoicesP);
  }
  if (status == kNoErr) {
    status =
        separatekeywordsAndChoicesFromString(value, part[2], &mLinkToKeywordsP, &mLinkToChoicesP);
  }
  return status;
}

std::optional<std::string> CQOLYPTPPDLinkValueAttribute::attributeKeyword() const {
  // "Duplex" with "None" gives "Duplex,None"; with an empty choice it gives "Duplex,".
  return mLinkFromKeywordP + "," + mLinkFromChoiceP;
}

const std::string& CQOLYPTPPDLinkValueAttribute::linkToKeywordAtIndex(std::int32_t index) const {
  // A negative index turns into a huge unsigned one, so at() throws for it as well.
  return mLinkToKeywordsP.at(static_cast<std::size_t>(index));
}

const std::string& CQOLYPTPPDLinkValueAttribute::linkToChoiceAtIndex(std::int32_t index) const {
  return mLinkToChoicesP.at(static_cast<std::size_t>(index));
}
