/*
 * Turns PPD attribute records into four optional texts and reads the vendor syntax inside their
 * values. A record is built by storing its texts and analyser and then running the
 * setupAttributeData hook, whose code decides whether the record is kept. All splitting rests on
 * one cursor-driven splitter: the list readers loop over it and convert each piece back to UTF-8.
 * The UTF-8 entry points share a one-entry conversion cache per thread. Helpers report failure by
 * throwing, and the readers that return a Status turn this into a code and write their results
 * only after the whole parse has succeeded.
 */
#include "ppd/PPDAttribute.h"

#include <cups/ppd.h>

#include <cstring>
#include <limits>
#include <stdexcept>

#include "os/Text.h"
#include "os/Trace.h"
#include "ppd/AttributeAnalyzeManager.h"

namespace {

using Range = yuld::TextRange;

// The capacity bounds the scan, so a fixed array that is filled to its last byte without a
// terminator is still read within its limits. An empty field gives an empty text, which differs
// from none; only invalid UTF-8 gives none, and only for that one field.
CQOLYPTPPDAttribute::Text textOfField(const char* field, std::size_t capacity) {
  const std::string_view text(field, strnlen(field, capacity));
  if (!yuld::isValidUTF8(text)) return std::nullopt;
  return std::string(text);
}

void checkRange(std::u16string_view text, Range range) {
  if (!yuld::rangeFits(range, text.size())) throw std::out_of_range("range outside the text");
}

// The UTF-16 units of UTF-8 text. The families cut one value text piece by piece, each
// piece a call with the whole text; converting it once, not once per call, keeps that
// linear. The last text converted on this thread is kept and compared byte for byte.
std::shared_ptr<const std::u16string> unitsOf(std::string_view text) {
  struct Cache {
    std::string bytes;
    std::shared_ptr<const std::u16string> units;
  };
  // Callers receive shared ownership, so units they still hold stay alive when a later call on
  // this thread converts another text and replaces the entry.
  thread_local Cache cache;
  // The null test matters on the first call: an empty text would otherwise match the empty initial
  // bytes and return a null pointer. The empty test keeps memcmp away from a view whose data
  // pointer may be null.
  if (!cache.units || cache.bytes.size() != text.size() ||
      (!text.empty() && std::memcmp(cache.bytes.data(), text.data(), text.size()) != 0)) {
    // Convert first and store afterwards: if the conversion or the byte copy throws, the old bytes
    // and old units remain a matching pair.
    auto units = std::make_shared<const std::u16string>(yuld::utf16FromUTF8(text));
    cache.bytes.assign(text);
    cache.units = std::move(units);
  }
  return cache.units;
}

// Runs a reader over UTF-16 units; any failure inside becomes -50.
template <class Reader>
Status readUnits(std::u16string_view units, Range range, Reader&& reader) {
  try {
    // The range is checked before the reader starts, so a bad range fails with the caller's
    // out-parameters untouched.
    checkRange(units, range);
    return reader(units);
  } catch (...) {
    YULD_CAUGHT("readUnits");
    return kParamErr;
  }
}

// The same over UTF-16 units of UTF-8 text.
template <class Reader>
Status readUTF16(std::string_view text, Range range, Reader&& reader) {
  try {
    // This local pointer keeps the units alive for the whole read, whatever the reader does to the
    // cache meanwhile. Failures inside the reader are already handled by readUnits; the catch
    // below is for the conversion.
    const auto units = unitsOf(text);
    return readUnits(*units, range, std::forward<Reader>(reader));
  } catch (...) {
    YULD_CAUGHT("readUTF16");
    return kParamErr;
  }
}

}  // namespace

// The analyser is borrowed, so it is not released here. It has to outlive the record, because
// every character split passes it on.
CQOLYPTPPDAttribute::~CQOLYPTPPDAttribute() = default;

bool CQOLYPTPPDAttribute::textsOfPPDAttributeType(const ppd_attr_s* attribute,
                                                  Text* attributeName, Text* specifierString,
                                                  Text* humanReadableText, Text* valueString) {
  // Returns before any output is written. The value is a pointer, not a fixed array like the other
  // three fields, so it needs its own null test and its length comes from strlen.
  if (attribute == nullptr || attribute->value == nullptr) return false;
  *attributeName = textOfField(attribute->name, sizeof attribute->name);
  *specifierString = textOfField(attribute->spec, sizeof attribute->spec);
  *humanReadableText = textOfField(attribute->text, sizeof attribute->text);
  *valueString = textOfField(attribute->value, std::strlen(attribute->value));
  return true;
}

// First step of make, run before any text is stored. An override that answers another code than
// kNoErr stops the record from being built.
Status CQOLYPTPPDAttribute::initializeClass() {
  mAttributeNameP.reset();
  mSpecifierStringP.reset();
  mHumanReadableTextP.reset();
  mValueStringP.reset();
  mAttributeAnalyzeManagerP = nullptr;
  return kNoErr;
}

// Called by make on a finished object, not from a constructor, so the virtual call at the end
// reaches the override of the derived family.
Status CQOLYPTPPDAttribute::initWithPPDAttributeName(Text attributeName, Text specifierString,
                                                     Text humanReadableText, Text valueString,
                                                     CQOLYPTAttributeAnalyzeManager* analyzer) {
  mAttributeNameP = std::move(attributeName);
  mSpecifierStringP = std::move(specifierString);
  mHumanReadableTextP = std::move(humanReadableText);
  mValueStringP = std::move(valueString);
  mAttributeAnalyzeManagerP = analyzer;
  // Must stay last: the hook parses the members stored above. Its code is returned unchanged, and
  // make drops the record if it is not kNoErr.
  return setupAttributeData();
}

// The base has no fields to derive, so it accepts any texts, even four that are none.
Status CQOLYPTPPDAttribute::setupAttributeData() { return kNoErr; }

// Copies the texts and forwards to the overload that takes them. That overload calls through
// mMakerP directly, so test an AttributeClass with its bool operator before using it.
std::shared_ptr<CQOLYPTPPDAttribute> CQOLYPTPPDAttribute::AttributeClass::operator()(
    const CQOLYPTPPDAttribute* attribute, CQOLYPTAttributeAnalyzeManager* analyzer) const {
  return (*this)(attribute != nullptr ? attribute->texts() : Texts{}, analyzer);
}

bool CQOLYPTPPDAttribute::isSkip() const { return false; }

std::optional<std::string> CQOLYPTPPDAttribute::attributeKeyword() const {
  return std::nullopt;
}

yuld::TextRange CQOLYPTPPDAttribute::rangeOfText(std::u16string_view text) {
  // Locations and lengths are 32-bit. A text of 4294967295 units still fits; one unit more would
  // wrap to length 0 in the cast below, so it throws.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("text too long");
  }
  return {0, static_cast<std::uint32_t>(text.size())};
}

yuld::TextRange CQOLYPTPPDAttribute::rangeOfText(std::string_view text) {
  // The temporary shared pointer lives until the end of the full expression, so the view stays
  // valid during the call.
  return rangeOfText(std::u16string_view(*unitsOf(text)));
}

std::string CQOLYPTPPDAttribute::substringWithRange(std::u16string_view text, Range range) {
  checkRange(text, range);
  return yuld::utf8FromUTF16(text.substr(range.location, range.length));
}

std::string CQOLYPTPPDAttribute::substringWithRange(std::string_view text, Range range) {
  return substringWithRange(std::u16string_view(*unitsOf(text)), range);
}

namespace {

// The searched part of a splitter call: from just after the cursor to the range end.
Range searchRangeAfterCursor(std::u16string_view text, Range range, std::int32_t position) {
  checkRange(text, range);
  // The cursor is a signed 32-bit number, so a longer range could not be addressed. Valid cursors
  // run from -1 to length - 1; the comparison is made in 64 bits to avoid mixing signed and
  // unsigned values.
  if (range.length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      position < -1 || std::int64_t{position} >= std::int64_t{range.length}) {
    if (!(position == -1 && range.length == 0)) {
      throw std::out_of_range("cursor outside the range");
    }
  }
  // Moves from the range-relative cursor to a location in the text. Range {10, 5} with cursor 2
  // skips 3 units and gives {13, 2}; cursor 4 gives the empty range {15, 0}, which is valid and
  // yields an empty last piece.
  const auto skipped = static_cast<std::uint32_t>(position + 1);
  return {range.location + skipped, range.length - skipped};
}

// The first separator character inside the range, through the record's analyser (whose
// character sets are cached) when it has one.
std::optional<Range> findSeparator(const CQOLYPTPPDAttribute& reader, std::u16string_view text,
                                   Range range, std::string_view characters) {
  return CQOLYPTAttributeAnalyzeManager::rangeOfCharacter(reader.attributeAnalyzeManager(),
                                                          characters, text, range);
}

// Hands out the piece and cursor of a splitter call, given the separator found (or none).
bool finishSplit(Range range, Range searched, std::optional<Range> separator,
                 std::int32_t* foundPosition, Range* foundStringRange) {
  // The cursor is measured from the start of the full range, not of the searched part, and points
  // at the separator's last unit. For "ab cd" with range {0, 5} and cursor -1, the space is {2,
  // 1}: the piece is {0, 2}, the cursor becomes 2, and the next search covers {3, 2}.
  if (separator) {
    if (foundStringRange) *foundStringRange = {searched.location,
                                               separator->location - searched.location};
    if (foundPosition) {
      *foundPosition = static_cast<std::int32_t>(separator->end() - 1 - range.location);
    }
    return true;
  }
  // The rest may be empty, for instance after a trailing separator. The cursor -1 also means
  // "start of range", so a loop must stop on the returned false; going by the cursor alone would
  // start over.
  if (foundStringRange) *foundStringRange = searched;
  if (foundPosition) *foundPosition = -1;
  return false;
}

}  // namespace

// The separator argument is a set of characters, and any one of them ends the piece. The position
// is taken by value, so a caller may pass the same variable as input and as foundPosition. Either
// out-parameter may be null.
bool CQOLYPTPPDAttribute::nextSeparateString(std::u16string_view text, Range range,
                                             std::int32_t position,
                                             std::string_view separateCharacter,
                                             std::int32_t* foundPosition,
                                             Range* foundStringRange) const {
  const Range searched = searchRangeAfterCursor(text, range, position);
  const auto separator = findSeparator(*this, text, searched, separateCharacter);
  return finishSplit(range, searched, separator, foundPosition, foundStringRange);
}

bool CQOLYPTPPDAttribute::nextSeparateString(std::string_view text, Range range,
                                             std::int32_t position,
                                             std::string_view separateCharacter,
                                             std::int32_t* foundPosition,
                                             Range* foundStringRange) const {
  const auto units = unitsOf(text);
  return nextSeparateString(std::u16string_view(*units), range, position,
                            separateCharacter, foundPosition, foundStringRange);
}

bool CQOLYPTPPDAttribute::nextSeparateStringSeparateString(std::string_view text, Range range,
                                                           std::int32_t position,
                                                           std::string_view separateString,
                                                           std::int32_t* foundPosition,
                                                           Range* foundStringRange) const {
  const std::u16string units = *unitsOf(text);
  // Converted without unitsOf, so the short separator does not displace the value text from the
  // one-entry cache.
  const std::u16string separatorUnits = yuld::utf16FromUTF8(separateString);
  const Range searched = searchRangeAfterCursor(units, range, position);
  std::optional<Range> separator;
  // An empty separator counts as not found. Searching for it would match at once with length 0 and
  // hand back the same cursor, so a caller's loop would never advance.
  if (!separatorUnits.empty()) {
    const std::u16string_view window =
        std::u16string_view(units).substr(searched.location, searched.length);
    const std::size_t at = window.find(separatorUnits);
    if (at != std::u16string_view::npos) {
      // The match offset is relative to the window, so the window's start is added back.
      separator = Range{searched.location + static_cast<std::uint32_t>(at),
                        static_cast<std::uint32_t>(separatorUnits.size())};
    }
  }
  return finishSplit(range, searched, separator, foundPosition, foundStringRange);
}

namespace {

// Reads one keyword-choice pair of UTF-16 text.
void readPair(const CQOLYPTPPDAttribute& reader, std::u16string_view text, Range range,
              std::optional<std::string>* keyword, std::string* choice) {
  std::int32_t cursor = -1;
  Range piece;
  // In "*PageSize A4 x" the first space is at 9: the piece {0, 9} loses its star and becomes {1,
  // 8}, "PageSize". The second split starts after the space and gives "A4"; anything after the
  // next space is ignored.
  const bool spaced = reader.nextSeparateString(text, range, -1, " ", &cursor, &piece);
  std::optional<std::string> foundKeyword;
  // The length test guards the character access below. A piece that is only "*" becomes an empty
  // keyword, which still counts as a keyword, unlike none.
  if (piece.length > 0) {
    if (text[piece.location] == u'*') piece = {piece.location + 1, piece.length - 1};
    foundKeyword = CQOLYPTPPDAttribute::substringWithRange(text, piece);
  }
  std::string foundChoice;
  // Without a space the choice stays empty. Two spaces in a row also give an empty choice, because
  // the second piece then ends where it starts.
  if (spaced) {
    Range second;
    reader.nextSeparateString(text, range, cursor, " ", nullptr, &second);
    foundChoice = CQOLYPTPPDAttribute::substringWithRange(text, second);
  }
  // Written only after both substrings exist, so a throw leaves the caller's values as they were.
  if (keyword) *keyword = std::move(foundKeyword);
  if (choice) *choice = std::move(foundChoice);
}

// Calls the visitor with every non-empty piece of the range split at the separator. The
// visitors are called per piece of every value text: templates, not std::function, so that
// no call allocates.
template <class Visitor>
void forEachPiece(const CQOLYPTPPDAttribute& reader, std::u16string_view text, Range range,
                  std::string_view separator, Visitor&& visit) {
  std::int32_t cursor = -1;
  bool found;
  // The test comes after the visit because the last piece arrives together with the answer false.
  // Skipping empty pieces absorbs repeated separators and guarantees visitors a readable first
  // character.
  do {
    Range piece;
    found = reader.nextSeparateString(text, range, cursor, separator, &cursor, &piece);
    if (piece.length > 0) visit(piece);
  } while (found);
}

// Calls the visitor with every pair of a keyword-choice list. A piece without a keyword
// (one that begins with a space) names no option and is left out.
template <class Visitor>
void forEachPair(const CQOLYPTPPDAttribute& reader, std::u16string_view text, Range range,
                 Visitor&& visit) {
  // One line break anywhere in the range selects line mode for all of it. "*A x *B y" splits at
  // the stars into "A x " and "B y", giving two pairs. With a line break added at the end it is a
  // single line, so only A with x is read.
  const bool lineMode = findSeparator(reader, text, range, "\n").has_value();
  forEachPiece(reader, text, range, lineMode ? "\n" : "*", [&](Range piece) {
    std::optional<std::string> keyword;
    std::string choice;
    readPair(reader, text, piece, &keyword, &choice);
    if (keyword) visit(std::move(*keyword), std::move(choice));
  });
}

}  // namespace

Status CQOLYPTPPDAttribute::separateKeywordAndChoiceFromString(
    std::string_view text, Range range, std::optional<std::string>* keyword,
    std::string* choice) const {
  return readUTF16(text, range, [&](std::u16string_view units) {
    // The units are a UTF-16 view, so this picks the other overload and does not recurse. The
    // range is checked again there, since that overload can also be called directly.
    return separateKeywordAndChoiceFromString(units, range, keyword, choice);
  });
}

Status CQOLYPTPPDAttribute::separateKeywordAndChoiceFromString(
    std::u16string_view text, Range range, std::optional<std::string>* keyword,
    std::string* choice) const {
  return readUnits(text, range, [&](std::u16string_view units) {
    readPair(*this, units, range, keyword, choice);
    return kNoErr;
  });
}

Status CQOLYPTPPDAttribute::separatekeywordsAndChoicesFromString(
    std::string_view text, Range range, std::vector<std::string>* keywords,
    std::vector<std::string>* choices) const {
  return readUTF16(text, range, [&](std::u16string_view units) {
    return separatekeywordsAndChoicesFromString(units, range, keywords, choices);
  });
}

Status CQOLYPTPPDAttribute::separatekeywordsAndChoicesFromString(
    std::u16string_view text, Range range, std::vector<std::string>* keywords,
    std::vector<std::string>* choices) const {
  return readUnits(text, range, [&](std::u16string_view units) {
    // Both lists grow together, so equal indexes belong to the same pair, and repeated keywords
    // are all kept.
    std::vector<std::string> foundKeywords, foundChoices;
    forEachPair(*this, units, range, [&](std::string keyword, std::string choice) {
      foundKeywords.push_back(std::move(keyword));
      foundChoices.push_back(std::move(choice));
    });
    if (keywords) *keywords = std::move(foundKeywords);
    if (choices) *choices = std::move(foundChoices);
    return kNoErr;
  });
}

Status CQOLYPTPPDAttribute::conditionDictionaryFromString(
    std::string_view text, Range range, yuld::Setting* conditionDictionary) const {
  return readUTF16(text, range, [&](std::u16string_view units) {
    return conditionDictionaryFromString(units, range, conditionDictionary);
  });
}

Status CQOLYPTPPDAttribute::conditionDictionaryFromString(
    std::u16string_view text, Range range, yuld::Setting* conditionDictionary) const {
  return readUnits(text, range, [&](std::u16string_view units) {
    yuld::Setting found;
    forEachPair(*this, units, range, [&](std::string keyword, std::string choice) {
      // Assigning, not plain inserting, makes the later pair win: "*A x *A y" leaves A with y.
      found.insert_or_assign(std::move(keyword), std::move(choice));
    });
    if (conditionDictionary) *conditionDictionary = std::move(found);
    return kNoErr;
  });
}

namespace {

std::vector<std::string> spaceSeparatedWords(const CQOLYPTPPDAttribute& reader,
                                             std::u16string_view text, Range range,
                                             bool dropStar) {
  std::vector<std::string> words;
  forEachPiece(reader, text, range, " ", [&](Range piece) {
    // Drops one star only, so "**B" becomes "*B" and a lone "*" becomes an empty word. Line breaks
    // do not split here and stay inside a word.
    if (dropStar && text[piece.location] == u'*') piece = {piece.location + 1, piece.length - 1};
    words.push_back(CQOLYPTPPDAttribute::substringWithRange(text, piece));
  });
  return words;
}

}  // namespace

Status CQOLYPTPPDAttribute::keywordsFromString(std::string_view text, Range range,
                                               std::vector<std::string>* keywords) const {
  return readUTF16(text, range, [&](std::u16string_view units) {
    return keywordsFromString(units, range, keywords);
  });
}

Status CQOLYPTPPDAttribute::keywordsFromString(std::u16string_view text, Range range,
                                               std::vector<std::string>* keywords) const {
  return readUnits(text, range, [&](std::u16string_view units) {
    // Passing true drops the star; valuesFromString passes false to the same helper and keeps it.
    auto found = spaceSeparatedWords(*this, units, range, true);
    if (keywords) *keywords = std::move(found);
    return kNoErr;
  });
}

Status CQOLYPTPPDAttribute::valuesFromString(std::string_view text, Range range,
                                             std::vector<std::string>* values) const {
  return readUTF16(text, range, [&](std::u16string_view units) {
    auto found = spaceSeparatedWords(*this, units, range, false);
    if (values) *values = std::move(found);
    return kNoErr;
  });
}
