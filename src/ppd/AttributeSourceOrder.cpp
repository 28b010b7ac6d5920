/*
 * Holds the table that tells, for each lookup, which sources are asked, in what order, and how
 * their answers combine. A lookup is first matched to its row, and the row's source names are then
 * turned into the pointers the caller passed in. The combination is only recorded here; the walk
 * that fits it is chosen by the caller.
 */
#include "ppd/AttributeSourceOrder.h"

#include <stdexcept>

namespace {

using Order = CQOLYPTAttributeSourceOrder;
using L = Order::Lookup;
using C = Order::Combination;
constexpr Order::Source kPPD = Order::Source::PPD;
constexpr Order::Source kPlugin = Order::Source::MachinePlugin;

// One row per reader, in the order of Lookup.
constexpr Order::Rule kRules[] = {
    {L::Preset, C::FirstAnswer, 2, {kPPD, kPlugin}},
    {L::PresetKeywordOrder, C::FirstAnswer, 2, {kPPD, kPlugin}},
    {L::DefaultChoices, C::FirstAnswer, 1, {kPlugin, kPlugin}},
    {L::AutoPresetCaption, C::FirstAnswer, 2, {kPlugin, kPPD}},
    {L::LinkValue, C::Every, 2, {kPPD, kPlugin}},
    {L::LinkValueWithPreviousCondition, C::Every, 2, {kPPD, kPlugin}},
    {L::ConstrainedValue, C::FirstAnswer, 2, {kPPD, kPlugin}},
    {L::UIConstraint, C::Every, 2, {kPPD, kPlugin}},
    {L::ForceConstraint, C::FirstAnswer, 1, {kPlugin, kPlugin}},
    {L::UICurrentValueFix, C::Every, 2, {kPPD, kPlugin}},
    {L::ConditionValueUpdate, C::Every, 2, {kPlugin, kPPD}},
    {L::ConditionValueMedia, C::FirstAnswer, 2, {kPPD, kPlugin}},
    {L::ConditionValueList, C::Every, 2, {kPlugin, kPPD}},
    {L::MediaGroupID, C::FirstAnswer, 1, {kPlugin, kPlugin}},
    {L::AvailableWidth, C::FirstNonEmpty, 2, {kPPD, kPlugin}},
    {L::DynamicLocalize, C::FirstAnswer, 2, {kPPD, kPlugin}},
    {L::DynamicCaptionOptions, C::Every, 2, {kPlugin, kPPD}},
    {L::DynamicCaptionConditions, C::Every, 2, {kPPD, kPlugin}},
    {L::HelpTag, C::FirstAnswer, 2, {kPPD, kPlugin}},
    {L::LocalizedString, C::FirstAnswer, 2, {kPPD, kPlugin}},
    {L::ExtendItemInfo, C::FirstListingOption, 2, {kPPD, kPlugin}},
    {L::HierarchizedMenu, C::FirstAnswer, 1, {kPlugin, kPlugin}},
    {L::ICCProfile, C::FirstAnswer, 1, {kPPD, kPPD}},
};

}  // namespace

// The reference points into a static table and stays valid. A lookup without a row throws, so a
// new value of Lookup needs a row as well.
const Order::Rule& CQOLYPTAttributeSourceOrder::ruleForLookup(Lookup lookup) {
  for (const Rule& rule : kRules) {
    if (rule.lookup == lookup) return rule;
  }
  throw std::invalid_argument("no source rule for the lookup");
}

std::vector<const CQOLYPTAttributeDataType*> CQOLYPTAttributeSourceOrder::sourcesForLookup(
    Lookup lookup, const CQOLYPTAttributeDataType* ppdSource,
    const CQOLYPTAttributeDataType* machinePluginSource) {
  std::vector<const CQOLYPTAttributeDataType*> sources;
  const Rule& rule = ruleForLookup(lookup);
  // Only sourceCount entries count: one-source rows repeat their source just to fill the array.
  for (std::size_t i = 0; i < rule.sourceCount; ++i) {
    const CQOLYPTAttributeDataType* source =
        rule.sources[i] == Source::PPD ? ppdSource : machinePluginSource;
    // A source that is absent is skipped, so the list can be empty: HierarchizedMenu with only a
    // PPD source gives none. The pointers are borrowed from the caller.
    if (source != nullptr) sources.push_back(source);
  }
  return sources;
}
