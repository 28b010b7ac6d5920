// The kinds of change log, one per step of a set operation; each fills its text from the
// step's arguments. Kept together: they differ only in that text.
#pragma once

#include <memory>
#include <string>

#include "engine/PPDChangedLog.h"
#include "os/Setting.h"

class CQOLYPTPPDLinkValueAttribute;

// "<< WorkConditionValue : *keyword >>"
class CQOLYPTPPDConditionValueLog : public CQOLYPTPPDChangedLog {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDConditionValueLog> create();
  static std::shared_ptr<CQOLYPTPPDConditionValueLog> createWithPPDKeyword(
      const std::string& keyword);

  // PPDChangedLogMethod
  Status setPPDKeyword(const std::string& keyword);
};

// "<< WorkConstrainedLinkValues : *keyword choice ...>>", pairs in ascending keyword order.
class CQOLYPTPPDConstainedLinkValueLog : public CQOLYPTPPDChangedLog {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDConstainedLinkValueLog> create();
  static std::shared_ptr<CQOLYPTPPDConstainedLinkValueLog> createWithConstrainedLinkValues(
      const yuld::Setting& linkValues);

  // PPDChangedLogMethod
  Status setConstrainedLinkValues(const yuld::Setting& linkValues);
};

// "<< WorkConstrainedValue : *keyword old -> new >>"
class CQOLYPTPPDConstrainedLog : public CQOLYPTPPDChangedLog {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDConstrainedLog> create();
  static std::shared_ptr<CQOLYPTPPDConstrainedLog> createWithPPDOldChoice(
      const std::string& oldChoice, const std::string& newChoice, const std::string& keyword);

  // PPDChangedLogMethod
  Status setPPDOldChoice(const std::string& oldChoice, const std::string& newChoice,
                         const std::string& keyword);
};

// "<< WorkLinkValue : value >>", the value text of the linked-value attribute.
class CQOLYPTPPDLinkValueLog : public CQOLYPTPPDChangedLog {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDLinkValueLog> create();
  static std::shared_ptr<CQOLYPTPPDLinkValueLog> createWithPPDLinkValueAttribute(
      const CQOLYPTPPDLinkValueAttribute* attribute);

  // PPDChangedLogMethod
  // None is -50; an attribute without a value text gives an empty value.
  Status setPPDLinkValueAttribute(const CQOLYPTPPDLinkValueAttribute* attribute);
};

// "SetDataValue : *keyword choice"
class CQOLYPTPPDSetDataLog : public CQOLYPTPPDChangedLog {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDSetDataLog> create();
  static std::shared_ptr<CQOLYPTPPDSetDataLog> createWithPPDChoice(const std::string& choice,
                                                                   const std::string& keyword);

  // PPDChangedLogMethod
  Status setPPDChoice(const std::string& choice, const std::string& keyword);
};

// "<< WorkSetValue : *keyword choice >>", or "<< WorkSetValues >>" for a bulk set.
class CQOLYPTPPDSetValueLog : public CQOLYPTPPDChangedLog {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPPDSetValueLog> create();
  static std::shared_ptr<CQOLYPTPPDSetValueLog> createWithPPDChoice(const std::string& choice,
                                                                    const std::string& keyword);

  // PPDChangedLogMethod
  Status setPPDChoice(const std::string& choice, const std::string& keyword);
  Status setLogForSetDataValues();
};
