/*
 * Checks how a preset record is found from a preset keyword and the current setting. If an order
 * record exists for the preset, its keywords say which values of the setting are appended to the
 * preset keyword, and the joined text is the key looked up. Without an order, or with one that has
 * no keywords, the preset keyword alone is the key. The first two tests read a shared fixture PPD;
 * the others build small sources of their own.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/PPDPresetAttributeManager.h"

namespace {

using Words = std::vector<std::string>;

TEST(PPDPresetAttributeManager, TheKeyIsBuiltFromTheKeywordOrder) {
  const auto manager = familiesPPD().ppdPresetAttributeManager();
  ASSERT_TRUE(manager);
  const yuld::Setting full{{"MediaType", "Plain"}, {"ColorModel", "Gray"}, {"Other", "x"}};
  // The key takes the values in the order's sequence, MediaType and then ColorModel. Other is not
  // in the order and leaves no trace in the key.
  const auto preset = manager->ppdPresetAttributeToPresetKeyword("YULDQuality", &full);
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->specifierString(), "YULDQuality,Plain,Gray");
  // Keywords and choices are parallel lists: Resolution goes with 300dpi, YULD_PSrc with Auto.
  EXPECT_EQ(preset->presetKeywords(), (Words{"Resolution", "YULD_PSrc"}));
  EXPECT_EQ(preset->presetChoices(), (Words{"300dpi", "Auto"}));
  // A setting without every keyword of the order finds nothing, not the bare preset.
  const yuld::Setting partial{{"MediaType", "Plain"}};
  EXPECT_FALSE(manager->ppdPresetAttributeToPresetKeyword("YULDQuality", &partial));
  EXPECT_FALSE(manager->ppdPresetAttributeToPresetKeyword("YULDQuality", nullptr));
  // A value in line mode.
  const yuld::Setting photo{{"MediaType", "Photo"}, {"ColorModel", "RGB"}};
  const auto lines = manager->ppdPresetAttributeToPresetKeyword("YULDQuality", &photo);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->presetDictionary(),
            (yuld::Setting{{"Resolution", "600dpi"}, {"YULD_PSrc", "Rear"}}));
}

TEST(PPDPresetAttributeManager, WithoutAnOrderTheBareKeyAndTheLaterRecordWin) {
  const auto manager = familiesPPD().ppdPresetAttributeManager();
  const auto draft = manager->ppdPresetAttributeToPresetKeyword("YULDDraft", nullptr);
  ASSERT_TRUE(draft);
  EXPECT_EQ(draft->presetChoices(), (Words{"600dpi"}));
  const auto all = manager->ppdPresetAttributes();
  ASSERT_EQ(all.size(), 5u);
  // A pair without a choice names a preset to apply.
  EXPECT_EQ(all[3]->presetKeywords(), (Words{"Resolution", "YULDQuality"}));
  // The missing choice is kept as an empty string, so both lists stay the same length and an index
  // means the same pair in each.
  EXPECT_EQ(all[3]->presetChoices(), (Words{"300dpi", ""}));
  EXPECT_FALSE(manager->presetKeywordOrderAttributeToPresetKeyword("YULDDraft"));
}

// Words are split at spaces only, and runs of spaces or a trailing one add no word. A leading
// asterisk is dropped, so a lone one leaves an empty keyword, while a tab stays inside its word.
TEST(PPDPresetAttributeManager, OrderKeywords) {
  struct Case {
    const char* value;
    Words keywords;
  } cases[] = {
      {"*A *B", {"A", "B"}}, {"A   B ", {"A", "B"}},   {"", {}},
      {"   ", {}},           {"A\tB *", {"A\tB", ""}},
  };
  for (const Case& c : cases) {
    auto source = familySource("YULDPresetKeywordOrder", {{"P", c.value}});
    // The record is stored under the bare key P, so a lookup without a setting reaches it only if
    // the order adds no segments.
    source->add("YULDPreset", "P", "*Bare 1");
    auto manager = CQOLYPTPPDPresetAttributeManager::create(*source);
    ASSERT_TRUE(manager);
    const auto order = manager->presetKeywordOrderAttributeToPresetKeyword("P");
    // An empty value still gives an order record, unlike a preset that has no order at all, for
    // which the lookup returns null.
    ASSERT_TRUE(order) << c.value;
    EXPECT_EQ(order->keywords(), c.keywords) << c.value;
    // An order without keywords keys the preset by the bare preset keyword.
    EXPECT_EQ(manager->ppdPresetAttributeToPresetKeyword("P", nullptr) != nullptr,
              c.keywords.empty())
        << c.value;
  }
}

TEST(PPDPresetAttributeManager, AnEmptyChoiceGivesAnEmptySegment) {
  auto source = familySource("YULDPresetKeywordOrder", {{"P", "A B"}});
  // With A empty and B set to b, the key is P, a comma, nothing, a comma and b. The empty segment
  // keeps its comma; a keyword absent from the setting would find nothing instead.
  source->add("YULDPreset", "P,,b", "*X 1");
  auto manager = CQOLYPTPPDPresetAttributeManager::create(*source);
  const yuld::Setting setting{{"A", ""}, {"B", "b"}};
  EXPECT_TRUE(manager->ppdPresetAttributeToPresetKeyword("P", &setting));
}

}  // namespace
