// A conditional line that sets values and links options: the targets to set, in order,
// beside the condition pairs. A target whose choice is empty names a preset to apply.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "os/Trace.h"
#include "ppd/ValueConditionInfo.h"

class CQOLYPTLinkValueConditionInfo : public CQOLYPTValueConditionInfo {
 public:
  // InitializeCleanupMethod
  // A link line: no choice; the set-value dictionary and the link lists hold the targets.
  static std::shared_ptr<CQOLYPTLinkValueConditionInfo> create(
      std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
      yuld::Setting setValueDictionary, std::vector<std::string> linkToKeywords,
      std::vector<std::string> linkToChoices);

  ~CQOLYPTLinkValueConditionInfo() override;

  // AccessorMethod
  // The caption text; none for a link line.
  const std::optional<std::string>& humanReadableText() const { return choice(); }
  const yuld::Setting& setValueDictionary() const { return mSetValueDictionaryP; }
  const std::vector<std::string>& linkToKeywords() const { return mLinkToKeywordsP; }
  const std::vector<std::string>& linkToChoices() const { return mLinkToChoicesP; }
  // Each link keyword to the link choice at its position; a later pair of a keyword wins.
  yuld::Setting linkValueDictionary() const;
  std::int32_t linkToItemCount() const;
  // Positions from 0 to linkToItemCount() - 1; any other throws std::out_of_range.
  const std::string& linkToKeywordAtIndex(std::int32_t index) const;
  const std::string& linkToChoiceAtIndex(std::int32_t index) const;
  // YES when the target at that position names a preset (its choice is empty).
  bool isLinkToPresetAtIndex(std::int32_t index) const;

 protected:
  Status initializeClass() override;
  Status initWithLinks(std::vector<std::string> conditionChoices,
                       std::vector<std::string> conditionOptions,
                       std::optional<std::string> humanReadableText,
                       yuld::Setting setValueDictionary, std::vector<std::string> linkToKeywords,
                       std::vector<std::string> linkToChoices);

  template <class T>
  static std::shared_ptr<T> make(std::vector<std::string> conditionChoices,
                                 std::vector<std::string> conditionOptions,
                                 std::optional<std::string> humanReadableText,
                                 yuld::Setting setValueDictionary,
                                 std::vector<std::string> linkToKeywords,
                                 std::vector<std::string> linkToChoices) noexcept;

 private:
  yuld::Setting mSetValueDictionaryP;
  std::vector<std::string> mLinkToKeywordsP;
  std::vector<std::string> mLinkToChoicesP;
};

template <class T>
std::shared_ptr<T> CQOLYPTLinkValueConditionInfo::make(
    std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
    std::optional<std::string> humanReadableText, yuld::Setting setValueDictionary,
    std::vector<std::string> linkToKeywords, std::vector<std::string> linkToChoices) noexcept {
  try {
    auto info = std::make_shared<T>();
    CQOLYPTLinkValueConditionInfo& base = *info;
    if (base.initializeClass() != kNoErr ||
        base.initWithLinks(std::move(conditionChoices), std::move(conditionOptions),
                           std::move(humanReadableText), std::move(setValueDictionary),
                           std::move(linkToKeywords), std::move(linkToChoices)) != kNoErr) {
      return nullptr;
    }
    return info;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTLinkValueConditionInfo::make");
    return nullptr;
  }
}
