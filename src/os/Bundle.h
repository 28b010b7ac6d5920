// Bundles: folders that carry resources and, optionally, executable code.
//
// Layouts, tried in this order:
//   <bundle>/Contents/Info.plist, Contents/Resources/, Contents/MacOS/<executable>
//   <bundle>/Versions/Current/Resources/Info.plist, Versions/Current/Resources/,
//     Versions/Current/<executable>                       (a framework)
//   <bundle>/Info.plist, the bundle folder itself for resources and executable (flat)
// Info.plist is optional. Localised resources lie in "<language>.lproj/" folders of the
// resources folder. The executable, named by CFBundleExecutable (else the bundle's folder
// name without its extension), is a shared object loaded with dlopen.
//
// There is one Bundle object per canonical path in the process, so every holder of a
// bundle sees the same loaded state. What a folder asked for resolves to (its canonical
// path and layout) is taken once while the folder's identity stays (os/File.h).
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Value.h"

namespace yuld {

class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  // The bundle at the path (a folder; symbolic links resolved), none when the path names
  // no folder. Asking again for the same folder gives the same object while anyone holds
  // it or its code is loaded.
  static std::shared_ptr<Bundle> withPath(const std::string& path);
  // The bundle whose CFBundleIdentifier is the identifier, among the bundles that are open
  // or registered; none when no such bundle is known.
  static std::shared_ptr<Bundle> withIdentifier(std::string_view identifier);
  // Opens the bundle at the path and keeps it known (by identifier too) for the life of
  // the process; none when the path names no folder.
  static std::shared_ptr<Bundle> registerBundle(const std::string& path);
  // The bundle of the running executable when it lies at Contents/MacOS/ of a bundle, none
  // otherwise.
  static std::shared_ptr<Bundle> main();

  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };
  struct Layout;
  Bundle(ConstructionKey, const Layout& layout);
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;
  ~Bundle();

  // Description.
  const std::string& path() const { return path_; }  // canonical
  // The Info.plist dictionary (empty when there is none or it is unreadable).
  const Value& infoDictionary() const { return info_; }
  // CFBundleIdentifier; empty when absent.
  std::string identifier() const;
  // CFBundleDevelopmentRegion, else "en".
  std::string developmentRegion() const;
  const std::string& resourcesPath() const { return resourcesPath_; }
  // The executable's path; none when the bundle names or holds no executable file.
  std::optional<std::string> executablePath() const;

  // Resources.
  // The localisations that the bundle holds (names of its ".lproj" folders), sorted.
  std::vector<std::string> localizations() const;
  // The localisations to use for the user's preferred languages, best first, followed by
  // the development region and "Base" when the bundle holds them.
  std::vector<std::string> preferredLocalizations() const;
  // The path of the resource "<name>.<type>" (just `name` when the type is empty; a
  // leading "." of the type is ignored) in `subfolder` of the resources folder. A
  // non-localised resource is found first, then one in the localisations: `localization`
  // only when given, else those of preferredLocalizations() in order. None when absent.
  std::optional<std::string> pathForResource(std::string_view name, std::string_view type,
                                             std::string_view subfolder = {},
                                             std::string_view localization = {}) const;
  // The paths of all resources of the type in `subfolder`, the non-localised ones first,
  // then those of the preferred localisations; in each folder sorted by name. A name found
  // in an earlier folder hides the same name in later ones.
  std::vector<std::string> pathsForResources(std::string_view type,
                                             std::string_view subfolder = {}) const;

  // Code. load() hands its caller a load of its own: the code stays loaded while any load
  // is held, and giving a load back (reset(), or the load's end) drops that load alone.
  class Load {
   public:
    Load() = default;
    Load(Load&& other) noexcept : bundle_(std::move(other.bundle_)) {}
    Load& operator=(Load&& other) noexcept;
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;
    ~Load() { reset(); }
    // False for the empty load of a failed load() and after reset().
    explicit operator bool() const { return bundle_ != nullptr; }
    // Gives the load back; nothing more when it is empty.
    void reset();

   private:
    friend class Bundle;
    explicit Load(std::shared_ptr<Bundle> bundle) : bundle_(std::move(bundle)) {}
    std::shared_ptr<Bundle> bundle_;  // keeps the bundle, and so its code, while held
  };
  bool isLoaded() const;
  // An empty load when the bundle holds no loadable code.
  [[nodiscard]] Load load();
  int loadCount() const;
  // Exported symbols of the loaded code; null when not loaded or not exported.
  void* functionPointer(const std::string& name) const;
  void* dataPointer(const std::string& name) const;

 private:
  void* symbol(const std::string& name) const;
  void unload();

  std::string path_;
  std::string executableFolder_;
  std::string resourcesPath_;
  Value info_;
  mutable std::mutex mutex_;
  void* handle_ = nullptr;
  int loadCount_ = 0;
};

}  // namespace yuld
