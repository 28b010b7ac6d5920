/*
 * Runs doubleFromValue over numbers, strings and a boolean, and checks whether a double comes back
 * and which one, down to the sign of a zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "driverdata/NumberText.h"

namespace yuld {
namespace {

TEST(NumberText, DoublesFromNumbersAndWholeTexts) {
  struct Case {
    Value value;
    std::optional<double> expected;
  } cases[] = {
      {Value::int32(7), 7.0},
      {Value::float64(0.5), 0.5},
      {Value::string(" +2.5\n"), 2.5},
      {Value::string("1e-400"), 0.0},  // an underflow is 0, as strtod gives
      {Value::string("-1e-400"), -0.0},
      {Value::string("1e400"), std::nullopt},  // an infinity is no number of ours
      {Value::string("2.5mm"), std::nullopt},
      {Value::string(""), std::nullopt},
      {Value::boolean(true), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> result = doubleFromValue(c.value);
    ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.value.stringOr("?");
    if (!result) continue;
    EXPECT_EQ(*result, *c.expected) << c.value.stringOr("?");
    // 0.0 and -0.0 compare equal, so the comparison above would accept either zero for "-1e-400";
    // the sign bit tells them apart.
    EXPECT_EQ(std::signbit(*result), std::signbit(*c.expected)) << c.value.stringOr("?");
  }
}

}  // namespace
}  // namespace yuld
