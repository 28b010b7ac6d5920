// Which attribute source each reader of a vendor attribute family asks, and in what order:
// the one table of these rules. Every data manager holds a PPD source and a machine
// plug-in source; a reader walks the sources that its rule names, in the rule's order.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

class CQOLYPTAttributeDataType;

class CQOLYPTAttributeSourceOrder {
 public:
  // The readers of the families.
  enum class Lookup {
    Preset,              // a named preset, and a preset under a setting
    PresetKeywordOrder,  // the keyword order of a preset keyword
    DefaultChoices,      // the default choices of "YULDDefault"
    AutoPresetCaption,   // the captions of the choices of "YULD_APri"
    LinkValue,           // links of a change
    LinkValueWithPreviousCondition,
    ConstrainedValue,
    UIConstraint,     // vendor UI constraints of the range rebuild
    ForceConstraint,  // the force constraint list of the range store
    UICurrentValueFix,
    ConditionValueUpdate,      // the settings engine's condition-value update
    ConditionValueMedia,       // the message handlers' lookups of one line (media, definite)
    ConditionValueList,        // the message handlers' lists of lines and of their options
    MediaGroupID,              // the media group line
    AvailableWidth,            // width ranges, ordinary and cut-paper
    DynamicLocalize,           // dynamic captions of an option or choice
    DynamicCaptionOptions,     // the handlers' list of options with dynamic captions
    DynamicCaptionConditions,  // the handlers' list of options a dynamic caption depends on
    HelpTag,
    LocalizedString,  // resolving a "@@" key
    ExtendItemInfo,
    HierarchizedMenu,  // the menu message
    ICCProfile,
  };

  // How the sources of a rule combine.
  enum class Combination {
    FirstAnswer,         // the first source that answers; the next only when it gives none
    Every,               // every source applies, in order
    FirstNonEmpty,       // the first source whose manager has records, as a whole
    FirstListingOption,  // the first source whose manager lists the option
  };

  enum class Source { PPD, MachinePlugin };

  struct Rule {
    Lookup lookup;
    Combination combination;
    std::size_t sourceCount;
    std::array<Source, 2> sources;
  };

  static const Rule& ruleForLookup(Lookup lookup);
  // The sources of the rule that exist, in the rule's order.
  static std::vector<const CQOLYPTAttributeDataType*> sourcesForLookup(
      Lookup lookup, const CQOLYPTAttributeDataType* ppdSource,
      const CQOLYPTAttributeDataType* machinePluginSource);

  // The first non-empty answer of `ask` over the rule's sources.
  template <class Ask>
  static auto firstAnswer(Lookup lookup, const CQOLYPTAttributeDataType* ppdSource,
                          const CQOLYPTAttributeDataType* machinePluginSource, Ask&& ask)
      -> decltype(ask(*ppdSource)) {
    for (const CQOLYPTAttributeDataType* source :
         sourcesForLookup(lookup, ppdSource, machinePluginSource)) {
      if (auto answer = ask(*source)) return answer;
    }
    return {};
  }

  // The first of the rule's sources for which `holds` answers YES (a manager with records,
  // a manager that lists the option); none when no source does.
  template <class Holds>
  static const CQOLYPTAttributeDataType* firstSourceWhere(
      Lookup lookup, const CQOLYPTAttributeDataType* ppdSource,
      const CQOLYPTAttributeDataType* machinePluginSource, Holds&& holds) {
    for (const CQOLYPTAttributeDataType* source :
         sourcesForLookup(lookup, ppdSource, machinePluginSource)) {
      if (holds(*source)) return source;
    }
    return nullptr;
  }
};
