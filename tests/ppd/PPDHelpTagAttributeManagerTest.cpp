/*
 * Finds help tags by option, by option and choice, and by the joined "option,choice" keyword,
 * which must agree with the lookup by pair.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDHelpTagAttributeManager.h"

namespace {

TEST(PPDHelpTagAttributeManager, LookupsByOptionAndChoice) {
  const auto manager = familiesPPD().ppdHelpTagAttributeManager();
  ASSERT_TRUE(manager);
  const auto option = manager->helpTagAttributeFromOptionKeyword("ColorModel");
  ASSERT_TRUE(option);
  EXPECT_EQ(option->localizeKey(), "@@HelpColorModel");
  const auto choice = manager->helpTagAttributeFromOptionKeyword("ColorModel", "Gray");
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->localizeKey(), "@@HelpGray");
  EXPECT_EQ(manager->helpTagAttributeFromHelpTagKeyword("ColorModel,Gray"), choice);
  // A choice without its own tag gets nothing; the option's tag is not used instead.
  EXPECT_FALSE(manager->helpTagAttributeFromOptionKeyword("ColorModel", "RGB"));
  // Option keywords match with regard to case.
  EXPECT_FALSE(manager->helpTagAttributeFromOptionKeyword("colormodel"));
  EXPECT_EQ(manager->helpTagAttributes().size(), 2u);
}

}  // namespace
