/*
 * Turns the lines of one attribute name into record objects and keeps them twice: as a list in
 * entry order and as an index by each record's own key. createWithPPDFileType runs initializeClass
 * and then setupPPDAttributes, which asks the source for each line's texts and hands them to the
 * attributeClass reader. Later, addAttributes and removeAttributes change the list, the index and
 * the map of origins together, so the three must stay in step. Failures come back as a Status,
 * with the reason left in the trace.
 */
#include "ppd/PPDAttributeManager.h"

#include <algorithm>

#include "os/Trace.h"
#include "ppd/AttributeDataType.h"

CQOLYPTPPDAttributeManager::~CQOLYPTPPDAttributeManager() = default;

namespace {

// A line of the family that breaks its syntax, so that the maker learns which line and why,
// and what follows from it. The reason is the parse's own note.
void traceRefusedLine(const std::string& attributeName, const std::string& specifier,
                      const std::string& consequence) {
  // Tracing is checked first, so a note stays untaken when nothing would be written.
  if (!yuld::trace::on(1)) return;
  std::string reason = yuld::trace::takeNote();
  if (reason.empty()) reason = "its value does not keep to the family's syntax";
  yuld::trace::write(1, "vendor line *%s%s%s refused: %s; %s", attributeName.c_str(),
                     specifier.empty() ? "" : " ", specifier.c_str(), reason.c_str(),
                     consequence.c_str());
}

}  // namespace

Status CQOLYPTPPDAttributeManager::initializeClass() {
  mPPDAttributesP.clear();
  mPPDAttributeInfoP.clear();
  mAddedAttributeOriginsP.clear();
  return kNoErr;
}

// Asked at every entry, removal and single lookup, so an override must give the same answer for
// the object's whole life.
bool CQOLYPTPPDAttributeManager::isArrayAttributeInfoValue() const { return false; }

// The list gets every record, the index just those with a key. With A and then B under key X, the
// list holds A, B; a single-valued index holds X with B alone, an array index X with A, B.
void CQOLYPTPPDAttributeManager::enterAttribute(
    std::shared_ptr<CQOLYPTPPDAttribute> attribute, AttributeList& list,
    Index& index) const {
  auto key = attribute->attributeKeyword();
  list.push_back(attribute);
  if (!key) return;
  auto& entry = index[std::move(*key)];
  if (!isArrayAttributeInfoValue()) entry.clear();
  entry.push_back(std::move(attribute));
}

Status CQOLYPTPPDAttributeManager::setupPPDAttributes(
    const CQOLYPTAttributeDataType& source, const std::string& attributeName,
    CQOLYPTPPDAttribute::AttributeClass attributeClass) {
  try {
    if (!attributeClass) {
      return YULD_REFUSE("refused: no reader for the *%s lines", attributeName.c_str());
    }
    // Filled apart from the members, so that an early return or an exception leaves the manager's
    // former records in place.
    AttributeList list;
    Index index;
    const std::uint32_t count = source.attributeCountForKeyword(attributeName);
    // One allocation for the list and the index: regrowing is costly for the allocator.
    list.reserve(count);
    index.reserve(count);
    CQOLYPTAttributeAnalyzeManager* analyzer = source.attributeAnalyzeManager().get();
    for (std::uint32_t i = 0; i < count; ++i) {
      CQOLYPTPPDAttribute::Texts texts;
      const Status status = source.attributeTextsForKeyword(attributeName, i, &texts);
      if (status != kNoErr) return status;
      // Kept only for the refusal's line, which the trace may not carry.
      std::string specifier;
      // Has to come before the next call, which moves the texts away.
      if (yuld::trace::on(1)) specifier = texts.specifierString.value_or(std::string());
      auto record = attributeClass(std::move(texts), analyzer);
      if (!record) {
        // The whole family of the source is left out.
        traceRefusedLine(attributeName, specifier,
                         "no " + attributeName + " line of this source is used");
        return kParamErr;
      }
      // A skipped record goes into neither the list nor the index, so the reserved count is an
      // upper bound.
      if (record->isSkip()) continue;
      enterAttribute(std::move(record), list, index);
    }
    mPPDAttributesP = std::move(list);
    mPPDAttributeInfoP = std::move(index);
    // The origins belong to records that went with the old list. They are keyed by address, and a
    // new record could reuse one.
    mAddedAttributeOriginsP.clear();
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDAttributeManager::setupPPDAttributes");
    return kParamErr;
  }
}

Status CQOLYPTPPDAttributeManager::addAttributes(
    const AttributeList* attributes, CQOLYPTPPDAttribute::AttributeClass attributeClass,
    CQOLYPTAttributeAnalyzeManager* analyzer) {
  try {
    if (attributes == nullptr) return kNoErr;
    if (!attributeClass) return YULD_REFUSE("refused: no reader for the lines added");
    for (const auto& given : *attributes) {
      // The reader makes a new record from the given one, so the manager holds its own object and
      // not the caller's.
      auto record = attributeClass(given.get(), analyzer);
      if (!record) {
        // The addition fails, and with it the set-up that added the line.
        const std::string name = given ? given->attributeName().value_or("") : "";
        traceRefusedLine(name, given ? given->specifierString().value_or("") : "",
                         "the lines added to this source are not all read");
        // Set after traceRefusedLine, which takes the pending note for its own line; this one is
        // left for the caller.
        YULD_TRACE_NOTE("an added *%s line cannot be read", name.c_str());
        return kParamErr;
      }
      // Must precede enterAttribute, since the record is moved away there. The origin lets
      // removeAttributes find this record from the one the caller gave.
      mAddedAttributeOriginsP[record.get()] = given;
      enterAttribute(std::move(record), mPPDAttributesP, mPPDAttributeInfoP);
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDAttributeManager::addAttributes");
    return kParamErr;
  }
}

Status CQOLYPTPPDAttributeManager::removeAttributes(const AttributeList* attributes) {
  try {
    if (attributes == nullptr) return kNoErr;
    for (const auto& given : *attributes) {
      // Matching goes by object identity, not by content: an equal record at another address
      // stays.
      const auto matches = [&](const std::shared_ptr<CQOLYPTPPDAttribute>& record) {
        if (record == given) return true;
        const auto origin = mAddedAttributeOriginsP.find(record.get());
        return origin != mAddedAttributeOriginsP.end() && origin->second == given;
      };
      // Keeps the records alive after the list lets go of them, because their keys and addresses
      // are still needed below.
      AttributeList removed;
      std::copy_if(mPPDAttributesP.begin(), mPPDAttributesP.end(), std::back_inserter(removed),
                   matches);
      // Runs while the origins are still complete, since the match reads them; they are erased
      // record by record further down.
      std::erase_if(mPPDAttributesP, matches);
      for (const auto& record : removed) {
        if (auto key = record->attributeKeyword()) {
          const auto entry = mPPDAttributeInfoP.find(*key);
          if (entry != mPPDAttributeInfoP.end()) {
            if (isArrayAttributeInfoValue()) {
              std::erase(entry->second, record);
            } else {
              // The key finds again the last record left that it shadowed.
              mPPDAttributeInfoP.erase(entry);
              // The entry is rebuilt even when the removed record was not the one indexed. With A,
              // B, C under one key, removing A finds C again, removing C leads to B, and removing
              // all three leaves no entry.
              const auto shadowed =
                  std::find_if(mPPDAttributesP.rbegin(), mPPDAttributesP.rend(),
                               [&](const auto& left) { return left->attributeKeyword() == key; });
              if (shadowed != mPPDAttributesP.rend()) mPPDAttributeInfoP[*key] = {*shadowed};
            }
          }
        }
        mAddedAttributeOriginsP.erase(record.get());
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPPDAttributeManager::removeAttributes");
    return kParamErr;
  }
}

// With keywords PageSize and Duplex and choices "A4" and "", a setting with PageSize=A4 holds
// whatever Duplex is. A keyword absent from the setting fails unless its choice is empty, and
// choices beyond the last keyword are not looked at.
bool CQOLYPTPPDAttributeManager::isContainedConditionValues(
    const std::vector<std::string>& conditionChoices,
    const std::vector<std::string>& conditionKeywords, const yuld::Setting& setting) {
  for (std::size_t i = 0; i < conditionKeywords.size(); ++i) {
    if (i >= conditionChoices.size()) return false;
    if (conditionChoices[i].empty()) continue;
    const auto value = setting.find(conditionKeywords[i]);
    if (value == setting.end() || value->second != conditionChoices[i]) return false;
  }
  return true;
}

std::shared_ptr<CQOLYPTPPDAttribute> CQOLYPTPPDAttributeManager::ppdAttributeForKeyword(
    std::string_view key) const {
  if (isArrayAttributeInfoValue()) return nullptr;
  const auto entry = mPPDAttributeInfoP.find(key);
  if (entry == mPPDAttributeInfoP.end() || entry->second.empty()) return nullptr;
  return entry->second.front();
}

// The pointer leads into the index itself. Adding other keys does not move the list, but a new
// setupPPDAttributes ends it, as does a removal under this key in a single-valued index.
const CQOLYPTPPDAttributeManager::AttributeList* CQOLYPTPPDAttributeManager::ppdAttributesForKeyword(
    std::string_view key) const {
  const auto entry = mPPDAttributeInfoP.find(key);
  if (entry == mPPDAttributeInfoP.end()) return nullptr;
  return &entry->second;
}
