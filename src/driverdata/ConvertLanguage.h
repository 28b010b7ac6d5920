// The language conversion table of the resource bundle: platform language codes to the
// codes that the PPD's localisations use (its "T" dictionary).
#pragma once

#include <string>

#include "driverdata/Preference.h"

class CQOLYPTConvertLanguage : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTConvertLanguage> create() {
    return yuldCreateShared<CQOLYPTConvertLanguage>();
  }

  // PreferenceMethod
  Status loadConvertLanguage();

  // AccessorMethod
  yuld::Value convertLanguageData() const { return dictionaryData(); }
  // Each answers the code given where there is nothing to convert it with.
  std::string convertLanguageFrom(std::string_view language) const;
  // Of several keys equal but for case, the last in the table's order wins.
  std::string convertLanguageWithCaseInsensitiveFrom(std::string_view language) const;
  // A new array of the converted codes; an empty one for none.
  yuld::Value convertLanguagesArrayFrom(const yuld::Value& languages) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }

 private:
  const yuld::Dictionary* conversions() const;
};
