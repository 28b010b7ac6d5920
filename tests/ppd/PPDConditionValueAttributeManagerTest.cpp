/*
 * Exercises attributes that tie a keyword to conditional values and give it a sort order. Each
 * specifier supplies the keyword and order, and each value is split into lines holding conditions
 * and a choice. The tests read these back through keyword lookup and through the sorted list,
 * where an optional option table settles equal orders.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDConditionValueAttributeManager.h"
#include "ppd/PPDOptionManager.h"

namespace {

using Words = std::vector<std::string>;

// Keeps list order and duplicates, so the result shows both sorting and repeated keywords.
Words keywordsOf(const std::vector<std::shared_ptr<CQOLYPTPPDConditionValueAttribute>>& list) {
  Words keywords;
  for (const auto& attribute : list) keywords.push_back(attribute->keyword());
  return keywords;
}

TEST(PPDConditionValueAttributeManager, LinesAndOrderOfTheFixture) {
  const auto manager = familiesPPD().ppdConditionValueAttributeManager();
  ASSERT_TRUE(manager);
  const auto source = manager->conditionValueAttributeForKeyword("YULD_PSrc");
  ASSERT_TRUE(source);
  EXPECT_EQ(source->order(), 2);
  ASSERT_EQ(source->valueConditionInfoCount(), 2u);
  EXPECT_EQ(source->valueConditionInfoAtIndex(0)->choice(), "Rear");
  EXPECT_EQ(source->valueConditionInfoAtIndex(0)->conditionOptions(), (Words{"MediaType"}));
  EXPECT_TRUE(source->valueConditionInfoAtIndex(1)->conditionOptions().empty());
  EXPECT_EQ(keywordsOf(manager->sortedPPDConditionValueAttributes(nullptr)),
            (Words{"ColorModel", "Resolution", "YULD_PSrc"}));
}

TEST(PPDConditionValueAttributeManager, SpecifierAndLines) {
  struct Case {
    // The order is the number after the first comma: leading blanks are skipped and reading stops
    // at the first character that does not belong, so " -3x" gives -3 and "7,9" gives 7. A missing
    // or unreadable number gives 0.
    const char* specifier;
    std::int32_t order;
  } orders[] = {{"A", 0}, {"A,", 0}, {"A, -3x", -3}, {"A,7,9", 7}, {"A,x", 0}};
  for (const Case& c : orders) {
    auto source = familySource("YULDConditionValue", {{c.specifier, ""}});
    auto manager = CQOLYPTPPDConditionValueAttributeManager::create(*source);
    ASSERT_TRUE(manager);
    const auto attribute = manager->conditionValueAttributeForKeyword("A");
    ASSERT_TRUE(attribute) << c.specifier;
    EXPECT_EQ(attribute->order(), c.order) << c.specifier;
  }
  // The blank line is dropped, which leaves "Word", "*C D|E|F" and "|G". In the second, the choice
  // ends at the next bar and is "E"; the third has nothing before its bar and so no condition.
  auto source = familySource("YULDConditionValue", {{"A", "Word\n\n*C D|E|F\n|G"}});
  const auto lines = CQOLYPTPPDConditionValueAttributeManager::create(*source)
                         ->conditionValueAttributeForKeyword("A")
                         ->valueConditionInfos();
  ASSERT_EQ(lines.size(), 3u);
  // A line without "|" is its own condition (any value of that name) and its own choice.
  EXPECT_EQ(lines[0]->conditionOptions(), (Words{"Word"}));
  EXPECT_EQ(lines[0]->conditionChoices(), (Words{""}));
  EXPECT_EQ(lines[0]->choice(), "Word");
  EXPECT_EQ(lines[1]->choice(), "E");
  EXPECT_TRUE(lines[2]->conditionOptions().empty());
}

TEST(PPDConditionValueAttributeManager, EqualOrdersFollowTheOptionTable) {
  auto source = familySource("YULDConditionValue", {{"ColorModel,5", ""},
                                                    {"MediaType,5", ""},
                                                    {"Unknown,5", ""},
                                                    {"Resolution,-1", ""},
                                                    {"ColorModel,5", "later"}});
  auto manager = CQOLYPTPPDConditionValueAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  // Without a table, equal orders keep their source order: -1 comes first, then the four entries
  // of order 5 as written, both ColorModel entries included.
  EXPECT_EQ(keywordsOf(manager->sortedPPDConditionValueAttributes(nullptr)),
            (Words{"Resolution", "ColorModel", "MediaType", "Unknown", "ColorModel"}));
  const CQOLYPTPPDOptionManager* table = familiesPPD().ppdOptionManager();
  ASSERT_TRUE(table);
  // MediaType (20) goes before ColorModel (30); an unknown keyword ties with both.
  const auto sorted = keywordsOf(manager->sortedPPDConditionValueAttributes(table));
  // Only the front and the size are checked, because ties here are not transitive: Unknown equals
  // both MediaType and ColorModel, yet those two differ. The position of the order 5 entries can
  // therefore depend on the sorting algorithm.
  EXPECT_EQ(sorted.front(), "Resolution");
  EXPECT_EQ(sorted.size(), 5u);
  const auto& all = manager->sortedPPDConditionValueAttributes(table);
  EXPECT_EQ(SortConditionValueItemsByOrder(*all[0], *all[1], table), -1);
  const auto media = manager->conditionValueAttributeForKeyword("MediaType");
  const auto color = manager->conditionValueAttributeForKeyword("ColorModel");
  EXPECT_EQ(SortConditionValueItemsByOrder(*media, *color, table), -1);
  EXPECT_EQ(SortConditionValueItemsByOrder(*color, *media, table), 1);
  // With no table to consult, two equal orders compare as 0, whichever keywords they have.
  EXPECT_EQ(SortConditionValueItemsByOrder(*color, *media, nullptr), 0);
  // Lookup by keyword yields the later of two attributes, although the sorted list holds both.
  EXPECT_EQ(color->valueString(), "later");
}

}  // namespace
