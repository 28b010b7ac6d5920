/*
 * Checks how the number at the start of a text is read, once as a double and once as a 32-bit
 * integer.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "ppd/FamilyTextReader.h"

namespace {

TEST(FamilyTextReader, NumbersAsThePlatformScansThem) {
  struct Case {
    const char* text;
    double real;
    std::int32_t integer;
  } cases[] = {
      {"12.5", 12.5, 12},
      {"  -3.25x", -3.25, -3},
      {"+7", 7.0, 7},
      {"abc", 0.0, 0},
      {"", 0.0, 0},
      {".5", 0.5, 0},
      {"1e3", 1000.0, 1},
      {"inf", 0.0, 0},
      {"0x10", 0.0, 0},
      {"99999999999", 99999999999.0, 2147483647},
      {"-99999999999", -99999999999.0, -2147483647 - 1},
      {"1e-400", 0.0, 1},
      {"0.0e-99999", 0.0, 0},
      {"2.5e-320x", 2.5e-320, 2},
      {"1e400", HUGE_VAL, 1},
      {"-1e400", -HUGE_VAL, -1},
  };
  for (const Case& c : cases) {
    // The integer is not the double cut short: "1e3" gives 1000 here but 1 below, where reading
    // stops at the "e".
    EXPECT_EQ(CQOLYPTFamilyTextReader::doubleValue(c.text), c.real) << c.text;
    EXPECT_EQ(CQOLYPTFamilyTextReader::intValue(c.text), c.integer) << c.text;
  }
}

}  // namespace
