#include <gtest/gtest.h>

#include "os/UTF16.h"

TEST(UTF16, RoundTripsAndReplacesWhatCannotBeHeld) {
  EXPECT_EQ(yuld::utf16FromUTF8("a\xE3\x81\x82\xF0\x9F\x98\x80"), u"a\u3042\U0001F600");
  EXPECT_EQ(yuld::utf8FromUTF16(u"a\u3042\U0001F600"), "a\xE3\x81\x82\xF0\x9F\x98\x80");
  // Ill-formed UTF-8: a stray continuation byte, a truncated sequence, an encoded surrogate.
  EXPECT_EQ(yuld::utf16FromUTF8("\x80x\xE3\x81"), u"\uFFFDx\uFFFD\uFFFD");
  EXPECT_EQ(yuld::utf16FromUTF8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  // Lone surrogates have no UTF-8 form.
  const char16_t lone[] = {0xD800, u'x', 0xDC00, 0};
  EXPECT_EQ(yuld::utf8FromUTF16(lone), "\xEF\xBF\xBDx\xEF\xBF\xBD");
  const char16_t pair[] = {0xD83D, 0xDE00, 0};
  EXPECT_EQ(yuld::utf8FromUTF16(pair), "\xF0\x9F\x98\x80");
  EXPECT_TRUE(yuld::rangeFits({2, 1}, 3));
  EXPECT_FALSE(yuld::rangeFits({UINT32_MAX, 2}, 3));
}
