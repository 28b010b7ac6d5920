// The library's own resource bundle: the data files that do not depend on the printer
// model. It is the bundle folder beside the binary that holds the library's code, when its
// identifier is the library's, else the bundle at the install path under the root folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "os/Status.h"

namespace yuld {
class Bundle;
}

class CQOLYPTDataManagerWrapperBundle {
 public:
  // InitializeCleanupMethod
  CQOLYPTDataManagerWrapperBundle();
  virtual ~CQOLYPTDataManagerWrapperBundle();
  static std::shared_ptr<CQOLYPTDataManagerWrapperBundle> create();
  // Finds the bundle; a missing bundle is no failure (every lookup then answers none).
  virtual Status initializeClass();

  // AccessorMethod
  std::optional<std::string> pathForResource(std::string_view name, std::string_view type) const;
  std::optional<std::string> pathForResource(std::string_view name, std::string_view type,
                                             std::string_view directory) const;
  std::optional<std::string> pathForResource(std::string_view name, std::string_view type,
                                             std::string_view directory,
                                             std::string_view localization) const;
  // The key's string in the table "<language>_Localizable" (the default table for none or
  // an empty language); the key itself when the table lacks it; none without a bundle.
  std::optional<std::string> localizedStringForKey(
      std::string_view key, const std::optional<std::string>& language) const;
  const std::shared_ptr<yuld::Bundle>& nsBundle() const { return mWrapperBundleP; }
  std::optional<std::string> versionString() const;

  // The identifier that the bundle beside the library must carry.
  static std::string bundleIdentifier();
  // The folder name of the bundle beside the library.
  static std::string_view bundleFolderName();
  // The platform install path, resolved under the root folder when the bundle is opened.
  static std::string_view installPath();
  // The bundle known by the identifier, else the one in `libraryFolder` when it carries the
  // identifier, else the one at the install path; none when there is none.
  static std::shared_ptr<yuld::Bundle> findWrapperBundle(
      const std::optional<std::string>& libraryFolder);
  // The key's string in a string table of the bundle (see localizedStringForKey).
  static std::string localizedStringInBundle(const yuld::Bundle& bundle, std::string_view key,
                                             const std::optional<std::string>& language);

 private:
  std::shared_ptr<yuld::Bundle> mWrapperBundleP;
};
