/*
 * Builds boundary objects from string lists and settings, and reads a client's dictionary back
 * into a setting. Reading copies each key and choice, so the result does not depend on the
 * client's object afterwards.
 */
#include "messages/MessageValues.h"

#include "os/Trace.h"

namespace yuld {

Value stringListValue(const std::vector<std::string>& strings) {
  Array items;
  items.reserve(strings.size());
  for (const std::string& text : strings) items.push_back(Value::string(text));
  return Value::array(std::move(items));
}

Value settingValue(const Setting& setting) {
  Dictionary entries;
  for (const auto& [keyword, choice] : setting) entries.set(keyword, Value::string(choice));
  return Value::dictionary(std::move(entries));
}

Status settingFromField(YDMObjectRef field, std::optional<Setting>& setting) {
  if (field == nullptr) {
    // NULL succeeds and clears what the caller's optional held, whereas an empty dictionary gives
    // a setting that is present but has no entries.
    setting.reset();
    return kNoErr;
  }
  const Value object = Value::retaining(field);
  const Dictionary* entries = object.asDictionary();
  if (entries == nullptr) {
    YULD_TRACE(1, "refused: a settings field holds an object other than a dictionary");
    return kParamErr;
  }
  // Entries collect in a local copy, so a bad value halfway through leaves the caller's setting as
  // it was.
  Setting copy;
  for (const auto& [keyword, value] : entries->entries()) {
    const std::string* choice = value.asString();
    if (choice == nullptr) {
      YULD_TRACE(1, "refused: setting %s holds an object other than a string", keyword.c_str());
      return kParamErr;
    }
    copy.emplace(keyword, *choice);
  }
  setting = std::move(copy);
  return kNoErr;
}

}  // namespace yuld
