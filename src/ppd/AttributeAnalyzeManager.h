// Separator search shared by every attribute text parser of one client: each string of
// separator characters becomes a character set once and is kept for every later search.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"
#include "os/UTF16.h"

class CQOLYPTAttributeAnalyzeManager {
 public:
  // The characters of a separator string (Unicode scalars; a lone surrogate unit stands
  // for itself).
  class CharacterSet {
   public:
    explicit CharacterSet(std::u16string_view characters);
    // Searches test every character of the texts: ASCII is answered inline.
    bool contains(char32_t character) const {
      return character < 128 ? ascii_[character] : containsOther(character);
    }
    // The one ASCII character of a set of one, else 0: such a set is searched unit by unit.
    char16_t singleASCII() const { return singleASCII_; }

   private:
    bool containsOther(char32_t character) const;

    std::array<bool, 128> ascii_{};
    std::vector<char32_t> others_;
    char16_t singleASCII_ = 0;
  };

  // Search flags, as the platform's string search takes them. Zero is a plain forward
  // search for the first occurrence.
  static constexpr std::uint32_t kBackwardsSearch = 4;
  static constexpr std::uint32_t kAnchoredSearch = 8;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTAttributeAnalyzeManager> create();
  CQOLYPTAttributeAnalyzeManager() = default;
  virtual ~CQOLYPTAttributeAnalyzeManager();
  CQOLYPTAttributeAnalyzeManager(const CQOLYPTAttributeAnalyzeManager&) = delete;
  CQOLYPTAttributeAnalyzeManager& operator=(const CQOLYPTAttributeAnalyzeManager&) = delete;

  // AttributeAnalyzeMethod
  // The set of the given characters (UTF-8), made on first use and kept.
  const CharacterSet& characterSetForCharacter(std::string_view characters);

  // The range (in UTF-16 units) of the first character of the text that is one of the
  // given characters: length 1, or 2 for a surrogate pair; none when there is none.
  // A search range that reaches past the end of the text throws std::out_of_range, as the
  // platform's search does; callers turn that into their own failure.
  std::optional<yuld::TextRange> rangeOfCharacter(std::string_view characters,
                                                  std::u16string_view text);
  std::optional<yuld::TextRange> rangeOfCharacter(std::string_view characters,
                                                  std::u16string_view text,
                                                  std::uint32_t options);
  std::optional<yuld::TextRange> rangeOfCharacter(std::string_view characters,
                                                  std::u16string_view text,
                                                  std::uint32_t options, yuld::TextRange range);
  // The same over UTF-8 text; positions still count UTF-16 units.
  std::optional<yuld::TextRange> rangeOfCharacter(std::string_view characters,
                                                  std::string_view text);
  std::optional<yuld::TextRange> rangeOfCharacter(std::string_view characters,
                                                  std::string_view text, std::uint32_t options,
                                                  yuld::TextRange range);

  // AccessorMethod
  // Number of character sets made so far.
  std::size_t characterSetCount() const { return mCharacterSetsP.size(); }

  // A forward search through the analyser when there is one, else without a cache.
  static std::optional<yuld::TextRange> rangeOfCharacter(CQOLYPTAttributeAnalyzeManager* analyzer,
                                                         std::string_view characters,
                                                         std::u16string_view text,
                                                         yuld::TextRange range);
  // The search itself.
  static std::optional<yuld::TextRange> searchCharacterSet(const CharacterSet& set,
                                                           std::u16string_view text,
                                                           std::uint32_t options,
                                                           yuld::TextRange range);

 protected:
  virtual Status initializeClass();

 private:
  std::map<std::string, CharacterSet, std::less<>> mCharacterSetsP;
  // The sets of single ASCII characters, by character (none until made).
  std::array<const CharacterSet*, 128> mSingleCharacterSetsP{};
};
