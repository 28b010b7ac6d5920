// Maps the size part of a platform paper name (the text before its last ".") to the
// driver's size code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driverdata/Preference.h"

class CQOLYPTOSPaperName : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTOSPaperName> create() {
    return yuldCreateShared<CQOLYPTOSPaperName>();
  }

  // PreferenceMethod
  Status loadOSPaperName();

  // AccessorMethod
  yuld::Value osPaperNameInfo() const { return dictionaryData(); }
  // The size code when the entry is one string, else none.
  std::optional<std::string> paperSizeIDFromOSPaperName(std::string_view paperName) const;
  // With an allowed list, an entry that is an array answers its first element (in array
  // order) that the list holds; a string entry answers itself either way.
  std::optional<std::string> paperSizeIDFromOSPaperName(
      std::string_view paperName, const std::optional<std::vector<std::string>>& sizeRange) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }
};

namespace yuld {

// The parts of a platform paper name split at its last ".": the size part (the whole name
// without a ".") and the source part (empty without a ".").
std::string_view osPaperSizePart(std::string_view paperName);
std::string_view osPaperSourcePart(std::string_view paperName);

}  // namespace yuld
