#include <gtest/gtest.h>

#include "ppd/PPDText.h"

TEST(PPDText, ConvertsFromTheLanguageEncoding) {
  struct Case {
    const char* bytes;
    const char* encoding;
    const char* utf8;
  } cases[] = {
      {"plain", "ISOLatin1", "plain"},
      {"Aufl\xF6sung", "ISOLatin1", "Aufl\xC3\xB6sung"},
      // Declared Latin-1 wins over bytes that happen to read as UTF-8.
      {"\xC3\xB6", "ISOLatin1", "\xC3\x83\xC2\xB6"},
      {"\xC3\xB6", "UTF-8", "\xC3\xB6"},
      {"\x80", "WindowsANSI", "\xE2\x82\xAC"},
      // UTF-8 or a name we do not know: valid UTF-8 stays, anything else reads as Latin-1.
      {"\xF6", "UTF-8", "\xC3\xB6"},
      {"\xC3\xB6", "", "\xC3\xB6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ppdTextToUTF8(c.bytes, c.encoding), c.utf8);
  }
}

TEST(PPDText, TranslationLinesOfALanguageAreUTF8) {
  EXPECT_TRUE(ppdHasLanguagePrefix("de.Translation"));
  EXPECT_TRUE(ppdHasLanguagePrefix("fr_CA.MediaType"));
  EXPECT_TRUE(ppdHasLanguagePrefix("zh_tw.Translation"));
  EXPECT_FALSE(ppdHasLanguagePrefix("Translation"));
  EXPECT_FALSE(ppdHasLanguagePrefix("YULDPreset"));
  EXPECT_FALSE(ppdHasLanguagePrefix("Ab.Translation"));
  EXPECT_EQ(ppdAttributeTextToUTF8("de.Translation", "\xC3\xB6", "ISOLatin1"), "\xC3\xB6");
  // Not UTF-8 after all: the LanguageEncoding serves.
  EXPECT_EQ(ppdAttributeTextToUTF8("de.Translation", "\xF6", "ISOLatin1"), "\xC3\xB6");
  EXPECT_EQ(ppdAttributeTextToUTF8("ShortNickName", "\xC3\xB6", "ISOLatin1"),
            "\xC3\x83\xC2\xB6");
}
