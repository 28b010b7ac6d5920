/*
 * Checks the attribute record that converts its value while it is being made. Continuations, a
 * backslash followed by a newline, are removed first; then hexadecimal references in angle
 * brackets are replaced by their characters as UTF-8. A value with a closed but unreadable
 * reference gives no record. The specifier and the human readable text are left as they came.
 */
#include <gtest/gtest.h>

#include <cups/ppd.h>

#include <cstring>

#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDValueConvertAttribute.h"

namespace {

std::shared_ptr<CQOLYPTPPDValueConvertAttribute> convert(const std::string& value) {
  return CQOLYPTPPDAttribute::create<CQOLYPTPPDValueConvertAttribute>(
      "ja.YULDLocalizedString", "", "@@Key", value, nullptr);
}

}  // namespace

// The order of the two steps shows in the results: "<30", a continuation and "42>" join to <3042>,
// which becomes one character of three UTF-8 bytes. Replaced text is not read again, so <3C>41>
// ends as <41> and not as A.
TEST(PPDValueConvertAttribute, JoinsContinuationsThenReplacesReferences) {
  struct Case {
    std::string value;
    // No value here means that create is expected to return null; an unclosed "<" is no error and
    // stays as text.
    std::optional<std::string> converted;
  } cases[] = {
      {"plain text", "plain text"},
      {"first \\\nsecond", "first second"},
      {"a\\\\\n\nb", "ab"},                   // a removal brings a new continuation
      {"a\\\r\nb", "a\\\r\nb"},               // a carriage return stands between
      {"a<5C>\nb", "a\\\nb"},                 // a made backslash is no continuation
      {"<30\\\n42>", "\xE3\x81\x82"},         // a reference split by a continuation
      {"a>b<41>", "a>bA"},                    // a ">" before the "<" does not disturb
      {"<3C>41>", "<41>"},
      {"x<y", "x<y"},
      {"<>", std::nullopt},
      {"<zz>", std::nullopt},
      {"", ""},
  };
  for (const auto& c : cases) {
    auto record = convert(c.value);
    if (!c.converted) {
      EXPECT_FALSE(record) << c.value;
      continue;
    }
    ASSERT_TRUE(record) << c.value;
    EXPECT_EQ(record->valueString(), *c.converted) << c.value;
  }
}

TEST(PPDValueConvertAttribute, OnlyTheValueIsConverted) {
  auto analyzer = CQOLYPTAttributeAnalyzeManager::create();
  auto record = CQOLYPTPPDAttribute::create<CQOLYPTPPDValueConvertAttribute>(
      "YULDLocalizedString", "<41>\\\n", "@@<42>", "<43>", analyzer.get());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->specifierString(), "<41>\\\n");
  EXPECT_EQ(record->humanReadableText(), "@@<42>");
  EXPECT_EQ(record->valueString(), "C");

  // Every way of making the record converts; a record without a value stays without.
  ppd_attr_t cups{};
  std::strcpy(cups.name, "YULDLocalizedString");
  std::strcpy(cups.text, "@@Key");
  // The value field of ppd_attr_t is a plain char pointer, so the text needs a writable array. It
  // joins to onetwo<21>, and 21 is the exclamation mark.
  char value[] = "one\\\ntwo<21>";
  cups.value = value;
  auto fromCups =
      CQOLYPTPPDAttribute::createWithPPDAttributeType<CQOLYPTPPDValueConvertAttribute>(
          &cups, analyzer.get());
  ASSERT_TRUE(fromCups);
  EXPECT_EQ(fromCups->valueString(), "onetwo!");
  // The source's value is already the converted C, which holds no continuation or reference, so
  // converting it once more would not change it.
  auto copied = CQOLYPTPPDAttribute::createWithPPDAttribute<CQOLYPTPPDValueConvertAttribute>(
      record.get(), nullptr);
  EXPECT_EQ(copied->valueString(), "C");
  auto empty =
      CQOLYPTPPDAttribute::createWithPPDAttribute<CQOLYPTPPDValueConvertAttribute>(nullptr, nullptr);
  // A null source gives a record without a value, not a null record.
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->valueString(), std::nullopt);
}
