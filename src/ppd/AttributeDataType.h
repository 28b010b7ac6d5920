// The common base of the two attribute sources (the PPD and the machine plug-in file):
// the attributes of a name, how many, and each as a record, in source order.
//
// A source may hand every lookup to a localized companion; it then answers, to every
// reader of attributes, exactly as the companion does, but keeps its own analyser and
// language.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"
#include "ppd/PPDAttribute.h"

class CQOLYPTAttributeAnalyzeManager;
class CQOLYPTPPDPresetAttributeManager;
class CQOLYPTPPDHelpTagAttributeManager;
class CQOLYPTPPDMultiUIConstraintAttributeManager;
class CQOLYPTPPDLinkValueAttributeManager;
class CQOLYPTPPDConstrainedValueAttributeManager;
class CQOLYPTPPDUICurrentValueFixAttributeManager;
class CQOLYPTPPDLocalizedStringAttributeManager;
class CQOLYPTPPDConditionValueAttributeManager;
class CQOLYPTPPDDynamicLocalizeAttributeManager;
class CQOLYPTPPDAvailableWidthAttributeManager;
class CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager;
class CQOLYPTPPDHierarchizedMenuInfoAttributeManager;
class CQOLYPTPPDExtendItemInfoAttributeManager;
class CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager;

class CQOLYPTAttributeDataType {
 public:
  using AttributeList = std::vector<std::shared_ptr<CQOLYPTPPDAttribute>>;

  virtual ~CQOLYPTAttributeDataType();
  CQOLYPTAttributeDataType(const CQOLYPTAttributeDataType&) = delete;
  CQOLYPTAttributeDataType& operator=(const CQOLYPTAttributeDataType&) = delete;

  // PPDAttributeMethod: the primitives each source answers. The base answers -50 and
  // leaves the out-parameter as it is. Only the attribute managers and the accessors
  // below call them.
  // The index-th attribute of the name, counting from 0.
  virtual Status attributeDataForKeyword(const std::string& keyword, std::uint32_t index,
                                         std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const;
  // The number of attributes of the name.
  virtual Status attributeCountForKeywordCount(const std::string& keyword,
                                               std::uint32_t* count) const;
  // The texts of the index-th attribute, for a manager that makes a record of its own
  // family of them: those of attributeDataForKeyword's record (all none when it hands
  // none). A source that makes a new record on each call answers the texts without one.
  virtual Status attributeTextsForKeyword(const std::string& keyword, std::uint32_t index,
                                          CQOLYPTPPDAttribute::Texts* texts) const;

  // AccessorMethod (each answers as the companion when one is set)
  // 0 when the primitive fails.
  std::uint32_t attributeCountForKeyword(const std::string& keyword) const;
  // None when the primitive fails or gives none (an index at or past the count).
  std::shared_ptr<CQOLYPTPPDAttribute> attributeForKeyword(const std::string& keyword,
                                                           std::uint32_t index) const;
  std::shared_ptr<CQOLYPTPPDAttribute> attributeForKeyword(const std::string& keyword) const;
  // The value of that record; none without a record or with a record without a value.
  std::optional<std::string> valueStringForKeyword(const std::string& keyword,
                                                   std::uint32_t index) const;
  // The value of the first attribute of the name: how single vendor keywords are read.
  std::optional<std::string> valueStringForKeyword(const std::string& keyword) const;
  // Every record of the name in order; none (never an empty list) when there is none or
  // when any of them is missing.
  std::optional<AttributeList> attributesForKeyword(const std::string& keyword) const;
  // Every value of the name in order; none when there is none or any is missing.
  std::optional<std::vector<std::string>> attributeValueStringsForKeyword(
      const std::string& keyword) const;

  // AccessorMethod: the family managers; none when the family failed to parse. Each
  // answers the companion's manager when one is set.
  std::shared_ptr<CQOLYPTPPDPresetAttributeManager> ppdPresetAttributeManager() const;
  std::shared_ptr<CQOLYPTPPDHelpTagAttributeManager> ppdHelpTagAttributeManager() const;
  std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttributeManager>
  ppdMultiUIConstraintAttributeManager() const;
  std::shared_ptr<CQOLYPTPPDLinkValueAttributeManager> ppdLinkValueAttributeManager() const;
  std::shared_ptr<CQOLYPTPPDConstrainedValueAttributeManager> ppdConstrainedValueAttributeManager()
      const;
  std::shared_ptr<CQOLYPTPPDUICurrentValueFixAttributeManager>
  ppdUICurrentValueFixAttributeManager() const;
  std::shared_ptr<CQOLYPTPPDLocalizedStringAttributeManager> ppdLocalizedStringAttributeManager()
      const;
  std::shared_ptr<CQOLYPTPPDConditionValueAttributeManager> ppdConditionValueAttributeManager()
      const;
  std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttributeManager> ppdDynamicLocalizeAttributeManager()
      const;
  std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager> ppdAvailableWidthAttributeManager()
      const;
  std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager>
  ppdLFPCutPaperAvailableWidthAttributeManager() const;
  std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttributeManager>
  ppdHierarchizedMenuInfoAttributeManager() const;
  std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> ppdExtendItemInfoAttributeManager()
      const;
  std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager>
  ppdLinkValueWithPreviousConditionAttributeManager() const;

  // PPDAttributeMethod: the manager set-up
  // Builds every family manager anew, in family order; a family whose attributes cannot be
  // parsed is left without a manager, and the set-up goes on. Overrides run this first.
  virtual Status setupAttributeManagers();
  Status setupPresetAttributeManager();
  Status setupHelpTagAttributeManager();
  Status setupMultiUIConstraintAttributeManager();
  Status setupLinkValueAttributeManager();
  Status setupConstrainedValueAttributeManager();
  Status setupUICurrentValueFixAttributeManager();
  Status setupLocalizedStringAttributeManager();
  Status setupConditionValueAttributeManager();
  Status setupDynamicLocalizeAttributeManager();
  Status setupPPDAvailableWidthAttributeManager();
  Status setupPPDLFPCutPaperAvailableWidthAttributeManager();
  // The option table is built from the kind of source; the base builds none.
  virtual Status setupPPDOptionManager();
  Status setupPPDHierarchizedMenuInfoAttributeManager();
  Status setupPPDExtendItemInfoAttributeManager();
  Status setupPPDLinkValueWithPreviousConditionAttributeManager();

  // Not handed to the companion.
  const std::shared_ptr<CQOLYPTAttributeAnalyzeManager>& attributeAnalyzeManager() const {
    return mAttributeAnalyzeManagerP;
  }
  const std::optional<std::string>& language() const { return mLanguageP; }
  const std::shared_ptr<CQOLYPTAttributeDataType>& localizedAttributeDataType() const {
    return mLocalizedAttributeDataTypeP;
  }

 protected:
  // InitializeCleanupMethod: only the sources are made, through their own create().
  CQOLYPTAttributeDataType() = default;
  // Sets every field to none; overrides run this first.
  virtual Status initializeClass();

  // Set by the sources' own set operations.
  void setLocalizedAttributeDataType(std::shared_ptr<CQOLYPTAttributeDataType> companion) {
    mLocalizedAttributeDataTypeP = std::move(companion);
  }
  void setAttributeAnalyzeManager(std::shared_ptr<CQOLYPTAttributeAnalyzeManager> analyzer) {
    mAttributeAnalyzeManagerP = std::move(analyzer);
  }
  void setLanguage(std::optional<std::string> language) { mLanguageP = std::move(language); }

 private:
  template <class M>
  std::shared_ptr<M> managerOf(std::shared_ptr<M> CQOLYPTAttributeDataType::*field) const;
  void releaseAttributeManagers();

  // The family managers, in family order.
  std::shared_ptr<CQOLYPTPPDPresetAttributeManager> mPPDPresetAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDHelpTagAttributeManager> mPPDHelpTagAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDMultiUIConstraintAttributeManager>
      mPPDMultiUIConstraintAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDLinkValueAttributeManager> mPPDLinkValueAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDConstrainedValueAttributeManager> mPPDConstrainedValueAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDUICurrentValueFixAttributeManager>
      mPPDUICurrentValueFixAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDLocalizedStringAttributeManager> mPPDLocalizedStringAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDConditionValueAttributeManager> mPPDConditionValueAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDDynamicLocalizeAttributeManager> mPPDDynamicLocalizeAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDAvailableWidthAttributeManager> mPPDAvailableWidthAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDLFPCutPaperAvailableWidthAttributeManager>
      mPPDLFPCutPaperAvailableWidthAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDHierarchizedMenuInfoAttributeManager>
      mPPDHierarchizedMenuInfoAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDExtendItemInfoAttributeManager> mPPDExtendItemInfoAttributeManagerP;
  std::shared_ptr<CQOLYPTPPDLinkValueWithPreviousConditionAttributeManager>
      mPPDLinkValueWithPreviousConditionAttributeManagerP;
  std::shared_ptr<CQOLYPTAttributeDataType> mLocalizedAttributeDataTypeP;
  std::shared_ptr<CQOLYPTAttributeAnalyzeManager> mAttributeAnalyzeManagerP;
  std::optional<std::string> mLanguageP;
};
