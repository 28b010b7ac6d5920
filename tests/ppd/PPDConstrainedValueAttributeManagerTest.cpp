/*
 * Covers two kinds of conditional attribute: one constrains a keyword's value and links further
 * values to it, the other names keywords whose current value is fixed in the interface. Fixture
 * data shows the normal shape, and inline sources then vary the separators and leave parts empty.
 * Both managers hand out attributes in source order, so the tests can address them by index.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDUICurrentValueFixAttributeManager.h"

namespace {

using Words = std::vector<std::string>;

TEST(PPDConstrainedValueAttributeManager, EveryAttributeOfAKeywordInSourceOrder) {
  const auto manager = familiesPPD().ppdConstrainedValueAttributeManager();
  ASSERT_TRUE(manager);
  const auto resolution = manager->ppdConstrainedValuesToKeyword("Resolution");
  ASSERT_TRUE(resolution);
  ASSERT_EQ(resolution->size(), 2u);
  EXPECT_EQ((*resolution)[0]->constrainedValueChoice(), "600dpi");
  EXPECT_EQ((*resolution)[0]->conditionOptions(), (Words{"MediaType"}));
  EXPECT_EQ((*resolution)[0]->constrainedLinkValues(), (yuld::Setting{{"ColorModel", "RGB"}}));
  EXPECT_TRUE((*resolution)[1]->conditionOptions().empty());
  EXPECT_TRUE((*resolution)[1]->constrainedLinkValues().empty());
  // A keyword without attributes gives a false result, not an empty list, so callers must test it
  // before dereferencing.
  EXPECT_FALSE(manager->ppdConstrainedValuesToKeyword("MediaType"));
}

TEST(PPDConstrainedValueAttributeManager, PartsAsLinesOrStarsAndRepeatedLinks) {
  auto source = familySource("YULDConstrainedValue",
                             {{"", "*A 1\n*B 2|*K  x y|*L 1*L 2"}, {"", "*A 1*B 2|*K|*L 1\n*M 3"}});
  auto manager = CQOLYPTPPDConstrainedValueAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto all = manager->ppdConstrainedValuesToKeyword("K");
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0]->conditionOptions(), (*all)[1]->conditionOptions());
  EXPECT_EQ((*all)[0]->conditionChoices(), (*all)[1]->conditionChoices());
  // Two spaces: the empty choice; a later pair of a keyword wins.
  EXPECT_EQ((*all)[0]->constrainedValueChoice(), "");
  // "*L 1*L 2" sets L twice and leaves one entry, L = 2.
  EXPECT_EQ((*all)[0]->constrainedLinkValues(), (yuld::Setting{{"L", "2"}}));
  EXPECT_EQ((*all)[1]->constrainedLinkValues(), (yuld::Setting{{"L", "1"}, {"M", "3"}}));
}

TEST(PPDUICurrentValueFixAttributeManager, ListedInSourceOrder) {
  const auto manager = familiesPPD().ppdUICurrentValueFixAttributeManager();
  ASSERT_TRUE(manager);
  const auto fixes = manager->ppdUICurrentValueFixAttributes();
  ASSERT_EQ(fixes.size(), 2u);
  EXPECT_EQ(fixes[0]->uiFixValueKeywordArray(), (Words{"ColorModel", "Resolution"}));
  EXPECT_EQ(fixes[0]->conditionChoices(), (Words{"Photo"}));
  EXPECT_EQ(fixes[1]->uiFixValueKeywordArray(), (Words{"YULD_PSrc"}));
  EXPECT_FALSE(fixes[0]->attributeKeyword());
  auto source = familySource("YULDUICurrentValueFix", {{"", "*A 1|"}, {"", "|  *B   C  "}});
  auto listed = CQOLYPTPPDUICurrentValueFixAttributeManager::create(*source);
  ASSERT_TRUE(listed);
  // Nothing follows the bar in "*A 1|", so the keyword list is empty while the attribute itself
  // stays listed.
  EXPECT_TRUE(listed->ppdUICurrentValueFixAttributes()[0]->uiFixValueKeywordArray().empty());
  // The star is dropped and runs of blanks act as one separator, so "|  *B   C  " gives B and C
  // without empty words.
  EXPECT_EQ(listed->ppdUICurrentValueFixAttributes()[1]->uiFixValueKeywordArray(),
            (Words{"B", "C"}));
}

}  // namespace
