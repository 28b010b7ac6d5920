// The paper data of the printer model (one entry per size code) with the common entries
// of its base resolution from the resource bundle; answers a merged record per paper.
#pragma once

#include <optional>

#include "driverdata/EngineReaders.h"
#include "driverdata/PaperSizeParameter.h"
#include "driverdata/Preference.h"

class CQOLYPTPaperSizeTable : public CQOLYPTPreference {
 public:
  // InitializeCleanupMethod
  static std::shared_ptr<CQOLYPTPaperSizeTable> create() {
    return yuldCreateShared<CQOLYPTPaperSizeTable>();
  }
  Status initializeClass() override;

  // SetupMethod
  // Kept without owning; it must precede the load, which reads its printer information.
  Status setupDataWithDataManager(const CQOLYPTPrinterInfoReader* dataManager);

  // PreferenceMethod
  Status loadPaperSizeTable(const std::optional<std::string>& machineBundleName,
                            const std::optional<std::string>& driverBasePath);

  // AccessorMethod
  yuld::Value paperSizeTableData() const { return dictionaryData(); }
  // The common entries of the last load, or none.
  const yuld::Value& paperSizeCommonInfo() const { return mPaperSizeCommonInfoP; }
  // A new record: the common entries with the paper's own laid over them (one level deep);
  // none when the machine data is no dictionary.
  std::unique_ptr<CQOLYPTPaperSizeParameter> paperSizeTableSettingForKey(
      std::string_view paperKey) const;

  // The resource name of the common entries for a base resolution.
  static std::string_view commonResourceName(double baseResolution);

 protected:
  // Nothing writes the contents: every reader shares the tree parsed once.
  bool isReadOnly() const override { return true; }

 private:
  const CQOLYPTPrinterInfoReader* mDataManagerP = nullptr;
  yuld::Value mPaperSizeCommonInfoP;
};
