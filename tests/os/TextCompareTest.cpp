/*
 * Checks three ways of ordering text: ignoring case, by the value of digit runs, and localized.
 * The first two run tables of pairs and also swap the arguments, so the result must be exactly -1,
 * 0 or 1 and change sign with the order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/Text.h"

namespace yuld {
namespace {

TEST(TextCompare, CaseInsensitive) {
  // The last pair is é and É, which stay different: just their bytes decide, and A9 is above 89.
  struct Case {
    const char* first;
    const char* second;
    int result;
  } cases[] = {
      {"ja", "JA", 0}, {"zh-Hant", "ZH-hant", 0},   {"a", "B", -1},
      {"b", "A", 1},   {"ab", "AB c", -1},          {"", "", 0},
      {"x", "", 1},    {"\xC3\xA9", "\xC3\x89", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareCaseInsensitive(c.first, c.second), c.result) << c.first << " " << c.second;
    EXPECT_EQ(compareCaseInsensitive(c.second, c.first), -c.result);
    EXPECT_EQ(equalsCaseInsensitive(c.first, c.second), c.result == 0);
  }
}

// The twenty-digit case is larger than 64 bits can hold, so a run's value cannot simply be parsed
// into an integer.
TEST(TextCompare, NumericComparesDigitRunsByValue) {
  struct Case {
    const char* first;
    const char* second;
    int result;
  } cases[] = {
      {"A2", "A10", -1},         {"10", "9", 1},  {"007", "7", 0}, {"x1y2", "x1y10", -1},
      {"abc", "abd", -1},        {"a", "a1", -1}, {"", "", 0},     {"99999999999999999999", "1", 1},
      {"File 3", "File 3b", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareNumeric(c.first, c.second), c.result) << c.first << " " << c.second;
    EXPECT_EQ(compareNumeric(c.second, c.first), -c.result);
  }
  std::vector<std::string> names = {"10000_2", "10000_10", "10000_1"};
  // Plain byte order would put 10000_10 before 10000_2.
  std::sort(names.begin(), names.end(),
            [](const auto& a, const auto& b) { return compareNumeric(a, b) < 0; });
  EXPECT_EQ(names, (std::vector<std::string>{"10000_1", "10000_2", "10000_10"}));
}

TEST(TextCompare, LocalizedIsATotalOrder) {
  EXPECT_EQ(compareLocalized("same", "same"), 0);
  EXPECT_NE(compareLocalized("a", "A"), 0);  // only equal texts compare equal
  EXPECT_EQ(compareLocalized("a", "b"), -compareLocalized("b", "a"));
  EXPECT_EQ(compareLocalized("apple", "banana"), -1);
  // The explicit length keeps the NUL inside the text; the difference lies after it.
  EXPECT_EQ(compareLocalized(std::string("a\0b", 3), std::string("a\0c", 3)), -1);
}

}  // namespace
}  // namespace yuld
