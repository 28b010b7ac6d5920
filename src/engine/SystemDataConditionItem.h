// One entry of the common information's "SystemDataCondition" list, read field by field.
// The entry is held, not copied; an absent key, or an entry that is no dictionary, reads
// as 0, 0.0 or none.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTSystemDataConditionItem {
 public:
  CQOLYPTSystemDataConditionItem() = default;
  virtual ~CQOLYPTSystemDataConditionItem() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTSystemDataConditionItem> create();
  static std::shared_ptr<CQOLYPTSystemDataConditionItem> createWithSystemDataConditionInfo(
      yuld::Value info);
  virtual Status initializeClass();

  // AccessorMethod
  Status setSystemDataConditionInfo(yuld::Value info);
  const yuld::Value& systemDataConditionInfo() const { return mSystemDataConditionInfoP; }

  // Numbers are read as the named width; a key of another kind reads as 0.
  std::int32_t operation() const;
  std::int32_t clientInfo() const;
  std::int32_t appKitVersionCondition() const;
  double appKitVersionNumber() const;
  double dataConditionStructVersionNumber() const;
  std::uint64_t driverSystemBitData() const;
  // The stored strings; none when absent or not a string.
  std::optional<std::string> option() const;
  std::optional<std::string> choice() const;
  std::optional<std::string> market() const;
  std::optional<std::string> pdeCategory() const;
  // The stored arrays' strings (elements of other kinds are left out); none when absent
  // or not an array.
  std::optional<std::vector<std::string>> optionAvailableInfo() const;
  std::optional<std::vector<std::string>> optionUnavailableInfo() const;

 private:
  yuld::Value mSystemDataConditionInfoP;
};
