// The choices of one option: device choices (what the option has for this printer),
// available choices (what the driver offers at all) and enabled choices (what the current
// settings allow), each an ordered list of choice names. Lists may hold a name twice;
// every removal takes out all copies.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"

class CQOLYPTPPDOption;
class CQOLYPTSystemDataConditionManager;

// A device choice that lets the option take any value.
inline constexpr const char* kDataRangeAnyValue = "@@";

class CQOLYPTDataRange {
 public:
  using Choices = std::vector<std::string>;

  // How a set operation tests a choice before it stores it.
  enum class AcceptTest {
    // An enabled choice; any choice while the range offers nothing or takes any value.
    Enabled,
    // As Enabled, and also an available choice while nothing is enabled, or a forced one.
    EnabledOrAvailable,
    // Only an available choice, and only one that is enabled or while nothing is enabled.
    AvailableOnly,
  };

  CQOLYPTDataRange() = default;
  virtual ~CQOLYPTDataRange() = default;

  // InitializeCleanupMethod
  // Every field none.
  static std::shared_ptr<CQOLYPTDataRange> create();
  // create() and then setupObjectDataWithPPDOption; none when that fails.
  static std::shared_ptr<CQOLYPTDataRange> createWithPPDOption(
      CQOLYPTPPDOption& option, const CQOLYPTSystemDataConditionManager* conditions,
      const std::vector<std::string>* forceConstraintInfos);
  virtual Status initializeClass();

  // DataRangeMethod
  // The enabled choices become a copy of the available choices.
  Status resetDataRange();
  // The empty string empties the enabled choices.
  Status removeDataRangeValue(const std::string& choice);
  // Appends to the enabled choices a choice that the available choices hold.
  Status addDataRange(const std::string& choice);
  Status shiftDataRangeValueToTopIndex(const std::string& choice);
  // A copy with lists of its own; none gives -50.
  Status setupObjectDataWithDataRange(const CQOLYPTDataRange* source);
  static bool isContainsChoice(const std::string& choice, const Choices* list);
  // "Custom" at the end of the list of "PageSize" and "PageRegion", once.
  static Status addFixedDataRangeDataForKey(const std::string& keyword, Choices& allDataRange);
  // Device choices: the option's choices less those that system data condition
  // operation 1 removes; available: less those an unconditional plug-in constraint
  // ("keyword,choice" in forceConstraintInfos) names, "Custom" added where it applies.
  Status setupObjectDataWithPPDOption(CQOLYPTPPDOption& option,
                                      const CQOLYPTSystemDataConditionManager* conditions,
                                      const std::vector<std::string>* forceConstraintInfos);

  // AllDataRangeMethod
  Status addToAllDataRange(const std::string& choice);
  Status removeFromAllDataRange(const std::string& choice);

  // AccessorMethod: the live lists (none before set-up).
  const std::optional<std::string>& keyword() const { return mKeywordP; }
  const Choices* deviceAllDataRange() const { return ptr(mDeviceAllDataRangeP); }
  const Choices* allDataRange() const { return ptr(mAllDataRangeP); }
  const Choices* dataRange() const { return ptr(mDataRangeP); }
  // Counts as a change: the caller may write the list.
  Choices* dataRange() {
    ++mRevisionP;
    return mDataRangeP ? &*mDataRangeP : nullptr;
  }
  // Grows with every call that may change a list, so that a rebuild can tell whether the
  // range was touched since.
  std::uint64_t revision() const { return mRevisionP; }
  // Grows whenever the length of an available list changes, on any range of the process, so
  // that a count of the available choices can be kept until then.
  static std::uint64_t availableListsRevision();
  bool isCanSetDataValue(const std::string& choice) const;
  bool isCanSetAnyValue() const;
  bool isAvailableDataValue(const std::string& choice) const;
  bool isEmptyRange() const;
  // Whether the test takes the choice; none stands for a missing value, which no list holds.
  // Only EnabledOrAvailable reads isForced.
  bool acceptsChoice(std::optional<std::string_view> choice, AcceptTest test,
                     bool isForced = false) const;
  std::uint32_t enableRangeCount() const;

 private:
  // Takes the new keyword and lists whole, once they are all made.
  void replaceLists(std::optional<std::string> keyword, Choices device, Choices available,
                    Choices enabled) noexcept;
  static const Choices* ptr(const std::optional<Choices>& list) { return list ? &*list : nullptr; }

  std::optional<std::string> mKeywordP;
  std::optional<Choices> mDeviceAllDataRangeP;
  std::optional<Choices> mAllDataRangeP;
  std::optional<Choices> mDataRangeP;
  std::uint64_t mRevisionP = 0;
};
