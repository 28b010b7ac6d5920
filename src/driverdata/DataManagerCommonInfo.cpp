/*
 * Loads the "DataManagerCommonInfo" resource and answers its entries by fixed keys. Each entry is
 * checked for its kind, so a missing entry and one of the wrong kind look alike to the caller.
 * Most accessors expect an array and share arrayEntry; the force-set lookups expect dictionaries
 * instead.
 */
#include "driverdata/DataManagerCommonInfo.h"

#include "driverdata/ResourceBundleTable.h"

Status CQOLYPTDataManagerCommonInfo::loadDataManagerCommonInfo() {
  return yuld::loadResourceBundleFile(*this, "DataManagerCommonInfo");
}

// The kind check for the list accessors is kept here, so a new one needs only its key.
yuld::Value CQOLYPTDataManagerCommonInfo::arrayEntry(std::string_view key) const {
  return yuld::valueIfType(dictionaryEntry(key), yuld::ValueType::Array);
}

yuld::Value CQOLYPTDataManagerCommonInfo::defaultSettingOptions() const {
  return arrayEntry("DefaultSettingOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::globalSettingOptions() const {
  return arrayEntry("GlobalSettingOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::mediaSpecRangeOptions() const {
  return arrayEntry("MediaSpecRangeOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::pageSizeSpecRangeOptions() const {
  return arrayEntry("PageSizeSpecRangeOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::mediaSpecRangeFromConditionValueOptions() const {
  return arrayEntry("MediaSpecRangeFromConditionValueOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::connectiveMediaSpecRangeOptions() const {
  return arrayEntry("ConnectiveMediaSpecRangeOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::directDataRangeOptions() const {
  return arrayEntry("DirectDataRangeOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::doubleValueRangeSupportOptions() const {
  return arrayEntry("DoubleValueRangeSupportOptions");
}
yuld::Value CQOLYPTDataManagerCommonInfo::systemDataCondition() const {
  return arrayEntry("SystemDataCondition");
}
yuld::Value CQOLYPTDataManagerCommonInfo::systemDataConditionAtIndex(std::size_t index) const {
  // Kept in a local because `array` points into it until the element has been taken.
  yuld::Value conditions = systemDataCondition();
  const yuld::Array* array = conditions.asArray();
  // With two conditions, indexes 0 and 1 pass and 2 gives none, so a caller can count up until
  // none comes back if the elements are all dictionaries.
  if (!array || index >= array->size()) return {};
  return yuld::valueIfType((*array)[index], yuld::ValueType::Dictionary);
}
yuld::Value CQOLYPTDataManagerCommonInfo::forceConstrainedValueCondition() const {
  return arrayEntry("ForceConstrainedValueCondition");
}
yuld::Value CQOLYPTDataManagerCommonInfo::forceEnabledDataValue() const {
  return arrayEntry("ForceEnabledDataValue");
}
// This entry is a dictionary keyed by option, so arrayEntry would answer none for it.
yuld::Value CQOLYPTDataManagerCommonInfo::conditionDataForceSetDataInfos() const {
  return yuld::valueIfType(dictionaryEntry("ConditionDataForceSetData"),
                           yuld::ValueType::Dictionary);
}
yuld::Value CQOLYPTDataManagerCommonInfo::conditionDataForceSetDataInfoForOption(
    std::string_view option) const {
  yuld::Value infos = conditionDataForceSetDataInfos();
  const yuld::Dictionary* dictionary = infos.asDictionary();
  if (!dictionary) return {};
  // An option without a dictionary of its own gives the same none as a missing table.
  return yuld::valueIfType(dictionary->get(option), yuld::ValueType::Dictionary);
}
yuld::Value CQOLYPTDataManagerCommonInfo::updatePaperSourceExtraLinkedValueOptions() const {
  return arrayEntry("UpdatePaperSourceExtraLinkedValueOptions");
}
