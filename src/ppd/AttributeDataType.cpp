/*
 * Answers questions about the attributes of a keyword on top of two virtual primitives, one for a
 * count and one for a record, which the base class itself refuses. The public accessors first look
 * for a localized companion and, when there is one, pass the whole question on to it; otherwise
 * they call the primitives and turn a failed status into zero or none. The list accessors are
 * built from the single ones and give either every entry or nothing.
 */
#include "ppd/AttributeDataType.h"

#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDAttribute.h"

CQOLYPTAttributeDataType::~CQOLYPTAttributeDataType() = default;

// Afterwards there is no companion, so the accessors answer from this object's own primitives
// until one is set.
Status CQOLYPTAttributeDataType::initializeClass() {
  releaseAttributeManagers();
  mLocalizedAttributeDataTypeP.reset();
  mAttributeAnalyzeManagerP.reset();
  mLanguageP.reset();
  return kNoErr;
}

// Seen through the accessors, this refusal reads as no record, and the one for the count below as
// 0 attributes.
Status CQOLYPTAttributeDataType::attributeDataForKeyword(
    const std::string&, std::uint32_t, std::shared_ptr<CQOLYPTPPDAttribute>*) const {
  return kParamErr;
}

Status CQOLYPTAttributeDataType::attributeCountForKeywordCount(const std::string&,
                                                               std::uint32_t*) const {
  return kParamErr;
}

Status CQOLYPTAttributeDataType::attributeTextsForKeyword(const std::string& keyword,
                                                          std::uint32_t index,
                                                          CQOLYPTPPDAttribute::Texts* texts) const {
  std::shared_ptr<CQOLYPTPPDAttribute> attribute;
  const Status status = attributeDataForKeyword(keyword, index, &attribute);
  if (status != kNoErr) return status;
  // Success without a record still writes, namely empty texts, whereas a failed status leaves the
  // caller's texts alone. The companion is not asked here, as this goes straight to the primitive.
  if (texts) *texts = attribute ? attribute->texts() : CQOLYPTPPDAttribute::Texts{};
  return kNoErr;
}

std::uint32_t CQOLYPTAttributeDataType::attributeCountForKeyword(
    const std::string& keyword) const {
  // The companion answers through its own accessor and may have a companion in turn. The chain
  // must not lead back to this object, or the calls would never end.
  if (mLocalizedAttributeDataTypeP) {
    return mLocalizedAttributeDataTypeP->attributeCountForKeyword(keyword);
  }
  std::uint32_t count = 0;
  // A failure and a keyword without attributes both come out as 0; a count that a failing
  // primitive may have written is ignored.
  if (attributeCountForKeywordCount(keyword, &count) != kNoErr) return 0;
  return count;
}

std::shared_ptr<CQOLYPTPPDAttribute> CQOLYPTAttributeDataType::attributeForKeyword(
    const std::string& keyword, std::uint32_t index) const {
  // The companion's answer is final: when it has no such record, the result is none and this
  // source's own record is not tried.
  if (mLocalizedAttributeDataTypeP) {
    return mLocalizedAttributeDataTypeP->attributeForKeyword(keyword, index);
  }
  std::shared_ptr<CQOLYPTPPDAttribute> attribute;
  if (attributeDataForKeyword(keyword, index, &attribute) != kNoErr) return nullptr;
  return attribute;
}

std::shared_ptr<CQOLYPTPPDAttribute> CQOLYPTAttributeDataType::attributeForKeyword(
    const std::string& keyword) const {
  return attributeForKeyword(keyword, 0);
}

std::optional<std::string> CQOLYPTAttributeDataType::valueStringForKeyword(
    const std::string& keyword, std::uint32_t index) const {
  if (mLocalizedAttributeDataTypeP) {
    return mLocalizedAttributeDataTypeP->valueStringForKeyword(keyword, index);
  }
  const auto attribute = attributeForKeyword(keyword, index);
  // None can mean a missing record or a record without a value; callers who must tell them apart
  // ask attributeForKeyword.
  if (!attribute) return std::nullopt;
  return attribute->valueString();
}

std::optional<std::string> CQOLYPTAttributeDataType::valueStringForKeyword(
    const std::string& keyword) const {
  return valueStringForKeyword(keyword, 0);
}

std::optional<CQOLYPTAttributeDataType::AttributeList>
CQOLYPTAttributeDataType::attributesForKeyword(const std::string& keyword) const {
  if (mLocalizedAttributeDataTypeP) {
    return mLocalizedAttributeDataTypeP->attributesForKeyword(keyword);
  }
  const std::uint32_t count = attributeCountForKeyword(keyword);
  // No attributes means none rather than an empty list, so a list that is present has at least one
  // entry.
  if (count == 0) return std::nullopt;
  AttributeList attributes;
  for (std::uint32_t index = 0; index < count; ++index) {
    auto attribute = attributeForKeyword(keyword, index);
    // One gap voids the whole list: with a count of 3 and no record at index 1 the result is none,
    // not a list of two whose positions no longer match the indexes.
    if (!attribute) return std::nullopt;
    attributes.push_back(std::move(attribute));
  }
  return attributes;
}

std::optional<std::vector<std::string>> CQOLYPTAttributeDataType::attributeValueStringsForKeyword(
    const std::string& keyword) const {
  if (mLocalizedAttributeDataTypeP) {
    return mLocalizedAttributeDataTypeP->attributeValueStringsForKeyword(keyword);
  }
  const std::uint32_t count = attributeCountForKeyword(keyword);
  if (count == 0) return std::nullopt;
  std::vector<std::string> values;
  for (std::uint32_t index = 0; index < count; ++index) {
    auto value = valueStringForKeyword(keyword, index);
    // Stricter than attributesForKeyword: if the second of two records has no value, that method
    // still gives both records, while this one gives none.
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  return values;
}
