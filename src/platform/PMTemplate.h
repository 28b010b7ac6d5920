// A print template of the print manager: entries by key with a default and a constraint.
// The wrapper deletes the template it holds only when it owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "os/PMRect.h"
#include "os/PrintManager.h"
#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTPMTemplate {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPMTemplate> createWithPMTemplateRef(yuld::pm::Template* jobTemplate,
                                                                    bool isOwner);
  static std::unique_ptr<CQOLYPTPMTemplate> create();
  CQOLYPTPMTemplate() = default;
  CQOLYPTPMTemplate(const CQOLYPTPMTemplate&) = delete;
  CQOLYPTPMTemplate& operator=(const CQOLYPTPMTemplate&) = delete;
  virtual ~CQOLYPTPMTemplate();
  virtual Status initializeClass();
  virtual Status cleanUpClass();

  // PMTemplateMethod
  // Merges the given template into the held one (as mergeTemplates).
  Status setPMTemplate(yuld::pm::Template* jobTemplate);
  // Drops the template held, then creates and owns a new empty one.
  Status createPMTemplate();
  // The given template's entries go into the held one; the given one stays its owner's.
  Status mergeTemplates(yuld::pm::Template* jobTemplate);
  // Drops the template held and holds the given one. Attaching the template already held
  // changes nothing, its owner flag included.
  void attach(yuld::pm::Template* jobTemplate, bool isOwner);
  // Hands the template (and its ownership) to the caller.
  yuld::pm::Template* detach();
  // Deletes an owned template, forgets a borrowed one. A failed delete keeps both.
  Status releasePMTemplate();
  bool isValid() const { return mPMTemplate != nullptr; }
  yuld::pm::Template* pmTemplate() const { return mPMTemplate; }

  // DataAccessMethod
  // Each getter answers -50 without a template and writes its results only on success.
  Status valueTypeForKey(std::string_view key, std::int32_t& valueType) const;
  Status constraintTypeForKey(std::string_view key, std::int32_t& valueType) const;
  Status defaultCFValueForKey(std::string_view key, yuld::Value& value) const;
  // The stored default itself rather than a converted copy: shared with the template, for
  // data that nobody writes.
  Status sharedDefaultValueForKey(std::string_view key, yuld::Value& value) const;
  Status defaultSInt32ValueForKey(std::string_view key, std::int32_t& value) const;
  Status defaultDoubleValueForKey(std::string_view key, double& value) const;
  Status defaultBoolValueForKey(std::string_view key, bool& value) const;
  Status defaultDataValueForKey(std::string_view key, yuld::Value& value) const;
  Status defaultPMRectValueForKey(std::string_view key, PMRect& value) const;
  Status defaultSInt32RangeValueForKey(std::string_view key, std::int32_t& minValue,
                                       std::int32_t& maxValue) const;
  Status defaultDoubleRangeValueForKey(std::string_view key, double& minValue,
                                       double& maxValue) const;
  // The ticket is lent: the wrapper takes no reference on it.
  Status defaultPMTicketValueForKey(std::string_view key, yuld::pm::Ticket*& value) const;
  // The very array the template holds.
  Status constraintArrayValueForKey(std::string_view key, yuld::Value& value) const;
  Status constraintCFRangeValueForKey(std::string_view key, yuld::Value& minValue,
                                      yuld::Value& maxValue) const;
  Status constraintSInt32RangeValueForKey(std::string_view key, std::int32_t& minValue,
                                          std::int32_t& maxValue) const;
  Status constraintSInt32RangesValueForKey(std::string_view key, std::int32_t& minForMinValue,
                                           std::int32_t& maxForMinValue,
                                           std::int32_t& minForMaxValue,
                                           std::int32_t& maxForMaxValue) const;
  Status constraintDoubleRangeValueForKey(std::string_view key, double& minValue,
                                          double& maxValue) const;
  Status constraintDoubleRangesValueForKey(std::string_view key, double& minForMinValue,
                                           double& maxForMinValue, double& minForMaxValue,
                                           double& maxForMaxValue) const;
  // The count is the room in the list on the way in and the constraint's count on the way
  // out; a null list asks for the count only.
  Status constraintSInt32ListValueForKey(std::string_view key, std::uint32_t* listSize,
                                         std::int32_t* list) const;
  Status constraintDoubleListValueForKey(std::string_view key, std::uint32_t* listSize,
                                         double* list) const;
  Status constraintPMRectListValueForKey(std::string_view key, std::uint32_t* listSize,
                                         PMRect* list) const;
  Status constraintListTicketValueForKey(std::string_view key, yuld::pm::Ticket*& value) const;

  // InternalMethod
  static Status nsObjectValueFromCFObject(const yuld::Value& value, yuld::Value& object);

 protected:
  template <class Wrapper>
  static std::unique_ptr<Wrapper> createWrapper() {
    auto wrapper = std::make_unique<Wrapper>();
    if (wrapper->initializeClass() != kNoErr) return nullptr;
    return wrapper;
  }

 private:
  yuld::pm::Template* mPMTemplate = nullptr;
  bool mIsOwner = false;
};
