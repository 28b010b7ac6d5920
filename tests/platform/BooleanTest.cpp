/*
 * Boxes both truth values and reads each back; a box created without a value reads false.
 */
#include <gtest/gtest.h>

#include "platform/Boolean.h"

TEST(Boolean, BoxesItsValue) {
  EXPECT_TRUE(CQOLYPTBoolean::booleanWithBool(true)->boolValue());
  EXPECT_FALSE(CQOLYPTBoolean::booleanWithBool(false)->boolValue());
  EXPECT_FALSE(CQOLYPTBoolean::create()->boolValue());
}
