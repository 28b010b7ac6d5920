// The printer queue's driver preference: ink set, ink selector, unit states and automatic
// feed condition, from the file that another driver component writes in the cache folder,
// or, for the ink set and unit states, from PPD keywords.
#pragma once

#include <optional>
#include <string>

#include "driverdata/Preference.h"

class CQOLYPTAttributeDataType;

class CQOLYPTDriverPreference : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTDriverPreference> create() {
    return yuldCreateShared<CQOLYPTDriverPreference>();
  }
  Status initializeClass() override;

  // PreferenceMethod
  // With a PPD file object only that object is kept (no file is read, earlier contents
  // stay); without one the queue's file is loaded.
  Status loadDriverPreference(const std::optional<std::string>& printerPrefID,
                              std::shared_ptr<const CQOLYPTAttributeDataType> ppdFileType);
  // The file of a printer preference ID.
  static std::string driverPreferencePath(std::string_view printerPrefID);

  // AccessorMethod
  Status autoCutter(yuld::Value& autoCutter) const;
  Status currentInkSet(yuld::Value& inkSet) const;
  Status currentInkSelector(std::string& inkSelector) const;
  Status doubleSideUnitState(yuld::Value& state) const;
  Status HDDOptionUnitState(yuld::Value& state) const;
  Status autoFeedCondition(yuld::Value& condition) const;
  Status printerURI(yuld::Value& printerURI) const;
  yuld::Value driverPreferenceData() const { return dictionaryData(); }
  yuld::Value driverPreferenceSettingForKey(std::string_view key) const {
    return dictionaryEntry(key);
  }
  const std::shared_ptr<const CQOLYPTAttributeDataType>& ppdFileType() const {
    return mPPDFileTypeP;
  }

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }

 private:
  // The PPD keyword's number when a PPD file object is held, else the file's entry.
  Status unitValue(std::string_view ppdKeyword, std::string_view fileKey, yuld::Value& value) const;
  Status fileEntry(std::string_view key, yuld::Value& value) const;

  std::shared_ptr<const CQOLYPTAttributeDataType> mPPDFileTypeP;
};
