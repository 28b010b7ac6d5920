/*
 * Splits the preset's value into a keyword list and a choice list during setup, then pairs the two
 * lists into a setting on request.
 */
#include "ppd/PPDPresetAttribute.h"

#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDPresetAttribute::setupAttributeData() {
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  return separatekeywordsAndChoicesFromString(value, rangeOfText(value), &mPresetKeywordsP,
                                              &mPresetChoicesP);
}

yuld::Setting CQOLYPTPPDPresetAttribute::presetDictionary() const {
  return CQOLYPTFamilyTextReader::settingOf(mPresetKeywordsP, mPresetChoicesP);
}
