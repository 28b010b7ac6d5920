// Stand-in for the store tests: the fields they need of an entry.
#include "engine/SystemDataConditionItem.h"

#include "driverdata/Preference.h"

namespace {

const yuld::Value* entryField(const yuld::Value& info, std::string_view key) {
  const yuld::Dictionary* entry = info.asDictionary();
  return entry ? entry->find(key) : nullptr;
}

std::int32_t integerField(const yuld::Value& info, std::string_view key) {
  const yuld::Value* field = entryField(info, key);
  const yuld::Number* number = field ? field->asNumber() : nullptr;
  return number ? static_cast<std::int32_t>(number->integerValue()) : 0;
}

std::optional<std::string> stringField(const yuld::Value& info, std::string_view key) {
  const yuld::Value* field = entryField(info, key);
  const std::string* text = field ? field->asString() : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::shared_ptr<CQOLYPTSystemDataConditionItem> CQOLYPTSystemDataConditionItem::create() {
  return yuldCreateShared<CQOLYPTSystemDataConditionItem>();
}

std::shared_ptr<CQOLYPTSystemDataConditionItem>
CQOLYPTSystemDataConditionItem::createWithSystemDataConditionInfo(yuld::Value info) {
  auto item = create();
  if (!item || item->setSystemDataConditionInfo(std::move(info)) != kNoErr) return nullptr;
  return item;
}

Status CQOLYPTSystemDataConditionItem::initializeClass() {
  mSystemDataConditionInfoP = {};
  return kNoErr;
}

Status CQOLYPTSystemDataConditionItem::setSystemDataConditionInfo(yuld::Value info) {
  mSystemDataConditionInfoP = std::move(info);
  return kNoErr;
}

std::int32_t CQOLYPTSystemDataConditionItem::operation() const {
  return integerField(mSystemDataConditionInfoP, "Operation");
}

std::int32_t CQOLYPTSystemDataConditionItem::clientInfo() const {
  return integerField(mSystemDataConditionInfoP, "ClientInfo");
}

std::optional<std::string> CQOLYPTSystemDataConditionItem::option() const {
  return stringField(mSystemDataConditionInfoP, "Option");
}

std::optional<std::string> CQOLYPTSystemDataConditionItem::choice() const {
  return stringField(mSystemDataConditionInfoP, "Choice");
}
