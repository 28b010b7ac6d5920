/*
 * Turns property-list bytes, XML or binary, into a tree of values and writes such a tree back as
 * XML. The first eight bytes choose the reader: binary input is checked and partly rewritten in a
 * private copy, parsed by libplist and converted node by node, while other input goes through
 * pugixml and a recursive walk over its elements. Both readers build their result aside and assign
 * it once it is whole, so refused input leaves the caller's value alone. The functions at the end
 * work on files, and one of them goes through a process-wide store of parsed values.
 */
#include "os/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "os/File.h"
#include "os/FileStore.h"
#include "os/Text.h"
#include "os/Trace.h"
#include "os/UTF16.h"

namespace yuld {
namespace {

// Deeper trees are refused rather than risking the stack.
constexpr int kMaxDepth = 512;

// Its length is also the lowest offset at which an object of a binary file may start.
constexpr std::string_view kBinaryMagic = "bplist00";

// ---------------------------------------------------------------------------------------
// Dates: seconds since 2001-01-01 00:00:00 UTC, written as ISO 8601 in UTC.

constexpr std::int64_t kSecondsPerDay = 86400;
// 1970 to 2000 is 31 years with 8 leap days: 31 * 365 + 8 = 11323 days of 86400 seconds.
constexpr std::int64_t kAbsoluteEpochUnixSeconds = 978307200;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March here, which puts the leap day at the very end; January and
  // February therefore belong to the year before.
  year -= month <= 2;
  // Division truncates toward zero, so 399 is taken off a negative year to round down: year -1
  // gives -400 / 400 = era -1.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April (m
  // = 1), 61 for May (m = 2).
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 2001-01-01 the shifted year is 2000, so era 5, year of era 0 and day 306: 730485 + 306 -
  // 719468 = 11323.
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// The inverse of `daysFromCivil`, with the same years that begin in March. Day 11323 becomes
// 730791, which is era 5 and day 306 of it; that gives year of era 0, month index 10 and day 1, so
// 2001-01-01.
void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
  days += 719468;
  // Rounds down for days before the era origin, as the era in `daysFromCivil` does for years.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes the leap days out before dividing by 365: one per 1460 days, none for a century's end
  // after 36524 days, and one again at the end of the era.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the calendar year that follows the year begun in March.
  year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

// Reads exactly `count` digits. `pos` and `out` change only on success, so a failure leaves the
// position where it was.
bool parseDigits(std::string_view text, std::size_t& pos, std::size_t count, unsigned& out) {
  if (pos + count > text.size()) return false;
  unsigned value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "YYYY-MM-DDTHH:MM:SSZ", optionally with a fraction of a second.
bool parseDate(std::string_view text, double& absoluteTime) {
  // `pos` runs through the whole text; the chain below stops at the first part that does not fit.
  // Widths are fixed, so "2001-1-1" is refused.
  std::size_t pos = 0;
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!parseDigits(text, pos, 4, year) || !expect(text, pos, '-') ||
      !parseDigits(text, pos, 2, month) || !expect(text, pos, '-') ||
      !parseDigits(text, pos, 2, day) || !expect(text, pos, 'T') ||
      !parseDigits(text, pos, 2, hour) || !expect(text, pos, ':') ||
      !parseDigits(text, pos, 2, minute) || !expect(text, pos, ':') ||
      !parseDigits(text, pos, 2, second)) {
    return false;
  }
  double fraction = 0.0;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t start = pos;
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    // A point must be followed by at least one digit.
    if (pos == start + 1) return false;
    // The text from the point on is put behind a zero, so ".25" is converted as "0.25";
    // `std::from_chars` does not depend on the locale.
    std::string digits = "0";
    digits.append(text.substr(start, pos - start));
    std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
  }
  if (!expect(text, pos, 'Z') || pos != text.size()) return false;
  static constexpr unsigned kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes the table. Second 60 is let through for leap seconds and
  // adds up to the first second of the next minute.
  if (month < 1 || month > 12 || day < 1 || day > kDaysInMonth[month - 1] || hour > 23 ||
      minute > 59 || second > 60) {
    return false;
  }
  const std::int64_t days = daysFromCivil(year, month, day);
  const std::int64_t unixSeconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  absoluteTime = static_cast<double>(unixSeconds - kAbsoluteEpochUnixSeconds) + fraction;
  return true;
}

// Whole seconds, as the format carries them.
bool formatDate(double absoluteTime, std::string& out) {
  // This must come first: a NaN would pass both range comparisons below, and its cast to an
  // integer would be undefined.
  if (!std::isfinite(absoluteTime)) return false;
  // Rounds to the earlier second on both sides of the epoch: -0.5 becomes -1 and is written as
  // 2000-12-31T23:59:59Z.
  const double floored = std::floor(absoluteTime);
  // Years 1 to 9999 only, so that the text keeps four digits.
  if (floored < -63113904000.0 || floored > 252423993599.0) return false;
  const auto unixSeconds = static_cast<std::int64_t>(floored) + kAbsoluteEpochUnixSeconds;
  std::int64_t days = unixSeconds / kSecondsPerDay;
  std::int64_t rest = unixSeconds % kSecondsPerDay;
  // Division truncates toward zero, so a time before 1970 leaves a negative rest. Unix second -1
  // gives day 0 and rest -1, corrected to day -1 and rest 86399, which is 23:59:59 on 1969-12-31.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  std::int64_t year;
  unsigned month, day;
  civilFromDays(days, year, month, day);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                static_cast<long long>(year), month, day, static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  out = buffer;
  return true;
}

// ---------------------------------------------------------------------------------------
// Base64.

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for everything outside the alphabet, also for "=" and whitespace, which the decoder
// therefore handles before it asks.
int base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The four whitespace characters of XML, whatever the locale; used for Base64 data, numbers and
// the gaps between elements alike.
bool isXMLSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whitespace anywhere is skipped; padding ends the data.
bool decodeBase64(std::string_view text, Bytes& out) {
  // Collected aside, so `out` keeps its value when the text is refused.
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t accumulator = 0;
  int bits = 0;
  bool padded = false;
  for (const char c : text) {
    if (isXMLSpace(c)) continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    const int digit = base64Digit(c);
    // Once a "=" was seen, only more "=" and whitespace may follow.
    if (digit < 0 || padded) return false;
    // The accumulator is not cleared: bits already used move up and fall out at the top, and the
    // cast to a byte below drops those still above the eight wanted.
    accumulator = (accumulator << 6) | static_cast<std::uint32_t>(digit);
    bits += 6;
    // A byte is due once eight bits wait. For "TWFu" the digits 19 and 22 make 1238 with 12 bits;
    // shifted right by 4 that is 77, "M", and 4 bits wait for the next digit. Fewer than eight
    // bits left at the end are dropped, as in "TQ==", which gives the one byte 77.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(accumulator >> bits));
    }
  }
  out = std::move(bytes);
  return true;
}

std::string encodeBase64(const Bytes& bytes) {
  std::string out;
  // Each started group of three bytes takes four characters, so 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kBase64Alphabet[n >> 18];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += kBase64Alphabet[(n >> 6) & 63];
    out += kBase64Alphabet[n & 63];
  }
  // One or two bytes are left over. They are placed at the top of the 24 bits as in a full group,
  // and "=" fills the missing characters: the single byte 77 gives "TQ==".
  if (i + 1 == bytes.size()) {
    const std::uint32_t n = bytes[i] << 16;
    out += kBase64Alphabet[n >> 18];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kBase64Alphabet[n >> 18];
    out += kBase64Alphabet[(n >> 12) & 63];
    out += kBase64Alphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Numbers, independent of the locale.

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isXMLSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isXMLSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Signed 64-bit integers, and unsigned ones up to the unsigned maximum.
bool parseInteger(std::string_view text, Value& out) {
  // The sign is taken before the base prefix, so "-0x10" is read as -16. `out` is set only when
  // the whole text is a number in range.
  text = trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // At least one character must follow the prefix; a bare "0x" is read as decimal and refused at
  // the "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  std::uint64_t magnitude = 0;
  // The target is unsigned, for which `std::from_chars` takes no minus sign, so a second sign as
  // in "--5" is refused. Text left after the digits refuses the number too.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // The unsigned form is used only above the signed maximum, so a number such as 5 has one form
  // however it is written.
  if (!negative) {
    out = magnitude > kMax ? Value::uint64(magnitude)
                           : Value::int64(static_cast<std::int64_t>(magnitude));
    return true;
  }
  // The magnitude of the smallest signed value is 2^63, one more than the largest. It has no
  // positive signed form to negate, so it is chosen by name.
  if (magnitude > kMax + 1) return false;
  out = Value::int64(magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude));
  return true;
}

bool parseReal(std::string_view text, double& out) {
  text = trimmed(text);
  // `formatReal` writes positive infinity with a plus sign, which is dropped here before the
  // conversion.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double value = 0.0;
  // Out of range still gives the nearest value (an infinity or zero), as other readers do.
  const auto [end, error] = doubleFromChars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Without a precision `std::to_chars` gives the shortest text that reads back as the same double,
// so 0.1 is written "0.1". It ignores the locale and writes no terminating NUL, hence the string
// is built from the end pointer.
std::string formatReal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// ---------------------------------------------------------------------------------------
// XML reading.

// Replaces the five named references and the character references of character data. The
// parser's own replacement writes "&#0;" as a NUL that ends the text there, so the data is
// read raw and a reference to U+0000 refuses the file instead. As before, an "&" that starts
// no reference stays as it stands.
bool appendDecoded(std::string_view raw, std::string& out) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
  std::size_t pos = 0;
  while (pos < raw.size()) {
    const std::size_t amp = raw.find('&', pos);
    // Copies the run before the next "&", or the whole rest when there is none.
    out.append(raw.substr(pos, amp == std::string_view::npos ? raw.size() - pos : amp - pos));
    if (amp == std::string_view::npos) break;
    const std::string_view rest = raw.substr(amp);
    // Reading goes on just after the "&" unless a reference is recognized. Replaced text is not
    // scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
    pos = amp + 1;
    bool replaced = false;
    for (const auto& [name, character] : kNamed) {
      if (rest.starts_with(name)) {
        out += character;
        pos = amp + name.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    if (rest.size() > 2 && rest[1] == '#') {
      // Only a lower-case "x" marks a hexadecimal reference, as in XML.
      const bool hex = rest[2] == 'x';
      const char* digits = rest.data() + (hex ? 3 : 2);
      const char* last = rest.data() + rest.size();
      std::uint32_t code = 0;
      const auto [end, error] = std::from_chars(digits, last, code, hex ? 16 : 10);
      // Without digits or a closing semicolon this is no reference, and the "&" is kept as text.
      // "&#65;" has both: it adds "A" and moves five characters on.
      if (end != digits && end != last && *end == ';') {
        // A number too big for 32 bits ends in an error with `end` behind its digits, so it
        // arrives here and refuses the text instead of passing as plain characters.
        if (error != std::errc() || code == 0 || code > 0x10FFFF) return false;
        appendUTF8(out, code);
        pos = amp + static_cast<std::size_t>(end - rest.data()) + 1;
        continue;
      }
    }
    out += '&';
  }
  return true;
}

// Walks the pugixml tree. `parse` finds the top element and `value` converts it, calling itself
// for the contents of containers; the helpers decide whether an element holds text, elements or
// nothing.
struct XMLReader {
  // The text of an element that holds only character data.
  static bool text(const pugi::xml_node& element, std::string& out) {
    std::string collected;
    for (const pugi::xml_node& child : element.children()) {
      const auto type = child.type();
      if (type == pugi::node_pcdata) {
        if (!appendDecoded(child.value(), collected)) return false;
      } else if (type == pugi::node_cdata) {
        // References have no meaning inside CDATA, so its text is taken as it stands.
        collected += child.value();
      } else if (type == pugi::node_element) {
        return false;
      }
    }
    // Checked once over the joined text, after references have added their characters.
    if (!isValidUTF8(collected)) return false;
    out = std::move(collected);
    return true;
  }

  // True when the element holds nothing but elements and whitespace.
  static bool onlyElements(const pugi::xml_node& element) {
    for (const pugi::xml_node& child : element.children()) {
      const auto type = child.type();
      if (type == pugi::node_cdata) return false;
      if (type == pugi::node_pcdata && !trimmed(child.value()).empty()) return false;
    }
    return true;
  }

  // For `true` and `false`: whitespace between the tags is accepted, other text or a child element
  // is not.
  static bool empty(const pugi::xml_node& element) {
    for (const pugi::xml_node& child : element.children()) {
      if (child.type() == pugi::node_element) return false;
      if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
          !trimmed(child.value()).empty()) {
        return false;
      }
    }
    return true;
  }

  static bool value(const pugi::xml_node& element, int depth, Value& out) {
    // Limits the recursion: the top element has depth 0 and each container adds one.
    if (depth > kMaxDepth) return false;
    const std::string_view name = element.name();
    if (name == "dict") {
      if (!onlyElements(element)) return false;
      Value result = Value::dictionary();
      Dictionary& entries = *result.asDictionary();
      pugi::xml_node child = element.first_child();
      // Gives the node itself if it is an element, else the next sibling that is one, or a null
      // node at the end.
      auto nextElement = [](pugi::xml_node node) {
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
        return node;
      };
      // Each round takes two elements, a key and its value. Setting `child` to the value element
      // at the end lets the loop step go on behind it.
      for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
        std::string key;
        if (std::string_view(child.name()) != "key" || !text(child, key)) return false;
        const pugi::xml_node valueElement = nextElement(child.next_sibling());
        // A key without a value refuses the whole file rather than being dropped.
        if (!valueElement) return false;
        Value item;
        if (!value(valueElement, depth + 1, item)) return false;
        entries.set(key, std::move(item));
        child = valueElement;
      }
      out = std::move(result);
      return true;
    }
    if (name == "array") {
      if (!onlyElements(element)) return false;
      Value result = Value::array();
      Array& items = *result.asArray();
      for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        Value item;
        if (!value(child, depth + 1, item)) return false;
        items.push_back(std::move(item));
      }
      out = std::move(result);
      return true;
    }
    if (name == "true" || name == "false") {
      if (!empty(element)) return false;
      out = Value::boolean(name == "true");
      return true;
    }
    // The types left hold text only. Containers and booleans had to be handled above, because
    // `text` refuses child elements.
    std::string content;
    if (!text(element, content)) return false;
    if (name == "string") {
      out = Value::string(content);
      return true;
    }
    if (name == "integer") return parseInteger(content, out);
    if (name == "real") {
      double real;
      if (!parseReal(content, real)) return false;
      out = Value::float64(real);
      return true;
    }
    if (name == "data") {
      Bytes bytes;
      if (!decodeBase64(content, bytes)) return false;
      out = Value::data(std::move(bytes));
      return true;
    }
    if (name == "date") {
      double absoluteTime;
      // `parseDate` allows nothing around the date, so whitespace inside the element is removed
      // first.
      if (!parseDate(trimmed(content), absoluteTime)) return false;
      out = Value::date(absoluteTime);
      return true;
    }
    return false;
  }

  static Status parse(std::string_view bytes, Value& out) {
    pugi::xml_document document;
    // Keep the text of <string> </string>; whitespace between elements is dropped. The
    // references of character data are replaced by appendDecoded.
    const unsigned options =
        (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_escapes;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
    if (!result) return kParamErr;
    pugi::xml_node root;
    for (const pugi::xml_node& child : document.children()) {
      if (child.type() == pugi::node_element) {
        // A second element at the top level refuses the document.
        if (root) return kParamErr;
        root = child;
      } else if (child.type() == pugi::node_pcdata && !trimmed(child.value()).empty()) {
        return kParamErr;
      }
    }
    if (!root) return kParamErr;
    pugi::xml_node top = root;
    // The plist wrapper is optional: a bare dict or other value element as root is read too. With
    // the wrapper there must be exactly one element in it.
    if (std::string_view(root.name()) == "plist") {
      if (!onlyElements(root)) return kParamErr;
      top = pugi::xml_node();
      for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (top) return kParamErr;
        top = child;
      }
      if (!top) return kParamErr;
    }
    Value parsed;
    if (!value(top, 0, parsed)) return kParamErr;
    out = std::move(parsed);
    return kNoErr;
  }
};

// ---------------------------------------------------------------------------------------
// Binary reading through libplist, with the fixes our values need.

std::uint64_t readBigEndian(const std::uint8_t* bytes, std::size_t count) {
  // Up to eight bytes fit the result. The bounds are not tested here; the caller must have checked
  // that `count` bytes are there.
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

// The object table of a binary property list, checked before the library reads it.
class BinaryTable {
 public:
  // Keeps a reference and changes the string in place, so the string must outlive this object. Its
  // size stays the same, and with it all offsets.
  explicit BinaryTable(std::string& bytes) : bytes_(bytes) {}

  // Checks the table and rewrites what the library would misread, so that any bytes either
  // refuse the file or reach the library in a form it reads safely:
  // - Its date reader loses the sign of fractions and every date past 2038, and it has no
  //   unsigned 64-bit integers (16-byte integers whose high half is 0). Each such object is
  //   taken out into `taken` and replaced by a 4-byte uid holding its index, which the
  //   library hands back as it stands. Genuine uids are not property-list values of ours and
  //   are refused, and so is any other 16-byte integer that does not fit a signed 64-bit one.
  // - It cuts an ASCII string at U+0000 and stops the process on a UTF-16 one (keys
  //   included): a string holding U+0000 refuses the file.
  // - It copies an object for each reference to it, so a few hundred bytes could ask for
  //   billions of values: a file whose objects would expand beyond kMaxNodes is refused.
  // The checks after the rewrite read the rewritten bytes, as the library will.
  bool prepare(std::vector<Value>& taken) {
    // The offsets and sizes used from here on are valid only once the trailer has been accepted.
    if (!readTrailer()) return false;
    auto* data = reinterpret_cast<std::uint8_t*>(bytes_.data());
    // Every object must start between the magic and the offset table; the later steps read marker
    // bytes without testing this again. Uid markers are refused before the rewrite, which adds its
    // own.
    for (std::uint64_t i = 0; i < objectCount_; ++i) {
      const std::uint64_t offset = objectOffset(i);
      if (offset < kBinaryMagic.size() || offset >= tableOffset_) return false;
      if ((data[offset] & 0xF0) == 0x80) return false;
    }
    std::vector<std::uint64_t> rewritten;
    for (std::uint64_t i = 0; i < objectCount_; ++i) {
      // Two table entries may share an offset. The second then finds the uid marker already
      // written and skips the object, so it is taken out once.
      const std::uint64_t offset = objectOffset(i);
      const std::uint8_t marker = data[offset];
      const std::uint64_t room = tableOffset_ - offset;
      Value value;
      if (marker == 0x33) {
        // The marker and the eight bytes of the double.
        if (room < 9) return false;
        const std::uint64_t bits = readBigEndian(data + offset + 1, 8);
        double date;
        std::memcpy(&date, &bits, sizeof date);
        value = Value::date(date);
      } else if (marker == 0x14) {
        if (room < 17) return false;
        const std::uint64_t low = readBigEndian(data + offset + 9, 8);
        // Left to the library or to the check below: a value that fits 63 bits, and one whose high
        // half is not 0. Taken out is, for example, 2^63, with high half 0 and the top bit of the
        // low half set.
        if (readBigEndian(data + offset + 1, 8) != 0 || low >> 63 == 0) continue;
        value = Value::uint64(low);
      } else {
        continue;
      }
      if (taken.size() >= std::numeric_limits<std::uint32_t>::max()) return false;
      const auto index = static_cast<std::uint32_t>(taken.size());
      taken.push_back(std::move(value));
      data[offset] = kTakenOut;
      // The index is stored big-endian, as the format stores its numbers. The five bytes fit,
      // since the object had room for at least nine.
      for (int k = 0; k < 4; ++k) {
        data[offset + 1 + k] = static_cast<std::uint8_t>(index >> (8 * (3 - k)));
      }
      rewritten.push_back(offset);
    }
    // Sorted for the binary search below.
    std::sort(rewritten.begin(), rewritten.end());
    for (std::uint64_t i = 0; i < objectCount_; ++i) {
      const std::uint64_t offset = objectOffset(i);
      const std::uint8_t marker = data[offset];
      const std::uint8_t kind = marker & 0xF0;
      // No uid marker was there before the rewrite. One at an offset that was not rewritten can
      // only be an index byte written over an overlapping object, so the file is refused.
      if (kind == 0x80) {
        if (marker != kTakenOut ||
            !std::binary_search(rewritten.begin(), rewritten.end(), offset)) {
          return false;
        }
      } else if (marker == 0x14) {
        if (tableOffset_ - offset < 17) return false;
        // The high half must merely repeat the sign of the low half: all zeros before a
        // non-negative one, all ones before a negative one. So -1 passes, while 2^64, with high
        // half 1 and low half 0, is refused.
        const std::uint64_t high = readBigEndian(data + offset + 1, 8);
        const bool lowNegative = (data[offset + 9] & 0x80) != 0;
        if (!(high == 0 && !lowNegative) && !(high == ~0ULL && lowNegative)) return false;
      } else if ((kind == 0x50 || kind == 0x60) && !stringWithoutNul(offset)) {
        return false;
      }
    }
    std::vector<std::uint64_t> sizes(objectCount_, 0);
    std::vector<std::uint8_t> state(objectCount_, 0);
    // An accepted graph has at least one value, so 0 is free to mean refusal.
    return expandedSize(topObject_, 0, sizes, state) != 0;
  }

 private:
  static constexpr std::uint64_t kMaxNodes = 1 << 22;
  static constexpr std::size_t kTrailerSize = 32;
  // A 4-byte uid: the marker of a value taken out.
  static constexpr std::uint8_t kTakenOut = 0x83;

  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(bytes_.data()); }

  bool readTrailer() {
    // Makes sure that the trailer can be read without running back into the magic.
    if (bytes_.size() < kBinaryMagic.size() + kTrailerSize) return false;
    const std::uint8_t* trailer = data() + bytes_.size() - kTrailerSize;
    offsetSize_ = trailer[6];
    referenceSize_ = trailer[7];
    objectCount_ = readBigEndian(trailer + 8, 8);
    topObject_ = readBigEndian(trailer + 16, 8);
    tableOffset_ = readBigEndian(trailer + 24, 8);
    const std::size_t tableEnd = bytes_.size() - kTrailerSize;
    // The order matters: the entry size is known to be at least 1 before it divides, and the table
    // to start before its end before the subtraction. Dividing the room, instead of multiplying
    // the count, cannot overflow. A count of 0 fails too, as no top object is below it.
    return offsetSize_ >= 1 && offsetSize_ <= 8 && referenceSize_ >= 1 && referenceSize_ <= 8 &&
           tableOffset_ >= kBinaryMagic.size() && tableOffset_ <= tableEnd &&
           objectCount_ <= (tableEnd - tableOffset_) / offsetSize_ && topObject_ < objectCount_;
  }

  // `index` must be below `objectCount_`; `readTrailer` has checked that so many entries lie
  // before the trailer.
  std::uint64_t objectOffset(std::uint64_t index) const {
    return readBigEndian(data() + tableOffset_ + index * offsetSize_, offsetSize_);
  }

  // The count of the object at `offset` (a string's units, a container's entries), which
  // then moves to the object's contents; false when the count runs past the objects.
  bool readCount(std::uint64_t& offset, std::uint64_t& count) const {
    // The low four bits hold counts up to 14, and 15 says that the count follows. The bytes 5F 10
    // 14 begin an ASCII string of 0x14 = 20 characters.
    count = data()[offset] & 0x0F;
    ++offset;
    if (count != 0x0F) return true;
    // The count follows as an integer object.
    if (offset >= tableOffset_ || (data()[offset] & 0xF0) != 0x10) return false;
    // The low bits give the width as a power of two; more than eight bytes would not fit `count`.
    const std::size_t width = std::size_t{1} << (data()[offset] & 0x0F);
    if (width > 8 || tableOffset_ - offset - 1 < width) return false;
    count = readBigEndian(data() + offset + 1, width);
    offset += 1 + width;
    return true;
  }

  // Whether the ASCII (one byte a unit) or UTF-16 string at `offset` lies within the
  // objects and holds no U+0000.
  bool stringWithoutNul(std::uint64_t offset) const {
    // Counts are in units, and a UTF-16 unit takes two bytes.
    const std::uint64_t unit = (data()[offset] & 0xF0) == 0x60 ? 2 : 1;
    std::uint64_t count = 0;
    // The room is divided rather than the count multiplied, because a count read from the file can
    // be as large as 64 bits allow.
    if (!readCount(offset, count) || count > (tableOffset_ - offset) / unit) return false;
    const std::uint8_t* text = data() + offset;
    if (unit == 1) return std::memchr(text, 0, count) == nullptr;
    // Looks at whole units: in 61 00 00 62 the two zeros belong to different units, so the string
    // is accepted.
    for (std::uint64_t k = 0; k < count; ++k) {
      if (text[2 * k] == 0 && text[2 * k + 1] == 0) return false;
    }
    return true;
  }

  // The objects that a container refers to; false when the container is malformed.
  bool references(std::uint64_t index, std::vector<std::uint64_t>& out) const {
    out.clear();
    std::uint64_t offset = objectOffset(index);
    const std::uint8_t kind = data()[offset] & 0xF0;
    // Arrays, sets and dictionaries hold references; other kinds leave the list empty and succeed.
    if (kind != 0xA0 && kind != 0xC0 && kind != 0xD0) return true;
    std::uint64_t count = 0;
    if (!readCount(offset, count)) return false;
    // A dictionary has a key reference and a value reference for each entry.
    const std::uint64_t refs = kind == 0xD0 ? count * 2 : count;
    // The first test guards the doubling above, which would wrap: a count of 2^63 would become 0
    // references.
    if (count > tableOffset_ || (tableOffset_ - offset) / referenceSize_ < refs) return false;
    out.reserve(refs);
    for (std::uint64_t i = 0; i < refs; ++i) {
      const std::uint64_t child =
          readBigEndian(data() + offset + i * referenceSize_, referenceSize_);
      // `expandedSize` uses these numbers as indexes into its vectors, so they must be in range.
      if (child >= objectCount_) return false;
      out.push_back(child);
    }
    return true;
  }

  // The number of values that the object expands to; 0 for a malformed or cyclic graph or
  // one too big.
  std::uint64_t expandedSize(std::uint64_t index, int depth, std::vector<std::uint64_t>& sizes,
                             std::vector<std::uint8_t>& state) const {
    // States: 0 not visited, 1 being expanded, 2 done with its size known. The stored size keeps a
    // shared object from being walked again for each reference.
    if (state[index] == 2) return sizes[index];
    // Meeting an object that is still being expanded means that it contains itself.
    if (state[index] == 1 || depth > kMaxDepth) return 0;
    state[index] = 1;
    std::vector<std::uint64_t> children;
    if (!references(index, children)) return 0;
    std::uint64_t total = 1;
    for (const std::uint64_t child : children) {
      const std::uint64_t size = expandedSize(child, depth + 1, sizes, state);
      if (size == 0) return 0;
      // A child counts once for each reference, as the library will copy it: an array naming the
      // same three-string array twice has 1 + 4 + 4 = 9 values. With two references per level the
      // size doubles each time, so 22 such levels above a leaf already pass the limit.
      total += size;
      // Tested after each addition, so the sum stays far from overflow.
      if (total > kMaxNodes) return 0;
    }
    state[index] = 2;
    sizes[index] = total;
    return total;
  }

  std::string& bytes_;
  std::size_t offsetSize_ = 0;
  std::size_t referenceSize_ = 0;
  std::uint64_t objectCount_ = 0;
  std::uint64_t topObject_ = 0;
  std::uint64_t tableOffset_ = 0;
};

// Frees a whole libplist tree. Nodes reached from the root belong to it and must not be freed on
// their own.
struct PlistDeleter {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistDeleter>;

// For the strings, data and iterators that libplist hands over as memory from `malloc`.
struct PlistFree {
  void operator()(void* memory) const { std::free(memory); }
};

// Converts a libplist node and what lies below it. `taken` must be the vector that `prepare`
// filled for these bytes, since uid nodes are indexes into it.
bool convertBinary(plist_t node, const std::vector<Value>& taken, int depth, Value& out) {
  if (depth > kMaxDepth || node == nullptr) return false;
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      out = Value::boolean(flag != 0);
      return true;
    }
    case PLIST_UINT: {
      // The library keeps the bits: 8-byte integers are signed in this format.
      std::uint64_t bits = 0;
      plist_get_uint_val(node, &bits);
      out = Value::int64(static_cast<std::int64_t>(bits));
      return true;
    }
    case PLIST_REAL: {
      double real = 0.0;
      plist_get_real_val(node, &real);
      out = Value::float64(real);
      return true;
    }
    case PLIST_UID: {  // a value taken out by BinaryTable::prepare
      std::uint64_t index = 0;
      plist_get_uid_val(node, &index);
      // The index was read back from the file's bytes, so it is checked before use.
      if (index >= taken.size()) return false;
      out = taken[index].shallowCopy();  // a leaf of its own for each reference
      return true;
    }
    case PLIST_STRING: {
      char* raw = nullptr;
      plist_get_string_val(node, &raw);
      // Owned at once, so the refusal on the next line frees it too. The text ends at the first
      // NUL, which loses nothing because `prepare` refused strings that hold one.
      const std::unique_ptr<char, PlistFree> text(raw);
      if (raw == nullptr || !isValidUTF8(raw)) return false;
      out = Value::string(raw);
      return true;
    }
    case PLIST_DATA: {
      char* raw = nullptr;
      std::uint64_t length = 0;
      plist_get_data_val(node, &raw, &length);
      const std::unique_ptr<char, PlistFree> bytes(raw);
      // A null pointer is accepted for empty data only.
      if (raw == nullptr && length != 0) return false;
      const auto* begin = reinterpret_cast<const std::uint8_t*>(raw);
      out = Value::data(Bytes(begin, begin + length));
      return true;
    }
    case PLIST_ARRAY: {
      Value result = Value::array();
      Array& items = *result.asArray();
      const std::uint32_t count = plist_array_get_size(node);
      items.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) {
        Value item;
        if (!convertBinary(plist_array_get_item(node, i), taken, depth + 1, item)) return false;
        items.push_back(std::move(item));
      }
      out = std::move(result);
      return true;
    }
    case PLIST_DICT: {
      Value result = Value::dictionary();
      Dictionary& entries = *result.asDictionary();
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      if (iterator == nullptr) return false;
      const std::unique_ptr<void, PlistFree> iteratorOwner(iterator);
      for (;;) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &rawKey, &item);
        const std::unique_ptr<char, PlistFree> key(rawKey);
        // A null item marks the end of the dictionary. The key is already owned by then and is
        // freed in each round, also on an early return.
        if (item == nullptr) break;
        if (rawKey == nullptr || !isValidUTF8(rawKey)) return false;
        Value converted;
        if (!convertBinary(item, taken, depth + 1, converted)) return false;
        entries.set(rawKey, std::move(converted));
      }
      out = std::move(result);
      return true;
    }
    // Also reached by date nodes, which are not expected since `prepare` turned dates into uids.
    default:
      return false;
  }
}

Status parseBinary(std::string_view input, Value& out) {
  // The length parameter of `plist_from_bin` has 32 bits; a longer input would be cut by the cast.
  if (input.size() > std::numeric_limits<std::uint32_t>::max()) return kParamErr;
  // A copy of its own, because `prepare` writes into the bytes.
  std::string bytes(input);
  std::vector<Value> taken;
  if (!BinaryTable(bytes).prepare(taken)) return kParamErr;
  plist_t raw = nullptr;
  plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
  // Frees the tree on each way out, including a failed conversion.
  const PlistNode root(raw);
  if (raw == nullptr) return kParamErr;
  Value parsed;
  if (!convertBinary(raw, taken, 0, parsed)) return kParamErr;
  out = std::move(parsed);
  return kNoErr;
}

// ---------------------------------------------------------------------------------------
// XML writing.

class XMLWriter {
 public:
  // Appends the value and its children to `out_` as it goes. A refusal in the middle leaves half a
  // document there, so the output must be dropped when this returns false.
  bool write(const Value& value, int depth) {
    if (depth > kMaxDepth) return false;
    switch (value.type()) {
      case ValueType::None:
        // There is no element for None, so one anywhere in the tree refuses the whole of it.
        return false;
      case ValueType::String:
        return leaf("string", *value.asString(), depth);
      case ValueType::Number: {
        const Number& number = *value.asNumber();
        if (number.isFloat()) return leaf("real", formatReal(number.realValue()), depth);
        // An unsigned number is kept in a signed field; the cast brings back its value, so stored
        // bits of -1 are written as 18446744073709551615.
        return leaf("integer",
                    number.isUnsigned ? std::to_string(static_cast<std::uint64_t>(number.integer))
                                      : std::to_string(number.integer),
                    depth);
      }
      case ValueType::Boolean:
        indent(depth);
        out_ += *value.asBoolean() ? "<true/>\n" : "<false/>\n";
        return true;
      case ValueType::Date: {
        std::string text;
        // Also refuses a date that is not finite or lies outside the years 1 to 9999.
        return formatDate(*value.asDate(), text) && leaf("date", text, depth);
      }
      case ValueType::Data:
        return data(*value.asData(), depth);
      case ValueType::Array: {
        const Array& items = *value.asArray();
        if (items.empty()) return emptyContainer("array", depth);
        open("array", depth);
        for (const Value& item : items) {
          if (!write(item, depth + 1)) return false;
        }
        close("array", depth);
        return true;
      }
      case ValueType::Dictionary: {
        const Dictionary& entries = *value.asDictionary();
        if (entries.empty()) return emptyContainer("dict", depth);
        open("dict", depth);
        for (const auto& [key, item] : entries.entries()) {
          // A key is escaped and checked like a string, so it can refuse the dictionary too.
          if (!leaf("key", key, depth + 1) || !write(item, depth + 1)) return false;
        }
        close("dict", depth);
        return true;
      }
    }
    return false;
  }

  std::string& output() { return out_; }

 private:
  void indent(int depth) { out_.append(static_cast<std::size_t>(depth), '\t'); }

  void open(std::string_view tag, int depth) {
    indent(depth);
    out_ += '<';
    out_ += tag;
    out_ += ">\n";
  }

  void close(std::string_view tag, int depth) {
    indent(depth);
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
  }

  bool emptyContainer(std::string_view tag, int depth) {
    indent(depth);
    out_ += '<';
    out_ += tag;
    out_ += "/>\n";
    return true;
  }

  // Start tag, text and end tag stay on one line, because a line break or tab added inside would
  // become part of the text when read.
  bool leaf(std::string_view tag, std::string_view text, int depth) {
    indent(depth);
    out_ += '<';
    out_ += tag;
    out_ += '>';
    if (!escaped(text)) return false;
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
    return true;
  }

  bool data(const Bytes& bytes, int depth) {
    // Empty data is written as an element without content, on one line.
    if (bytes.empty()) return leaf("data", "", depth);
    open("data", depth);
    const std::string encoded = encodeBase64(bytes);
    // 68 characters carry 51 bytes. The breaks and tabs added here are harmless, as `decodeBase64`
    // skips whitespace.
    constexpr std::size_t kLine = 68;
    for (std::size_t i = 0; i < encoded.size(); i += kLine) {
      indent(depth);
      out_.append(encoded, i, kLine);
      out_ += '\n';
    }
    close("data", depth);
    return true;
  }

  // Escapes markup; refuses what XML 1.0 cannot carry (control characters other than tab,
  // line feed and carriage return, U+FFFE and U+FFFF) and bytes that are not UTF-8.
  bool escaped(std::string_view text) {
    // Comes first, so the loop can go by single bytes: those of multi-byte characters are 0x80 or
    // above and cannot be mistaken for markup.
    if (!isValidUTF8(text)) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      switch (c) {
        case '&':
          out_ += "&amp;";
          break;
        case '<':
          out_ += "&lt;";
          break;
        case '>':
          out_ += "&gt;";
          break;
        case '\r':  // a reader would turn a raw one into a line feed
          out_ += "&#13;";
          break;
        case '\t':
        case '\n':
          out_ += c;
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) return false;
          // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
          if (static_cast<unsigned char>(c) == 0xEF && i + 2 < text.size() &&
              static_cast<unsigned char>(text[i + 1]) == 0xBF &&
              (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            return false;
          }
          out_ += c;
      }
    }
    return true;
  }

  std::string out_;
};

}  // namespace

Status parsePropertyList(std::string_view bytes, Value& value) {
  try {
    // `substr` shortens itself to what is there, so input of fewer than eight bytes simply fails
    // the comparison and goes to the XML reader.
    if (bytes.substr(0, kBinaryMagic.size()) == kBinaryMagic) return parseBinary(bytes, value);
    return XMLReader::parse(bytes, value);
  } catch (...) {
    YULD_CAUGHT("parsePropertyList");
    return kParamErr;
  }
}

Status serializePropertyList(const Value& value, std::string& xml) {
  try {
    XMLWriter writer;
    writer.output() =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // The caller's string has not been touched yet, so a refusal leaves it as it was.
    if (!writer.write(value, 0)) {
      return YULD_REFUSE(
          "cannot write a property list: a text is not UTF-8 or holds a character XML 1.0 cannot "
          "carry, or the nesting is too deep");
    }
    writer.output() += "</plist>\n";
    xml = std::move(writer.output());
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("serializePropertyList");
    return kParamErr;
  }
}

namespace {

// A data file that is read but holds no property list: said at once, and kept as the cause
// of the set-up step that reads it.
void traceNotAPropertyList(const std::string& path) {
  YULD_TRACE(1, "data file %s refused: not a property list", path.c_str());
  YULD_TRACE_NOTE("%s is not a property list", path.c_str());
}

}  // namespace

// A failed read returns the status of the read; the trace about the content is for files that were
// read but did not parse.
Status readPropertyListFile(const std::string& path, Value& value) {
  std::string bytes;
  const Status status = readFile(path, bytes);
  if (status != kNoErr) return status;
  const Status parsed = parsePropertyList(bytes, value);
  if (parsed != kNoErr) traceNotAPropertyList(path);
  return parsed;
}

namespace {

// Made on the first call, which the language protects against concurrent callers. It is never
// destroyed, so code that runs at process exit can still use it.
FileStore<Value>& parsedFiles() {
  static auto* files = new FileStore<Value>;  // lives as long as the process
  return *files;
}

}  // namespace

Status readParsedPropertyListFile(const std::string& path, bool shared, Value& value,
                                  Status& fileStatus, std::uint32_t* permission) {
  std::shared_ptr<const Value> parsed;
  FileIdentity identity;
  // The callback turns the file's bytes into the value to be stored. `fileStatus` reports on the
  // file itself, while the returned status also covers the parse.
  const Status status = parsedFiles().find(
      path, parsed, fileStatus, identity, [](std::string_view bytes, Value& made) {
        Value read;
        // A result of type None counts as a failed parse.
        if (parsePropertyList(bytes, read) != kNoErr || read.isNone()) return kParamErr;
        made = std::move(read);
        return kNoErr;
      });
  if (status != kNoErr) {
    // The file itself was fine, so the content is what was refused; a file that could not be read
    // gets no such trace.
    if (fileStatus == kNoErr) traceNotAPropertyList(path);
    return status;
  }
  // Without `shared` the caller gets a deep copy, which it can change without touching the stored
  // value.
  value = shared ? *parsed : parsed->deepCopy();
  // Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file type.
  if (permission != nullptr) *permission = identity.mode & 07777;
  return kNoErr;
}

Status readSharedPropertyListFile(const std::string& path, Value& value) {
  Status fileStatus = kNoErr;
  const Status status = readParsedPropertyListFile(path, true, value, fileStatus);
  // Trouble with the file is the more exact answer, so it goes before the general status.
  return fileStatus != kNoErr ? fileStatus : status;
}

Status writePropertyListFile(const std::string& path, const Value& value, std::uint32_t mode) {
  std::string xml;
  // Serialized completely before the file is touched, so a value that cannot be written leaves an
  // existing file as it is.
  const Status status = serializePropertyList(value, xml);
  if (status != kNoErr) return status;
  return writeFileAtomically(path, xml, mode);
}

}  // namespace yuld
