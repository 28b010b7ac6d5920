// One conditional line of a vendor attribute: the condition pairs that must hold in a
// setting, and the resulting choice or caption text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"

class CQOLYPTValueConditionInfo {
 public:
  // InitializeCleanupMethod
  // Note the order: choices before keywords.
  static std::shared_ptr<CQOLYPTValueConditionInfo> create(
      std::vector<std::string> conditionChoices, std::vector<std::string> conditionOptions,
      std::optional<std::string> choice);

  CQOLYPTValueConditionInfo() = default;
  virtual ~CQOLYPTValueConditionInfo();
  CQOLYPTValueConditionInfo(const CQOLYPTValueConditionInfo&) = delete;
  CQOLYPTValueConditionInfo& operator=(const CQOLYPTValueConditionInfo&) = delete;

  // AccessorMethod
  // Handed, choices first, to the managers' condition test.
  const std::vector<std::string>& conditionOptions() const { return mConditionOptionsP; }
  const std::vector<std::string>& conditionChoices() const { return mConditionChoicesP; }
  // The resulting choice, or the caption text; none for a link line.
  const std::optional<std::string>& choice() const { return mChoiceP; }

 protected:
  virtual Status initializeClass();
  Status initWithConditionChoices(std::vector<std::string> conditionChoices,
                                  std::vector<std::string> conditionOptions,
                                  std::optional<std::string> choice);

 private:
  std::vector<std::string> mConditionOptionsP;
  std::vector<std::string> mConditionChoicesP;
  std::optional<std::string> mChoiceP;
};
