/*
 * Reads one condition entry held as a loosely typed value: the accessors name one key each and
 * look it up through shared helpers that also check the stored kind. Nothing is cached, so every
 * call searches the held value again and a newly set value shows at once. Strings and lists are
 * handed out as copies. A failed read gives 0 or none whether the key is absent or of the wrong
 * kind, so a caller that must tell the two apart has to look at the held value itself.
 */
#include "engine/SystemDataConditionItem.h"

#include "driverdata/NumberText.h"
#include "driverdata/Preference.h"

namespace {

const yuld::Value* entryValue(const yuld::Value& info, std::string_view key) {
  const yuld::Dictionary* entry = info.asDictionary();
  return entry ? entry->find(key) : nullptr;
}

// Any stored width reads as the 32-bit number; one outside its range saturates, so that
// a huge "Operation" or "ClientInfo" cannot wrap into a meaningful one.
std::int32_t int32Entry(const yuld::Value& info, std::string_view key) {
  const yuld::Value* value = entryValue(info, key);
  const auto integer = value ? yuld::integerFromNumber(*value) : std::nullopt;
  // 2^32 + 1 would wrap to 1, a real operation number; clamped it becomes 2147483647, which no
  // operation uses.
  return integer ? yuld::clampToInt32(*integer) : 0;
}

double doubleEntry(const yuld::Value& info, std::string_view key) {
  const yuld::Value* value = entryValue(info, key);
  const yuld::Number* number = value ? value->asNumber() : nullptr;
  return number ? number->realValue() : 0.0;
}

std::optional<std::string> stringEntry(const yuld::Value& info, std::string_view key) {
  const yuld::Value* value = entryValue(info, key);
  const std::string* text = value ? value->asString() : nullptr;
  if (!text) return std::nullopt;
  return *text;
}

std::optional<std::vector<std::string>> stringsEntry(const yuld::Value& info,
                                                     std::string_view key) {
  const yuld::Value* value = entryValue(info, key);
  const yuld::Array* array = value ? value->asArray() : nullptr;
  if (!array) return std::nullopt;
  std::vector<std::string> strings;
  strings.reserve(array->size());
  // An array without strings gives an empty list, not none: ["A", 3, "B"] gives A and B, [3] gives
  // an empty list.
  for (const yuld::Value& element : *array) {
    if (const std::string* text = element.asString()) strings.push_back(*text);
  }
  return strings;
}

}  // namespace

std::shared_ptr<CQOLYPTSystemDataConditionItem> CQOLYPTSystemDataConditionItem::create() {
  return yuldCreateShared<CQOLYPTSystemDataConditionItem>();
}

std::shared_ptr<CQOLYPTSystemDataConditionItem>
CQOLYPTSystemDataConditionItem::createWithSystemDataConditionInfo(yuld::Value info) {
  auto item = create();
  // The setter accepts any value, so the kind of the entry is not checked here: one that is no
  // dictionary still becomes an item.
  if (!item || item->setSystemDataConditionInfo(std::move(info)) != kNoErr) return nullptr;
  return item;
}

Status CQOLYPTSystemDataConditionItem::initializeClass() {
  mSystemDataConditionInfoP = yuld::Value();
  return kNoErr;
}

Status CQOLYPTSystemDataConditionItem::setSystemDataConditionInfo(yuld::Value info) {
  mSystemDataConditionInfoP = std::move(info);
  return kNoErr;
}

std::int32_t CQOLYPTSystemDataConditionItem::operation() const {
  return int32Entry(mSystemDataConditionInfoP, "Operation");
}

std::int32_t CQOLYPTSystemDataConditionItem::clientInfo() const {
  return int32Entry(mSystemDataConditionInfoP, "ClientInfo");
}

// An absent key gives 0, the condition that the manager's release test accepts for every release.
std::int32_t CQOLYPTSystemDataConditionItem::appKitVersionCondition() const {
  return int32Entry(mSystemDataConditionInfoP, "AppKitVersionCondition");
}

double CQOLYPTSystemDataConditionItem::appKitVersionNumber() const {
  return doubleEntry(mSystemDataConditionInfoP, "AppKitVersionNumber");
}

double CQOLYPTSystemDataConditionItem::dataConditionStructVersionNumber() const {
  return doubleEntry(mSystemDataConditionInfoP, "DataConditionStructVersion");
}

std::uint64_t CQOLYPTSystemDataConditionItem::driverSystemBitData() const {
  const yuld::Value* value = entryValue(mSystemDataConditionInfoP, "DriverSystem");
  const yuld::Number* number = value ? value->asNumber() : nullptr;
  // The manager takes 0 as no restriction, so an entry without a numeric value here passes for
  // every driver system.
  if (!number) return 0;
  // Integers are stored signed: bit 63 arrives as a negative number and keeps its bits.
  if (!number->isFloat()) return static_cast<std::uint64_t>(number->integer);
  // A bit set written as a real is taken whole; one no 64-bit set can hold is no set.
  constexpr double kLimit = 18446744073709551616.0;  // 2^64
  // The negated form also catches NaN, for which both comparisons are false. Converting a real
  // outside this range to an unsigned 64-bit integer would be undefined.
  if (!(number->real >= 0.0 && number->real < kLimit)) return 0;
  return static_cast<std::uint64_t>(number->real);
}

// The manager files a kept item under this string and fails the whole build when it is none.
std::optional<std::string> CQOLYPTSystemDataConditionItem::option() const {
  return stringEntry(mSystemDataConditionInfoP, "Option");
}

std::optional<std::string> CQOLYPTSystemDataConditionItem::choice() const {
  return stringEntry(mSystemDataConditionInfoP, "Choice");
}

std::optional<std::string> CQOLYPTSystemDataConditionItem::market() const {
  return stringEntry(mSystemDataConditionInfoP, "Market");
}

std::optional<std::string> CQOLYPTSystemDataConditionItem::pdeCategory() const {
  return stringEntry(mSystemDataConditionInfoP, "PDECategory");
}

// An empty list and none differ: none means no array was stored, an empty list means the array
// held no strings.
std::optional<std::vector<std::string>> CQOLYPTSystemDataConditionItem::optionAvailableInfo()
    const {
  return stringsEntry(mSystemDataConditionInfoP, "OptionAvailableInfo");
}

std::optional<std::vector<std::string>> CQOLYPTSystemDataConditionItem::optionUnavailableInfo()
    const {
  return stringsEntry(mSystemDataConditionInfoP, "OptionUnavailableInfo");
}
