#include <gtest/gtest.h>

#include <string>

#include "os/Text.h"

namespace yuld {
namespace {

// Long runs of ASCII are read a word at a time: what follows or ends such a run must still
// be checked byte by byte, wherever it falls.
TEST(UTF8Validity, SequencesInAndAfterASCIIRuns) {
  struct Case {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"PageSize", true},
      {"Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"", true},
      {"12345678\xC3\xA9", true},
      {"1234567\xC3\xA9", true},
      {"12345678\xC3", false},       // cut short at the end
      {"12345678\xE9t\xE9", false},  // Latin-1 after a whole word
      {"1234567\xE9", false},        // Latin-1 in the last byte of a word
      {"\xE2\x82\xAC"
       "abcdefgh",
       true},                               // a sequence before a word
      {"abcdefgh\xED\xA0\x80", false},      // a surrogate
      {"abcdefgh\xC0\xAF", false},          // an overlong form
      {"abcdefgh\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {std::string("abc\0defghij", 11), true},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidUTF8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace yuld
