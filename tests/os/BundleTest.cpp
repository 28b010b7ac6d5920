/*
 * Tests Bundle against real folders: how paths resolve to one shared object, where each layout
 * keeps its resources and executable, how a language picks a resource, and how loads of the code
 * are counted. The fixture builds a Driver.bundle for each test, and its Info.plist names an
 * executable that does not exist until a test puts it there. Bundles are shared pointers, and an
 * identifier lookup does not find one that was merely opened and then dropped. An outstanding Load
 * keeps its bundle alive as well.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "os/Bundle.h"
#include "os/File.h"
#include "os/LoadedLibrary.h"
#include "os/PropertyList.h"
#include "os/TemporaryFolder.h"

namespace yuld {
namespace {

using testing::mathLibraryPath;
using testing::ScopedEnvironment;
using testing::TemporaryFolder;

// Makes the missing parent folders before writing the file, so the path must contain a slash. A
// failed ASSERT returns from this helper only, and the calling test carries on.
void put(const std::string& path, const std::string& text = "x") {
  const auto slash = path.rfind('/');
  ASSERT_EQ(createFolder(path.substr(0, slash), 0755, true), kNoErr);
  std::ofstream(path) << text;
}

// Writes string values only. A second call for the same path replaces the file, which is how a
// test changes a bundle's identifier.
void putInfo(const std::string& path,
             std::initializer_list<std::pair<const char*, const char*>> keys) {
  Value info = Value::dictionary();
  for (const auto& [key, value] : keys) info.asDictionary()->set(key, Value::string(value));
  ASSERT_EQ(createFolder(path.substr(0, path.rfind('/')), 0755, true), kNoErr);
  ASSERT_EQ(writePropertyListFile(path, info), kNoErr);
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_ / "Driver.bundle";
    putInfo(root_ + "/Contents/Info.plist", {{"CFBundleIdentifier", "org.example.driver.test"},
                                             {"CFBundleExecutable", "Code"},
                                             {"CFBundleDevelopmentRegion", "en"}});
    const std::string resources = root_ + "/Contents/Resources/";
    put(resources + "Table.plist", "global");
    put(resources + "en.lproj/Table.plist", "english");
    put(resources + "en.lproj/Captions.strings", "english");
    put(resources + "ja.lproj/Captions.strings", "japanese");
    put(resources + "ja.lproj/Only.strings", "japanese");
    put(resources + "Base.lproj/Base.txt", "base");
    put(resources + "Data/b.xml");
    put(resources + "Data/a.xml");
    put(resources + "Data/notes.txt");
    put(resources + "en.lproj/Data/a.xml");
    put(resources + "en.lproj/Data/c.xml");
  }

  TemporaryFolder folder_;
  std::string root_;
};

TEST_F(BundleTest, OneObjectPerFolder) {
  const auto bundle = Bundle::withPath(root_);
  ASSERT_TRUE(bundle);
  // A symbolic link and a trailing slash both lead to the same folder, so they must give the very
  // object that is still held here.
  ASSERT_EQ(::symlink(root_.c_str(), (folder_ / "alias").c_str()), 0);
  EXPECT_EQ(Bundle::withPath(folder_ / "alias"), bundle);
  EXPECT_EQ(Bundle::withPath(root_ + "/"), bundle);
  EXPECT_EQ(bundle->identifier(), "org.example.driver.test");
  EXPECT_EQ(bundle->resourcesPath(), bundle->path() + "/Contents/Resources");
  EXPECT_EQ(Bundle::withIdentifier("org.example.driver.test"), bundle);

  // A missing path, a plain file and an empty path all give null, since only a folder can be a
  // bundle.
  EXPECT_FALSE(Bundle::withPath(folder_ / "missing"));
  put(folder_ / "plain-file");
  EXPECT_FALSE(Bundle::withPath(folder_ / "plain-file"));
  EXPECT_FALSE(Bundle::withPath(""));
  EXPECT_FALSE(Bundle::withIdentifier("org.example.unknown"));
}

// Bundles come and go with their holders: one made again for the folder takes the Info.plist
// parsed before, until the file changes.
TEST_F(BundleTest, InfoIsParsedOnceWhileTheFileStays) {
  Value parsed;  // held, so that no later dictionary takes its address
  {
    // The bundle is released at the end of this scope, so the next withPath has to make a new one
    // and only the parsed dictionary can be shared.
    const auto bundle = Bundle::withPath(root_);
    ASSERT_TRUE(bundle);
    parsed = bundle->infoDictionary();
    ASSERT_TRUE(parsed.isDictionary());
  }
  auto again = Bundle::withPath(root_);
  ASSERT_TRUE(again);
  // Compares the addresses of the dictionaries, not their contents: equal pointers show that the
  // file was not parsed a second time.
  EXPECT_EQ(again->infoDictionary().asDictionary(), parsed.asDictionary());
  // Let go before the file is rewritten, so that the new content is read by a bundle made afresh.
  again.reset();
  putInfo(root_ + "/Contents/Info.plist", {{"CFBundleIdentifier", "org.example.driver.changed"}});
  const auto changed = Bundle::withPath(root_);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->identifier(), "org.example.driver.changed");
  EXPECT_FALSE(changed->executablePath());
}

// What a path resolved to is taken again once the path leads to another folder, or the
// folder changed: here a link moved between two long-unchanged bundles, and a folder given
// the parts of another layout.
TEST_F(BundleTest, APathResolvesAgainWhenItsFolderChanged) {
  const std::string machine = std::string(YULD_FIXTURES_DIR) + "/machine/Machine/";
  const std::string link = folder_ / "link";
  // Top.bundle comes round twice, so the link also goes back to a target it had before.
  for (const char* name : {"Top.bundle", "Both.bundle", "Top.bundle"}) {
    SCOPED_TRACE(name);
    std::remove(link.c_str());
    ASSERT_EQ(::symlink((machine + name).c_str(), link.c_str()), 0);
    const auto bundle = Bundle::withPath(link);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->path(), Bundle::withPath(machine + name)->path());
  }
  const std::string flat = folder_ / "Flat";
  put(flat + "/Info.plist");
  EXPECT_EQ(Bundle::withPath(flat)->resourcesPath(), flat);
  // Adding Contents changes the folder, so the layout found just before must not be reused: the
  // resources move from Flat itself to Flat/Contents/Resources.
  put(flat + "/Contents/Resources/Table.plist");
  EXPECT_EQ(Bundle::withPath(flat)->resourcesPath(), flat + "/Contents/Resources");
}

TEST_F(BundleTest, IdentifierLookupKnowsOpenAndRegisteredBundles) {
  putInfo(folder_ / "Other.bundle/Contents/Info.plist",
          {{"CFBundleIdentifier", "org.example.other"}});
  Bundle::withPath(folder_ / "Other.bundle");  // dropped at once
  EXPECT_FALSE(Bundle::withIdentifier("org.example.other"));
  const auto registered = Bundle::registerBundle(folder_ / "Other.bundle");
  ASSERT_TRUE(registered);
  EXPECT_EQ(Bundle::withIdentifier("org.example.other"), registered);
  EXPECT_FALSE(Bundle::registerBundle(folder_ / "missing"));
}

TEST_F(BundleTest, ResourcesPreferNonLocalisedThenTheUsersLanguages) {
  const auto bundle = Bundle::withPath(root_);
  ASSERT_TRUE(bundle);
  const std::string resources = bundle->resourcesPath() + "/";
  EXPECT_EQ(bundle->localizations(), (std::vector<std::string>{"Base", "en", "ja"}));
  {
    // ja_JP selects the offered ja, with en and Base as fallbacks behind it. Captions therefore
    // comes from ja.lproj, but Table still comes from the top folder, because a copy outside the
    // language folders wins over a localised one.
    ScopedEnvironment language("LANGUAGE", "ja_JP");
    EXPECT_EQ(bundle->preferredLocalizations(), (std::vector<std::string>{"ja", "en", "Base"}));
    EXPECT_EQ(bundle->pathForResource("Table", "plist"), resources + "Table.plist");
    EXPECT_EQ(bundle->pathForResource("Captions", "strings"),
              resources + "ja.lproj/Captions.strings");
    // The extension may bring its own dot, or be part of the name when the extension argument is
    // empty.
    EXPECT_EQ(bundle->pathForResource("Base", ".txt"), resources + "Base.lproj/Base.txt");
    EXPECT_EQ(bundle->pathForResource("Captions.strings", ""),
              resources + "ja.lproj/Captions.strings");
    // Naming a localization overrides the language of the environment.
    EXPECT_EQ(bundle->pathForResource("Captions", "strings", "", "en"),
              resources + "en.lproj/Captions.strings");
  }
  {
    ScopedEnvironment language("LANGUAGE", "fr_FR");  // not offered: the development region
    EXPECT_EQ(bundle->pathForResource("Captions", "strings"),
              resources + "en.lproj/Captions.strings");
    // Only exists just in ja.lproj, which is not among the languages tried here, so nothing is
    // found.
    EXPECT_EQ(bundle->pathForResource("Only", "strings"), std::nullopt);
    // Each file name appears once: a.xml in Data hides the one in en.lproj/Data, c.xml is added
    // from there, and notes.txt is left out by its extension.
    EXPECT_EQ(bundle->pathsForResources("xml", "Data"),
              (std::vector<std::string>{resources + "Data/a.xml", resources + "Data/b.xml",
                                        resources + "en.lproj/Data/c.xml"}));
  }
  EXPECT_EQ(bundle->pathForResource("Missing", "plist"), std::nullopt);
  EXPECT_EQ(bundle->pathForResource("a", "xml", "Data"), resources + "Data/a.xml");
  EXPECT_EQ(bundle->pathForResource("", ""), std::nullopt);
}

TEST_F(BundleTest, FrameworkAndFlatLayouts) {
  const std::string framework = folder_ / "Kit.framework";
  putInfo(framework + "/Versions/A/Resources/Info.plist",
          {{"CFBundleIdentifier", "org.example.kit"}});
  put(framework + "/Versions/A/Kit");
  // The relative target is resolved from the Versions folder. The link must exist before the
  // bundle is opened, since the expected executable path runs through Versions/Current.
  ASSERT_EQ(::symlink("A", (framework + "/Versions/Current").c_str()), 0);
  const auto kit = Bundle::withPath(framework);
  ASSERT_TRUE(kit);
  EXPECT_EQ(kit->identifier(), "org.example.kit");
  // The Info.plist names no executable. The one found has the name of the folder without its
  // extension.
  EXPECT_EQ(kit->executablePath(), kit->path() + "/Versions/Current/Kit");

  const std::string flat = folder_ / "Machine";
  put(flat + "/PaperData.xml");
  // A folder without Info.plist or Contents still counts as a bundle: its identifier is empty, its
  // development region falls back to en, and its resources lie in the folder itself.
  const auto machine = Bundle::withPath(flat);
  ASSERT_TRUE(machine);
  EXPECT_EQ(machine->identifier(), "");
  EXPECT_EQ(machine->developmentRegion(), "en");
  EXPECT_EQ(machine->pathForResource("PaperData", "xml"), machine->path() + "/PaperData.xml");
  EXPECT_EQ(machine->executablePath(), std::nullopt);
}

TEST_F(BundleTest, CodeStaysLoadedWhileAnyLoadIsOutstanding) {
  const std::string library = mathLibraryPath();
  ASSERT_FALSE(library.empty());
  ASSERT_EQ(createFolder(root_ + "/Contents/MacOS", 0755), kNoErr);
  // The math library serves as the bundle's code because it has a known function, cos, and a known
  // variable, signgam. The link must be called Code to match CFBundleExecutable.
  ASSERT_EQ(::symlink(library.c_str(), (root_ + "/Contents/MacOS/Code").c_str()), 0);

  // Both point to the same object, so a load made through one is visible through the other.
  auto first = Bundle::withPath(root_);
  auto second = Bundle::withPath(root_);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->isLoaded());
  // An unloaded bundle gives null even if the process already has a cos from elsewhere.
  EXPECT_EQ(first->functionPointer("cos"), nullptr);

  Bundle::Load firstLoad = first->load();
  ASSERT_TRUE(firstLoad);
  EXPECT_TRUE(second->isLoaded());
  auto cosine = reinterpret_cast<double (*)(double)>(second->functionPointer("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_NE(second->dataPointer("signgam"), nullptr);
  EXPECT_EQ(second->functionPointer("NoSuchFunctionAnywhere"), nullptr);

  Bundle::Load secondLoad = second->load();
  ASSERT_TRUE(secondLoad);
  // The count falls from 2 to 1 with the first reset and has to stay there: a repeated reset, the
  // reset of an empty Load and that of a moved-from one give nothing back.
  EXPECT_EQ(first->loadCount(), 2);
  firstLoad.reset();
  firstLoad.reset();  // gives back its own load once, never another's
  Bundle::Load().reset();
  Bundle::Load moved = std::move(secondLoad);
  secondLoad.reset();  // moved from: holds nothing
  EXPECT_EQ(second->loadCount(), 1);
  EXPECT_NE(second->functionPointer("cos"), nullptr);

  // A load keeps its bundle: a new holder finds the loaded state.
  const Bundle* address = first.get();
  first.reset();
  second.reset();
  auto third = Bundle::withPath(root_);
  EXPECT_EQ(third.get(), address);
  EXPECT_TRUE(third->isLoaded());
  // This was the last load, so the count falls to 0 and symbols are no longer found, although
  // third still holds the bundle.
  moved = Bundle::Load();  // gives back the load that it held
  EXPECT_FALSE(third->isLoaded());
  EXPECT_EQ(third->functionPointer("cos"), nullptr);
  EXPECT_EQ(third->loadCount(), 0);
}

TEST_F(BundleTest, LoadFailsWithoutLoadableCode) {
  const auto bundle = Bundle::withPath(root_);
  ASSERT_TRUE(bundle);
  // The Info.plist names Code, but a path is reported only once the file exists. The same bundle
  // object reports it after the put below, so the first answer must not be remembered.
  EXPECT_EQ(bundle->executablePath(), std::nullopt);
  EXPECT_FALSE(bundle->load());
  EXPECT_FALSE(bundle->isLoaded());
  EXPECT_EQ(bundle->loadCount(), 0);

  put(root_ + "/Contents/MacOS/Code", "not a shared object");
  EXPECT_EQ(bundle->executablePath(), bundle->path() + "/Contents/MacOS/Code");
  // A file that exists but is no shared object fails like a missing one: the bundle stays unloaded
  // and lookups give null.
  EXPECT_FALSE(bundle->load());
  EXPECT_FALSE(bundle->isLoaded());
  EXPECT_EQ(bundle->dataPointer("signgam"), nullptr);
}

}  // namespace
}  // namespace yuld
