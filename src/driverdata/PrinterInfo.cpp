/*
 * Loads a machine bundle's PrinterInfo.xml from the data folder and wraps a requested section of
 * it in a parameter record, which is filled through the record's own setter.
 */
#include "driverdata/PrinterInfo.h"

#include "driverdata/DataFolder.h"

Status CQOLYPTPrinterInfo::loadPrinterInfo(const std::optional<std::string>& machineBundleName,
                                           const std::optional<std::string>& driverBasePath) {
  return yuld::loadDataFolderResource(*this, driverBasePath, yuld::kMachineSubfolder,
                                      machineBundleName, "PrinterInfo", "xml", false);
}

std::unique_ptr<CQOLYPTPrinterInfoParameter> CQOLYPTPrinterInfo::printerInfoDataSettingForKey(
    std::string_view section) const {
  return entryRecord(section, &CQOLYPTPrinterInfoParameter::setPrinterInfoInfo);
}
