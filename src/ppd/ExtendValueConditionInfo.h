// A conditional line of an extended item: a caption text, the values to set, and the
// targets to link (the values to set first, then the further links).
//
// It answers every question of a link line, so it is one: the settings engine applies
// both the same way.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ppd/LinkValueConditionInfo.h"

class CQOLYPTExtendValueConditionInfo : public CQOLYPTLinkValueConditionInfo {
 public:
  // InitializeCleanupMethod
  // The text is the caption (the empty string, not none, for a line without one).
  static std::shared_ptr<CQOLYPTExtendValueConditionInfo> create(
      std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
      std::string humanReadableText, yuld::Setting setValueDictionary,
      std::vector<std::string> linkToKeywords, std::vector<std::string> linkToChoices);

  ~CQOLYPTExtendValueConditionInfo() override;
};
