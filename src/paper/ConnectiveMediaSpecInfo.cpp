/*
 * Reads text keywords from the held entry and compares its option key with a given one; an entry
 * without a text option key equals no keyword.
 */
#include "paper/ConnectiveMediaSpecInfo.h"

// CompareMethod

bool CQOLYPTConnectiveMediaSpecInfo::isEqual(std::string_view optionKeyword) const {
  std::optional<std::string> key = optionKey();
  return key && *key == optionKeyword;
}

std::optional<std::string> CQOLYPTConnectiveMediaSpecInfo::keyword(std::string_view key) const {
  yuld::Value value = infoEntry(key);
  if (const std::string* text = value.asString()) return *text;
  return std::nullopt;
}
