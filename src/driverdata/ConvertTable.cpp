/*
 * Fills a table from the machine folder's "ConvertTable" xml resource and wraps single entries of
 * it as records.
 */
#include "driverdata/ConvertTable.h"

#include "driverdata/DataFolder.h"

// The last argument marks the file as optional, which decides how a missing file is answered.
Status CQOLYPTConvertTable::loadConvertTable(const std::optional<std::string>& machineBundleName,
                                             const std::optional<std::string>& driverBasePath) {
  return yuld::loadDataFolderResource(*this, driverBasePath, yuld::kMachineSubfolder,
                                      machineBundleName, "ConvertTable", "xml", true);
}

std::unique_ptr<CQOLYPTConvertTableParameter> CQOLYPTConvertTable::convertTableSettingForKey(
    std::string_view name) const {
  return entryRecord(name, &CQOLYPTConvertTableParameter::setConvertTableInfo);
}
