/*
 * Finds the library's resource bundle and answers resource paths, localized strings and the
 * version from it. initializeClass must run first: it works out the folder of the running code and
 * stores the bundle found in mWrapperBundleP. The instance lookups read that pointer and answer
 * nullopt while it is empty.
 */
#include "driverdata/DataManagerWrapperBundle.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>

#include "driverdata/Preference.h"
#include "os/Bundle.h"
#include "os/Paths.h"
#include "os/PropertyList.h"
#include "os/Trace.h"
#include "platform/Vendor.h"

namespace {

// The folder of the binary that holds this code: the shared library, or a program that
// links the library's code statically.
std::optional<std::string> folderOfOwnBinary() {
  Dl_info info{};
  link_map* map = nullptr;
  // The function's own address identifies the binary. dladdr1 finds the loaded object that
  // contains it and, with RTLD_DL_LINKMAP, also hands back its link map; a result of 0 means
  // failure.
  if (dladdr1(reinterpret_cast<void*>(&folderOfOwnBinary), &info, reinterpret_cast<void**>(&map),
              RTLD_DL_LINKMAP) == 0) {
    return std::nullopt;
  }
  std::string binary;
  if (map && map->l_name && map->l_name[0] != '\0') {
    binary = map->l_name;
  } else {
    // The main program: its link map carries no name.
    char buffer[PATH_MAX];
    // readlink writes no terminating null, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::nullopt;
    binary.assign(buffer, static_cast<std::size_t>(length));
  }
  char resolved[PATH_MAX];
  // Symbolic links are resolved so that the folder is the one where the file really lies; if that
  // fails, the unresolved path is used.
  if (realpath(binary.c_str(), resolved)) binary = resolved;
  auto slash = binary.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  // "/usr/lib/x.so" gives "/usr/lib". For "/x" the slash is at 0, and keeping one character gives
  // "/" instead of an empty string.
  return binary.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

CQOLYPTDataManagerWrapperBundle::CQOLYPTDataManagerWrapperBundle() = default;
CQOLYPTDataManagerWrapperBundle::~CQOLYPTDataManagerWrapperBundle() = default;

std::shared_ptr<CQOLYPTDataManagerWrapperBundle> CQOLYPTDataManagerWrapperBundle::create() {
  return yuldCreateShared<CQOLYPTDataManagerWrapperBundle>();
}

std::string CQOLYPTDataManagerWrapperBundle::bundleIdentifier() {
  return std::string(yuld::kVendorDomainPrefix) + ".YULDDataManager";
}

std::string_view CQOLYPTDataManagerWrapperBundle::bundleFolderName() {
  return "YULDDataManager.bundle";
}

std::string_view CQOLYPTDataManagerWrapperBundle::installPath() {
  return "/Library/Printers/TALVO/Dravenline2/Libraries/YULDDataManager.framework";
}

std::shared_ptr<yuld::Bundle> CQOLYPTDataManagerWrapperBundle::findWrapperBundle(
    const std::optional<std::string>& libraryFolder) {
  const std::string identifier = bundleIdentifier();
  // A bundle already known by the identifier wins before any folder is tried.
  if (auto known = yuld::Bundle::withIdentifier(identifier)) return known;
  // The bundle beside the library counts only when it carries the library's identifier.
  if (libraryFolder) {
    auto beside = yuld::Bundle::withPath(yuld::joinPath(*libraryFolder, bundleFolderName()));
    if (beside && beside->identifier() == identifier) return beside;
  }
  return yuld::Bundle::withPath(yuld::rootedPath(installPath()));
}

Status CQOLYPTDataManagerWrapperBundle::initializeClass() {
  // Cleared first, so a repeated call cannot keep the earlier bundle when the new search fails.
  mWrapperBundleP.reset();
  try {
    // The folder is worked out on the first call and shared by all instances, even when the answer
    // is none; after an exception the next call tries again.
    static const std::optional<std::string> ownFolder = folderOfOwnBinary();
    mWrapperBundleP = findWrapperBundle(ownFolder);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManagerWrapperBundle::initializeClass");
    // A bundle that cannot be found is no failure here; the lookups answer none.
    mWrapperBundleP.reset();
  }
  // Success is answered even without a bundle, so a caller that needs one must test nsBundle().
  return kNoErr;
}

std::optional<std::string> CQOLYPTDataManagerWrapperBundle::pathForResource(
    std::string_view name, std::string_view type) const {
  // The shorter forms pass empty views for what they lack, which leaves the null check to the
  // four-argument form.
  return pathForResource(name, type, {}, {});
}

std::optional<std::string> CQOLYPTDataManagerWrapperBundle::pathForResource(
    std::string_view name, std::string_view type, std::string_view directory) const {
  return pathForResource(name, type, directory, {});
}

std::optional<std::string> CQOLYPTDataManagerWrapperBundle::pathForResource(
    std::string_view name, std::string_view type, std::string_view directory,
    std::string_view localization) const {
  if (!mWrapperBundleP) return std::nullopt;
  return mWrapperBundleP->pathForResource(name, type, directory, localization);
}

std::string CQOLYPTDataManagerWrapperBundle::localizedStringInBundle(
    const yuld::Bundle& bundle, std::string_view key, const std::optional<std::string>& language) {
  // A string table is a property list "<table>.strings" of key to string.
  std::string table =
      language && !language->empty() ? *language + "_Localizable" : std::string("Localizable");
  // Language "fr" selects "fr_Localizable.strings". If that table is missing, unreadable or lacks
  // the key, the default table is not tried and the key itself is answered.
  if (auto path = bundle.pathForResource(table, "strings")) {
    yuld::Value strings;
    if (yuld::readPropertyListFile(*path, strings) == kNoErr) {
      if (const yuld::Dictionary* entries = strings.asDictionary()) {
        if (const std::string* text = entries->findString(key)) return *text;
      }
    }
  }
  return std::string(key);
}

std::optional<std::string> CQOLYPTDataManagerWrapperBundle::localizedStringForKey(
    std::string_view key, const std::optional<std::string>& language) const {
  if (!mWrapperBundleP) return std::nullopt;
  return localizedStringInBundle(*mWrapperBundleP, key, language);
}

std::optional<std::string> CQOLYPTDataManagerWrapperBundle::versionString() const {
  if (!mWrapperBundleP) return std::nullopt;
  const yuld::Dictionary* info = mWrapperBundleP->infoDictionary().asDictionary();
  // Without a version string the answer is nullopt, the same as without a bundle.
  const std::string* version = info ? info->findString("CFBundleVersion") : nullptr;
  return version ? std::optional<std::string>(*version) : std::nullopt;
}
