// The properties of every paper source the driver knows, from the resource bundle.
#pragma once

#include <cstdint>

#include "driverdata/Preference.h"

class CQOLYPTPaperSourceInfo : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPaperSourceInfo> create() {
    return yuldCreateShared<CQOLYPTPaperSourceInfo>();
  }

  // PreferenceMethod
  Status loadPaperSourceInfo();

  // AccessorMethod
  yuld::Value paperSourceInfos() const { return dictionaryData(); }
  // The source's entry when it is a dictionary, else none.
  yuld::Value paperSourceInfo(std::string_view paperSource) const;
  // Each: the entry's number (a fraction cut toward zero); 0 when the source, the key or a
  // number is missing.
  std::int32_t borderlessPaperSourceType(std::string_view paperSource) const;
  std::int32_t borderType(std::string_view paperSource) const;
  std::int32_t paperType(std::string_view paperSource) const;
  std::int32_t expansionType(std::string_view paperSource) const;
  std::int32_t marginType(std::string_view paperSource) const;
  std::int32_t bottomMarginType(std::string_view paperSource) const;
  std::int32_t bottomMarginTypeAppend(std::string_view paperSource) const;
  std::int32_t printerType(std::string_view paperSource) const;
  std::int32_t paperSourcePriority(std::string_view paperSource) const;
  // The array of sources serving borderless printing, or none.
  yuld::Value borderlessPrintingPaperSources(std::string_view paperSource) const;

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }

 private:
  std::int32_t integerEntry(std::string_view paperSource, std::string_view key) const;
};
