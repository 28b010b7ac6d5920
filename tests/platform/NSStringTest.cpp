/*
 * Checks that integers become plain decimal text, without grouping, up to the limits of each
 * width.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/NSString.h"

TEST(NSString, PlainDecimalTextForEachWidth) {
  EXPECT_EQ(UNSString::stringWithSInt32(-1), "-1");
  EXPECT_EQ(UNSString::stringWithSInt32(10016), "10016");
  // The minimum has no positive counterpart in 32 bits, so a conversion that negated the number
  // first would overflow.
  EXPECT_EQ(UNSString::stringWithSInt32(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(UNSString::stringWithUInt32(0), "0");
  EXPECT_EQ(UNSString::stringWithUInt32(std::numeric_limits<std::uint32_t>::max()), "4294967295");
  EXPECT_EQ(UNSString::stringWithUInt64(10000), "10000");
  // Beyond the signed range the digits stay exact.
  EXPECT_EQ(UNSString::stringWithUInt64(std::numeric_limits<std::uint64_t>::max()),
            "18446744073709551615");
  EXPECT_EQ(UNSString::stringWithSInt64(std::numeric_limits<std::int64_t>::min()),
            "-9223372036854775808");
}
