// One attribute in PPD syntax (name, specifier, translation text, value), read from a PPD
// through CUPS or from the machine plug-in file, and the base of every vendor attribute
// family. It also owns the readers of the vendor value syntax.
//
// Positions and lengths inside texts count UTF-16 code units. Only " ", "*", "\n", "|",
// "," and "." are special to the readers, and no reader trims blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"
#include "os/Trace.h"
#include "os/UTF16.h"

struct ppd_attr_s;
class CQOLYPTAttributeAnalyzeManager;

class CQOLYPTPPDAttribute {
 public:
  using Text = std::optional<std::string>;
  // The four texts of a record, in the order the designated form takes them.
  struct Texts {
    Text attributeName;
    Text specifierString;
    Text humanReadableText;
    Text valueString;
  };
  // Makes records of one attribute class: what the attribute managers are given as the
  // class of the records they build. From another record it copies that record's texts
  // (all none without one); texts handed over it takes as they are.
  class AttributeClass {
   public:
    using Maker = std::shared_ptr<CQOLYPTPPDAttribute> (*)(Texts texts,
                                                           CQOLYPTAttributeAnalyzeManager* analyzer);
    AttributeClass() = default;
    AttributeClass(std::nullptr_t) {}
    explicit AttributeClass(Maker maker) : mMakerP(maker) {}
    explicit operator bool() const { return mMakerP != nullptr; }
    std::shared_ptr<CQOLYPTPPDAttribute> operator()(const CQOLYPTPPDAttribute* attribute,
                                                    CQOLYPTAttributeAnalyzeManager* analyzer) const;
    std::shared_ptr<CQOLYPTPPDAttribute> operator()(Texts texts,
                                                    CQOLYPTAttributeAnalyzeManager* analyzer) const {
      return mMakerP(std::move(texts), analyzer);
    }

   private:
    Maker mMakerP = nullptr;
  };

  // InitializeCleanupMethod
  // The designated form: stores the four texts and the borrowed analyser, then runs the
  // class's setupAttributeData; none when that answers a code other than 0.
  template <class T = CQOLYPTPPDAttribute>
  static std::shared_ptr<T> create(Text attributeName, Text specifierString,
                                   Text humanReadableText, Text valueString,
                                   CQOLYPTAttributeAnalyzeManager* analyzer);
  // The four texts of another record (all none without one), with the given analyser.
  template <class T = CQOLYPTPPDAttribute>
  static std::shared_ptr<T> createWithPPDAttribute(const CQOLYPTPPDAttribute* attribute,
                                                   CQOLYPTAttributeAnalyzeManager* analyzer);
  // A CUPS record: a text that is not valid UTF-8 becomes none; a record without a value
  // yields none.
  template <class T = CQOLYPTPPDAttribute>
  static std::shared_ptr<T> createWithPPDAttributeType(const ppd_attr_s* attribute,
                                                       CQOLYPTAttributeAnalyzeManager* analyzer);
  // The attribute class that makes records of T.
  template <class T>
  static AttributeClass attributeClass() {
    return AttributeClass([](Texts texts, CQOLYPTAttributeAnalyzeManager* analyzer)
                              -> std::shared_ptr<CQOLYPTPPDAttribute> {
      return make<T>(std::move(texts.attributeName), std::move(texts.specifierString),
                     std::move(texts.humanReadableText), std::move(texts.valueString), analyzer);
    });
  }

  CQOLYPTPPDAttribute() = default;
  virtual ~CQOLYPTPPDAttribute();
  CQOLYPTPPDAttribute(const CQOLYPTPPDAttribute&) = delete;
  CQOLYPTPPDAttribute& operator=(const CQOLYPTPPDAttribute&) = delete;

  // PPDAttributeMethod: hooks of the families
  // YES leaves the record out when a manager reads its source.
  virtual bool isSkip() const;
  // The record's key in its manager's index; none for a record that is only listed.
  virtual std::optional<std::string> attributeKeyword() const;

  // AccessorMethod
  const Text& attributeName() const { return mAttributeNameP; }
  const Text& specifierString() const { return mSpecifierStringP; }
  const Text& humanReadableText() const { return mHumanReadableTextP; }
  const Text& valueString() const { return mValueStringP; }
  CQOLYPTAttributeAnalyzeManager* attributeAnalyzeManager() const {
    return mAttributeAnalyzeManagerP;
  }
  // Copies of the four texts.
  Texts texts() const {
    return {mAttributeNameP, mSpecifierStringP, mHumanReadableTextP, mValueStringP};
  }

  // PPDAttributeMethod: text readers
  // Each reads only inside the range. A range that reaches past the end of the text is a
  // failure: the list readers answer -50 and leave their out-parameters unwritten.
  //
  // Splitter. The cursor is relative to the range start, -1 before the first character.
  // Hands out the piece after the cursor up to the next separator character and the
  // separator's position as the new cursor, answering YES; or the rest of the range with
  // cursor -1, answering NO. The splitter has no code of its own: a range outside the text
  // or a cursor outside the range throws std::out_of_range, for the calling operation to
  // turn into its failure.
  bool nextSeparateString(std::string_view text, yuld::TextRange range, std::int32_t position,
                          std::string_view separateCharacter, std::int32_t* foundPosition,
                          yuld::TextRange* foundStringRange) const;
  bool nextSeparateString(std::u16string_view text, yuld::TextRange range,
                          std::int32_t position, std::string_view separateCharacter,
                          std::int32_t* foundPosition, yuld::TextRange* foundStringRange) const;
  // The same with one whole separator string; the new cursor is its last character.
  bool nextSeparateStringSeparateString(std::string_view text, yuld::TextRange range,
                                        std::int32_t position, std::string_view separateString,
                                        std::int32_t* foundPosition,
                                        yuld::TextRange* foundStringRange) const;

  // Keyword and choice split at the first space; one leading "*" of the keyword dropped.
  // A range that begins with a space (or is empty) gives no keyword.
  Status separateKeywordAndChoiceFromString(std::string_view text, yuld::TextRange range,
                                            std::optional<std::string>* keyword,
                                            std::string* choice) const;
  // Keyword-choice list: line by line when the range holds a line break, else split at
  // "*"; empty pieces, and pieces without a keyword, are left out.
  Status separatekeywordsAndChoicesFromString(std::string_view text, yuld::TextRange range,
                                              std::vector<std::string>* keywords,
                                              std::vector<std::string>* choices) const;
  // The same pairs as keyword to choice; a later pair of a keyword wins.
  Status conditionDictionaryFromString(std::string_view text, yuld::TextRange range,
                                       yuld::Setting* conditionDictionary) const;
  // Split at spaces, empty pieces skipped, one leading "*" of each piece dropped.
  Status keywordsFromString(std::string_view text, yuld::TextRange range,
                            std::vector<std::string>* keywords) const;
  // Split at spaces, empty pieces skipped, each piece unchanged.
  Status valuesFromString(std::string_view text, yuld::TextRange range,
                          std::vector<std::string>* values) const;
  // The same readers over UTF-16 text, for a caller that converts its text once.
  Status separateKeywordAndChoiceFromString(std::u16string_view text, yuld::TextRange range,
                                            std::optional<std::string>* keyword,
                                            std::string* choice) const;
  Status separatekeywordsAndChoicesFromString(std::u16string_view text, yuld::TextRange range,
                                              std::vector<std::string>* keywords,
                                              std::vector<std::string>* choices) const;
  Status conditionDictionaryFromString(std::u16string_view text, yuld::TextRange range,
                                       yuld::Setting* conditionDictionary) const;
  Status keywordsFromString(std::u16string_view text, yuld::TextRange range,
                            std::vector<std::string>* keywords) const;

  // Helpers for the families' own parsing.
  // The whole text as a range (UTF-16 units); throws std::length_error past 2^32 units.
  static yuld::TextRange rangeOfText(std::string_view text);
  static yuld::TextRange rangeOfText(std::u16string_view text);
  // The text of a range as UTF-8; throws std::out_of_range outside the text.
  static std::string substringWithRange(std::string_view text, yuld::TextRange range);
  static std::string substringWithRange(std::u16string_view text, yuld::TextRange range);

 protected:
  // InitializeCleanupMethod
  virtual Status initializeClass();
  // The designated initialiser's work. A class that rewrites its texts overrides it and
  // runs the base's first.
  virtual Status initWithPPDAttributeName(Text attributeName, Text specifierString,
                                          Text humanReadableText, Text valueString,
                                          CQOLYPTAttributeAnalyzeManager* analyzer);
  // PPDAttributeMethod
  // Parses the family's fields from the four texts; a code other than 0 makes no record.
  virtual Status setupAttributeData();

  void setValueString(Text valueString) { mValueStringP = std::move(valueString); }

 private:
  static bool textsOfPPDAttributeType(const ppd_attr_s* attribute, Text* attributeName,
                                      Text* specifierString, Text* humanReadableText,
                                      Text* valueString);
  template <class T>
  static std::shared_ptr<T> make(Text attributeName, Text specifierString,
                                 Text humanReadableText, Text valueString,
                                 CQOLYPTAttributeAnalyzeManager* analyzer) noexcept;

  Text mAttributeNameP;
  Text mSpecifierStringP;
  Text mHumanReadableTextP;
  Text mValueStringP;
  CQOLYPTAttributeAnalyzeManager* mAttributeAnalyzeManagerP = nullptr;  // borrowed
};

template <class T>
std::shared_ptr<T> CQOLYPTPPDAttribute::make(Text attributeName, Text specifierString,
                                             Text humanReadableText, Text valueString,
                                             CQOLYPTAttributeAnalyzeManager* analyzer) noexcept {
  try {
    auto record = std::make_shared<T>();
    CQOLYPTPPDAttribute& base = *record;
    if (base.initializeClass() != kNoErr) return nullptr;
    if (base.initWithPPDAttributeName(std::move(attributeName), std::move(specifierString),
                                      std::move(humanReadableText), std::move(valueString),
                                      analyzer) != kNoErr) {
      return nullptr;
    }
    return record;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDAttribute::make");
    return nullptr;
  }
}

template <class T>
std::shared_ptr<T> CQOLYPTPPDAttribute::create(Text attributeName, Text specifierString,
                                               Text humanReadableText, Text valueString,
                                               CQOLYPTAttributeAnalyzeManager* analyzer) {
  return make<T>(std::move(attributeName), std::move(specifierString),
                 std::move(humanReadableText), std::move(valueString), analyzer);
}

template <class T>
std::shared_ptr<T> CQOLYPTPPDAttribute::createWithPPDAttribute(
    const CQOLYPTPPDAttribute* attribute, CQOLYPTAttributeAnalyzeManager* analyzer) {
  if (attribute == nullptr) return make<T>({}, {}, {}, {}, analyzer);
  return make<T>(attribute->attributeName(), attribute->specifierString(),
                 attribute->humanReadableText(), attribute->valueString(), analyzer);
}

template <class T>
std::shared_ptr<T> CQOLYPTPPDAttribute::createWithPPDAttributeType(
    const ppd_attr_s* attribute, CQOLYPTAttributeAnalyzeManager* analyzer) {
  Text name, specifier, text, value;
  if (!textsOfPPDAttributeType(attribute, &name, &specifier, &text, &value)) return nullptr;
  return make<T>(std::move(name), std::move(specifier), std::move(text), std::move(value),
                 analyzer);
}
