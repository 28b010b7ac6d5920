// A family manager that also knows the distinct option keywords of the records it read, in
// the order they first occur. Records added later do not extend the keywords: an option
// belongs to the family in a source when the source itself names it.
#pragma once

#include <string>
#include <vector>

#include "ppd/FamilyRecords.h"
#include "ppd/PPDAttributeManager.h"

template <class Attribute>
class CQOLYPTKeywordIndexedAttributeManager : public CQOLYPTPPDAttributeManager {
 public:
  // AttributeManagerMethod
  // The base's reading, then the option keywords of the records read.
  Status setupPPDAttributes(const CQOLYPTAttributeDataType& source,
                            const std::string& attributeName,
                            CQOLYPTPPDAttribute::AttributeClass attributeClass) override {
    const Status status =
        CQOLYPTPPDAttributeManager::setupPPDAttributes(source, attributeName, attributeClass);
    if (status != kNoErr) return status;
    mPPDAttributeKeywordsP = CQOLYPTFamilyRecords::distinctKeywords<Attribute>(ppdAttributes());
    return kNoErr;
  }

  bool isContainsKeyword(const std::string& keyword) const {
    return CQOLYPTFamilyRecords::contains(mPPDAttributeKeywordsP, keyword);
  }

  // AccessorMethod
  const std::vector<std::string>& ppdAttributeKeywords() const { return mPPDAttributeKeywordsP; }

 private:
  std::vector<std::string> mPPDAttributeKeywordsP;
};
