#include <gtest/gtest.h>

#include "ppd/PPDText.h"

TEST(PPDText, FileTextsThatAreNotUTF8AreConvertedFromTheLanguageEncoding) {
  struct Case {
    const char* bytes;
    const char* encoding;
    const char* utf8;
  } cases[] = {
      {"plain", "ISOLatin1", "plain"},
      {"Aufl\xF6sung", "ISOLatin1", "Aufl\xC3\xB6sung"},
      // Bytes that read as UTF-8 are UTF-8, whatever the file declares.
      {"\xC3\xB6", "ISOLatin1", "\xC3\xB6"},
      {"\xE2\x82\xAC", "WindowsANSI", "\xE2\x82\xAC"},
      {"\xC3\xB6", "UTF-8", "\xC3\xB6"},
      {"\x80", "WindowsANSI", "\xE2\x82\xAC"},
      {"\x80", "windowsansi", "\xE2\x82\xAC"},  // libcups ignores the case of the name
      {"\x93\xFA\x96\x7B", "JIS83-RKSJ", "\xE6\x97\xA5\xE6\x9C\xAC"},
      // One byte that is not UTF-8 makes the whole text one of the encoding.
      {"\xC3\xB6\xF6", "ISOLatin1", "\xC3\x83\xC2\xB6\xC3\xB6"},
      // UTF-8 or a name we do not know: anything that is not UTF-8 reads as Latin-1.
      {"\xF6", "UTF-8", "\xC3\xB6"},
      {"\xF6", "", "\xC3\xB6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ppdTextToUTF8(c.bytes, c.encoding), c.utf8);
  }
}

TEST(PPDText, TextsThatLibcupsConvertedStayAsTheyAre) {
  EXPECT_EQ(ppdConvertedTextToUTF8("Rotate 180\xC2\xB0"), "Rotate 180\xC2\xB0");
  EXPECT_EQ(ppdConvertedTextToUTF8("\xE6\x97\xA5\xE6\x9C\xAC"), "\xE6\x97\xA5\xE6\x9C\xAC");
  // Left as the file holds it by a PPD that declares UTF-8.
  EXPECT_EQ(ppdConvertedTextToUTF8("caf\xE9"), "caf\xC3\xA9");
}
