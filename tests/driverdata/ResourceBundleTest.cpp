/*
 * Checks how CQOLYPTDataManagerWrapperBundle finds its resource bundle and looks up files and
 * strings in it. The search tries the folder beside the library, then an open bundle with the
 * right identifier, then the install path below YULD_ROOT. Tests plant bundles with differently
 * named resources, so that the resource found tells which place won. Open bundles influence later
 * searches, so the tests release them between steps.
 */
#include <gtest/gtest.h>

#include "DataFiles.h"
#include "driverdata/DataManagerWrapperBundle.h"
#include "os/Bundle.h"

namespace yuld::testing {
namespace {

const char* const kIdentifier = "com.talvo.YULDDataManager";

// A bundle folder `YULDDataManager.bundle` in `folder` with the given identifier and one
// resource.
void makeLibraryBundle(const std::string& folder, const char* identifier,
                       const char* resourceName) {
  const std::string bundle = folder + "/YULDDataManager.bundle";
  writePlist(bundle + "/Contents/Info.plist",
             dict({{"CFBundleIdentifier", str(identifier)}, {"CFBundleVersion", str("9.9")}}));
  // An empty dictionary is enough, because the tests ask only whether the resource's path is
  // found.
  writePlist(bundle + "/Contents/Resources/" + resourceName + ".plist", dict({}));
}

TEST(DataManagerWrapperBundle, FindsTheStagedBundleBesideTheLibrary) {
  auto bundle = CQOLYPTDataManagerWrapperBundle::create();
  ASSERT_TRUE(bundle);
  ASSERT_TRUE(bundle->nsBundle());
  EXPECT_EQ(bundle->nsBundle()->identifier(), kIdentifier);
  EXPECT_EQ(bundle->versionString(), "1.0.0");
  for (const char* name :
       {"DataManagerCommonInfo", "OSPaperName", "OSPaperSource", "PaperSourceInfo",
        "ConvertLanguage", "PaperDataCommon600", "PaperDataCommon300", "PaperDataCommon"}) {
    SCOPED_TRACE(name);
    auto path = bundle->pathForResource(name, "plist");
    ASSERT_TRUE(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(*path));
  }
  EXPECT_FALSE(bundle->pathForResource("NoSuchResource", "plist"));
  // The resource exists, but not in the named subfolder, and the lookup must not fall back to the
  // main resources.
  EXPECT_FALSE(bundle->pathForResource("OSPaperName", "plist", "NoFolder"));
}

TEST(DataManagerWrapperBundle, BesideTheLibraryOnlyWithItsIdentifierElseTheInstallPath) {
  TemporaryFolder root;
  // Moves the install path into the temporary folder, so that nothing installed on the machine can
  // decide the result.
  ScopedEnvironment rootVariable("YULD_ROOT", root.path().c_str());
  const std::string install =
      root / "Library/Printers/TALVO/Dravenline2/Libraries/YULDDataManager.framework";
  // This bundle has no identifier and is still accepted below: the identifier is demanded beside
  // the library, not at the install path.
  writePlist(install + "/Contents/Info.plist", dict({{"CFBundleVersion", str("2.0")}}));
  writePlist(install + "/Contents/Resources/Installed.plist", dict({}));

  TemporaryFolder right;
  makeLibraryBundle(right.path(), kIdentifier, "Beside");
  auto found = CQOLYPTDataManagerWrapperBundle::findWrapperBundle(right.path());
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->pathForResource("Beside", "plist"));
  EXPECT_FALSE(found->pathForResource("Installed", "plist"));
  // Releases the bundle before the next search. While open it would be known by its identifier,
  // and that comes before the install path.
  found.reset();

  TemporaryFolder wrong;
  // The same folder layout with a foreign identifier must be passed over, so the answer holds
  // "Installed" and not "Beside".
  makeLibraryBundle(wrong.path(), "org.example.other", "Beside");
  found = CQOLYPTDataManagerWrapperBundle::findWrapperBundle(wrong.path());
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->pathForResource("Installed", "plist"));
  found.reset();

  // With the install path gone too, neither a foreign bundle beside the library nor a missing
  // library folder yields a bundle.
  std::filesystem::remove_all(install);
  EXPECT_FALSE(CQOLYPTDataManagerWrapperBundle::findWrapperBundle(wrong.path()));
  EXPECT_FALSE(CQOLYPTDataManagerWrapperBundle::findWrapperBundle(std::nullopt));
}

TEST(DataManagerWrapperBundle, AKnownBundleWithTheIdentifierComesBeforeTheInstallPath) {
  TemporaryFolder root;
  ScopedEnvironment rootVariable("YULD_ROOT", root.path().c_str());
  const std::string install =
      root / "Library/Printers/TALVO/Dravenline2/Libraries/YULDDataManager.framework";
  writePlist(install + "/Contents/Resources/Installed.plist", dict({}));
  TemporaryFolder folder;
  makeLibraryBundle(folder.path(), kIdentifier, "Known");
  // An open bundle is known by its identifier.
  auto known = Bundle::withPath(folder / "YULDDataManager.bundle");
  ASSERT_TRUE(known);
  // No library folder is given, so the choice is between the open bundle and the install path.
  // `known` has to stay alive up to here for the first to win.
  auto found = CQOLYPTDataManagerWrapperBundle::findWrapperBundle(std::nullopt);
  EXPECT_EQ(found, known);
  EXPECT_FALSE(found && found->pathForResource("Installed", "plist"));
}

TEST(DataManagerWrapperBundle, LocalizedStringsFallBackToTheKey) {
  auto bundle = CQOLYPTDataManagerWrapperBundle::create();
  ASSERT_TRUE(bundle && bundle->nsBundle());
  TemporaryFolder folder;
  const std::string resources = bundleResources(folder / "Strings.bundle");
  writePlist(resources + "/Localizable.strings", dict({{"Key", str("Default text")}}));
  writePlist(resources + "/ja_Localizable.strings", dict({{"Key", str("Japanese text")}}));

  // The lookup reads the bundle's own tables; run it against the strings bundle through a
  // bundle object whose folder is that one.
  struct Case {
    // No language and an empty one both read the plain table. A named language reads its own table
    // only: "fr" has none, so "Key" answers "Key" and not "Default text".
    std::optional<std::string> language;
    const char* key;
    const char* expected;
  } cases[] = {
      {std::nullopt, "Key", "Default text"},       {std::string(), "Key", "Default text"},
      {std::string("ja"), "Key", "Japanese text"}, {std::string("ja"), "Missing", "Missing"},
      {std::string("fr"), "Key", "Key"},
  };
  auto strings = Bundle::withPath(folder / "Strings.bundle");
  ASSERT_TRUE(strings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(CQOLYPTDataManagerWrapperBundle::localizedStringInBundle(*strings, c.key, c.language),
              c.expected);
  }
  // The library's bundle has no string tables: every key answers itself.
  EXPECT_EQ(bundle->localizedStringForKey("Anything", std::nullopt), "Anything");
}

}  // namespace
}  // namespace yuld::testing
