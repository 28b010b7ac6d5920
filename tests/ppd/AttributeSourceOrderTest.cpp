/*
 * Checks which of two attribute sources, the PPD and the machine plug-in, answers a lookup, and in
 * what sequence they are asked. The order class chooses the sources, while a callback given to
 * firstAnswer or firstSourceWhere does the reading from one of them. The first test compares the
 * rules themselves with a table, and the second runs a lookup over small in-memory presets. The
 * fixture tests then repeat the lookups over a PPD file and a plug-in file whose values differ, so
 * that the value read shows which file it came from.
 */
#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "ppd/AttributeSourceOrder.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDConstrainedValueAttributeManager.h"
#include "ppd/PPDDynamicLocalizeAttributeManager.h"
#include "ppd/PPDExtendItemInfoAttributeManager.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"
#include "ppd/PPDPresetAttributeManager.h"

namespace {

using Order = CQOLYPTAttributeSourceOrder;
using L = Order::Lookup;

// Both stubs are left without attributes: only the returned pointers and their sequence count
// here, not what the sources hold.
TEST(AttributeSourceOrder, EachReaderAsksItsSourcesInItsOrder) {
  auto ppd = AttributeDataTypeStub::create(familiesAnalyzer());
  auto plugin = AttributeDataTypeStub::create(familiesAnalyzer());
  using Sources = std::vector<const CQOLYPTAttributeDataType*>;
  const Sources both{ppd.get(), plugin.get()};
  // Vectors compare element by element, so {plugin, ppd} is not equal to {ppd, plugin}. A lookup
  // that asks the right sources in the wrong sequence therefore fails.
  const Sources reversed{plugin.get(), ppd.get()};
  const Sources pluginOnly{plugin.get()};
  const Sources ppdOnly{ppd.get()};
  // The rows are written by hand, so a new lookup is tested only once it gets a row of its own.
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
      {L::ConditionValueList, reversed},
      {L::MediaGroupID, pluginOnly},
      {L::AvailableWidth, both},
      {L::DynamicLocalize, both},
      {L::DynamicCaptionOptions, reversed},
      {L::DynamicCaptionConditions, both},
      {L::HelpTag, both},
      {L::LocalizedString, both},
      {L::ExtendItemInfo, both},
      {L::HierarchizedMenu, pluginOnly},
      {L::ICCProfile, ppdOnly},
  };
  for (const Case& c : cases) {
    // The loop alone does not tell which row failed, so the message carries the lookup's number.
    EXPECT_EQ(Order::sourcesForLookup(c.lookup, ppd.get(), plugin.get()), c.sources)
        << static_cast<int>(c.lookup);
    // The rule must name the lookup it was asked for; a rule handed out for a neighbouring lookup
    // would fail here even if its sources happened to match.
    EXPECT_EQ(Order::ruleForLookup(c.lookup).lookup, c.lookup);
  }
  // These three lookups share the source list {ppd, plugin} and differ only in how the answers are
  // combined, so the list alone does not describe a lookup.
  EXPECT_EQ(Order::ruleForLookup(L::LinkValue).combination, Order::Combination::Every);
  EXPECT_EQ(Order::ruleForLookup(L::AvailableWidth).combination, Order::Combination::FirstNonEmpty);
  EXPECT_EQ(Order::ruleForLookup(L::ExtendItemInfo).combination,
            Order::Combination::FirstListingOption);
  // A missing source is left out.
  EXPECT_EQ(Order::sourcesForLookup(L::Preset, nullptr, plugin.get()), pluginOnly);
}

// "A" stands in both sources, "B" in the plug-in alone and "C" in neither, which covers the three
// outcomes of a search through two sources.
TEST(AttributeSourceOrder, PresetsFromThePluginOnlyWhenThePPDHasNone) {
  auto ppd = familySource("YULDPreset", {{"A", "*X ppd"}});
  auto plugin = familySource("YULDPreset", {{"A", "*X plugin"}, {"B", "*X plugin"}});
  // The managers are set up once familySource has filled the stubs and before presetOf asks for
  // them.
  ASSERT_EQ(ppd->setupAttributeManagers(), kNoErr);
  ASSERT_EQ(plugin->setupAttributeManagers(), kNoErr);
  const auto presetOf = [&](const std::string& keyword) {
    return Order::firstAnswer(L::Preset, ppd.get(), plugin.get(), [&](const auto& source) {
      const auto manager = source.ppdPresetAttributeManager();
      // A null result means that this source has no answer. For "B" the search goes on from the
      // PPD to the plug-in, and for "C" it ends with null.
      return manager ? manager->ppdPresetAttributeToPresetKeyword(keyword, nullptr) : nullptr;
    });
  };
  // The value "*X ppd" yields the single choice "ppd", so the choice names the source that won.
  EXPECT_EQ(presetOf("A")->presetChoices(), std::vector<std::string>{"ppd"});
  EXPECT_EQ(presetOf("B")->presetChoices(), std::vector<std::string>{"plugin"});
  EXPECT_FALSE(presetOf("C"));
}

}  // namespace

namespace {

// The fixture PPD beside a plug-in file of the same families.
class AttributeSourceOrderSources : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plug-in is opened anew for each test, whereas ppd() hands out the one PPD that the whole
    // test program shares.
    plugin_ = CQOLYPTMachinePluginType::createWithMachinePluginFilePath(
        std::string(YULD_FIXTURES_DIR) + "/ppd/families-plugin.dat", std::nullopt,
        familiesAnalyzer());
    // After a fatal failure in SetUp googletest skips the test body, so the tests can use plugin_
    // without checking it again.
    ASSERT_TRUE(plugin_);
  }
  const CQOLYPTAttributeDataType* ppd() const { return &familiesPPD(); }
  std::shared_ptr<CQOLYPTMachinePluginType> plugin_;
};

// Gives nullopt when no source asked has the preset, which keeps that case apart from a preset
// whose list of choices is empty.
std::optional<std::vector<std::string>> presetChoices(L lookup, const CQOLYPTAttributeDataType* ppd,
                                                      const CQOLYPTAttributeDataType* plugin,
                                                      const std::string& keyword) {
  const auto preset = Order::firstAnswer(lookup, ppd, plugin, [&](const auto& source) {
    const auto manager = source.ppdPresetAttributeManager();
    return manager ? manager->ppdPresetAttributeToPresetKeyword(keyword, nullptr) : nullptr;
  });
  if (!preset) return std::nullopt;
  return preset->presetChoices();
}

TEST_F(AttributeSourceOrderSources, PresetsDefaultsAndAutoPresetCaptions) {
  using Words = std::vector<std::string>;
  // "YULDDraft" has 600dpi in the PPD and 1200dpi in the plug-in, so this lookup and the
  // DefaultChoices one below get different answers for the same keyword.
  EXPECT_EQ(presetChoices(L::Preset, ppd(), plugin_.get(), "YULDDraft"), Words{"600dpi"});
  EXPECT_EQ(presetChoices(L::Preset, ppd(), plugin_.get(), "YULDPluginOnly"), Words{"1200dpi"});
  // The defaults come from the plug-in alone, the PPD's preset of that name never counts.
  EXPECT_EQ(presetChoices(L::DefaultChoices, ppd(), plugin_.get(), "YULDDraft"), Words{"1200dpi"});
  // With the plug-in as the only source there is no second one to fall back on, so a keyword it
  // lacks gives nothing.
  EXPECT_FALSE(presetChoices(L::DefaultChoices, ppd(), plugin_.get(), "YULDQuality"));
  const auto autoPreset =
      Order::firstAnswer(L::AutoPresetCaption, ppd(), plugin_.get(), [](const auto& source) {
        return source.ppdPresetAttributeManager()->ppdPresetAttributeToPresetKeyword(
            "YULDAutoPreset", nullptr);
      });
  ASSERT_TRUE(autoPreset);
  // This lookup asks the plug-in before the PPD, hence the plug-in's caption.
  EXPECT_EQ(autoPreset->humanReadableText(), "@@PluginAuto");
}

TEST_F(AttributeSourceOrderSources, WidthsExtendedItemsCaptionsAndMenus) {
  // The PPD's ranges serve as a whole while it has any.
  const auto widths =
      Order::firstSourceWhere(L::AvailableWidth, ppd(), plugin_.get(), [](const auto& source) {
        const auto manager = source.ppdAvailableWidthAttributeManager();
        // Having a manager is not enough: one without attributes must be passed over, or it would
        // hide the widths of the next source.
        return manager && !manager->ppdAttributes().empty();
      });
  EXPECT_EQ(widths, ppd());
  // An option that the PPD's extended items list is served by the PPD alone.
  const auto listing = [](const std::string& keyword) {
    // The keyword is captured by copy because the returned predicate outlives the call, and with
    // it the string that the parameter refers to.
    return [keyword](const CQOLYPTAttributeDataType& source) {
      const auto manager = source.ppdExtendItemInfoAttributeManager();
      return manager && manager->isContainsKeyword(keyword);
    };
  };
  EXPECT_EQ(Order::firstSourceWhere(L::ExtendItemInfo, ppd(), plugin_.get(), listing("MediaType")),
            ppd());
  // The PPD does not list this option, so the search passes it by and stops at the plug-in.
  EXPECT_EQ(Order::firstSourceWhere(L::ExtendItemInfo, ppd(), plugin_.get(), listing("YULD_Plug")),
            plugin_.get());
  // Captions ask the PPD first; the list of captioned options starts with the plug-in's.
  const auto caption =
      Order::firstAnswer(L::DynamicLocalize, ppd(), plugin_.get(), [](const auto& source) {
        return source.ppdDynamicLocalizeAttributeManager()
            ->dynamicLocalizeAttributeFromOptionKeyword("ColorModel");
      });
  EXPECT_EQ(caption->valueString(), "|@@ColorModelCaption");
  std::vector<std::string> captioned;
  for (const auto* source :
       Order::sourcesForLookup(L::DynamicCaptionOptions, ppd(), plugin_.get())) {
    for (const auto& attribute :
         source->ppdDynamicLocalizeAttributeManager()->dynamicLocalizeAttributes()) {
      // A keyword keeps the place where it was first met. An option captioned by several
      // attributes, or by both sources, thus appears once, and the plug-in's options lead because
      // its source is walked first.
      if (std::find(captioned.begin(), captioned.end(), attribute->keyword()) == captioned.end()) {
        captioned.push_back(attribute->keyword());
      }
    }
  }
  EXPECT_EQ(captioned, (std::vector<std::string>{"YULD_Plug", "ColorModel"}));
  // The menu message reads the plug-in's menus only.
  const auto menus = Order::sourcesForLookup(L::HierarchizedMenu, ppd(), plugin_.get());
  // Must hold before menus[0] is read, and also shows that the PPD is not in the list.
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]
                ->ppdHierarchizedMenuInfoAttributeManager()
                ->hierarchizedMenuInfoAttributeForKeyword("YULD_PSrc", "0")
                ->menuInfoLocalizeKeyword(),
            "@@PluginMenu");
}

TEST_F(AttributeSourceOrderSources, ConstrainedValuesTakeThePPDFirst) {
  // Builds the callback for one keyword, again holding its own copy of the string.
  const auto constrained = [](const std::string& keyword) {
    return [keyword](const CQOLYPTAttributeDataType& source) {
      const auto manager = source.ppdConstrainedValueAttributeManager();
      // Without a manager the callback gives nullopt, which firstAnswer takes as no answer, so the
      // next source is asked.
      return manager ? manager->ppdConstrainedValuesToKeyword(keyword) : std::nullopt;
    };
  };
  const auto resolution =
      Order::firstAnswer(L::ConstrainedValue, ppd(), plugin_.get(), constrained("Resolution"));
  ASSERT_TRUE(resolution);
  // Only the first value of the list is compared; the number of values is left open.
  EXPECT_EQ(resolution->front()->constrainedValueChoice(), "600dpi");
  const auto plug =
      Order::firstAnswer(L::ConstrainedValue, ppd(), plugin_.get(), constrained("YULD_Plug"));
  ASSERT_TRUE(plug);
  EXPECT_EQ(plug->front()->constrainedValueChoice(), "On");
}

}  // namespace
