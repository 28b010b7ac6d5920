// Small helpers that the update rules of the data manager share.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vocabulary.h"
#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"
#include "ppd/AttributeSourceOrder.h"

class CQOLYPTAttributeDataType;
class CQOLYPTDataManager;
class CQOLYPTPPDExtendItemInfoAttributeManager;

namespace yuld::engine {

// The value store's keywords in the fixed walk order: those of the options in ascending
// order value, then the store's extra keywords in their documented order.
std::vector<std::string> orderedValueStoreKeywords(const CQOLYPTDataManager& manager);

// The attribute sources that the reader asks, in the order of the source table; a source
// the data manager lacks is left out.
std::vector<const CQOLYPTAttributeDataType*> attributeSources(
    const CQOLYPTDataManager& manager, CQOLYPTAttributeSourceOrder::Lookup lookup);

// The extend-item manager of the first source that lists the keyword; none when none does.
std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> extendItemManagerForKeyword(
    const CQOLYPTDataManager& manager, const std::string& keyword);

// The rule of the condition step that gives the keyword its current value, as a trace line
// names it: "paper-companion", "condition-value from ppd|plugin", "extend-item from
// ppd|plugin", or "paper-settings" (the optimisation and the printer-preview values).
std::string conditionStepRule(const CQOLYPTDataManager& manager, const std::string& keyword);

// A list of strings of the common information (an array value) holds the text.
bool valueListContains(const yuld::Value& list, std::string_view text);

inline bool containsChoice(const std::vector<std::string>* list, std::string_view choice) {
  return list != nullptr && std::find(list->begin(), list->end(), choice) != list->end();
}

// An empty text is no answer.
inline std::optional<std::string> noneWhenEmpty(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// An output paper choice of the user's custom papers ("<ID>_<name>"), not a PPD size.
inline bool isOutputCustomPaperChoice(std::string_view value) {
  return value.find('_') != std::string_view::npos;
}

inline bool hasYULDPaperNamePrefix(std::string_view name) {
  return name.substr(0, kDriverPaperNamePrefix.size()) == kDriverPaperNamePrefix;
}

// The decimal text of an integer, whatever the locale.
inline std::string decimalText(std::int64_t number) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, end);
}

// The keywords whose choices differ between two settings (either side missing counts),
// ascending.
std::vector<std::string> differingKeywords(const yuld::Setting& before, const yuld::Setting& after);

// The steps of an operation that go on after a loop that did not settle, whose values are
// consistent all the same; the operation answers -9810 at its end when any step did.
class UnsettledSteps {
 public:
  // Whether the operation may go on after a step that answered the status.
  bool goesOn(Status status) {
    if (status == kYDMErrUpdateDidNotSettle) result_ = status;
    return status == kNoErr || status == kYDMErrUpdateDidNotSettle;
  }
  Status result() const { return result_; }

 private:
  Status result_ = kNoErr;
};

}  // namespace yuld::engine
