/*
 * Builds a folder path from a driver base path, a subfolder and a name, opens the folder as a
 * bundle and finds or loads files in it. The path lookups and the loader open bundles through
 * DataFolderScope::bundleAt, which reuses those held by the thread's innermost scope. That scope
 * is reached through a thread-local pointer, and previous_ links it to the one around it.
 */
#include "driverdata/DataFolder.h"

#include "driverdata/Preference.h"
#include "engine/Vocabulary.h"
#include "os/Bundle.h"
#include "os/Paths.h"
#include "os/Trace.h"
#include "platform/Vendor.h"

namespace yuld {

std::optional<std::string> driverDataFolderPath(const std::optional<std::string>& driverBasePath,
                                                std::string_view subfolder,
                                                const std::optional<std::string>& name) {
  if (!driverBasePath || !name) return std::nullopt;
  std::string folder = *driverBasePath;
  // The subfolder constants carry both slashes: "/base", "/Machine/" and "M1" join to
  // "/base/Machine/M1" before rooting.
  folder += subfolder;
  folder += *name;
  return rootedPath(folder);
}

std::string cacheFilePath(std::string_view name, std::string_view suffix) {
  std::string path(kDriverPreferenceFolder);
  path += kVendorDomainPrefix;
  path += '.';
  path += name;
  path += suffix;
  return rootedPath(path);
}

namespace {

thread_local DataFolderScope* currentScope = nullptr;

// The PPD keyword that names the folder of a driver data subfolder.
const char* folderNameKeyword(std::string_view subfolder) {
  if (subfolder == kCommandModuleSubfolder) return kCommandModuleNameKeyword;
  if (subfolder == kSupportPrintersSubfolder) return kSupportPrintersBundleNameKeyword;
  return kMachineBundleNameKeyword;
}

}  // namespace

DataFolderScope::DataFolderScope() : previous_(currentScope) { currentScope = this; }

// Scopes must end in reverse order of creation and on their own thread, as locals do, or this
// restores the wrong pointer.
DataFolderScope::~DataFolderScope() { currentScope = previous_; }

std::shared_ptr<Bundle> DataFolderScope::bundleAt(const std::string& folder) {
  DataFolderScope* scope = currentScope;
  if (scope != nullptr) {
    // Only the innermost scope is searched, by exact path text, so "/a/b" and "/a/b/" count as two
    // folders.
    for (const auto& [path, bundle] : scope->held_) {
      if (path == folder) return bundle;
    }
  }
  auto bundle = Bundle::withPath(folder);
  // A failed open is not remembered, so the next lookup of that folder tries again.
  if (bundle && scope != nullptr) scope->held_.emplace_back(folder, bundle);
  return bundle;
}

std::optional<std::string> dataFolderResourcePath(const std::string& folder, std::string_view name,
                                                  std::string_view type) {
  auto bundle = DataFolderScope::bundleAt(folder);
  if (!bundle) return std::nullopt;
  return bundle->pathForResource(name, type);
}

std::optional<std::vector<std::string>> dataFolderResourcePaths(const std::string& folder,
                                                                std::string_view type) {
  auto bundle = DataFolderScope::bundleAt(folder);
  if (!bundle) return std::nullopt;
  return bundle->pathsForResources(type);
}

Status loadDataFolderResource(CQOLYPTPreference& table,
                              const std::optional<std::string>& driverBasePath,
                              std::string_view subfolder, const std::optional<std::string>& name,
                              std::string_view resourceName, std::string_view resourceType,
                              bool optional) {
  try {
    auto folder = driverDataFolderPath(driverBasePath, subfolder, name);
    if (!folder) {
      YULD_TRACE_NOTE("the PPD has no *%s",
                      !driverBasePath ? kDriverBasePathKeyword : folderNameKeyword(subfolder));
      return kParamErr;
    }
    auto bundle = DataFolderScope::bundleAt(*folder);
    auto path = bundle ? bundle->pathForResource(resourceName, resourceType) : std::nullopt;
    // This test comes before the bundle check, so an optional resource also succeeds when the
    // folder itself is no bundle.
    if (!path && optional) return kNoErr;
    if (!bundle) {
      // Both optionals can be dereferenced here, because a folder is only made when both are
      // present.
      YULD_TRACE_NOTE(
          "%s",
          missingEntryCause(rootedPath(*driverBasePath + std::string(subfolder)), *name).c_str());
      return kParamErr;
    }
    if (!path) {
      // The lengths are passed explicitly because a string_view need not end in a null character.
      YULD_TRACE_NOTE("cannot find %.*s.%.*s in %s", static_cast<int>(resourceName.size()),
                      resourceName.data(), static_cast<int>(resourceType.size()),
                      resourceType.data(), folder->c_str());
      return kParamErr;
    }
    return table.loadPreference(*path);
  } catch (...) {
    YULD_CAUGHT("loadDataFolderResource");
    return kParamErr;
  }
}

}  // namespace yuld
