/*
 * Filters the condition entries down to those that apply to one printer and client, and answers
 * lookups on the result. setPPDFileType has to succeed before a lookup finds anything: it loads a
 * table, has conditionsWithDataManagerCommonInfo collect the printer's facts and test each entry
 * against them, and then stores the finished index. The lookups turn an operation number into its
 * key and flatten the lists filed there into items, choices or option keywords. The named methods
 * at the end are the same lookups with the operation fixed.
 */
#include "engine/SystemDataConditionManager.h"

#include <cmath>

#include "driverdata/DataManagerCommonInfo.h"
#include "driverdata/Preference.h"
#include "engine/SystemDataConditionItem.h"
#include "engine/Vocabulary.h"
#include "os/PlatformRelease.h"
#include "os/Trace.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOptionManager.h"

namespace {

using Item = CQOLYPTSystemDataConditionItem;

// What the filter compares the entries with, read once per build.
struct PrinterFacts {
  // When the printer has no market, an entry with a "Market" key cannot match; the category below
  // works the same way.
  std::optional<std::string> market;
  std::optional<std::string> pdeCategory;
  std::uint64_t driverSystemBits = 0;
  double flooredRelease = 0.0;
  std::int32_t clientInfo = kClientInfoNone;
  // Borrowed pointers, used only while the index is built. The plug-in may be null, in which case
  // its option table is skipped.
  CQOLYPTPPDFileType* ppdFileType = nullptr;
  CQOLYPTMachinePluginType* machinePluginType = nullptr;
};

// One table with the keyword is enough. With no table at all the answer is false, so every keyword
// then counts as unavailable.
bool hasOption(const std::string& keyword, CQOLYPTPPDFileType* ppdFileType,
               CQOLYPTMachinePluginType* machinePluginType) {
  if (ppdFileType) {
    const CQOLYPTPPDOptionManager* options = ppdFileType->ppdOptionManager();
    if (options && options->ppdOptionForKeyword(keyword)) return true;
  }
  if (machinePluginType) {
    const CQOLYPTPPDOptionManager* options = machinePluginType->ppdOptionManager();
    if (options && options->ppdOptionForKeyword(keyword)) return true;
  }
  return false;
}

// Only the running release is floored; the entry's version is compared as stored. A release of
// 1894.6 arrives as 1894, so against version 1894 conditions 2 and 3 hold while 1 and 4 fail.
bool holdsForRelease(const Item& item, double flooredRelease) {
  const double version = item.appKitVersionNumber();
  switch (item.appKitVersionCondition()) {
    case 0:
      return true;
    case 1:
      return flooredRelease < version;
    case 2:
      return flooredRelease <= version;
    case 3:
      return flooredRelease >= version;
    case 4:
      return flooredRelease > version;
    // An unknown condition number keeps the entry out, whereas an absent one reads as 0 and lets
    // it in.
    default:
      return false;
  }
}

// The item's accessors give none for an absent key and for one of the wrong kind alike. The filter
// must separate them, because only an absent key means no restriction.
bool hasKey(const Item& item, std::string_view key) {
  const yuld::Dictionary* entry = item.systemDataConditionInfo().asDictionary();
  return entry && entry->contains(key);
}

// A present key restricts the entry; one of the wrong kind reads as none and matches
// nothing, so a malformed restriction never widens an entry to every printer.
bool holdsForText(const Item& item, std::string_view key, const std::optional<std::string>& stored,
                  const std::optional<std::string>& printers) {
  if (!hasKey(item, key)) return true;
  return stored && printers && *stored == *printers;
}

// The list counterpart of holdsForText: an absent key passes, a key that holds no array fails, and
// otherwise the test decides on the strings that could be read.
template <class Test>
bool holdsForOptions(const Item& item, std::string_view key,
                     const std::optional<std::vector<std::string>>& options, Test test) {
  if (!hasKey(item, key)) return true;
  return options && test(*options);
}

// All tests must pass for the entry to be kept. Keys that are absent restrict nothing, so an entry
// without any of them applies to every printer and client.
bool holds(const Item& item, const PrinterFacts& facts) {
  if (!holdsForRelease(item, facts.flooredRelease)) return false;
  const std::int32_t client = item.clientInfo();
  // An entry for client 0 serves every client. The reverse is not true: a build for client 0 drops
  // the entries that name a client.
  if (client != kClientInfoNone && client != facts.clientInfo) return false;
  if (!holdsForText(item, "Market", item.market(), facts.market)) return false;
  if (!holdsForText(item, "PDECategory", item.pdeCategory(), facts.pdeCategory)) return false;
  if (!holdsForOptions(item, "OptionAvailableInfo", item.optionAvailableInfo(),
                       [&](const std::vector<std::string>& options) {
                         return CQOLYPTSystemDataConditionManager::isAvailableOptions(
                             options, facts.ppdFileType, facts.machinePluginType);
                       })) {
    return false;
  }
  if (!holdsForOptions(item, "OptionUnavailableInfo", item.optionUnavailableInfo(),
                       [&](const std::vector<std::string>& options) {
                         return CQOLYPTSystemDataConditionManager::isUnavailableOptions(
                             options, facts.ppdFileType, facts.machinePluginType);
                       })) {
    return false;
  }
  // One shared bit suffices: an entry with 6 (bits 1 and 2) holds for a printer with 4 (bit 2),
  // but not for one with 1 (bit 0).
  const std::uint64_t systems = item.driverSystemBitData();
  return systems == 0 || (systems & facts.driverSystemBits) != 0;
}

using OptionItems = CQOLYPTSystemDataConditionManager::Conditions::mapped_type;

// Null covers both an index not built yet and an operation without kept items. The pointer leads
// into the manager's own index and is valid only until that index is replaced or reset.
const OptionItems* optionItemsForOperation(
    const std::optional<CQOLYPTSystemDataConditionManager::Conditions>& conditions,
    std::int32_t operation) {
  if (!conditions) return nullptr;
  const auto found =
      conditions->find(CQOLYPTSystemDataConditionManager::operationKeyForOperation(operation));
  return found == conditions->end() ? nullptr : &found->second;
}

}  // namespace

std::shared_ptr<CQOLYPTSystemDataConditionManager> CQOLYPTSystemDataConditionManager::create() {
  return yuldCreateShared<CQOLYPTSystemDataConditionManager>();
}

// Drops the index, so the lookups answer none until setPPDFileType succeeds again.
Status CQOLYPTSystemDataConditionManager::initializeClass() {
  mClientInfo = kClientInfoNone;
  mDataConditionsP.reset();
  return kNoErr;
}

// Everything that can fail works on locals, and the members are assigned last. Exceptions are
// turned into kParamErr here and do not reach the caller.
Status CQOLYPTSystemDataConditionManager::setPPDFileType(
    CQOLYPTPPDFileType* ppdFileType, CQOLYPTMachinePluginType* machinePluginType,
    std::int32_t clientInfo) {
  try {
    // A table of its own: the index holds its entries for as long as it lives.
    auto commonInfo = CQOLYPTDataManagerCommonInfo::create();
    if (!commonInfo) {
      YULD_TRACE_NOTE("the common information could not be made");
      return kParamErr;
    }
    if (Status status = commonInfo->loadDataManagerCommonInfo(); status != kNoErr) return status;
    Conditions conditions;
    if (Status status = conditionsWithDataManagerCommonInfo(
            *commonInfo, ppdFileType, machinePluginType, clientInfo, conditions);
        status != kNoErr) {
      return status;
    }
    // The index and the client kind it was filtered for change together, so clientInfo() describes
    // the stored index.
    mDataConditionsP = std::move(conditions);
    mClientInfo = clientInfo;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTSystemDataConditionManager::setPPDFileType");
    return kParamErr;
  }
}

// Leaves the manager's own state alone and writes the output argument only on success, so a
// caller's previous index survives every error return.
Status CQOLYPTSystemDataConditionManager::conditionsWithDataManagerCommonInfo(
    const CQOLYPTDataManagerCommonInfo& commonInfo, CQOLYPTPPDFileType* ppdFileType,
    CQOLYPTMachinePluginType* machinePluginType, std::int32_t clientInfo,
    Conditions& conditions) const {
  // Without a PPD there is no market, category or driver system to test against.
  if (!ppdFileType) {
    YULD_TRACE_NOTE("no PPD to test the system data conditions against");
    return kParamErr;
  }
  // The facts are read before the loop, so all entries are judged against the same values.
  PrinterFacts facts;
  facts.market = ppdFileType->valueStringForKeyword(kMarketKeyword);
  facts.pdeCategory = ppdFileType->valueStringForKeyword("YULDHelpCategory");
  if (Status status = ppdFileType->driverSystemBitData(&facts.driverSystemBits); status != kNoErr) {
    return status;
  }
  facts.flooredRelease = std::floor(yuld::platformRelease());
  facts.clientInfo = clientInfo;
  facts.ppdFileType = ppdFileType;
  facts.machinePluginType = machinePluginType;

  Conditions index;
  // The local keeps the list alive while the loop walks the array inside it. A list that is no
  // array gives an empty index and still succeeds.
  const yuld::Value list = commonInfo.systemDataCondition();
  if (const yuld::Array* entries = list.asArray()) {
    for (const yuld::Value& entry : *entries) {
      auto item = CQOLYPTSystemDataConditionItem::createWithSystemDataConditionInfo(entry);
      if (!item) {
        YULD_TRACE_NOTE("an entry of the system data conditions is not a condition");
        return kParamErr;
      }
      // The filter runs before the option check, so an entry without an option that does not apply
      // is passed over and does not fail the build.
      if (!holds(*item, facts)) continue;
      const std::optional<std::string> option = item->option();
      // One kept entry without an option abandons the whole build. An entry that is no dictionary
      // ends here too: it has no keys, so no test rejects it, and it has no option either.
      if (!option) {
        YULD_TRACE_NOTE("a system data condition names no option");
        return kParamErr;
      }
      // The subscripts create the missing levels just before the item is added, which is why no
      // empty list ever appears in the index.
      index[operationKeyForOperation(item->operation())][*option].push_back(std::move(item));
    }
  }
  conditions = std::move(index);
  return kNoErr;
}

// The returned vector shares the items with the index, so they stay alive after the index is
// rebuilt.
std::optional<CQOLYPTSystemDataConditionManager::Items>
CQOLYPTSystemDataConditionManager::systemDataConditionsForOperation(std::int32_t operation) const {
  const OptionItems* found = optionItemsForOperation(mDataConditionsP, operation);
  if (!found) return std::nullopt;
  Items items;
  // Options in ascending keyword order, each option's items in list order.
  for (const auto& [option, optionItems] : *found) {
    items.insert(items.end(), optionItems.begin(), optionItems.end());
  }
  if (items.empty()) return std::nullopt;
  return items;
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::systemDataConditionValuesForOperation(
    std::int32_t operation, const std::string& option) const {
  const OptionItems* found = optionItemsForOperation(mDataConditionsP, operation);
  if (!found) return std::nullopt;
  const auto optionItems = found->find(option);
  if (optionItems == found->end()) return std::nullopt;
  std::vector<std::string> values;
  values.reserve(optionItems->second.size());
  for (const auto& item : optionItems->second) {
    std::optional<std::string> choice = item->choice();
    // A single item without a choice voids the whole answer; the values gathered so far are not
    // returned as a partial list.
    if (!choice) return std::nullopt;
    values.push_back(std::move(*choice));
  }
  if (values.empty()) return std::nullopt;
  return values;
}

// Walks the index in the same order as systemDataConditionsForOperation, so the keyword at a
// position belongs to the item at that position there.
std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::systemDataConditionOptionsForOperation(
    std::int32_t operation) const {
  const OptionItems* found = optionItemsForOperation(mDataConditionsP, operation);
  if (!found) return std::nullopt;
  std::vector<std::string> options;
  // The index files each item under its own "Option": one keyword per item.
  for (const auto& [option, optionItems] : *found) {
    // Keywords are repeated on purpose: two items for A and one for B give A, A, B.
    options.insert(options.end(), optionItems.size(), option);
  }
  if (options.empty()) return std::nullopt;
  return options;
}

// Every keyword must be found, though they need not all come from the same table.
bool CQOLYPTSystemDataConditionManager::isAvailableOptions(
    const std::vector<std::string>& options, CQOLYPTPPDFileType* ppdFileType,
    CQOLYPTMachinePluginType* machinePluginType) {
  // Without this the loop would accept an empty list. An entry whose list yields no strings is
  // therefore dropped by the filter.
  if (options.empty()) return false;
  for (const std::string& option : options) {
    if (!hasOption(option, ppdFileType, machinePluginType)) return false;
  }
  return true;
}

// Not the negation of isAvailableOptions: when one of two keywords is found, both methods answer
// false.
bool CQOLYPTSystemDataConditionManager::isUnavailableOptions(
    const std::vector<std::string>& options, CQOLYPTPPDFileType* ppdFileType,
    CQOLYPTMachinePluginType* machinePluginType) {
  if (options.empty()) return false;
  for (const std::string& option : options) {
    if (hasOption(option, ppdFileType, machinePluginType)) return false;
  }
  return true;
}

// Used for filing and for looking up, so the two always agree. Numbers outside 1 to 7 share the
// key "0": an item stored with operation 9 is also found by asking for 0 or 12.
std::string CQOLYPTSystemDataConditionManager::operationKeyForOperation(std::int32_t operation) {
  if (operation < kSystemDataConditionRemoveAllDataRange ||
      operation > kSystemDataConditionOSProvidedOption) {
    return "0";
  }
  // Operation 3 gives "3". This works for single digits only, so an operation above 9 would need
  // another conversion.
  return std::string(1, static_cast<char>('0' + operation));
}

// Operations 1 to 3 are read as whole items or, for a given option, as its choices; operations 4
// to 7 are read as option keywords.
std::optional<CQOLYPTSystemDataConditionManager::Items>
CQOLYPTSystemDataConditionManager::removeAllDataRangeSystemDataConditions() const {
  return systemDataConditionsForOperation(kSystemDataConditionRemoveAllDataRange);
}

std::optional<CQOLYPTSystemDataConditionManager::Items>
CQOLYPTSystemDataConditionManager::dataDisableRangeSystemDataConditions() const {
  return systemDataConditionsForOperation(kSystemDataConditionDataDisableRange);
}

std::optional<CQOLYPTSystemDataConditionManager::Items>
CQOLYPTSystemDataConditionManager::uiDisableRangeSystemDataConditions() const {
  return systemDataConditionsForOperation(kSystemDataConditionUIDisableRange);
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::unsupportOptionSystemDataConditionOptions() const {
  return systemDataConditionOptionsForOperation(kSystemDataConditionUnsupportOption);
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::osProvidedOptionSystemDataConditionOptions() const {
  return systemDataConditionOptionsForOperation(kSystemDataConditionOSProvidedOption);
}

// None can mean that the option has no item for this operation or that one of its items lacks a
// choice.
std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::removeAllDataRangeSystemDataConditionValues(
    const std::string& option) const {
  return systemDataConditionValuesForOperation(kSystemDataConditionRemoveAllDataRange, option);
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::dataDisableRangeSystemDataConditionValues(
    const std::string& option) const {
  return systemDataConditionValuesForOperation(kSystemDataConditionDataDisableRange, option);
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::uiDisableRangeSystemDataConditionValues(
    const std::string& option) const {
  return systemDataConditionValuesForOperation(kSystemDataConditionUIDisableRange, option);
}

// The descriptions are the items' "Option" strings, one per item, so the same string can occur
// more than once.
std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::systemDataConditionPPDDescriptions() const {
  return systemDataConditionOptionsForOperation(kSystemDataConditionPPDDescription);
}

std::optional<std::vector<std::string>>
CQOLYPTSystemDataConditionManager::systemDataConditionPresetDataOptions() const {
  return systemDataConditionOptionsForOperation(kSystemDataConditionPresetDataOption);
}
