/*
 * Looks up link lines of the shared families PPD by keyword and choice, first through the plain
 * link manager and then through the one whose lines also carry conditions on earlier settings. The
 * first returns the matching links in a fixed order; the second is also given the current settings
 * and returns at most one line for each attribute in the cases here. The last test builds its
 * manager from a small source made by hand instead.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDLinkValueAttributeManager.h"
#include "ppd/PPDLinkValueWithPreviousConditionAttributeManager.h"

namespace {

using Words = std::vector<std::string>;

TEST(PPDLinkValueAttributeManager, ExactChoiceLinksComeBeforeAnyChoiceLinks) {
  const auto manager = familiesPPD().ppdLinkValueAttributeManager();
  ASSERT_TRUE(manager);
  const auto photo = manager->ppdLinkValuesToKeyword("MediaType", "Photo");
  // Two links name Photo itself and the third has an empty choice, so it serves any MediaType
  // choice. Plain, asked for below, gets a single link.
  ASSERT_EQ(photo.size(), 3u);
  EXPECT_EQ(photo[0]->linkToKeywords(), (Words{"Resolution", "YULDDraft"}));
  EXPECT_EQ(photo[1]->linkToKeywords(), (Words{"YULD_PSrc"}));
  EXPECT_TRUE(photo[1]->linkConditionOptions().empty());
  EXPECT_EQ(photo[2]->linkFromChoice(), "");
  EXPECT_EQ(photo[2]->attributeKeyword(), "MediaType,");
  EXPECT_EQ(photo[0]->linkToItemCount(), 2);
  // Index 0 is Resolution, an ordinary target, and index 1 is YULDDraft, a preset. With two items,
  // index 2 is the first one out of range and throws.
  EXPECT_FALSE(photo[0]->isLinkToPresetAtIndex(0));
  EXPECT_TRUE(photo[0]->isLinkToPresetAtIndex(1));
  EXPECT_THROW(photo[0]->linkToKeywordAtIndex(2), std::out_of_range);
  EXPECT_EQ(manager->ppdLinkValuesToKeyword("MediaType", "Plain").size(), 1u);
  EXPECT_TRUE(manager->ppdLinkValuesToKeyword("Unknown", "x").empty());
  // The empty choice names the any-choice key itself: its links come once.
  EXPECT_EQ(manager->ppdLinkValuesToKeyword("MediaType", "").size(), 1u);
}

TEST(PPDLinkValueWithPreviousConditionAttributeManager, FirstHoldingLineOfEachAttribute) {
  const auto manager = familiesPPD().ppdLinkValueWithPreviousConditionAttributeManager();
  ASSERT_TRUE(manager);
  // With ColorModel at Gray, the first attribute answers with its line that sets ColorModel to
  // RGB. With no settings, further down, that line no longer holds and the same attribute answers
  // with its Resolution line. The count stays at two, one line from each attribute.
  auto lines =
      manager->linkValueConditionInfoForKeyword("MediaType", "Photo", {{"ColorModel", "Gray"}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->linkToKeywords(), (Words{"ColorModel"}));
  EXPECT_EQ(lines[0]->setValueDictionary(), (yuld::Setting{{"ColorModel", "RGB"}}));
  EXPECT_EQ(lines[1]->linkToKeywords(), (Words{"YULD_PSrc"}));
  lines = manager->linkValueConditionInfoForKeyword("MediaType", "Photo", {});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->linkToKeywords(), (Words{"Resolution"}));
  // A specifier ending in its comma is found for the empty choice only.
  EXPECT_TRUE(manager->linkValueConditionInfoForKeyword("ColorModel", "Gray", {}).empty());
  EXPECT_EQ(manager->linkValueConditionInfoForKeyword("ColorModel", "", {}).size(), 1u);
  EXPECT_TRUE(manager->isContainsKeyword("ColorModel"));
  EXPECT_FALSE(manager->isContainsKeyword("Resolution"));
  EXPECT_EQ(manager->ppdAttributeKeywords(), (Words{"MediaType", "ColorModel"}));
  EXPECT_FALSE(manager->linkValueWithPreviousConditionAttributeForKeyword("No", "x"));
}

TEST(PPDLinkValueWithPreviousConditionAttributeManager, PresetTargets) {
  // Nothing stands before the bar, and the line is found with empty settings. Its two targets are
  // P, which has no choice, and C with the choice D.
  auto source = familySource("YULDLinkValueWithPreviousCondition", {{"A,B", "|*P*C D"}});
  auto manager = CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto lines = manager->linkValueConditionInfoForKeyword("A", "B", {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->linkToItemCount(), 2);
  EXPECT_TRUE(lines[0]->isLinkToPresetAtIndex(0));
  EXPECT_FALSE(lines[0]->choice());
}

}  // namespace
