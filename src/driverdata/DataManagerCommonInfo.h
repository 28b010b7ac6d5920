// The common information file of the resource bundle: option lists that the engine and the
// handlers treat specially, and the system data conditions.
#pragma once

#include <cstddef>

#include "driverdata/Preference.h"

class CQOLYPTDataManagerCommonInfo : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTDataManagerCommonInfo> create() {
    return yuldCreateShared<CQOLYPTDataManagerCommonInfo>();
  }

  // PreferenceMethod
  Status loadDataManagerCommonInfo();

  // AccessorMethod: each answers its entry when it has the expected kind, else none.
  yuld::Value dataManagerCommonInfo() const { return dictionaryData(); }
  yuld::Value defaultSettingOptions() const;
  yuld::Value globalSettingOptions() const;
  yuld::Value mediaSpecRangeOptions() const;
  yuld::Value pageSizeSpecRangeOptions() const;
  yuld::Value mediaSpecRangeFromConditionValueOptions() const;
  yuld::Value connectiveMediaSpecRangeOptions() const;
  yuld::Value directDataRangeOptions() const;
  yuld::Value doubleValueRangeSupportOptions() const;
  yuld::Value systemDataCondition() const;
  yuld::Value systemDataConditionAtIndex(std::size_t index) const;
  yuld::Value forceConstrainedValueCondition() const;
  yuld::Value forceEnabledDataValue() const;
  yuld::Value conditionDataForceSetDataInfos() const;
  yuld::Value conditionDataForceSetDataInfoForOption(std::string_view option) const;
  yuld::Value updatePaperSourceExtraLinkedValueOptions() const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }

 private:
  yuld::Value arrayEntry(std::string_view key) const;
};
