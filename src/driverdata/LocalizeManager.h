// The texts that clients show for print settings, in the user's language: the caption of an
// option or of one of its choices, its tool hint, and the resolution of "@@" keys and of the
// placeholders "^0" to "^3" that every caption, tool hint, pane title and menu title passes
// through. It reads its data manager's attribute sources, option table, values and ranges
// anew on every call, and keeps nothing between calls.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driverdata/EngineReaders.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "ppd/PPDHierarchizedMenuInfoAttributeManager.h"

class CQOLYPTAttributeDataType;
class CQOLYPTExtendValueConditionInfo;
class CQOLYPTPPDDynamicLocalizeAttributeManager;
class CQOLYPTPPDExtendItemInfoAttributeManager;
class CQOLYPTPPDMultiUIConstraintAttribute;
class CQOLYPTPPDPresetAttribute;
class CQOLYPTPPDPresetAttributeManager;
class CQOLYPTValueConditionInfo;

class CQOLYPTLocalizeManager
    : public CQOLYPTPPDHierarchizedMenuInfoAttributeManager::LocalizeManager {
 public:
  using Constraints = std::vector<std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttribute>>;

  static constexpr const char* kInkKeyword = "YULD_Ink_";
  static constexpr const char* kLocalizeKeyPrefix = "@@";
  static constexpr const char* kNameSeparator = ", ";

  // InitializeCleanupMethod
  // A manager without a data manager; none when it cannot be made.
  static std::shared_ptr<CQOLYPTLocalizeManager> create();
  CQOLYPTLocalizeManager() = default;
  ~CQOLYPTLocalizeManager() override;
  CQOLYPTLocalizeManager(const CQOLYPTLocalizeManager&) = delete;
  CQOLYPTLocalizeManager& operator=(const CQOLYPTLocalizeManager&) = delete;
  // Both forget the data manager; nothing is released, since nothing is owned.
  virtual Status initializeClass();
  virtual Status cleanUpClass();

  // SetupMethod
  // Binds the manager to its data manager, which owns it.
  Status setupDataWithDataManager(const CQOLYPTLocalizeDataReader* dataManager);
  const CQOLYPTLocalizeDataReader* dataManager() const { return mDataManagerP; }

  // CaptionMethod
  // Every operation with an out-parameter writes it only when it answers 0; an absent
  // caption is a successful answer of none.
  // The caption of an option (keyword in either form) or of one of its choices: the
  // conditional caption, else the PPD translation, else the option's "@@" key. No
  // conditions: the current values decide.
  Status localizeControlCaptionString(const std::string& keyword,
                                      const std::optional<std::string>& choice,
                                      const yuld::Setting* conditionOptions,
                                      std::optional<std::string>* caption) override;
  // The caption of the first conditional line that holds: the auto-priority preset for
  // "YULD_APri" with a choice, else dynamic localisation (PPD, then plug-in), else the
  // extended items of the one source that names the keyword.
  Status dynamicLocalizeControlCaptionString(const std::string& keyword,
                                             const std::optional<std::string>& choice,
                                             const yuld::Setting& conditionOptions,
                                             std::optional<std::string>* caption);
  // The plug-in's auto-priority preset, else the PPD's; -50 when neither has one.
  Status autoPriorityControlCaptionString(const std::string& choice,
                                          const yuld::Setting& conditionOptions,
                                          std::optional<std::string>* caption);
  // The "YULDAutoPreset" preset of the conditions with "YULD_APri" set to the choice; the
  // caller's conditions stay as they are.
  Status autoPriorityPresetAttributeChoice(
      const std::string& choice, const yuld::Setting& conditionOptions,
      const CQOLYPTPPDPresetAttributeManager* attributeManager,
      std::shared_ptr<CQOLYPTPPDPresetAttribute>* presetAttribute);
  // With a choice only the attribute of keyword and choice is read, never the keyword's.
  Status dynamicLocalizeValueConditionInfo(
      const std::string& keyword, const std::optional<std::string>& choice,
      const yuld::Setting& conditionOptions,
      const CQOLYPTPPDDynamicLocalizeAttributeManager* attributeManager,
      std::shared_ptr<CQOLYPTValueConditionInfo>* valueConditionInfo);
  // Only a line that carries a caption text counts.
  Status dynamicExtendLocalizeValueConditionInfo(
      const std::string& keyword, const std::optional<std::string>& choice,
      const yuld::Setting& conditionOptions,
      const CQOLYPTPPDExtendItemInfoAttributeManager* attributeManager,
      std::shared_ptr<CQOLYPTExtendValueConditionInfo>* valueConditionInfo);
  // The translation of the option or of its choice, resolved; -50 for a choice the option
  // lacks and without an option table.
  Status controlCaptionStringForOption(const std::string& keyword,
                                       const std::optional<std::string>& choice,
                                       std::optional<std::string>* caption);
  // The localized string of "@@" and the keyword; none when the key is found nowhere.
  Status uiControlCaptionStringForOption(const std::string& keyword,
                                         std::optional<std::string>* caption);

  // ToolHintMethod
  // The help tag of the option or of its choice (PPD, then plug-in), resolved.
  Status toolHintCaptionStringForOption(const std::string& keyword,
                                        const std::optional<std::string>& choice,
                                        std::optional<std::string>* toolHint);

  // LocalizeStringMethod
  // A text beginning with "@@" becomes its localized string (the key itself when there is
  // none); then the first "^0" becomes the device ID, "^1" the device monitor's name, "^2"
  // and "^3" the media and page sizes that can be printed double-sided. None on any
  // failure.
  std::optional<std::string> updateLocalizeString(const std::string& text) override;
  // The localized string of the key ("@@" included): the PPD's, else the plug-in's.
  std::optional<std::string> localizableStringFromAttributeDataType(const std::string& key) const;

  // DoubleSidePrintMethod
  // The captions, joined, of the media with at least one enabled ink free of double-sided
  // constraints.
  Status doubleSidePrintableMediaNames(std::string& names);
  // The captions, joined, of the size codes of the page sizes that keep double-sided
  // printing enabled.
  Status doubleSidePrintablePageNames(std::string& names);
  // Whether a constraint on "YULD_DSPr" of the plug-in, else of the PPD, has exactly the
  // condition's pairs.
  Status isDoubleSidePrintConstrainedCondition(const yuld::Setting& condition,
                                               bool& isConstrained) const;
  static Status isDoubleSidePrintConstrainedCondition(const yuld::Setting& condition,
                                                      const Constraints& constraints,
                                                      bool& isConstrained);
  // The captions of the choices under the current values, joined by the separator; -50
  // when a choice has none.
  Status connectLocalizedStringForOption(const std::string& keyword,
                                         const std::vector<std::string>& choices,
                                         const std::string& separateString,
                                         std::string& connectedString);

 private:
  // The two attribute sources (either may be none) in the order they are asked; only while
  // bound to a data manager.
  std::array<const CQOLYPTAttributeDataType*, 2> ppdThenPlugin() const;
  std::array<const CQOLYPTAttributeDataType*, 2> pluginThenPPD() const;
  // Fills the placeholders of a resolved text; none on failure.
  std::optional<std::string> placeholderFilledString(std::string text);

  const CQOLYPTLocalizeDataReader* mDataManagerP = nullptr;
  // How deep the name lists of "^2" and "^3" are being built: a caption joined into one
  // that names a list again leaves that placeholder as it is, so that vendor texts cannot
  // make the resolution call itself without end.
  std::uint32_t mConnectingDepth = 0;
};
