/*
 * Checks the character search used on attribute texts: which character is found, where, and how
 * the character sets behind it are cached. Positions and lengths count UTF-16 units from the start
 * of the text, also when the search covers only a part of it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ppd/AttributeAnalyzeManager.h"

using yuld::TextRange;

// Comparing addresses shows that the same set is handed out again, not an equal one built anew.
// The whole string is the key, so " /:" adds one set, not three.
TEST(AttributeAnalyzeManager, KeepsOneCharacterSetPerSeparatorString) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  ASSERT_TRUE(analyzer);
  EXPECT_EQ(analyzer->characterSetCount(), 0u);
  const auto& first = analyzer->characterSetForCharacter("*");
  analyzer->rangeOfCharacter("*", u"a*b");
  analyzer->rangeOfCharacter("*", u"c");
  EXPECT_EQ(&analyzer->characterSetForCharacter("*"), &first);
  EXPECT_EQ(analyzer->characterSetCount(), 1u);
  analyzer->rangeOfCharacter(" /:", u"x");
  EXPECT_EQ(analyzer->characterSetCount(), 2u);
}

// The order of the characters does not matter; the position in the text decides. In
// "Name/Text:Value" the slash is at 4 and the colon at 9, so the range {5, 10} skips the slash and
// finds {9, 1}, counted from the start of the text. An anchored search looks at the start of the
// range alone, so "a*b" gives nothing.
TEST(AttributeAnalyzeManager, FindsTheFirstOfAnyCharacterInsideTheRange) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  struct Case {
    const char* characters;
    std::u16string text;
    std::uint32_t options;
    TextRange range;
    std::optional<TextRange> expected;
  } cases[] = {
      {" /:", u"Name/Text:Value", 0, {0, 15}, TextRange{4, 1}},
      {":/", u"Name/Text:Value", 0, {5, 10}, TextRange{9, 1}},
      {"*", u"a*b*c", 0, {2, 1}, std::nullopt},            // the range excludes both
      {"*", u"abc", 0, {0, 3}, std::nullopt},              // absent
      {"*", u"", 0, {0, 0}, std::nullopt},                 // empty text
      {"*", u"a*b*c", CQOLYPTAttributeAnalyzeManager::kBackwardsSearch, {0, 5}, TextRange{3, 1}},
      {"*", u"a*b", CQOLYPTAttributeAnalyzeManager::kAnchoredSearch, {0, 3}, std::nullopt},
      {"\xF0\x9F\x98\x80", u"x\U0001F600", 0, {0, 3}, TextRange{1, 2}},  // a surrogate pair
      {"\xE3\x81\x82", u"\u3042", 0, {0, 1}, TextRange{0, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(analyzer->rangeOfCharacter(c.characters, c.text, c.options, c.range), c.expected)
        << c.characters;
  }
  // UTF-8 text is measured in UTF-16 units.
  EXPECT_EQ(analyzer->rangeOfCharacter("*", "\xE3\x81\x82\xF0\x9F\x98\x80*"),
            (TextRange{3, 1}));
}

// The range {2, 2} ends at 4 in a text of 3 units. In the second range, a 32-bit sum of position
// and length would wrap to 1 and seem to fit, so the check must not add them that way.
TEST(AttributeAnalyzeManager, ARangePastTheTextIsRefused) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  EXPECT_THROW(analyzer->rangeOfCharacter("*", u"abc", 0, {2, 2}), std::out_of_range);
  EXPECT_THROW(analyzer->rangeOfCharacter("*", u"abc", 0, {UINT32_MAX, 2}), std::out_of_range);
}
