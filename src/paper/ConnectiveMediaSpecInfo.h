// One option whose media-dependent choices follow another option's: "OptionKey" takes the
// media-dependent choices of "MainKey", looked up under the medias that the condition values
// of "ConnectiveKey" lead to from a media choice.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driverdata/DictionaryRecord.h"
#include "driverdata/Preference.h"

class CQOLYPTConnectiveMediaSpecInfo : public CQOLYPTDictionaryRecord {
 public:
  // InitializeCleanupMethod
  // Holds no entry.
  static std::shared_ptr<CQOLYPTConnectiveMediaSpecInfo> create() {
    return yuldCreateShared<CQOLYPTConnectiveMediaSpecInfo>();
  }

  // ConnectiveMediaSpecInfoMethod
  // Keeps the entry as it is, replacing an earlier one.
  Status setupConnectiveMediaSpecInfo(yuld::Value entry) { return setInfo(std::move(entry)); }

  // AccessorMethod
  const yuld::Value& connectiveMediaSpecInfoData() const { return info(); }
  // Each: the entry's keyword; none when it is absent, not a text, or the entry is not a
  // dictionary.
  std::optional<std::string> optionKey() const { return keyword("OptionKey"); }
  std::optional<std::string> mainKey() const { return keyword("MainKey"); }
  std::optional<std::string> connectiveKey() const { return keyword("ConnectiveKey"); }

  // CompareMethod
  // A keyword is equal when it is the option key; another info only when it is this one.
  bool isEqual(std::string_view optionKeyword) const;
  bool isEqual(const CQOLYPTConnectiveMediaSpecInfo& other) const { return this == &other; }

 private:
  std::optional<std::string> keyword(std::string_view key) const;
};
