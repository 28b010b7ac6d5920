/*
 * Keeps the choices of one printer option in three lists: those the device offers, those available
 * after forced constraints, and those currently enabled. Setup fills all three from a PPD option
 * or another range, building local copies first and handing them to replaceLists, which swaps them
 * in without throwing. Later edits work on the enabled or available list, and acceptsChoice weighs
 * the lists against each other to judge a choice. Each object carries its own revision number,
 * while one process-wide counter records length changes of available lists across all ranges.
 */
#include "engine/DataRange.h"

#include <algorithm>
#include <atomic>
#include <string_view>

#include "driverdata/Preference.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/SystemDataConditionManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDOption.h"

namespace {

// Relaxed ordering is enough because the counter publishes no other data; a reader learns only
// that some length changed.
std::atomic<std::uint64_t> gAvailableListsRevision{0};

// The pass bound counts the available choices: only a change of a list's length moves it.
std::size_t sizeOf(const std::optional<CQOLYPTDataRange::Choices>& list) {
  return list ? list->size() : 0;
}

void noteAvailableListsChange(std::size_t before, std::size_t after) {
  if (before != after) gAvailableListsRevision.fetch_add(1, std::memory_order_relaxed);
}

// The default argument is evaluated at the call site, so a caught exception is traced under the
// caller's name.
Status removeEveryCopy(CQOLYPTDataRange::Choices& list, const std::string& choice,
                       const char* operation = __builtin_FUNCTION()) {
  try {
    // Copied first: the argument may be one of the list's own strings.
    const std::string removed = choice;
    std::erase(list, removed);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT(operation);
    return kParamErr;
  }
}

}  // namespace

std::shared_ptr<CQOLYPTDataRange> CQOLYPTDataRange::create() {
  return yuldCreateShared<CQOLYPTDataRange>();
}

std::shared_ptr<CQOLYPTDataRange> CQOLYPTDataRange::createWithPPDOption(
    CQOLYPTPPDOption& option, const CQOLYPTSystemDataConditionManager* conditions,
    const std::vector<std::string>* forceConstraintInfos) {
  auto range = create();
  if (!range ||
      range->setupObjectDataWithPPDOption(option, conditions, forceConstraintInfos) != kNoErr) {
    return nullptr;
  }
  return range;
}

Status CQOLYPTDataRange::initializeClass() {
  ++mRevisionP;
  // Must run before the resets, since sizeOf reads the old list. An unset list counts as 0, so
  // clearing one that was unset or empty leaves the counter alone.
  noteAvailableListsChange(sizeOf(mAllDataRangeP), 0);
  mKeywordP.reset();
  mDeviceAllDataRangeP.reset();
  mAllDataRangeP.reset();
  mDataRangeP.reset();
  return kNoErr;
}

Status CQOLYPTDataRange::resetDataRange() {
  // The revision moves before any work, so it can advance even when the call changes nothing or
  // fails.
  ++mRevisionP;
  try {
    // An unset enabled list stays unset; a set one becomes a copy of the available list, or empty
    // if that is unset.
    if (mDataRangeP) *mDataRangeP = mAllDataRangeP.value_or(Choices{});
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataRange::resetDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataRange::removeDataRangeValue(const std::string& choice) {
  ++mRevisionP;
  if (!mDataRangeP) return kNoErr;
  // An empty choice means "remove everything", not "remove the empty string".
  if (choice.empty()) {
    mDataRangeP->clear();
    return kNoErr;
  }
  return removeEveryCopy(*mDataRangeP, choice);
}

Status CQOLYPTDataRange::addDataRange(const std::string& choice) {
  ++mRevisionP;
  try {
    // Only available choices get in, and others are skipped with kNoErr. Duplicates are not
    // checked: adding a choice twice stores two entries, both counted by enableRangeCount and both
    // dropped by removeDataRangeValue.
    if (mDataRangeP && isAvailableDataValue(choice)) mDataRangeP->push_back(choice);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataRange::addDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataRange::shiftDataRangeValueToTopIndex(const std::string& choice) {
  ++mRevisionP;
  // A choice that is not enabled is left alone and still reports success. Otherwise enabled [A, B,
  // C] with C shifted becomes [C, A, B].
  if (!isCanSetDataValue(choice)) return kNoErr;
  try {
    // Copied first: the argument may be one of the enabled strings, removed next.
    const std::string shifted = choice;
    Status status = removeDataRangeValue(shifted);
    if (status != kNoErr) return status;
    mDataRangeP->insert(mDataRangeP->begin(), shifted);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataRange::shiftDataRangeValueToTopIndex");
    return kParamErr;
  }
}

Status CQOLYPTDataRange::setupObjectDataWithDataRange(const CQOLYPTDataRange* source) {
  if (source == nullptr) return YULD_REFUSE("refused: no range to copy");
  try {
    // All copying that can throw happens before replaceLists, so a failure leaves this range as it
    // was. Lists unset in the source arrive here as empty but set.
    Choices device = source->mDeviceAllDataRangeP.value_or(Choices{});
    Choices available = source->mAllDataRangeP.value_or(Choices{});
    Choices enabled = source->mDataRangeP.value_or(Choices{});
    std::optional<std::string> keyword = source->mKeywordP;
    replaceLists(std::move(keyword), std::move(device), std::move(available), std::move(enabled));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataRange::setupObjectDataWithDataRange");
    return kParamErr;
  }
}

namespace {

// Whether the list holds "<keyword>,<choice>"; asked for every choice of every option.
bool isForcedConstraintChoice(std::string_view keyword, std::string_view choice,
                              const std::vector<std::string>* infos) {
  if (infos == nullptr) return false;
  return std::any_of(infos->begin(), infos->end(), [&](const std::string& info) {
    // The length test comes first: it keeps the comma index in bounds and stops prefix and suffix
    // from overlapping. For "Duplex" and "None" the entry must have 6 + 1 + 4 = 11 characters,
    // with the comma at index 6.
    return info.size() == keyword.size() + 1 + choice.size() && info.starts_with(keyword) &&
           info[keyword.size()] == ',' && info.ends_with(choice);
  });
}

}  // namespace

bool CQOLYPTDataRange::isContainsChoice(const std::string& choice, const Choices* list) {
  return list != nullptr && std::find(list->begin(), list->end(), choice) != list->end();
}

Status CQOLYPTDataRange::addFixedDataRangeDataForKey(const std::string& keyword,
                                                     Choices& allDataRange) {
  // The custom choice is added at most once, and only for the two page size keywords.
  if ((keyword == kPageSizeKeyword || keyword == kPageRegionKeyword) &&
      !isContainsChoice(kCustomChoice, &allDataRange)) {
    allDataRange.emplace_back(kCustomChoice);
  }
  return kNoErr;
}

Status CQOLYPTDataRange::setupObjectDataWithPPDOption(
    CQOLYPTPPDOption& option, const CQOLYPTSystemDataConditionManager* conditions,
    const std::vector<std::string>* forceConstraintInfos) {
  try {
    Choices device;
    Choices available;
    std::string keyword = option.keyword();
    const std::optional<std::vector<std::string>> removed =
        conditions ? conditions->removeAllDataRangeSystemDataConditionValues(keyword)
                   : std::nullopt;
    for (const auto& choiceObject : option.choices()) {
      if (!choiceObject) {
        YULD_TRACE_NOTE("option %s has an empty choice", keyword.c_str());
        // Nothing has been stored yet, so the range keeps its earlier lists.
        return kParamErr;
      }
      std::string choice = choiceObject->choice();
      // A choice removed by the system conditions reaches none of the lists, whereas a forced
      // constraint below only keeps it out of the available one. With choices A, B, C, A removed
      // and B constrained, device is [B, C] and available is [C].
      if (isContainsChoice(choice, removed ? &*removed : nullptr)) continue;
      device.push_back(choice);
      if (!isForcedConstraintChoice(keyword, choice, forceConstraintInfos)) {
        available.push_back(std::move(choice));
      }
    }
    // Runs after the loop so a custom choice from the option itself is not doubled, and before the
    // copy below so the addition starts out enabled too.
    Status status = addFixedDataRangeDataForKey(keyword, available);
    if (status != kNoErr) return status;
    Choices enabled = available;
    replaceLists(std::move(keyword), std::move(device), std::move(available), std::move(enabled));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataRange::setupObjectDataWithPPDOption");
    return kParamErr;
  }
}

void CQOLYPTDataRange::replaceLists(std::optional<std::string> keyword, Choices device,
                                    Choices available, Choices enabled) noexcept {
  ++mRevisionP;
  // Both sizes must be read before the moves below replace the old list and empty the new one.
  noteAvailableListsChange(sizeOf(mAllDataRangeP), available.size());
  mKeywordP = std::move(keyword);
  mDeviceAllDataRangeP = std::move(device);
  mAllDataRangeP = std::move(available);
  mDataRangeP = std::move(enabled);
}

Status CQOLYPTDataRange::addToAllDataRange(const std::string& choice) {
  ++mRevisionP;
  try {
    if (mAllDataRangeP) {
      mAllDataRangeP->push_back(choice);
      // The pair 0, 1 just stands for "length differs", as a push always grows the list. It
      // follows the push so that a throwing one is not counted.
      noteAvailableListsChange(0, 1);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataRange::addToAllDataRange");
    return kParamErr;
  }
}

Status CQOLYPTDataRange::removeFromAllDataRange(const std::string& choice) {
  ++mRevisionP;
  if (!mAllDataRangeP) return kNoErr;
  const std::size_t before = mAllDataRangeP->size();
  const Status status = removeEveryCopy(*mAllDataRangeP, choice);
  // Compares real sizes, so removing a choice that was not there does not move the shared counter.
  // The enabled list is not touched.
  noteAvailableListsChange(before, mAllDataRangeP->size());
  return status;
}

bool CQOLYPTDataRange::isCanSetDataValue(const std::string& choice) const {
  return isContainsChoice(choice, dataRange());
}

bool CQOLYPTDataRange::isCanSetAnyValue() const {
  // Asks the device list, so the any-value marker still counts when a forced constraint has hidden
  // it from the available list.
  return isContainsChoice(kDataRangeAnyValue, deviceAllDataRange());
}

bool CQOLYPTDataRange::isAvailableDataValue(const std::string& choice) const {
  return isContainsChoice(choice, allDataRange());
}

bool CQOLYPTDataRange::isEmptyRange() const { return enableRangeCount() == 0; }

bool CQOLYPTDataRange::acceptsChoice(std::optional<std::string_view> choice, AcceptTest test,
                                     bool isForced) const {
  const bool available = choice && yuld::engine::containsChoice(allDataRange(), *choice);
  const bool enabled = choice && yuld::engine::containsChoice(dataRange(), *choice);
  // An empty enabled list places no limit here. With available [A, B], B passes when enabled is []
  // but fails when it is [A].
  if (test == AcceptTest::AvailableOnly) return available && (enabled || isEmptyRange());
  const bool offersNothing = allDataRange() == nullptr || allDataRange()->empty();
  // The last two conditions do not look at the choice, so even an absent one is accepted.
  if (enabled || offersNothing || isCanSetAnyValue()) return true;
  // Only EnabledOrAvailable gets this second chance: an available choice while nothing is enabled,
  // or any choice when forced.
  return test == AcceptTest::EnabledOrAvailable && ((isEmptyRange() && available) || isForced);
}

std::uint32_t CQOLYPTDataRange::enableRangeCount() const {
  return mDataRangeP ? static_cast<std::uint32_t>(mDataRangeP->size()) : 0;
}

std::uint64_t CQOLYPTDataRange::availableListsRevision() {
  return gAvailableListsRevision.load(std::memory_order_relaxed);
}
