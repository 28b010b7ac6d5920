// Every attribute of one name of one attribute source, as records of the name's family,
// in source order, indexed by each record's key: single-valued (the record entered last
// under a key wins) or as an array (every record of the key, in order). The base of
// every family's manager.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"
#include "os/Trace.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTAttributeDataType;

class CQOLYPTPPDAttributeManager {
 public:
  using AttributeList = std::vector<std::shared_ptr<CQOLYPTPPDAttribute>>;

  // InitializeCleanupMethod
  // Makes a manager of class M and reads the source; none when the reading fails (an
  // attribute of the family that cannot be parsed fails the whole manager).
  template <class M = CQOLYPTPPDAttributeManager>
  static std::shared_ptr<M> createWithPPDFileType(const CQOLYPTAttributeDataType& source,
                                                  const std::string& attributeName,
                                                  CQOLYPTPPDAttribute::AttributeClass attributeClass);

  CQOLYPTPPDAttributeManager() = default;
  virtual ~CQOLYPTPPDAttributeManager();
  CQOLYPTPPDAttributeManager(const CQOLYPTPPDAttributeManager&) = delete;
  CQOLYPTPPDAttributeManager& operator=(const CQOLYPTPPDAttributeManager&) = delete;

  // AttributeManagerMethod
  // Reads every attribute of the name from the source and replaces the list and the index;
  // nothing changes when it fails. An override runs the base's first and goes on only
  // when it answered 0.
  virtual Status setupPPDAttributes(const CQOLYPTAttributeDataType& source,
                                    const std::string& attributeName,
                                    CQOLYPTPPDAttribute::AttributeClass attributeClass);
  // Appends records of the class made from the given ones (isSkip is not asked). Records
  // made before one that cannot be made stay; that one answers -50.
  Status addAttributes(const AttributeList* attributes,
                       CQOLYPTPPDAttribute::AttributeClass attributeClass,
                       CQOLYPTAttributeAnalyzeManager* analyzer);
  // Takes out every record that is one of the given ones or was made from one by
  // addAttributes. In an array index the key stays, also with an empty list; in a
  // single-valued index the key leads again to the last record left under it, or goes.
  Status removeAttributes(const AttributeList* attributes);

  // The condition test: YES when the setting holds every pair. A pair with an empty
  // choice always holds; any other needs the setting's value for its keyword to equal the
  // choice exactly. No keywords: YES. Fewer choices than keywords: NO.
  static bool isContainedConditionValues(const std::vector<std::string>& conditionChoices,
                                         const std::vector<std::string>& conditionKeywords,
                                         const yuld::Setting& setting);

  // AccessorMethod
  // Every record, the source's in order, then the added ones.
  const AttributeList& ppdAttributes() const { return mPPDAttributesP; }
  // A single-valued index: the record under the key, or none. An array index answers
  // none: its records come from ppdAttributesForKeyword.
  std::shared_ptr<CQOLYPTPPDAttribute> ppdAttributeForKeyword(std::string_view key) const;
  // An array index: the records of the key in order (possibly empty after a removal), or
  // none when the key was never entered. A single-valued index: the one record, or none.
  const AttributeList* ppdAttributesForKeyword(std::string_view key) const;
  // YES for an array index; the base is single-valued.
  virtual bool isArrayAttributeInfoValue() const;

 protected:
  // InitializeCleanupMethod
  virtual Status initializeClass();

 private:
  // Keys are looked up as views: no string is made for a lookup.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Index = std::unordered_map<std::string, AttributeList, KeyHash, std::equal_to<>>;

  void enterAttribute(std::shared_ptr<CQOLYPTPPDAttribute> attribute, AttributeList& list,
                      Index& index) const;

  AttributeList mPPDAttributesP;
  // Key to its records; a single-valued index holds one record per key.
  Index mPPDAttributeInfoP;
  // For each record made by addAttributes, the record it was made from.
  std::map<const CQOLYPTPPDAttribute*, std::shared_ptr<const CQOLYPTPPDAttribute>>
      mAddedAttributeOriginsP;
};

template <class M>
std::shared_ptr<M> CQOLYPTPPDAttributeManager::createWithPPDFileType(
    const CQOLYPTAttributeDataType& source, const std::string& attributeName,
    CQOLYPTPPDAttribute::AttributeClass attributeClass) {
  try {
    auto manager = std::make_shared<M>();
    CQOLYPTPPDAttributeManager& base = *manager;
    if (base.initializeClass() != kNoErr) return nullptr;
    if (base.setupPPDAttributes(source, attributeName, attributeClass) != kNoErr) return nullptr;
    return manager;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDAttributeManager::createWithPPDFileType");
    return nullptr;
  }
}
