// The optional paper path file of the machine folder: the paper type of each feed source.
#pragma once

#include <cstdint>
#include <optional>

#include "driverdata/Preference.h"

class CQOLYPTPaperPathInfo : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPaperPathInfo> create() {
    return yuldCreateShared<CQOLYPTPaperPathInfo>();
  }

  // PreferenceMethod
  // A machine folder without the file leaves the table empty and answers 0.
  Status loadPaperPathInfo(const std::optional<std::string>& machineBundleName,
                           const std::optional<std::string>& driverBasePath);

  // AccessorMethod
  yuld::Value paperPathInfoData() const { return dictionaryData(); }
  // The feed source's entry under "FeedSourceInfo", or none.
  yuld::Value feedSourceInfoWithFeedSource(std::string_view feedSource) const;
  // 1 cut sheet, 2 roll paper; 0 when not given as a number.
  std::int32_t paperType(std::string_view feedSource) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }
};
