/*
 * Translates language codes through the "T" dictionary of a resource bundle file and falls back to
 * the given code when no string is found for it. The exact lookup serves single codes and, element
 * by element, whole arrays; the case-insensitive lookup scans the table itself.
 */
#include "driverdata/ConvertLanguage.h"

#include "driverdata/ResourceBundleTable.h"
#include "os/Text.h"

Status CQOLYPTConvertLanguage::loadConvertLanguage() {
  return yuld::loadResourceBundleFile(*this, "ConvertLanguage");
}

// The pointer refers into mPreferenceDataP, so do not keep it across a reload.
const yuld::Dictionary* CQOLYPTConvertLanguage::conversions() const {
  const yuld::Dictionary* top = mPreferenceDataP.asDictionary();
  return top ? top->findDictionary("T") : nullptr;
}

std::string CQOLYPTConvertLanguage::convertLanguageFrom(std::string_view language) const {
  const yuld::Dictionary* table = conversions();
  if (table) {
    if (const std::string* converted = table->findString(language)) return *converted;
  }
  return std::string(language);
}

std::string CQOLYPTConvertLanguage::convertLanguageWithCaseInsensitiveFrom(
    std::string_view language) const {
  std::string answer(language);
  const yuld::Dictionary* table = conversions();
  if (!table) return answer;
  for (const auto& [key, value] : table->entries()) {
    const std::string* converted = value.asString();
    // There is no early exit: with "EN" stored before "en", a lookup of "En" ends with the value
    // of "en".
    if (converted && yuld::equalsCaseInsensitive(key, language)) answer = *converted;
  }
  return answer;
}

yuld::Value CQOLYPTConvertLanguage::convertLanguagesArrayFrom(const yuld::Value& languages) const {
  yuld::Array converted;
  // Each input element gives one output element, so order and length are kept.
  if (const yuld::Array* codes = languages.asArray()) {
    converted.reserve(codes->size());
    for (const yuld::Value& code : *codes) {
      const std::string* text = code.asString();
      // A code that is not text cannot be converted; it is kept as given.
      converted.push_back(text ? yuld::Value::string(convertLanguageFrom(*text)) : code);
    }
  }
  return yuld::Value::array(std::move(converted));
}
