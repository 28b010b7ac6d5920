// A readable record of one constraint that took a choice away: "condition -> *keyword
// choice", the condition written as its pairs or as "SystemDataCondition".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "os/Setting.h"
#include "os/Status.h"

class CQOLYPTPPDMultiUIConstraintAttribute;
class CQOLYPTPPDUIConstraint;

class CQOLYPTPPDConstraintLog {
 public:
  CQOLYPTPPDConstraintLog() = default;
  virtual ~CQOLYPTPPDConstraintLog() = default;
  CQOLYPTPPDConstraintLog(const CQOLYPTPPDConstraintLog&) = delete;
  CQOLYPTPPDConstraintLog& operator=(const CQOLYPTPPDConstraintLog&) = delete;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDConstraintLog> create();
  // The attribute's condition pairs; none for no attribute or condition lists of unequal
  // length.
  static std::shared_ptr<CQOLYPTPPDConstraintLog> createWithConstraintValueAttribute(
      const CQOLYPTPPDMultiUIConstraintAttribute* attribute);
  // The one pair option1 -> choice1; none for no constraint.
  static std::shared_ptr<CQOLYPTPPDConstraintLog> createWithUIConstraint(
      const CQOLYPTPPDUIConstraint* constraint);
  // Without a condition dictionary.
  static std::shared_ptr<CQOLYPTPPDConstraintLog> createWithSystemDataConditionConstraint(
      const std::string& keyword, const std::string& choice);
  static std::shared_ptr<CQOLYPTPPDConstraintLog> createWithConditionDictionary(
      const yuld::Setting* conditions, const std::string& constraintKeyword,
      const std::string& constraintChoice);
  virtual Status initializeClass();

  // AccessorMethod
  Status setReadableLogText(std::optional<std::string> text);
  const std::optional<std::string>& readableLogText() const { return mReadableLogTextP; }

 private:
  std::optional<std::string> mReadableLogTextP;
};
