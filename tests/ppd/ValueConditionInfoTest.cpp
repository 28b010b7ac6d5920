/*
 * Checks the three kinds of condition records, from their text to the answers they give. A line's
 * text is split into parallel lists of keywords and choices, an info object is created from them,
 * and its conditions are tested against a setting. Plain conditions carry a choice, link lines
 * carry targets, and extend lines carry values to set followed by links. An extend info can be
 * used wherever a link info is expected.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ppd/ExtendValueConditionInfo.h"
#include "ppd/LinkValueConditionInfo.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDAttributeManager.h"
#include "ppd/ValueConditionInfo.h"

using Words = std::vector<std::string>;

namespace {

// The two lists run in parallel: the choice at an index belongs to the keyword at the same index.
struct Pairs {
  Words keywords, choices;
};

Pairs pairsOf(const std::string& text) {
  // The attribute is empty and serves only to reach the splitting method, which is given the range
  // of the whole text.
  auto reader = CQOLYPTPPDAttribute::create({}, {}, {}, {}, nullptr);
  Pairs pairs;
  EXPECT_EQ(reader->separatekeywordsAndChoicesFromString(
                text, CQOLYPTPPDAttribute::rangeOfText(text), &pairs.keywords, &pairs.choices),
            kNoErr);
  return pairs;
}

// Choices are passed before keywords. Both are lists of strings, so the compiler does not notice a
// swap.
bool holds(const CQOLYPTValueConditionInfo& info, const yuld::Setting& setting) {
  return CQOLYPTPPDAttributeManager::isContainedConditionValues(info.conditionChoices(),
                                                                info.conditionOptions(), setting);
}

}  // namespace

TEST(ValueConditionInfo, ConditionLineWithAChoice) {
  const auto conditions = pairsOf("*ColorModel Gray*MediaType");
  auto info = CQOLYPTValueConditionInfo::create(conditions.choices, conditions.keywords, "Plain");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->conditionOptions(), (Words{"ColorModel", "MediaType"}));
  EXPECT_EQ(info->conditionChoices(), (Words{"Gray", ""}));
  EXPECT_EQ(info->choice(), "Plain");
  // MediaType has an empty choice in the condition, and the condition holds although the setting
  // has no MediaType.
  EXPECT_TRUE(holds(*info, {{"ColorModel", "Gray"}}));
  EXPECT_FALSE(holds(*info, {{"ColorModel", "Color"}}));

  // An empty condition part holds for every setting, also an empty one.
  const auto none = pairsOf("");
  auto always = CQOLYPTValueConditionInfo::create(none.choices, none.keywords, "x");
  EXPECT_TRUE(holds(*always, {}));
}

TEST(ValueConditionInfo, LinkLineHasNoChoiceAndLinksItsTargets) {
  const auto targets = pairsOf("*MediaType Photo*PhotoPreset");
  // The condition lists come choices first, but the target lists at the end come keywords first.
  auto info = CQOLYPTLinkValueConditionInfo::create(
      {"Color"}, {"ColorModel"}, {{"MediaType", "Photo"}, {"PhotoPreset", ""}}, targets.keywords,
      targets.choices);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->choice(), std::nullopt);
  EXPECT_EQ(info->humanReadableText(), std::nullopt);
  EXPECT_EQ(info->linkToItemCount(), 2);
  EXPECT_EQ(info->linkToKeywordAtIndex(1), "PhotoPreset");
  EXPECT_FALSE(info->isLinkToPresetAtIndex(0));
  // The target without a choice counts as a preset: PhotoPreset has an empty choice, whereas
  // MediaType has Photo.
  EXPECT_TRUE(info->isLinkToPresetAtIndex(1));
  EXPECT_EQ(info->linkToChoiceAtIndex(1), "");
  // With two targets the valid indexes are 0 and 1; one past the end and a negative index both
  // throw.
  EXPECT_THROW(info->linkToChoiceAtIndex(2), std::out_of_range);
  EXPECT_THROW(info->linkToKeywordAtIndex(-1), std::out_of_range);
}

TEST(ValueConditionInfo, ExtendLineSetsFirstThenLinks) {
  const auto set = pairsOf("*ColorModel Gray*MediaType Plain");
  const auto link = pairsOf("*Resolution 360*ColorModel Color");
  Words keywords = set.keywords, choices = set.choices;
  // The links are appended after the set values, so indexes 0 and 1 are what the line sets and 2
  // and 3 what it links to.
  keywords.insert(keywords.end(), link.keywords.begin(), link.keywords.end());
  choices.insert(choices.end(), link.choices.begin(), link.choices.end());
  auto info = CQOLYPTExtendValueConditionInfo::create(
      {}, {}, "", {{"ColorModel", "Gray"}, {"MediaType", "Plain"}}, keywords, choices);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->humanReadableText(), "");  // empty, not none
  // The count includes both mentions of ColorModel, Gray at index 0 and Color at index 3, while
  // the link dictionary below has three entries.
  EXPECT_EQ(info->linkToItemCount(), 4);
  EXPECT_EQ(info->linkToKeywordAtIndex(0), "ColorModel");
  EXPECT_EQ(info->linkToKeywordAtIndex(1), "MediaType");
  EXPECT_EQ(info->setValueDictionary().size(), 2u);
  // A keyword named twice keeps its later link choice.
  EXPECT_EQ(info->linkValueDictionary(),
            (yuld::Setting{{"ColorModel", "Color"}, {"MediaType", "Plain"}, {"Resolution", "360"}}));
  // The settings engine applies extend lines as link lines.
  const CQOLYPTLinkValueConditionInfo& asLink = *info;
  // Index 2 is the first link after the two set values, Resolution with 360.
  EXPECT_EQ(asLink.linkToChoiceAtIndex(2), "360");
}
