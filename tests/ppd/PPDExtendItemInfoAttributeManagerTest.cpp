/*
 * Tests extra information for a choice: a caption, values to set and links to other keywords,
 * selected by the current setting. A lookup finds the attribute for the keyword and choice, then
 * returns its first line whose conditions hold. The tests cover fixture data, the parsing of a
 * line's four parts, and attributes added after the manager was created.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"

namespace {

using Words = std::vector<std::string>;

TEST(PPDExtendItemInfoAttributeManager, FirstHoldingLineAndItsLinks) {
  const auto manager = familiesPPD().ppdExtendItemInfoAttributeManager();
  ASSERT_TRUE(manager);
  const auto photo =
      manager->extendValueConditionInfoForKeyword("YULD_PSrc", "Rear", {{"MediaType", "Photo"}});
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->humanReadableText(), "@@RearPhoto");
  EXPECT_EQ(photo->setValueDictionary(), (yuld::Setting{{"Resolution", "600dpi"}}));
  EXPECT_EQ(photo->linkToKeywords(), (Words{"Resolution", "YULDDraft"}));
  // The second link, YULDDraft, is a preset; it sets no value above, yet the link dictionary still
  // counts it.
  EXPECT_TRUE(photo->isLinkToPresetAtIndex(1));
  EXPECT_EQ(photo->linkValueDictionary().size(), 2u);
  // An empty setting fails the MediaType condition, so a different line answers, with no caption
  // and one link.
  const auto plain = manager->extendValueConditionInfoForKeyword("YULD_PSrc", "Rear", {});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->humanReadableText(), "");
  EXPECT_EQ(plain->linkToKeywords(), (Words{"Resolution"}));
  EXPECT_FALSE(manager->extendValueConditionInfoForKeyword("YULD_PSrc", "Auto", {}));

  EXPECT_TRUE(manager->extendItemInfoAttributeForKeyword("YULD_PSrc", "Rear")->isDynamicLocalize());
  EXPECT_FALSE(
      manager->extendItemInfoAttributeForKeyword("MediaType", "Photo")->isDynamicLocalize());
  EXPECT_EQ(manager->ppdAttributeKeywords(), (Words{"YULD_PSrc", "MediaType"}));
  EXPECT_TRUE(manager->isContainsKeyword("MediaType"));
  EXPECT_FALSE(manager->isContainsKeyword("ColorModel"));
}

TEST(PPDExtendItemInfoAttributeManager, LineParts) {
  // The parts between bars are conditions, caption, values to set and further links. "|||" leaves
  // all four empty but still counts as a line.
  auto source = familySource("YULDExtendItemInfo", {{"A,B", "|||\n*C 1|x|*A B*D 2|*E"}});
  auto manager = CQOLYPTPPDExtendItemInfoAttributeManager::create(*source);
  ASSERT_TRUE(manager);
  const auto attribute = manager->extendItemInfoAttributeForKeyword("A", "B");
  ASSERT_EQ(attribute->valueConditionInfoCount(), 2u);
  const auto empty = attribute->valueConditionInfoAtIndex(0);
  EXPECT_EQ(empty->linkToItemCount(), 0);
  EXPECT_TRUE(empty->conditionOptions().empty());
  const auto full = attribute->valueConditionInfoAtIndex(1);
  // Linked keywords start with those of the set values, A and D, followed by E from the last part,
  // which sets nothing.
  EXPECT_EQ(full->linkToKeywords(), (Words{"A", "D", "E"}));
  EXPECT_EQ(full->setValueDictionary(), (yuld::Setting{{"A", "B"}, {"D", "2"}}));
  // The first line holds, so its empty caption is the answer, not the second line's.
  EXPECT_EQ(manager->extendValueConditionInfoForKeyword("A", "B", {{"C", "1"}}), empty);
}

TEST(PPDExtendItemInfoAttributeManager, AddedAttributesAreFoundButListNoNewKeyword) {
  auto source = familySource("YULDExtendItemInfo", {});
  auto manager = CQOLYPTPPDExtendItemInfoAttributeManager::create(*source);
  // The attribute is created as the plain base type; the class passed to addAttributes tells the
  // manager which kind to handle.
  const CQOLYPTPPDAttributeManager::AttributeList added{CQOLYPTPPDAttribute::create(
      "YULDExtendItemInfo", "K,C", "", "|||", familiesAnalyzer().get())};
  ASSERT_EQ(manager->addAttributes(
                &added, CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDExtendItemInfoAttribute>(),
                familiesAnalyzer().get()),
            kNoErr);
  // "|||" carries no condition, so the added line holds even for an empty setting.
  EXPECT_TRUE(manager->extendValueConditionInfoForKeyword("K", "C", {}));
  // The keyword list is not extended by adding, so this check cannot tell whether a lookup would
  // succeed.
  EXPECT_FALSE(manager->isContainsKeyword("K"));
}

}  // namespace
