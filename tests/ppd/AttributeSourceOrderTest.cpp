#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/AttributeSourceOrder.h"
#include "ppd/PPDPresetAttributeManager.h"

namespace {

using Order = CQOLYPTAttributeSourceOrder;
using L = Order::Lookup;

TEST(AttributeSourceOrder, EachReaderAsksItsSourcesInItsOrder) {
  auto ppd = AttributeDataTypeStub::create(familiesAnalyzer());
  auto plugin = AttributeDataTypeStub::create(familiesAnalyzer());
  using Sources = std::vector<const CQOLYPTAttributeDataType*>;
  const Sources both{ppd.get(), plugin.get()};
  const Sources reversed{plugin.get(), ppd.get()};
  const Sources pluginOnly{plugin.get()};
  const Sources ppdOnly{ppd.get()};
  struct Case {
    L lookup;
    Sources sources;
  } cases[] = {
      {L::Preset, both},
      {L::PresetKeywordOrder, both},
      {L::DefaultChoices, pluginOnly},
      {L::AutoPresetCaption, reversed},
      {L::LinkValue, both},
      {L::LinkValueWithPreviousCondition, both},
      {L::ConstrainedValue, both},
      {L::UIConstraint, both},
      {L::ForceConstraint, pluginOnly},
      {L::UICurrentValueFix, both},
      {L::ConditionValueUpdate, reversed},
      {L::ConditionValueMedia, both},
      {L::AvailableWidth, both},
      {L::DynamicLocalize, both},
      {L::DynamicCaptionOptions, reversed},
      {L::HelpTag, both},
      {L::LocalizedString, both},
      {L::ExtendItemInfo, both},
      {L::HierarchizedMenu, pluginOnly},
      {L::ICCProfile, ppdOnly},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Order::sourcesForLookup(c.lookup, ppd.get(), plugin.get()), c.sources)
        << static_cast<int>(c.lookup);
    EXPECT_EQ(Order::ruleForLookup(c.lookup).lookup, c.lookup);
  }
  EXPECT_EQ(Order::ruleForLookup(L::LinkValue).combination, Order::Combination::Every);
  EXPECT_EQ(Order::ruleForLookup(L::AvailableWidth).combination,
            Order::Combination::FirstNonEmpty);
  EXPECT_EQ(Order::ruleForLookup(L::ExtendItemInfo).combination,
            Order::Combination::FirstListingOption);
  // A missing source is left out.
  EXPECT_EQ(Order::sourcesForLookup(L::Preset, nullptr, plugin.get()), pluginOnly);
}

TEST(AttributeSourceOrder, PresetsFromThePluginOnlyWhenThePPDHasNone) {
  auto ppd = familySource("YULDPreset", {{"A", "*X ppd"}});
  auto plugin = familySource("YULDPreset", {{"A", "*X plugin"}, {"B", "*X plugin"}});
  ASSERT_EQ(ppd->setupAttributeManagers(), kNoErr);
  ASSERT_EQ(plugin->setupAttributeManagers(), kNoErr);
  const auto presetOf = [&](const std::string& keyword) {
    return Order::firstAnswer(L::Preset, ppd.get(), plugin.get(), [&](const auto& source) {
      const auto manager = source.ppdPresetAttributeManager();
      return manager ? manager->ppdPresetAttributeToPresetKeyword(keyword, nullptr) : nullptr;
    });
  };
  EXPECT_EQ(presetOf("A")->presetChoices(), std::vector<std::string>{"ppd"});
  EXPECT_EQ(presetOf("B")->presetChoices(), std::vector<std::string>{"plugin"});
  EXPECT_FALSE(presetOf("C"));
}

}  // namespace
