/*
 * Turns a folder path into a shared object that finds resources in the folder and loads its code,
 * with one live object per canonical path. A request goes through a process-wide registry under
 * its mutex: the folder's identity is checked, its layout is reused or resolved, and an open
 * object is returned or a new one built. Resource lookups start from the folder paths fixed at
 * construction and read the disk on each call. Code loading is counted under a separate mutex in
 * each object; every load handed out holds the bundle, and giving back the last one closes the
 * library.
 */
#include "os/Bundle.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "os/File.h"
#include "os/Locale.h"
#include "os/Paths.h"
#include "os/PropertyList.h"

namespace yuld {

// Where a bundle folder keeps its parts.
struct Bundle::Layout {
  std::string canonicalPath;
  std::string infoPath;
  std::string resourcesPath;
  std::string executableFolder;
};

namespace {

constexpr std::string_view kLocalizationSuffix = ".lproj";

using Layout = Bundle::Layout;

// A folder asked for before, with what was resolved of it, kept while the folder's identity
// stays and is settled: its canonical path and layout are not resolved again.
struct KnownFolder {
  FileIdentity identity;
  Layout layout;
};

// One mutex guards all three containers. `open` holds weak pointers and keeps no bundle alive,
// while `registered` holds strong ones and does. A link and its target have separate entries in
// `known` but share one in `open`, which is keyed by canonical path.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<Bundle>, std::less<>> open;
  std::vector<std::shared_ptr<Bundle>> registered;
  std::map<std::string, KnownFolder, std::less<>> known;  // by the path asked for
};

Registry& registry() {
  static Registry instance;
  return instance;
}

std::optional<std::string> canonicalPath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

// "Foo.bundle" gives "Foo" and "a.b.c" gives "a.b". A name whose only dot comes first, such as
// ".hidden", is kept whole.
std::string withoutExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string lastComponent(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Drops one leading dot of the type, so "icon" with "png" or ".png" gives "icon.png".
std::string fileName(std::string_view name, std::string_view type) {
  if (type.starts_with('.')) type.remove_prefix(1);
  std::string out(name);
  if (!type.empty()) {
    out += '.';
    out += type;
  }
  return out;
}

// At least one character must stand before the dot: for type "png", "a.png" passes (5 > 4) but
// ".png" does not (4 > 4 fails). An empty type matches every name.
bool hasType(std::string_view name, std::string_view type) {
  if (type.starts_with('.')) type.remove_prefix(1);
  if (type.empty()) return true;
  return name.size() > type.size() + 1 && name.ends_with(type) &&
         name[name.size() - type.size() - 1] == '.';
}

Layout layoutOf(std::string canonicalPath) {
  Layout layout;
  layout.canonicalPath = std::move(canonicalPath);
  // Refers to the member and not to the parameter, which has just been moved from.
  const std::string& path = layout.canonicalPath;
  if (folderExists(joinPath(path, "Contents"))) {
    const std::string contents = joinPath(path, "Contents");
    layout.infoPath = joinPath(contents, "Info.plist");
    layout.resourcesPath = joinPath(contents, "Resources");
    layout.executableFolder = joinPath(contents, "MacOS");
  } else if (folderExists(joinPath(path, "Versions/Current"))) {
    const std::string current = joinPath(path, "Versions/Current");
    // Set before infoPath, which is built from it in this branch.
    layout.resourcesPath = joinPath(current, "Resources");
    layout.infoPath = joinPath(layout.resourcesPath, "Info.plist");
    layout.executableFolder = current;
  } else {
    layout.infoPath = joinPath(path, "Info.plist");
    layout.resourcesPath = path;
    layout.executableFolder = path;
  }
  return layout;
}

// The layout of the folder at the path, none when it names no folder. Resolved again when
// the folder changed since, or changed too recently to tell.
std::optional<Layout> knownLayout(Registry& shared, const std::string& path) {
  // The caller must hold the registry mutex, as `known` is read and changed here. The identity is
  // taken before the path is resolved, so a change made in between leaves the older identity in
  // the cache, and the next request sees a mismatch and resolves again.
  FileIdentity identity;
  bool settled = false;
  if (path.empty() || fileIdentity(path, identity, settled) != kNoErr || !S_ISDIR(identity.mode)) {
    return std::nullopt;
  }
  auto known = shared.known.find(path);
  if (known != shared.known.end() && settled && known->second.identity == identity) {
    return known->second.layout;
  }
  const auto canonical = canonicalPath(path);
  if (!canonical || !folderExists(*canonical)) return std::nullopt;
  Layout layout = layoutOf(*canonical);
  // An identity that is not settled cannot prove that the folder stayed the same, so nothing is
  // cached for it and an earlier entry is dropped.
  if (settled) {
    shared.known[path] = {identity, layout};
  } else if (known != shared.known.end()) {
    shared.known.erase(known);
  }
  return layout;
}

}  // namespace

Bundle::Bundle(ConstructionKey, const Layout& layout)
    : path_(layout.canonicalPath),
      executableFolder_(layout.executableFolder),
      resourcesPath_(layout.resourcesPath) {
  Value info;
  // Bundles come and go with their holders; the same Info.plist is parsed once.
  if (readSharedPropertyListFile(layout.infoPath, info) == kNoErr && info.isDictionary()) {
    info_ = std::move(info);
  } else {
    // info_ is a dictionary from here on, whatever the file held. identifier(),
    // developmentRegion() and executablePath() rely on this when they dereference asDictionary()
    // without a check.
    info_ = Value::dictionary();
  }
}

Bundle::~Bundle() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

std::shared_ptr<Bundle> Bundle::withPath(const std::string& path) {
  Registry& shared = registry();
  // Held from the lookup to the insertion, so two threads asking for the same folder cannot each
  // build an object.
  const std::lock_guard lock(shared.mutex);
  const std::optional<Layout> layout = knownLayout(shared, path);
  if (!layout) return nullptr;
  auto& slot = shared.open[layout->canonicalPath];
  if (auto existing = slot.lock()) return existing;
  // The constructor runs under the registry mutex, which is not recursive, so it must not call
  // withPath or withIdentifier.
  auto bundle = std::make_shared<Bundle>(ConstructionKey{}, *layout);
  // Must come before the sweep: an empty weak pointer counts as expired, so the new entry would be
  // erased with the stale ones.
  slot = bundle;
  // Forget the folders whose bundles are gone.
  std::erase_if(shared.open, [](const auto& entry) { return entry.second.expired(); });
  return bundle;
}

std::shared_ptr<Bundle> Bundle::withIdentifier(std::string_view identifier) {
  if (identifier.empty()) return nullptr;
  Registry& shared = registry();
  const std::lock_guard lock(shared.mutex);
  // Registered bundles are found here too, because their strong pointers keep their `open` entries
  // alive. The map is ordered by path, so of two bundles with the same identifier the one whose
  // path sorts first is returned.
  for (const auto& [path, weak] : shared.open) {
    if (auto bundle = weak.lock(); bundle && bundle->identifier() == identifier) return bundle;
  }
  return nullptr;
}

std::shared_ptr<Bundle> Bundle::registerBundle(const std::string& path) {
  auto bundle = withPath(path);
  if (!bundle) return nullptr;
  Registry& shared = registry();
  // Locked only after withPath has returned, since that takes the same mutex. The local pointer
  // keeps the bundle alive in between, and a bundle registered twice is stored once.
  const std::lock_guard lock(shared.mutex);
  if (std::find(shared.registered.begin(), shared.registered.end(), bundle) ==
      shared.registered.end()) {
    shared.registered.push_back(bundle);
  }
  return bundle;
}

std::shared_ptr<Bundle> Bundle::main() {
  char executable[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
  if (length <= 0) return nullptr;
  // readlink writes no terminating null, so the string is built from the returned length.
  const std::string path(executable, static_cast<std::size_t>(length));
  constexpr std::string_view kExecutableFolder = "/Contents/MacOS/";
  // "/opt/Foo.app/Contents/MacOS/Foo" gives "/opt/Foo.app". An executable deeper down, such as
  // "MacOS/sub/tool", is turned away, as is a path with no folder before "/Contents". Searching
  // from the end picks the innermost of nested bundles.
  const auto position = path.rfind(kExecutableFolder);
  if (position == std::string::npos || position == 0 ||
      path.find('/', position + kExecutableFolder.size()) != std::string::npos) {
    return nullptr;
  }
  return withPath(path.substr(0, position));
}

std::string Bundle::identifier() const {
  const std::string* text = info_.asDictionary()->findString("CFBundleIdentifier");
  return text ? *text : std::string();
}

std::string Bundle::developmentRegion() const {
  const std::string* text = info_.asDictionary()->findString("CFBundleDevelopmentRegion");
  return text && !text->empty() ? *text : std::string("en");
}

std::optional<std::string> Bundle::executablePath() const {
  const std::string* named = info_.asDictionary()->findString("CFBundleExecutable");
  const std::string name =
      named && !named->empty() ? *named : withoutExtension(lastComponent(path_));
  // The name must be a single path component, so the result stays directly inside
  // executableFolder_. A bundle at "/" has an empty last component, and without a
  // CFBundleExecutable it ends here too.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    return std::nullopt;
  }
  std::string path = joinPath(executableFolder_, name);
  if (!fileExists(path)) return std::nullopt;
  return path;
}

std::vector<std::string> Bundle::localizations() const {
  std::vector<std::string> names;
  std::vector<std::string> found;
  if (folderEntries(resourcesPath_, names) != kNoErr) return found;
  for (const std::string& name : names) {
    // "en.lproj" gives "en". A folder named just ".lproj" is skipped, as it would give an empty
    // language name.
    if (name.size() > kLocalizationSuffix.size() && name.ends_with(kLocalizationSuffix) &&
        folderExists(joinPath(resourcesPath_, name))) {
      found.push_back(name.substr(0, name.size() - kLocalizationSuffix.size()));
    }
  }
  return found;
}

std::vector<std::string> Bundle::preferredLocalizations() const {
  const std::vector<std::string> available = localizations();
  if (available.empty()) return {};
  const std::string region = developmentRegion();
  std::vector<std::string> chosen =
      yuld::preferredLocalizations(available, preferredLanguages(), region);
  // With "Base", "de" and "en" available, region "en" and only "de" chosen, the result is "de",
  // "en", "Base". An extra that is already chosen keeps its earlier place.
  for (const std::string& extra : {region, std::string("Base")}) {
    if (std::find(available.begin(), available.end(), extra) != available.end() &&
        std::find(chosen.begin(), chosen.end(), extra) == chosen.end()) {
      chosen.push_back(extra);
    }
  }
  return chosen;
}

std::optional<std::string> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                   std::string_view subfolder,
                                                   std::string_view localization) const {
  const std::string file = fileName(name, type);
  if (file.empty()) return std::nullopt;
  const std::string global = joinPath(joinPath(resourcesPath_, subfolder), file);
  if (fileExists(global)) return global;
  // A localisation given by the caller is the only one searched, with no fallback to the preferred
  // ones.
  const std::vector<std::string> localizations =
      localization.empty() ? preferredLocalizations()
                           : std::vector<std::string>{std::string(localization)};
  for (const std::string& language : localizations) {
    const std::string folder =
        joinPath(resourcesPath_, language + std::string(kLocalizationSuffix));
    const std::string path = joinPath(joinPath(folder, subfolder), file);
    if (fileExists(path)) return path;
  }
  return std::nullopt;
}

std::vector<std::string> Bundle::pathsForResources(std::string_view type,
                                                   std::string_view subfolder) const {
  std::vector<std::string> folders = {joinPath(resourcesPath_, subfolder)};
  for (const std::string& language : preferredLocalizations()) {
    folders.push_back(
        joinPath(joinPath(resourcesPath_, language + std::string(kLocalizationSuffix)), subfolder));
  }
  std::vector<std::string> seen;
  std::vector<std::string> paths;
  for (const std::string& folder : folders) {
    std::vector<std::string> names;
    if (folderEntries(folder, names) != kNoErr) continue;
    for (const std::string& name : names) {
      // The suffix test matters for an empty type, which matches everything and would otherwise
      // let the language folders through.
      if (!hasType(name, type) || name.ends_with(kLocalizationSuffix)) continue;
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
      const std::string path = joinPath(folder, name);
      // Tested before the name is marked as seen, so an entry that fails does not hide a file of
      // the same name in a later folder.
      if (!fileExists(path)) continue;
      seen.push_back(name);
      paths.push_back(path);
    }
  }
  return paths;
}

bool Bundle::isLoaded() const {
  const std::lock_guard lock(mutex_);
  return loadCount_ > 0;
}

int Bundle::loadCount() const {
  const std::lock_guard lock(mutex_);
  return loadCount_;
}

Bundle::Load Bundle::load() {
  const std::lock_guard lock(mutex_);
  // The library is opened only when the count is zero. A failure leaves the count at zero and
  // returns an empty load, so a later call tries again.
  if (loadCount_ == 0) {
    const auto executable = executablePath();
    if (!executable) return Load();
    // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
    // the library's symbols out of the lookup for libraries loaded later. Its initialisers run
    // with mutex_ held, so they must not call this bundle's locking methods.
    void* handle = ::dlopen(executable->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return Load();
    handle_ = handle;
  }
  ++loadCount_;
  return Load(shared_from_this());
}

void Bundle::unload() {
  const std::lock_guard lock(mutex_);
  // Going from two loads to one returns here; going from one to zero goes on to close the library.
  // A count of zero is not decremented.
  if (loadCount_ == 0 || --loadCount_ > 0) return;
  ::dlclose(handle_);
  handle_ = nullptr;
}

Bundle::Load& Bundle::Load::operator=(Load&& other) noexcept {
  if (this != &other) {
    // The load held so far is given back before the other is taken over, so its bundle's count
    // drops. The self check keeps an object assigned to itself from losing its load.
    reset();
    bundle_ = std::move(other.bundle_);
  }
  return *this;
}

// Moving bundle_ into a local empties the member, so a second reset does nothing and each load
// lowers the count once. The local also keeps the bundle's mutex alive until unload has released
// it.
void Bundle::Load::reset() {
  // The bundle may end with its last load, after it has unloaded.
  if (const std::shared_ptr<Bundle> bundle = std::move(bundle_)) bundle->unload();
}

// The address is valid only while the code stays loaded, so a caller must hold a Load for as long
// as it uses the pointer.
void* Bundle::symbol(const std::string& name) const {
  const std::lock_guard lock(mutex_);
  if (handle_ == nullptr || name.empty()) return nullptr;
  return ::dlsym(handle_, name.c_str());
}

void* Bundle::functionPointer(const std::string& name) const { return symbol(name); }

void* Bundle::dataPointer(const std::string& name) const { return symbol(name); }

}  // namespace yuld
