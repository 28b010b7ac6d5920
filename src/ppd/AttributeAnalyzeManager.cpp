/*
 * Finds the first or last character of a text that belongs to a set of separators, and reports it
 * as a range of UTF-16 units. The instance overloads of rangeOfCharacter end in
 * characterSetForCharacter, which builds a set once per separator string and keeps it, and then in
 * searchCharacterSet, which does the work without touching the analyser. A set of one ASCII
 * character takes a fast path over blocks of units; other sets are tested character by character,
 * with surrogate pairs joined. The kept sets live in a map, and an array of pointers into that map
 * shortens the way for single ASCII separators, so the two must be emptied together.
 */
#include "ppd/AttributeAnalyzeManager.h"

#include <algorithm>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>

#include "os/Trace.h"
#endif

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Each half carries ten bits of the value above 0x10000. For D83D DE00: 0x3D shifted by 10 is
// 0xF400, plus 0x200 from the low half, plus 0x10000 gives 0x1F600. The arguments must be a high
// and a low surrogate, in this order.
char32_t combine(char16_t high, char16_t low) {
  return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}

// The position of the first unit equal to the wanted one in [begin, end), or end. The
// separators are searched in every piece of every value: eight units at a time.
std::size_t firstUnit(const char16_t* units, std::size_t begin, std::size_t end,
                      char16_t wanted) {
  std::size_t i = begin;
#ifdef __SSE2__
  const __m128i pattern = _mm_set1_epi16(static_cast<short>(wanted));
  // A block is loaded only when all eight units lie before end, so nothing past the range is read.
  // The load is the unaligned one because begin can be any position.
  for (; i + 8 <= end; i += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, pattern));
    // The mask has two bits for each unit, as it is taken byte by byte. A first match in unit 3 of
    // the block sets bits 6 and 7: the lowest set bit is 6, and half of it is 3.
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
  }
#endif
  // Takes the up to seven units left over from the blocks, or the whole range where SSE2 is not
  // available.
  for (; i < end; ++i) {
    if (units[i] == wanted) return i;
  }
  return end;
}

}  // namespace

CQOLYPTAttributeAnalyzeManager::CharacterSet::CharacterSet(std::u16string_view characters) {
  for (std::size_t i = 0; i < characters.size(); ++i) {
    char32_t character = characters[i];
    // A pair counts as one character, so its halves are not separators by themselves. A half
    // without its partner falls through and is stored as it stands.
    if (isHighSurrogate(characters[i]) && i + 1 < characters.size() &&
        isLowSurrogate(characters[i + 1])) {
      character = combine(characters[i], characters[i + 1]);
      ++i;
    }
    // Repeated characters leave no trace: an ASCII flag is just set again, and the list of the
    // others is searched before it grows.
    if (character < 128) {
      ascii_[character] = true;
    } else if (std::find(others_.begin(), others_.end(), character) == others_.end()) {
      others_.push_back(character);
    }
  }
  // ",," sets one flag and gives the comma, while ",;" sets two and leaves 0. A set of just NUL
  // also yields 0, the mark for no single character; it is then found by the slower general
  // search.
  if (others_.empty() && std::count(ascii_.begin(), ascii_.end(), true) == 1) {
    singleASCII_ = static_cast<char16_t>(std::find(ascii_.begin(), ascii_.end(), true) -
                                         ascii_.begin());
  }
}

bool CQOLYPTAttributeAnalyzeManager::CharacterSet::containsOther(char32_t character) const {
  return std::find(others_.begin(), others_.end(), character) != others_.end();
}

std::shared_ptr<CQOLYPTAttributeAnalyzeManager> CQOLYPTAttributeAnalyzeManager::create() {
  // Exceptions stop here and become null, as a failed initialization does, so callers have one
  // result to test.
  try {
    auto analyzer = std::make_shared<CQOLYPTAttributeAnalyzeManager>();
    if (analyzer->initializeClass() != kNoErr) return nullptr;
    return analyzer;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTAttributeAnalyzeManager::create");
    return nullptr;
  }
}

CQOLYPTAttributeAnalyzeManager::~CQOLYPTAttributeAnalyzeManager() = default;

Status CQOLYPTAttributeAnalyzeManager::initializeClass() {
  // These pointers lead into the map's nodes, so clearing the map alone would leave them dangling.
  // References handed out by characterSetForCharacter end here as well.
  mSingleCharacterSetsP.fill(nullptr);
  mCharacterSetsP.clear();
  return kNoErr;
}

const CQOLYPTAttributeAnalyzeManager::CharacterSet&
CQOLYPTAttributeAnalyzeManager::characterSetForCharacter(std::string_view characters) {
  // The separators in use are single ASCII characters, asked for very often.
  const bool single = characters.size() == 1 && static_cast<unsigned char>(characters[0]) < 128;
  if (single) {
    if (const CharacterSet* set = mSingleCharacterSetsP[static_cast<unsigned char>(characters[0])]) {
      return *set;
    }
  }
  // The map's transparent comparison finds a string_view directly; the key string and the UTF-16
  // conversion are paid for only on a miss.
  auto found = mCharacterSetsP.find(characters);
  if (found == mCharacterSetsP.end()) {
    found = mCharacterSetsP
                .emplace(std::string(characters), CharacterSet(yuld::utf16FromUTF8(characters)))
                .first;
  }
  // Map nodes stay put: the pointer stays valid.
  if (single) mSingleCharacterSetsP[static_cast<unsigned char>(characters[0])] = &found->second;
  return found->second;
}

// The edges of the range cut pairs: a half whose partner lies outside the range is tested as a
// character of its own. An empty range finds nothing.
std::optional<yuld::TextRange> CQOLYPTAttributeAnalyzeManager::searchCharacterSet(
    const CharacterSet& set, std::u16string_view text, std::uint32_t options,
    yuld::TextRange range) {
  // The loops below index the text without checks of their own and rely on this test.
  if (!yuld::rangeFits(range, text.size())) {
    throw std::out_of_range("search range outside the text");
  }
  const std::size_t begin = range.location;
  const std::size_t end = range.end();
  const bool anchored = (options & kAnchoredSearch) != 0;
  // Backward and anchored searches stay out, because firstUnit runs forward through the whole
  // range.
  if ((options & kBackwardsSearch) == 0 && !anchored && set.singleASCII() != 0) {
    // No unit of a surrogate pair is ASCII: the first unit equal to the character is it.
    const char16_t wanted = set.singleASCII();
    const std::size_t at = firstUnit(text.data(), begin, end, wanted);
    if (at == end) return std::nullopt;
    return yuld::TextRange{static_cast<std::uint32_t>(at), 1};
  }
  if ((options & kBackwardsSearch) == 0) {
    for (std::size_t i = begin; i < end; ++i) {
      const char16_t unit = text[i];
      if (isHighSurrogate(unit) && i + 1 < end && isLowSurrogate(text[i + 1])) {
        if (set.contains(combine(unit, text[i + 1]))) {
          return yuld::TextRange{static_cast<std::uint32_t>(i), 2};
        }
        // Steps over the low half as well, so that it is not tested again as a lone unit.
        ++i;
      } else if (set.contains(unit)) {
        return yuld::TextRange{static_cast<std::uint32_t>(i), 1};
      }
      // An anchored search tests only the character at the start of the range: a single unit or a
      // whole pair.
      if (anchored) break;
    }
  } else {
    // i is the end of the part not yet tested. With the units 'a', D83D, DE00, ',' and a set
    // holding U+1F600, the comma at 3 fails, then the unit at 2 is a low half, so at moves to 1
    // and the result is location 1, length 2.
    for (std::size_t i = end; i > begin;) {
      std::size_t at = i - 1;
      char32_t character = text[at];
      std::uint32_t length = 1;
      if (isLowSurrogate(text[at]) && at > begin && isHighSurrogate(text[at - 1])) {
        --at;
        character = combine(text[at], text[at + 1]);
        length = 2;
      }
      if (set.contains(character)) {
        return yuld::TextRange{static_cast<std::uint32_t>(at), length};
      }
      // Backwards, the anchor is the end of the range: only its last character is tested.
      if (anchored) break;
      i = at;
    }
  }
  return std::nullopt;
}

std::optional<yuld::TextRange> CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(
    std::string_view characters, std::u16string_view text, std::uint32_t options,
    yuld::TextRange range) {
  return searchCharacterSet(characterSetForCharacter(characters), text, options, range);
}

std::optional<yuld::TextRange> CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(
    std::string_view characters, std::u16string_view text, std::uint32_t options) {
  // Ranges count in 32 bits. Without this test a text of 4294967297 units would be cut to a range
  // of length 1, and the rest silently left unsearched.
  if (text.size() > UINT32_MAX) throw std::length_error("text too long");
  return rangeOfCharacter(characters, text, options,
                          yuld::TextRange{0, static_cast<std::uint32_t>(text.size())});
}

std::optional<yuld::TextRange> CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(
    std::string_view characters, std::u16string_view text) {
  return rangeOfCharacter(characters, text, 0);
}

std::optional<yuld::TextRange> CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(
    std::string_view characters, std::string_view text, std::uint32_t options,
    yuld::TextRange range) {
  // The converted text is a temporary that lives until the search returns, which is enough because
  // the result holds positions only. These count converted units: in "é," the comma is at 1,
  // though it is byte 2 of the UTF-8 text.
  return rangeOfCharacter(characters, std::u16string_view(yuld::utf16FromUTF8(text)), options,
                          range);
}

std::optional<yuld::TextRange> CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(
    std::string_view characters, std::string_view text) {
  return rangeOfCharacter(characters, std::u16string_view(yuld::utf16FromUTF8(text)), 0);
}

std::optional<yuld::TextRange> CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(
    CQOLYPTAttributeAnalyzeManager* analyzer, std::string_view characters,
    std::u16string_view text, yuld::TextRange range) {
  // With an analyser the set is kept for later searches; without one it is built anew on each
  // call, with the same result.
  if (analyzer != nullptr) return analyzer->rangeOfCharacter(characters, text, 0, range);
  return searchCharacterSet(CharacterSet(yuld::utf16FromUTF8(characters)), text, 0, range);
}
