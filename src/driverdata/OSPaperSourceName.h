// Maps the source part of a platform paper name (the text after its last ".") to the
// driver's paper-source code.
#pragma once

#include <optional>
#include <string>

#include "driverdata/Preference.h"

class CQOLYPTOSPaperSourceName : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTOSPaperSourceName> create() {
    return yuldCreateShared<CQOLYPTOSPaperSourceName>();
  }

  // PreferenceMethod
  Status loadOSPaperSourceName();

  // AccessorMethod
  yuld::Value osPaperSourceNameInfo() const { return dictionaryData(); }
  std::optional<std::string> paperSourceIDFromOSPaperName(std::string_view paperName) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }
};
