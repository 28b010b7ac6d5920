// Lookups in the driver's data folders (the machine folder, the command module folder, a
// support-printers bundle): a folder under the driver base path, read as a bundle afresh
// for each lookup; and the files of the cache folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/Status.h"

class CQOLYPTPreference;

namespace yuld {

class Bundle;

// The folder made by plain concatenation of the driver base path, `subfolder` and `name`,
// resolved under the root folder like every platform path; none when either part is
// absent.
std::optional<std::string> driverDataFolderPath(const std::optional<std::string>& driverBasePath,
                                                std::string_view subfolder,
                                                const std::optional<std::string>& name);

// While a scope lives, the data-folder bundles that its thread opens stay open and each
// folder is resolved once, so that a set-up reading several files of one folder meets one
// state of it and does not resolve it again for each file. Scopes nest.
class DataFolderScope {
 public:
  DataFolderScope();
  ~DataFolderScope();
  DataFolderScope(const DataFolderScope&) = delete;
  DataFolderScope& operator=(const DataFolderScope&) = delete;

  // The bundle at the folder, opened once within the innermost scope of the thread (when
  // there is one); none when the folder is no bundle.
  static std::shared_ptr<Bundle> bundleAt(const std::string& folder);

 private:
  std::vector<std::pair<std::string, std::shared_ptr<Bundle>>> held_;
  DataFolderScope* previous_;
};

// The path of the resource of that name and type in the bundle at the folder, or none.
std::optional<std::string> dataFolderResourcePath(const std::string& folder, std::string_view name,
                                                  std::string_view type);

// The paths of every resource of that type in the bundle at the folder, in the lookup's
// order; none when there is no bundle at the folder.
std::optional<std::vector<std::string>> dataFolderResourcePaths(const std::string& folder,
                                                                std::string_view type);

// Loads the named resource of the folder into the table. A folder that cannot be named
// gives -50; a resource that is not found gives -50, or 0 with the table left as it is
// when the file is optional.
Status loadDataFolderResource(CQOLYPTPreference& table,
                              const std::optional<std::string>& driverBasePath,
                              std::string_view subfolder, const std::optional<std::string>& name,
                              std::string_view resourceName, std::string_view resourceType,
                              bool optional);

// The file "<vendor prefix>.<name><suffix>" of the cache folder of the driver preference and
// global settings files, resolved under the root folder.
std::string cacheFilePath(std::string_view name, std::string_view suffix);

inline constexpr std::string_view kMachineSubfolder = "/Machine/";
inline constexpr std::string_view kCommandModuleSubfolder = "/CmdData/";
inline constexpr std::string_view kSupportPrintersSubfolder = "/SupportPrinters/";

}  // namespace yuld
