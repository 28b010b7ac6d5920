// One "YULDLinkValue" attribute: when its option takes its choice (or any choice) and the
// conditions hold, its targets are set in order; a target without a choice names a preset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDLinkValueAttribute : public CQOLYPTPPDAttribute {
 public:
  // PPDAttributeMethod
  // The from keyword, "," and the from choice: a link for any choice sits under the
  // keyword and a bare comma.
  std::optional<std::string> attributeKeyword() const override;

  // AccessorMethod
  const std::string& linkFromKeyword() const { return mLinkFromKeywordP; }
  const std::string& linkFromChoice() const { return mLinkFromChoiceP; }
  const std::vector<std::string>& linkConditionOptions() const { return mLinkConditionOptionsP; }
  const std::vector<std::string>& linkConditionChoices() const { return mLinkConditionChoicesP; }
  const std::vector<std::string>& linkToKeywords() const { return mLinkToKeywordsP; }
  const std::vector<std::string>& linkToChoices() const { return mLinkToChoicesP; }
  std::int32_t linkToItemCount() const {
    return static_cast<std::int32_t>(mLinkToKeywordsP.size());
  }
  // Callers stay below the count; a position outside it throws.
  const std::string& linkToKeywordAtIndex(std::int32_t index) const;
  const std::string& linkToChoiceAtIndex(std::int32_t index) const;
  bool isLinkToPresetAtIndex(std::int32_t index) const {
    return linkToChoiceAtIndex(index).empty();
  }

 protected:
  Status setupAttributeData() override;

 private:
  std::vector<std::string> mLinkConditionOptionsP;
  std::vector<std::string> mLinkConditionChoicesP;
  std::string mLinkFromKeywordP;
  std::string mLinkFromChoiceP;
  std::vector<std::string> mLinkToKeywordsP;
  std::vector<std::string> mLinkToChoicesP;
};
