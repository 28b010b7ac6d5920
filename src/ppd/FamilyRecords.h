// Typed views of the records of a family manager: every record a family manager builds is
// of the family's class, and a record of any other class is left out rather than misread.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ppd/PPDAttribute.h"
#include "ppd/PPDAttributeManager.h"

class CQOLYPTFamilyRecords {
 public:
  template <class R>
  static std::shared_ptr<R> record(const std::shared_ptr<CQOLYPTPPDAttribute>& attribute) {
    return std::dynamic_pointer_cast<R>(attribute);
  }

  template <class R>
  static std::vector<std::shared_ptr<R>> records(
      const CQOLYPTPPDAttributeManager::AttributeList& attributes) {
    std::vector<std::shared_ptr<R>> result;
    result.reserve(attributes.size());
    for (const auto& attribute : attributes) {
      if (auto typed = record<R>(attribute)) result.push_back(std::move(typed));
    }
    return result;
  }

  // The distinct keywords of the records, in the order they first occur.
  template <class R>
  static std::vector<std::string> distinctKeywords(
      const CQOLYPTPPDAttributeManager::AttributeList& attributes) {
    std::vector<std::string> keywords;
    for (const auto& attribute : records<R>(attributes)) {
      if (!contains(keywords, attribute->keyword())) keywords.push_back(attribute->keyword());
    }
    return keywords;
  }
  static bool contains(const std::vector<std::string>& keywords, const std::string& keyword) {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
  }

  // The records of an array index under a key; none when the key was never entered.
  template <class R>
  static std::optional<std::vector<std::shared_ptr<R>>> recordsForKeyword(
      const CQOLYPTPPDAttributeManager& manager, std::string_view key) {
    const auto* found = manager.ppdAttributesForKeyword(key);
    if (found == nullptr) return std::nullopt;
    return records<R>(*found);
  }
};
