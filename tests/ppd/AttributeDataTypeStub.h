// An attribute source over records held in memory, for the tests of what reads sources.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/AttributeDataType.h"
#include "ppd/PPDAttribute.h"

// Replaces just the two basic lookups, one for a record and one for a count. The accessors of the
// base class work through them, so a test of those accessors runs the real code over these
// records.
class AttributeDataTypeStub : public CQOLYPTAttributeDataType {
 public:
  // Returns null if the base class cannot be initialized. The analyser is set before a caller can
  // add records, since add() hands it on to them.
  static std::shared_ptr<AttributeDataTypeStub> create(
      std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer = nullptr,
      std::optional<std::string> language = std::nullopt) {
    auto source = std::make_shared<AttributeDataTypeStub>();
    if (source->initializeClass() != kNoErr) return nullptr;
    source->setAttributeAnalyzeManager(std::move(analyzer));
    source->setLanguage(std::move(language));
    return source;
  }

  // Appends one attribute of the name.
  void add(const std::string& name, const std::string& specifier, const std::string& value,
           const std::string& text = "") {
    // Mind the order: create() takes the text before the value, while add() takes the value first.
    // A record's index is its place in the order of adding.
    attributes[name].push_back(CQOLYPTPPDAttribute::create(name, specifier, text, value,
                                                           attributeAnalyzeManager().get()));
  }
  // Takes every record of a table, such as a plug-in file's.
  template <class Table>
  void addTable(const Table& table) {
    // Appends after the records already held under a name, so earlier indexes stay valid.
    for (const auto& [name, records] : table) {
      auto& list = attributes[name];
      list.insert(list.end(), records.begin(), records.end());
    }
  }
  // From then on the lookups of the base class answer from the companion and not from the records
  // held here.
  void setCompanion(std::shared_ptr<CQOLYPTAttributeDataType> companion) {
    setLocalizedAttributeDataType(std::move(companion));
  }

  Status attributeDataForKeyword(const std::string& keyword, std::uint32_t index,
                                 std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const override {
    // Tested before the keyword, so this index fails under any name, even one past the end of its
    // list.
    if (failingIndex && *failingIndex == index) return -108;
    const auto found = attributes.find(keyword);
    // The output is left untouched on failure.
    if (found == attributes.end() || index >= found->second.size()) return kParamErr;
    *attribute = found->second[index];
    return kNoErr;
  }
  // An unknown name is a success with a count of 0. failingIndex is ignored here, so the count can
  // promise a record that the lookup then fails to give.
  Status attributeCountForKeywordCount(const std::string& keyword,
                                       std::uint32_t* count) const override {
    const auto found = attributes.find(keyword);
    *count = found == attributes.end() ? 0 : static_cast<std::uint32_t>(found->second.size());
    return kNoErr;
  }

  // Public, so that a test can copy all the records into another source.
  std::map<std::string, std::vector<std::shared_ptr<CQOLYPTPPDAttribute>>> attributes;
  // While unset, no lookup is made to fail.
  std::optional<std::uint32_t> failingIndex;
};
