/*
 * Joins two sources of paper data: the machine folder's own file and a common file chosen by the
 * printer's base resolution. The data manager must be set first, since the load asks its printer
 * information for that resolution and fails without it. The load keeps the two trees apart, and
 * they are merged anew for each paper asked for.
 */
#include "driverdata/PaperSizeTable.h"

#include "driverdata/DataFolder.h"
#include "driverdata/DataManagerWrapperBundle.h"
#include "driverdata/PrinterInfo.h"
#include "driverdata/PropertyListFile.h"
#include "os/Trace.h"

Status CQOLYPTPaperSizeTable::initializeClass() {
  Status status = CQOLYPTPreference::initializeClass();
  if (status != kNoErr) return status;
  mDataManagerP = nullptr;
  mPaperSizeCommonInfoP = {};
  return kNoErr;
}

Status CQOLYPTPaperSizeTable::setupDataWithDataManager(
    const CQOLYPTPrinterInfoReader* dataManager) {
  mDataManagerP = dataManager;
  return kNoErr;
}

std::string_view CQOLYPTPaperSizeTable::commonResourceName(double baseResolution) {
  // The comparison is exact: 600.0 selects the 600 file, but 599.9 or 1200.0 ends at the general
  // name.
  if (baseResolution == 600.0) return "PaperDataCommon600";
  if (baseResolution == 300.0) return "PaperDataCommon300";
  return "PaperDataCommon";
}

Status CQOLYPTPaperSizeTable::loadPaperSizeTable(
    const std::optional<std::string>& machineBundleName,
    const std::optional<std::string>& driverBasePath) {
  try {
    Status status = yuld::loadDataFolderResource(*this, driverBasePath, yuld::kMachineSubfolder,
                                                 machineBundleName, "PaperData", "xml", false);
    if (status != kNoErr) return status;

    std::shared_ptr<CQOLYPTPrinterInfo> printerInfo =
        mDataManagerP ? mDataManagerP->printerInfo() : nullptr;
    auto driverInfo =
        printerInfo ? printerInfo->printerInfoDataSettingForKey("DriverInfo") : nullptr;
    if (!driverInfo) {
      YULD_TRACE_NOTE("no paper size table: the printer information has no DriverInfo section");
      return kParamErr;
    }

    // The common entries never fail the load: a missing file leaves none.
    yuld::Value common;
    auto bundle = CQOLYPTDataManagerWrapperBundle::create();
    if (bundle) {
      auto path =
          bundle->pathForResource(commonResourceName(driverInfo->baseResolution()), "plist");
      if (path) {
        common = CQOLYPTPropertyListFile::propertyListDataFromFilePath(
            *path, CQOLYPTPropertyListFile::kImmutable);
      }
    }
    // This assignment also runs when no file was found or its root is no dictionary, so the common
    // entries of an earlier load do not linger.
    mPaperSizeCommonInfoP = yuld::valueIfType(common, yuld::ValueType::Dictionary);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeTable::loadPaperSizeTable");
    return kParamErr;
  }
}

std::unique_ptr<CQOLYPTPaperSizeParameter> CQOLYPTPaperSizeTable::paperSizeTableSettingForKey(
    std::string_view paperKey) const {
  yuld::Value table = paperSizeTableData();
  if (!table) return nullptr;
  // The entries are laid over a copy, because writing into the common dictionary would carry one
  // paper's values into the next paper's record.
  yuld::Value merged =
      mPaperSizeCommonInfoP ? mPaperSizeCommonInfoP.shallowCopy() : yuld::Value::dictionary();
  yuld::Dictionary* entries = merged.asDictionary();
  // A paper without an entry of its own still gets a record, made of the common entries alone.
  if (const yuld::Dictionary* own = table.asDictionary()->findDictionary(paperKey)) {
    // The paper's own value wins: common A=1, B=2 with own B=3 gives A=1, B=3. A nested dictionary
    // is replaced whole, not merged.
    for (const auto& [key, value] : own->entries()) entries->set(key, value);
  }
  auto record = CQOLYPTPaperSizeParameter::create();
  if (record) record->setPaperSizeTableInfo(std::move(merged));
  return record;
}
