/*
 * Tests captions that depend on the current setting, looked up by option keyword alone or by
 * option and choice. A lookup gives an attribute with ordered condition lines, and a helper walks
 * them to find the caption that applies. The inline source then covers empty lines, empty choices
 * and repeated specifiers.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"

namespace {

using Words = std::vector<std::string>;

// The caption text of the first line that holds, as the localisation picks it.
std::optional<std::string> captionOf(const CQOLYPTPPDDynamicLocalizeAttribute* attribute,
                                     const yuld::Setting& setting) {
  // A failed lookup can be passed straight in and reads as no caption.
  if (attribute == nullptr) return std::nullopt;
  for (const auto& line : attribute->valueConditionInfos()) {
    // The choices go before the options in this call; both are lists of strings, so swapping them
    // would still compile.
    if (CQOLYPTPPDAttributeManager::isContainedConditionValues(line->conditionChoices(),
                                                               line->conditionOptions(), setting)) {
      // Returning at once makes line order matter: a line without conditions hides every line
      // after it.
      return line->choice();
    }
  }
  return std::nullopt;
}

TEST(PPDDynamicLocalizeAttributeManager, OptionAndChoiceAreFoundApart) {
  const auto manager = familiesPPD().ppdDynamicLocalizeAttributeManager();
  ASSERT_TRUE(manager);
  const auto gray = manager->dynamicLocalizeAttributeFromOptionKeyword("ColorModel", "Gray");
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->keyword(), "ColorModel");
  EXPECT_EQ(gray->choice(), "Gray");
  EXPECT_EQ(captionOf(gray.get(), {{"MediaType", "Photo"}}), "@@PhotoGray");
  // With an empty setting the MediaType condition fails, so the search moves on to the "Mono"
  // line.
  EXPECT_EQ(captionOf(gray.get(), {}), "Mono");
  const auto option = manager->dynamicLocalizeAttributeFromOptionKeyword("ColorModel");
  ASSERT_TRUE(option);
  // An attribute for the option itself has no choice at all, which differs from the empty choice
  // that "A," produces below.
  EXPECT_FALSE(option->choice());
  EXPECT_EQ(captionOf(option.get(), {}), "@@ColorModelCaption");
  // No fallback from a choice to its option.
  EXPECT_FALSE(manager->dynamicLocalizeAttributeFromOptionKeyword("ColorModel", "RGB"));
  EXPECT_EQ(manager->dynamicLocalizeAttributes().size(), 2u);
}

TEST(PPDDynamicLocalizeAttributeManager, LinesAndSpecifiers) {
  auto source = familySource("YULDDynamicLocalize",
                             {{"A,", "\n\n"}, {"B", "*C 1|\n|Second\r"}, {"B", "|Later"}});
  auto manager = CQOLYPTPPDDynamicLocalizeAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto empty = manager->dynamicLocalizeAttributeFromOptionKeyword("A", "");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->choice(), "");
  EXPECT_EQ(empty->valueConditionInfoCount(), 0u);
  // Only "A," was given, and its empty choice does not answer a lookup made without a choice.
  EXPECT_FALSE(manager->dynamicLocalizeAttributeFromOptionKeyword("A"));
  // The later of two attributes of a specifier is found; both stay listed.
  EXPECT_EQ(captionOf(manager->dynamicLocalizeAttributeFromOptionKeyword("B").get(), {}), "Later");
  const auto first = manager->dynamicLocalizeAttributes()[1];
  ASSERT_EQ(first->valueConditionInfoCount(), 2u);
  EXPECT_EQ(first->valueConditionInfoAtIndex(0)->choice(), "");
  // Lines end at the newline alone, so the carriage return stays part of the choice.
  EXPECT_EQ(first->valueConditionInfoAtIndex(1)->choice(), "Second\r");
}

}  // namespace
