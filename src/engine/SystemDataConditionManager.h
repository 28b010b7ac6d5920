// The system data conditions that hold for one printer and client: the entries of the
// common information's "SystemDataCondition" list that pass the release, client, market,
// category, option and driver-system tests, indexed by operation and option keyword.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vocabulary.h"
#include "os/Status.h"

class CQOLYPTDataManagerCommonInfo;
class CQOLYPTMachinePluginType;
class CQOLYPTPPDFileType;
class CQOLYPTSystemDataConditionItem;

// Operations of the system data conditions.
inline constexpr std::int32_t kSystemDataConditionRemoveAllDataRange = 1;
inline constexpr std::int32_t kSystemDataConditionDataDisableRange = 2;
inline constexpr std::int32_t kSystemDataConditionUIDisableRange = 3;
inline constexpr std::int32_t kSystemDataConditionUnsupportOption = 4;
inline constexpr std::int32_t kSystemDataConditionPPDDescription = 5;
inline constexpr std::int32_t kSystemDataConditionPresetDataOption = 6;
inline constexpr std::int32_t kSystemDataConditionOSProvidedOption = 7;

class CQOLYPTSystemDataConditionManager {
 public:
  CQOLYPTSystemDataConditionManager() = default;
  using Items = std::vector<std::shared_ptr<CQOLYPTSystemDataConditionItem>>;
  // Operation key ("1" to "7", "0" for any other number) to option keyword to the kept
  // items of that option, in list order. A list exists only with an item in it. The
  // options of one operation are walked in ascending keyword order.
  using Conditions = std::map<std::string, std::map<std::string, Items>>;

  virtual ~CQOLYPTSystemDataConditionManager() = default;

  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTSystemDataConditionManager> create();
  virtual Status initializeClass();

  // SystemDataConditionMethod
  // Builds the index from a common information table of its own; on failure the previous
  // index and client kind stay.
  Status setPPDFileType(CQOLYPTPPDFileType* ppdFileType,
                        CQOLYPTMachinePluginType* machinePluginType, std::int32_t clientInfo);
  // The filter alone: a new index of the entries of the loaded table that hold.
  Status conditionsWithDataManagerCommonInfo(const CQOLYPTDataManagerCommonInfo& commonInfo,
                                             CQOLYPTPPDFileType* ppdFileType,
                                             CQOLYPTMachinePluginType* machinePluginType,
                                             std::int32_t clientInfo, Conditions& conditions) const;
  std::optional<Items> systemDataConditionsForOperation(std::int32_t operation) const;
  // The "Choice" values of the operation's items for the option; none when there are none
  // or an item has no "Choice".
  std::optional<std::vector<std::string>> systemDataConditionValuesForOperation(
      std::int32_t operation, const std::string& option) const;
  // The "Option" value of every item of the operation, one per item.
  std::optional<std::vector<std::string>> systemDataConditionOptionsForOperation(
      std::int32_t operation) const;
  // Keywords are looked up in the PPD's option table, then in the plug-in's. Both answer
  // NO for an empty list.
  static bool isAvailableOptions(const std::vector<std::string>& options,
                                 CQOLYPTPPDFileType* ppdFileType,
                                 CQOLYPTMachinePluginType* machinePluginType);
  static bool isUnavailableOptions(const std::vector<std::string>& options,
                                   CQOLYPTPPDFileType* ppdFileType,
                                   CQOLYPTMachinePluginType* machinePluginType);
  static std::string operationKeyForOperation(std::int32_t operation);

  // AccessorMethod
  std::int32_t clientInfo() const { return mClientInfo; }
  // None before the index is built.
  const std::optional<Conditions>& dataConditions() const { return mDataConditionsP; }

  std::optional<Items> removeAllDataRangeSystemDataConditions() const;
  std::optional<Items> dataDisableRangeSystemDataConditions() const;
  std::optional<Items> uiDisableRangeSystemDataConditions() const;
  std::optional<std::vector<std::string>> unsupportOptionSystemDataConditionOptions() const;
  std::optional<std::vector<std::string>> osProvidedOptionSystemDataConditionOptions() const;
  std::optional<std::vector<std::string>> removeAllDataRangeSystemDataConditionValues(
      const std::string& option) const;
  std::optional<std::vector<std::string>> dataDisableRangeSystemDataConditionValues(
      const std::string& option) const;
  std::optional<std::vector<std::string>> uiDisableRangeSystemDataConditionValues(
      const std::string& option) const;
  std::optional<std::vector<std::string>> systemDataConditionPPDDescriptions() const;
  std::optional<std::vector<std::string>> systemDataConditionPresetDataOptions() const;

 private:
  std::int32_t mClientInfo = kClientInfoNone;
  std::optional<Conditions> mDataConditionsP;
};
