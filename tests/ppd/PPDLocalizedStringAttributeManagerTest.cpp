/*
 * Finds localized strings by their key, both in the families PPD and in a manager to which
 * attributes are added by hand. A lookup takes the whole key with its @@ prefix and in its exact
 * case. An added attribute takes over a key the source already used, and removing it uncovers the
 * source's string again.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDLocalizedStringAttributeManager.h"

namespace {

TEST(PPDLocalizedStringAttributeManager, KeysAreWholeAndExact) {
  const auto manager = familiesPPD().ppdLocalizedStringAttributeManager();
  ASSERT_TRUE(manager);
  const auto found = manager->ppdLocalizedStringAttributeFromLocalizeKey("@@PhotoGray");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->localizedString(), "Photo in gray");
  EXPECT_FALSE(manager->ppdLocalizedStringAttributeFromLocalizeKey("PhotoGray"));
  EXPECT_FALSE(manager->ppdLocalizedStringAttributeFromLocalizeKey("@@photogray"));
  EXPECT_EQ(manager->ppdLocalizedStringAttributes().size(), 3u);
  // The PPD hands its strings over with each hexadecimal group made one character.
  EXPECT_EQ(
      manager->ppdLocalizedStringAttributeFromLocalizeKey("@@ColorModelCaption")->localizedString(),
      "Colour \u3042");
}

TEST(PPDLocalizedStringAttributeManager, AddedStringsTakeTheirKey) {
  auto source = familySource("YULDLocalizedString", {});
  // The stub takes the text before the key, whereas CQOLYPTPPDAttribute::create below takes the
  // key before the text. Both records therefore have the key @@K, with the texts "first" and
  // "added".
  source->add("YULDLocalizedString", "", "first", "@@K");
  auto manager = CQOLYPTPPDLocalizedStringAttributeManager::create(*source, std::nullopt);
  ASSERT_TRUE(manager);
  const CQOLYPTPPDAttributeManager::AttributeList added{CQOLYPTPPDAttribute::create(
      "YULDLocalizedString", "", "@@K", "added", familiesAnalyzer().get())};
  const auto stringClass =
      CQOLYPTPPDAttribute::attributeClass<CQOLYPTPPDLocalizedStringAttribute>();
  ASSERT_EQ(manager->addAttributes(&added, stringClass, familiesAnalyzer().get()), kNoErr);
  EXPECT_EQ(manager->ppdLocalizedStringAttributeFromLocalizeKey("@@K")->localizedString(), "added");
  // Taking the addition out again finds the file's string.
  ASSERT_EQ(manager->removeAttributes(&added), kNoErr);
  EXPECT_EQ(manager->ppdLocalizedStringAttributeFromLocalizeKey("@@K")->localizedString(), "first");
}

}  // namespace
