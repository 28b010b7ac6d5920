/*
 * Checks reading and writing of property lists, in XML and in the binary form, against trees of
 * Value built by hand. The XML tests wrap a body with document() and compare what parsed()
 * returns, and the writer tests compare exact text or read their own output back. Binary input
 * comes from BinaryBuilder, which lays out objects, offset table and trailer byte by byte, so that
 * broken files can be made as easily as good ones. Refused input must give kParamErr and leave the
 * caller's output as it was, which the tests show with a value set beforehand.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "os/File.h"
#include "os/PropertyList.h"
#include "os/TemporaryFolder.h"

namespace yuld {
namespace {

using testing::TemporaryFolder;

// Serves as input for the parser and also as the exact text expected of the writer, so its line
// breaks and attributes matter.
std::string document(std::string_view body) {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n") +
         std::string(body) + "\n</plist>\n";
}

// A failed parse is reported with the bytes, and the untouched empty value goes on to the caller's
// comparison.
Value parsed(std::string_view bytes) {
  Value value;
  EXPECT_EQ(parsePropertyList(bytes, value), kNoErr) << bytes;
  return value;
}

// Entries are set in the order given, which the writer test relies on when it compares the text.
Value dictionaryOf(std::initializer_list<std::pair<std::string, Value>> entries) {
  Value result = Value::dictionary();
  for (const auto& [key, value] : entries) result.asDictionary()->set(key, value);
  return result;
}

TEST(PropertyListXML, ReadsEveryKind) {
  // Integers become signed as long as they fit: 9223372036854775807 is still an int64, and one
  // more makes a uint64. A reference that is unknown or incomplete stays as text, as "&foo;" and
  // "&#x;" do. Reals beyond the range of a double become infinity or zero and are not refused.
  struct Case {
    std::string body;
    Value expected;
  } cases[] = {
      {"<string>caf\xC3\xA9 &amp; &lt;tea&gt;</string>", Value::string("caf\xC3\xA9 & <tea>")},
      {"<string> </string>", Value::string(" ")},
      {"<string/>", Value::string("")},
      {"<string><![CDATA[a<b]]></string>", Value::string("a<b")},
      {"<integer>-9223372036854775808</integer>",
       Value::int64(std::numeric_limits<std::int64_t>::min())},
      {"<integer>9223372036854775807</integer>",
       Value::int64(std::numeric_limits<std::int64_t>::max())},
      {"<integer> 42 </integer>", Value::int64(42)},
      {"<integer>0x1F</integer>", Value::int64(31)},
      {"<integer>9223372036854775808</integer>", Value::uint64(9223372036854775808ULL)},
      {"<integer>18446744073709551615</integer>",
       Value::uint64(std::numeric_limits<std::uint64_t>::max())},
      {"<integer>0xFFFFFFFFFFFFFFFF</integer>",
       Value::uint64(std::numeric_limits<std::uint64_t>::max())},
      {"<string>&#65;&#x263A;&#x1F600;&apos;&quot; &foo; &amp;# &#x;</string>",
       Value::string("A\xE2\x98\xBA\xF0\x9F\x98\x80'\" &foo; &# &#x;")},
      {"<string>a&#13;b</string>", Value::string("a\rb")},
      {"<real>0.1</real>", Value::float64(0.1)},
      {"<real>-1.5e-3</real>", Value::float64(-1.5e-3)},
      {"<real>+infinity</real>", Value::float64(std::numeric_limits<double>::infinity())},
      {"<real>12</real>", Value::float64(12.0)},
      {"<real>1e999</real>", Value::float64(std::numeric_limits<double>::infinity())},
      {"<real>-1e-999</real>", Value::float64(0.0)},
      {"<true/>", Value::boolean(true)},
      {"<false></false>", Value::boolean(false)},
      {"<data>AAEC\n\t/w==</data>", Value::data({0, 1, 2, 255})},
      {"<data></data>", Value::data({})},
      {"<date>2001-01-01T00:00:00Z</date>", Value::date(0.0)},
      {"<date>1970-01-01T00:00:00Z</date>", Value::date(-978307200.0)},
      {"<date>2100-03-01T12:30:15Z</date>", Value::date(3129280215.0)},
      {"<array/>", Value::array()},
      {"<array>\n\t<integer>1</integer>\n\t<string>x</string>\n</array>",
       Value::array({Value::int64(1), Value::string("x")})},
      {"<dict/>", Value::dictionary()},
      {"<dict>\n\t<key>a</key>\n\t<dict><key>b</key><array/></dict>\n</dict>",
       dictionaryOf({{"a", dictionaryOf({{"b", Value::array()}})}})},
  };
  for (const Case& c : cases) {
    const Value value = parsed(document(c.body));
    EXPECT_EQ(value, c.expected) << c.body;
    // The kind of number is checked apart from its value: "<real>12</real>" has to be a float
    // although 12 is whole.
    if (value.isNumber()) {
      EXPECT_EQ(value.asNumber()->isFloat(), c.body.starts_with("<real>")) << c.body;
    }
  }
}

TEST(PropertyListXML, BooleansAreTheSharedOnes) {
  const Value value = parsed(document("<array><true/><false/></array>"));
  // Compares identity, not value: a parsed boolean has to be the very object that Value::boolean()
  // hands out.
  EXPECT_TRUE((*value.asArray())[0].isSameObject(Value::boolean(true)));
  EXPECT_TRUE((*value.asArray())[1].isSameObject(Value::boolean(false)));
}

TEST(PropertyListXML, ParsedTreeIsMutable) {
  Value value = parsed(document("<dict><key>list</key><array><integer>1</integer></array></dict>"));
  value.asDictionary()->findArray("list")->push_back(Value::string("added"));
  value.asDictionary()->set("new", Value::boolean(true));
  EXPECT_EQ(value.asDictionary()->findArray("list")->size(), 2u);
  EXPECT_EQ(value.asDictionary()->size(), 2u);
}

TEST(PropertyListXML, DuplicateKeyKeepsTheLastValueInFirstPlace) {
  const Value value =
      parsed(document("<dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>"
                      "<key>a</key><integer>3</integer></dict>"));
  // Setting "a" again replaces 1 by 3 but does not move the key behind "b".
  EXPECT_EQ(value.asDictionary()->keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(value.asDictionary()->get("a"), Value::int64(3));
}

TEST(PropertyListXML, AcceptsByteOrderMarksAndBareRoots) {
  EXPECT_EQ(parsed("\xEF\xBB\xBF" + document("<string>x</string>")), Value::string("x"));
  // UTF-16 little endian with its mark.
  const std::string utf8 = "<plist><string>\xC3\xA9</string></plist>";
  // In this encoding each ASCII character is followed by a zero byte, so "<" becomes 3C 00 and
  // U+00E9 becomes E9 00. The result must come back as the UTF-8 pair C3 A9.
  std::string utf16 = "\xFF\xFE";
  // The braces append both characters, whereas a C string would end at the zero byte and add
  // nothing for it.
  for (const char c : std::string("<plist><string>")) utf16 += {c, '\0'};
  utf16 += {'\xE9', '\0'};
  for (const char c : std::string("</string></plist>")) utf16 += {c, '\0'};
  EXPECT_EQ(parsed(utf16), Value::string("\xC3\xA9"));
  EXPECT_EQ(parsed("<dict><key>k</key><true/></dict>"),
            dictionaryOf({{"k", Value::boolean(true)}}));
}

// Switches LC_NUMERIC to a locale with a decimal comma: an installed one, else one compiled
// into `folder` when the locale sources are there.
bool useDecimalCommaLocale(const TemporaryFolder& folder) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) return true;
  // The locale is compiled under the name that setlocale is asked for, in the folder that LOCPATH
  // then points at.
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8") + "' >/dev/null 2>&1";
  // Only a command that could not be run at all shows here. A missing localedef or missing sources
  // show as the null result of the second setlocale call.
  if (std::system(command.c_str()) == -1) return false;
  ::setenv("LOCPATH", folder.path().c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

TEST(PropertyListXML, NumbersIgnoreTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because later setlocale calls may overwrite the string behind the pointer.
  const std::string saved = old ? old : "C";
  TemporaryFolder folder;
  // Clears the variable, so that the first attempt looks among the installed locales.
  testing::ScopedEnvironment locales("LOCPATH", nullptr);
  if (!useDecimalCommaLocale(folder)) GTEST_SKIP() << "no locale with a decimal comma";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  Value value;
  // Under the comma, strtod would stop after the 2 of "2.5" and printf would write "0,25". Neither
  // may show in the results, which are checked once the old locale is back.
  const Status status = parsePropertyList(document("<real>2.5</real>"), value);
  std::string xml;
  const Status written = serializePropertyList(Value::float64(0.25), xml);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(status, kNoErr);
  EXPECT_EQ(value, Value::float64(2.5));
  EXPECT_EQ(written, kNoErr);
  EXPECT_NE(xml.find("<real>0.25</real>"), std::string::npos);
}

TEST(PropertyListXML, RefusesMalformedContent) {
  // Several bodies lie just past a limit: 18446744073709551616 is one above the largest uint64,
  // -9223372036854775809 one below the smallest int64, and U+110000 one above the last code point.
  // The day 2001-02-30 has the right form but does not exist, and the byte C3 opens a UTF-8
  // sequence that nothing completes. Others have text or elements where the format allows none, or
  // a key without its value.
  const std::string bodies[] = {
      "",
      "<string>unclosed",
      "<integer>12a</integer>",
      "<integer></integer>",
      "<integer>18446744073709551616</integer>",
      "<integer>-9223372036854775809</integer>",
      // U+0000 would cut the text short.
      "<string>a&#0;b</string>",
      "<string>a&#x0000;b</string>",
      "<dict><key>k&#0;</key><true/></dict>",
      "<integer>1&#0;2</integer>",
      "<string>&#x110000;</string>",
      "<string>&#99999999999;</string>",
      "<integer>1.5</integer>",
      "<real>1,5</real>",
      "<real></real>",
      "<data>AB$C</data>",
      "<date>2001-02-30T00:00:00Z</date>",
      "<date>2001-01-01 00:00:00</date>",
      "<true>x</true>",
      "<dict><key>a</key></dict>",
      "<dict><string>a</string><integer>1</integer></dict>",
      "<dict>text<key>a</key><true/></dict>",
      "<array><integer>1</integer>stray</array>",
      "<string><b/></string>",
      "<unknown/>",
      "<string>a</string><string>b</string>",
      "<string>\xC3</string>",
  };
  for (const std::string& body : bodies) {
    Value value = Value::string("kept");
    // The empty body is passed as empty input, without the wrapper. The wrapper around nothing is
    // tried below with the bare plist element.
    EXPECT_EQ(parsePropertyList(body.empty() ? "" : document(body), value), kParamErr) << body;
    EXPECT_EQ(value, Value::string("kept")) << body;
  }
  Value value;
  EXPECT_EQ(parsePropertyList("<plist></plist>", value), kParamErr);
  EXPECT_EQ(parsePropertyList("not xml at all", value), kParamErr);
}

TEST(PropertyListXML, RefusesNestingBeyondTheLimitWithoutCrashing) {
  // Every opened array is closed again, so the document is well formed and only its depth of 2000
  // can be the reason for the refusal.
  std::string body;
  for (int i = 0; i < 2000; ++i) body += "<array>";
  for (int i = 0; i < 2000; ++i) body += "</array>";
  Value value;
  EXPECT_EQ(parsePropertyList(document(body), value), kParamErr);
}

TEST(PropertyListWriter, WritesTheStandardDocument) {
  // Keys are written in the order they were set. The outermost dictionary is not indented, each
  // level below adds one tab, and an empty container becomes a single tag. The ratio 0.5 is exact
  // as a float and as a double, so no stray digits can appear.
  Value root = dictionaryOf({{"name", Value::string("a & b <c>")},
                             {"count", Value::int32(3)},
                             {"ratio", Value::float32(0.5f)},
                             {"on", Value::boolean(true)},
                             {"list", Value::array({Value::boolean(false)})},
                             {"empty", Value::dictionary()}});
  std::string xml;
  ASSERT_EQ(serializePropertyList(root, xml), kNoErr);
  EXPECT_EQ(xml, document("<dict>\n"
                          "\t<key>name</key>\n"
                          "\t<string>a &amp; b &lt;c&gt;</string>\n"
                          "\t<key>count</key>\n"
                          "\t<integer>3</integer>\n"
                          "\t<key>ratio</key>\n"
                          "\t<real>0.5</real>\n"
                          "\t<key>on</key>\n"
                          "\t<true/>\n"
                          "\t<key>list</key>\n"
                          "\t<array>\n"
                          "\t\t<false/>\n"
                          "\t</array>\n"
                          "\t<key>empty</key>\n"
                          "\t<dict/>\n"
                          "</dict>"));
}

TEST(PropertyListWriter, RoundTripsEveryKindExactly) {
  // The numbers are the hard ones for printing: the largest finite double, the smallest one above
  // zero, and 1/3, which needs 17 digits to come back exactly. An XML parser turns a bare carriage
  // return into a line feed, so the writer has to escape it. The 49 bytes leave one over after 16
  // groups of three, which makes the base64 text end in padding.
  Value root = dictionaryOf({
      {"text", Value::string("tab\tline\nreturn\r quote\" apos' \xE2\x82\xAC")},
      {"key & <odd>", Value::string("")},
      {"min", Value::int64(std::numeric_limits<std::int64_t>::min())},
      {"max", Value::int64(std::numeric_limits<std::int64_t>::max())},
      {"unsigned max", Value::uint64(std::numeric_limits<std::uint64_t>::max())},
      {"tenth", Value::float64(0.1)},
      {"huge", Value::float64(1.7976931348623157e308)},
      {"tiny", Value::float64(4.9406564584124654e-324)},
      {"third", Value::float64(1.0 / 3.0)},
      {"negativeInfinity", Value::float64(-std::numeric_limits<double>::infinity())},
      {"bytes",
       Value::data({0,  1,  2,  3,  4,  5,  250, 251, 252, 253, 254, 255, 9,  10, 13, 65, 66,
                    67, 68, 69, 70, 71, 72, 73,  74,  75,  76,  77,  78,  79, 80, 81, 82, 83,
                    84, 85, 86, 87, 88, 89, 90,  91,  92,  93,  94,  95,  96, 97, 98})},
      {"one byte", Value::data({7})},
      {"when", Value::date(-31536000.0)},
      {"nested", Value::array({Value::array(), dictionaryOf({{"x", Value::boolean(false)}})})},
  });
  std::string xml;
  ASSERT_EQ(serializePropertyList(root, xml), kNoErr);
  EXPECT_EQ(parsed(xml), root) << xml;
  // Written as signed, the same 64 bits would read -1.
  EXPECT_NE(xml.find("<integer>18446744073709551615</integer>"), std::string::npos);

  // NaN is not equal to itself, so it cannot be part of the tree compared above and is tested on
  // its own.
  Value nan;
  ASSERT_EQ(serializePropertyList(Value::float64(std::nan("")), xml), kNoErr);
  nan = parsed(xml);
  ASSERT_TRUE(nan.isNumber());
  EXPECT_TRUE(std::isnan(nan.asNumber()->real));
}

TEST(PropertyListWriter, DatesKeepWholeSecondsInUTC) {
  // Fractions are rounded down and not toward zero: -0.5 falls in the last second of 2000, as 59.9
  // stays in second 59. The larger values are seconds since 1970 moved to the 2001 origin, so
  // 951782400 becomes -26524800, the leap day of 2000.
  struct Case {
    double absoluteTime;
    const char* text;
  } cases[] = {
      {0.0, "2001-01-01T00:00:00Z"},
      {-0.5, "2000-12-31T23:59:59Z"},
      {59.9, "2001-01-01T00:00:59Z"},
      {951782400.0 - 978307200.0, "2000-02-29T00:00:00Z"},
      {4102444800.0 - 978307200.0, "2100-01-01T00:00:00Z"},
  };
  for (const Case& c : cases) {
    std::string xml;
    ASSERT_EQ(serializePropertyList(Value::date(c.absoluteTime), xml), kNoErr);
    EXPECT_NE(xml.find(std::string("<date>") + c.text + "</date>"), std::string::npos) << xml;
  }
}

TEST(PropertyListWriter, RefusesWhatXMLCannotCarry) {
  // XML 1.0 has no way to write these characters, not even as references: control characters such
  // as U+0007, and U+FFFE and U+FFFF. The array with an empty value inside shows that the check
  // reaches down the tree, and the dictionary that it covers keys.
  const Value refused[] = {
      Value(),
      Value::string(std::string("nul\0here", 8)),
      Value::string("bell\x07"),
      Value::string("\xEF\xBF\xBF"),
      Value::string("\xEF\xBF\xBE"),
      Value::string("\xFF not utf-8"),
      Value::array({Value::int32(1), Value()}),
      dictionaryOf({{"esc\x1B", Value::int32(1)}}),
      Value::date(std::numeric_limits<double>::infinity()),
  };
  for (const Value& value : refused) {
    std::string xml = "untouched";
    EXPECT_EQ(serializePropertyList(value, xml), kParamErr);
    EXPECT_EQ(xml, "untouched");
  }
}

// A binary property list built by hand: objects in order, one-byte references, two-byte
// offsets, the first object at the top.
class BinaryBuilder {
 public:
  // The returned index is the reference by which containers name the object. As it is one byte, a
  // file can have at most 256 objects, and the one added first is the root.
  std::uint8_t add(std::string object) {
    objects_.push_back(std::move(object));
    return static_cast<std::uint8_t>(objects_.size() - 1);
  }
  // Fills in an object added earlier as a placeholder. The root needs this: it must be object 0,
  // yet it refers to objects that get their index later.
  void set(std::size_t index, std::string object) { objects_[index] = std::move(object); }
  // The highest byte comes first, so bigEndian(258, 2) gives 01 02.
  static std::string bigEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  }
  // The low half of the marker holds the length, so "key" becomes 53 followed by its three
  // letters. At most 14 characters fit, as 15 announces a separate count.
  static std::string ascii(std::string_view text) {
    return static_cast<char>(0x50 | text.size()) + std::string(text);
  }
  // The low half of an integer's marker is the power of two of its size: 3 means eight bytes.
  // Negative values are stored in two's complement.
  static std::string integer(std::int64_t value) { return "\x13" + bigEndian(value, 8); }
  static std::string real(double value) {
    std::uint64_t bits;
    // Copies the bit pattern unchanged, since a cast would convert the number.
    std::memcpy(&bits, &value, sizeof bits);
    return "\x23" + bigEndian(bits, 8);
  }
  static std::string date(double value) {
    // A date is stored as a real, in seconds from the start of 2001, and differs only in its
    // marker.
    std::string out = real(value);
    out[0] = '\x33';
    return out;
  }
  // An array ('\xA0') of the references, or a dictionary ('\xD0') of keys then values.
  static std::string container(char marker, std::initializer_list<std::uint8_t> refs) {
    // A dictionary counts pairs, not references: four references give a count of 2 and the marker
    // D2. As with strings, the count must stay below 15.
    const std::size_t count = marker == '\xD0' ? refs.size() / 2 : refs.size();
    std::string out(1, static_cast<char>(marker | count));
    for (const std::uint8_t ref : refs) out += static_cast<char>(ref);
    return out;
  }
  // Writes the header, the objects, their offsets and a trailer of 32 bytes: 6 unused, two sizes,
  // and three numbers of 8 bytes for the object count, the root and the start of the offset table.
  // The first object therefore lies at offset 8, and all of them must start below 65536 to fit
  // two-byte offsets.
  std::string build() const {
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    for (const std::string& object : objects_) {
      offsets.push_back(out.size());
      out += object;
    }
    const std::size_t table = out.size();
    for (const std::size_t offset : offsets) out += bigEndian(offset, 2);
    out += std::string(6, '\0');
    out += '\x02';  // offset size
    out += '\x01';  // reference size
    out += bigEndian(objects_.size(), 8);
    out += bigEndian(0, 8);
    out += bigEndian(table, 8);
    return out;
  }

 private:
  std::vector<std::string> objects_;
};

TEST(PropertyListBinary, ReadsEveryKindWithSignedIntegersAndExactDates) {
  BinaryBuilder b;
  // Added first so that it gets index 0, which build() names as the root.
  b.add("");  // the top dictionary, set below
  const std::uint8_t keys[] = {
      b.add(BinaryBuilder::ascii("negative")), b.add(BinaryBuilder::ascii("small")),
      b.add(BinaryBuilder::ascii("real")),     b.add(BinaryBuilder::ascii("before")),
      b.add(BinaryBuilder::ascii("late")),     b.add(BinaryBuilder::ascii("flags")),
      b.add(BinaryBuilder::ascii("data")),     b.add(BinaryBuilder::ascii("text")),
      b.add(BinaryBuilder::ascii("big")),      b.add(BinaryBuilder::ascii("unsigned")),
      b.add(BinaryBuilder::ascii("shared")),
  };
  // Booleans are single marker bytes, 09 for true and 08 for false.
  const auto yes = b.add("\x09");
  const auto no = b.add(std::string("\x08", 1));
  // The order must match that of the keys. The marker 62 counts two UTF-16 units, not bytes, so
  // four bytes follow it. The marker 14 announces 16 bytes: with the upper half zero, a lower half
  // of 7 fits an int64, while one of all ones is read as the largest uint64 and not as -1.
  std::uint8_t values[] = {
      b.add(BinaryBuilder::integer(-2)),
      b.add(std::string("\x10\xFF", 2)),  // one-byte integers are unsigned
      b.add(BinaryBuilder::real(0.1)),
      b.add(BinaryBuilder::date(-0.25)),
      b.add(BinaryBuilder::date(4e9 + 0.5)),
      b.add(BinaryBuilder::container('\xA0', {yes, no})),
      b.add(std::string("\x43\x00\x01\xFF", 4)),
      b.add(std::string("\x62\x00\xE9\x20\xAC", 5)),  // UTF-16 "é€"
      b.add("\x14" + BinaryBuilder::bigEndian(0, 8) + BinaryBuilder::bigEndian(7, 8)),
      b.add("\x14" + BinaryBuilder::bigEndian(0, 8) + BinaryBuilder::bigEndian(~0ULL, 8)),
      0,  // set below: the same object as "unsigned"
  };
  values[std::size(values) - 1] = values[std::size(values) - 2];
  // Eleven entries give the marker DB. All keys come first, then all values, so the value of key i
  // is reference i + 11.
  std::string dict(1, static_cast<char>(0xD0 | std::size(keys)));
  for (const auto ref : keys) dict += static_cast<char>(ref);
  for (const auto ref : values) dict += static_cast<char>(ref);
  b.set(0, dict);

  const Value value = parsed(b.build());
  const Value expected = dictionaryOf({
      {"negative", Value::int64(-2)},
      {"small", Value::int64(255)},
      {"real", Value::float64(0.1)},
      {"before", Value::date(-0.25)},
      {"late", Value::date(4e9 + 0.5)},
      {"flags", Value::array({Value::boolean(true), Value::boolean(false)})},
      {"data", Value::data({0, 1, 255})},
      {"text", Value::string("\xC3\xA9\xE2\x82\xAC")},
      {"big", Value::int64(7)},
      {"unsigned", Value::uint64(std::numeric_limits<std::uint64_t>::max())},
      {"shared", Value::uint64(std::numeric_limits<std::uint64_t>::max())},
  });
  EXPECT_EQ(value, expected);
  // The fraction survives here, while the XML form keeps only whole seconds.
  EXPECT_EQ(value.asDictionary()->get("before").asDate(), -0.25);
  // One object referred to twice still reads as two leaves.
  EXPECT_FALSE(
      value.asDictionary()->get("unsigned").isSameObject(value.asDictionary()->get("shared")));
  EXPECT_TRUE(value.asDictionary()->findArray("flags")->at(0).isSameObject(Value::boolean(true)));
}

TEST(PropertyListBinary, LoadsLikeTheSameContentsInXML) {
  BinaryBuilder b;
  b.add("");
  const auto key = b.add(BinaryBuilder::ascii("Sizes"));
  const auto a4 = b.add(BinaryBuilder::ascii("A4"));
  const auto letter = b.add(BinaryBuilder::ascii("Letter"));
  const auto list = b.add(BinaryBuilder::container('\xA0', {a4, letter}));
  // Sixteen entries: the count no longer fits the marker and follows as an integer.
  const auto countKey = b.add(BinaryBuilder::ascii("Counts"));
  // AF says that the count follows as an object of its own: 10 marks a one-byte integer, and the
  // next byte is its value, 16.
  std::string counts = "\xAF\x10\x10";
  std::string countsXML;
  for (int i = 0; i < 16; ++i) {
    counts += static_cast<char>(b.add(std::string{'\x10', static_cast<char>(i)}));
    countsXML += "<integer>" + std::to_string(i) + "</integer>";
  }
  const auto countList = b.add(counts);
  // The two keys come first and their values after them in the same order.
  b.set(0, BinaryBuilder::container('\xD0', {key, countKey, list, countList}));
  const Value xml = parsed(
      document("<dict><key>Sizes</key><array><string>A4</string><string>Letter</string></array>"
               "<key>Counts</key><array>" +
               countsXML + "</array></dict>"));
  EXPECT_EQ(parsed(b.build()), xml);
}

TEST(PropertyListBinary, RefusesWhatOurValuesCannotHoldAndBrokenFiles) {
  auto single = [](std::string object) {
    BinaryBuilder b;
    b.add(std::move(object));
    return b.build();
  };
  std::string truncated = single(BinaryBuilder::ascii("text"));
  // The trailer is found from the end of the file, so with five bytes cut off its fields no longer
  // stand where they are looked for.
  truncated.resize(truncated.size() - 5);
  std::string badTable = single(BinaryBuilder::ascii("text"));
  // The last byte is the lowest one of the table's position. It now says 127, while the file has
  // only 47 bytes: 8 of header, 5 of text, 2 of offsets and 32 of trailer.
  badTable[badTable.size() - 1] = '\x7F';  // the offset table lies past the end
  // Each array holds the next one twice: 2^40 values once every reference is copied.
  BinaryBuilder doubling;
  for (std::uint8_t i = 0; i < 40; ++i) {
    // Array i refers to object i + 1 twice, and object 40 is the integer added below. The file has
    // only 244 bytes, so its size gives no hint of the tree it stands for.
    doubling.add(std::string{'\xA2', static_cast<char>(i + 1), static_cast<char>(i + 1)});
  }
  doubling.add(std::string("\x10\x01", 2));
  BinaryBuilder cycle;
  // An array whose single element is object 0, that is, itself.
  cycle.add(std::string("\xA1\x00", 2));
  // Two of these are 16-byte integers outside both 64-bit ranges: an upper half of 1 with a lower
  // half of 0 is 2^64, and an upper half of all ones with a lower half of 1 is 1 - 2^64.
  const std::string refused[] = {
      doubling.build(),
      cycle.build(),
      single("\x14" + BinaryBuilder::bigEndian(1, 8) + BinaryBuilder::bigEndian(0, 8)),
      single("\x14" + BinaryBuilder::bigEndian(~0ULL, 8) + BinaryBuilder::bigEndian(1, 8)),
      single(std::string("\x80\x01", 2)),  // a keyed-archive uid
      single(std::string("\x00", 1)),      // null
      single(std::string("\x51\xFF", 2)),  // not UTF-8
      std::string("bplist00"),
      truncated,
      badTable,
  };
  for (const std::string& bytes : refused) {
    Value value = Value::string("kept");
    EXPECT_EQ(parsePropertyList(bytes, value), kParamErr);
    EXPECT_EQ(value, Value::string("kept"));
  }
}

TEST(PropertyListBinary, StringsHoldingNulRefuseTheFile) {
  // The library would cut an ASCII string there and stop the process on a UTF-16 one.
  auto dictionaryWith = [](std::string key, std::string value) {
    BinaryBuilder b;
    // Takes index 0 for the dictionary, whose references are known only after the key and the
    // value have been added.
    b.add("");
    const auto k = b.add(std::move(key));
    const auto v = b.add(std::move(value));
    b.set(0, BinaryBuilder::container('\xD0', {k, v}));
    return b.build();
  };
  const std::string nul(1, '\0');
  const std::string ascii = BinaryBuilder::ascii("key");
  const std::string utf16 = std::string("\x62\x00\xE9", 3) + nul + nul;  // "é" U+0000
  std::string longer = "\x5F\x10\x11" + std::string(16, 'x') + nul;      // count after the marker
  // The zero is tried in both encodings, in a key as well as in a value, alone, in the middle, and
  // at the end of a string with a separate count. The last entry claims 64 units, or 128 bytes, in
  // a file of 64 bytes.
  const std::string refused[] = {
      dictionaryWith(ascii, BinaryBuilder::ascii("a" + nul + "b")),
      dictionaryWith(ascii, utf16),
      dictionaryWith(utf16, BinaryBuilder::ascii("value")),
      dictionaryWith(BinaryBuilder::ascii(nul), BinaryBuilder::ascii("value")),
      dictionaryWith(ascii, longer),
      // A string that runs past the objects.
      dictionaryWith(ascii, "\x6F\x10\x40" + std::string(8, 'x')),
  };
  for (const std::string& bytes : refused) {
    Value value = Value::string("kept");
    EXPECT_EQ(parsePropertyList(bytes, value), kParamErr);
    EXPECT_EQ(value, Value::string("kept"));
  }
  // Changing only the last byte from zero to a letter makes the same file acceptable, so the zero
  // was the reason for the refusal and not the separate count of 17.
  longer.back() = 'x';
  EXPECT_EQ(parsed(dictionaryWith(ascii, longer)),
            dictionaryOf({{"key", Value::string(std::string(17, 'x'))}}));
}

TEST(PropertyListFile, ReadsAndWritesFiles) {
  TemporaryFolder folder;
  const std::string path = folder / "table.plist";
  Value value;
  EXPECT_EQ(readPropertyListFile(path, value), kFileNotFoundErr);
  // A missing file leaves the value as it was, here still empty.
  EXPECT_TRUE(value.isNone());

  const Value root = dictionaryOf({{"PageSize", Value::string("A4")}});
  ASSERT_EQ(writePropertyListFile(path, root, 0640), kNoErr);
  std::uint32_t permission = 0;
  ASSERT_EQ(filePermission(path, permission), kNoErr);
  EXPECT_EQ(permission, 0640u);
  ASSERT_EQ(readPropertyListFile(path, value), kNoErr);
  EXPECT_EQ(value, root);

  // A value that cannot be written leaves the old file as it was.
  EXPECT_EQ(writePropertyListFile(path, Value::string("\x01"), 0600), kParamErr);
  ASSERT_EQ(readPropertyListFile(path, value), kNoErr);
  // The old contents are still there, so the refused value never reached the file.
  EXPECT_EQ(value, root);
  EXPECT_EQ(writePropertyListFile(folder / "none.plist", Value()), kParamErr);
  // An unwritable value creates no file where there was none.
  EXPECT_FALSE(pathExists(folder / "none.plist"));

  ASSERT_EQ(writeFileAtomically(folder / "empty.plist", ""), kNoErr);
  // The empty file can be read, so the error is the parser's kParamErr and not one of the file
  // errors.
  EXPECT_EQ(readPropertyListFile(folder / "empty.plist", value), kParamErr);
  EXPECT_EQ(value, root);
}

}  // namespace
}  // namespace yuld
