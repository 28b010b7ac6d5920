/*
 * Fills a table from the machine folder's "CommandSpec" xml resource and wraps single entries of
 * it as records.
 */
#include "driverdata/CommandSpec.h"

#include "driverdata/DataFolder.h"

Status CQOLYPTCommandSpec::loadCommandSpec(const std::optional<std::string>& machineBundleName,
                                           const std::optional<std::string>& driverBasePath) {
  return yuld::loadDataFolderResource(*this, driverBasePath, yuld::kMachineSubfolder,
                                      machineBundleName, "CommandSpec", "xml", true);
}

std::unique_ptr<CQOLYPTCommandSpecParameter> CQOLYPTCommandSpec::commandSpecSettingForKey(
    std::string_view name) const {
  // The member pointer tells the shared lookup which setter puts the entry into the new record.
  return entryRecord(name, &CQOLYPTCommandSpecParameter::setCommandSpecInfo);
}
