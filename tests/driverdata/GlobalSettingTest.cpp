/*
 * Checks how global settings are loaded, changed and saved as one property list per device, and
 * how the list of options that may be global settings is chosen. The first fixture works in a
 * temporary root: a load fills a table in memory, choices are set there, and a save writes the
 * whole table back through a new file. A load has to come first, since it supplies both the table
 * and the device ID. The second fixture needs no settings file; it combines a PPD, a plug-in
 * source and the platform release.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DataFiles.h"
#include "driverdata/GlobalSetting.h"
#include "os/File.h"
#include "ppd/AttributeDataType.h"
#include "ppd/PPDAttribute.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {
namespace {

// Relative to the root and ending in a slash, so that a file name can be appended directly.
const std::string kCache = "Library/Caches/Talvo/Orvane/DriverPreference/";

class GlobalSettingFile : public ::testing::Test {
 protected:
  // Puts the ID into the name unchanged, so it fits only IDs that need no replacement of
  // characters; the test of awkward IDs spells out its file names instead.
  std::string file(const std::string& deviceID = "RJ-2400") const {
    return root_ / (kCache + "com.talvo." + deviceID + ".gs.plist");
  }
  // Expects status 0 in every case, because a missing, corrupt or unreadable file also loads as an
  // empty table. What went wrong shows later, in the data, the mode or the status of a save.
  std::shared_ptr<CQOLYPTGlobalSetting> loaded(const std::string& deviceID = "RJ-2400") {
    auto table = CQOLYPTGlobalSetting::create();
    EXPECT_EQ(table->loadGlobalSetting(deviceID), 0);
    return table;
  }
  Value fileContents(const std::string& path) {
    Value value;
    EXPECT_EQ(readPropertyListFile(path, value), 0);
    return value;
  }
  TemporaryFolder root_;
  // Must stay below root_, whose path its initialiser reads.
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
};

TEST_F(GlobalSettingFile, FirstSaveMakesTheMissingFoldersAndAFileOf0666) {
  ASSERT_EQ(::mkdir((root_ / "Library").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((root_ / "Library/Caches").c_str(), 0755), 0);
  // The mode 0700 differs from the 0777 given to new folders, so a save that changed existing
  // folders would show.
  ASSERT_EQ(::mkdir((root_ / "Library/Caches/Talvo").c_str(), 0700), 0);
  auto table = loaded();
  // A loaded table that lacks the option answers 0 and clears the choice; without a table the call
  // fails and leaves the choice as it was.
  std::optional<std::string> choice = "stale";
  ASSERT_EQ(table->globalSettingChoiceForOption("YULD_ACut", choice), 0);
  EXPECT_FALSE(choice);
  ASSERT_EQ(table->setGlobalSettingChoice(std::string("0"), std::string("YULD_ACut")), 0);
  ASSERT_EQ(table->saveGlobalSetting(), 0);

  EXPECT_EQ(fileMode(root_ / "Library/Caches/Talvo"), 0700u);  // existing: left alone
  // Under the common umask 022 a plain mkdir with 0777 would leave 0755, so the full modes here
  // and below must not depend on the umask.
  EXPECT_EQ(fileMode(root_ / "Library/Caches/Talvo/Orvane"), 0777u);
  EXPECT_EQ(fileMode(root_ / "Library/Caches/Talvo/Orvane/DriverPreference"), 0777u);
  EXPECT_EQ(fileMode(file()), 0666u);
  EXPECT_EQ(fileContents(file()), dict({{"YULD_ACut", str("0")}}));

  auto reread = loaded();
  ASSERT_EQ(reread->globalSettingChoiceForOption("YULD_ACut", choice), 0);
  EXPECT_EQ(choice, "0");
}

TEST_F(GlobalSettingFile, SavesKeepTheModeAndReplaceTheFileWhole) {
  // Mode 0600 differs from the default 0666, which shows that the save takes over the mode of the
  // file it loaded.
  writePlist(file(), dict({{"YULD_RoWd", str("594")}}), 0600);
  struct stat before {};
  ASSERT_EQ(::stat(file().c_str(), &before), 0);
  auto table = loaded();
  ASSERT_EQ(table->setGlobalSettingChoice(std::string("1"), std::string("YULD_ACut")), 0);
  ASSERT_EQ(table->saveGlobalSetting(), 0);

  struct stat after {};
  ASSERT_EQ(::stat(file().c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file renamed over the old one
  EXPECT_EQ(fileContents(file()), dict({{"YULD_RoWd", str("594")}, {"YULD_ACut", str("1")}}));
  // The settings file must be the sole entry, so the temporary file of the save may not remain
  // beside it.
  std::vector<std::string> names;
  ASSERT_EQ(folderEntries(root_ / kCache, names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"com.talvo.RJ-2400.gs.plist"});
}

TEST_F(GlobalSettingFile, LoadsAndSavesRemoveWhatAKilledSaveLeft) {
  writePlist(file(), dict({{"YULD_RoWd", str("594")}}), 0666);
  // The name of a temporary file: a dot, the settings file's name, then ".tmp-" and a suffix.
  const std::string left = root_ / (kCache + ".com.talvo.RJ-2400.gs.plist.tmp-Ab12Cd");
  writeText(left, "<plist><dict/>");
  auto table = loaded();
  EXPECT_FALSE(pathExists(left));
  EXPECT_EQ(table->globalSettingData(), dict({{"YULD_RoWd", str("594")}}));
  // Put back after the load has removed it, so that the save has to clear it by itself.
  writeText(left, "<plist><dict/>");
  ASSERT_EQ(table->saveGlobalSetting(), 0);
  std::vector<std::string> names;
  ASSERT_EQ(folderEntries(root_ / kCache, names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"com.talvo.RJ-2400.gs.plist"});
}

TEST_F(GlobalSettingFile, ChoicesNeedATableAndBothArguments) {
  auto table = CQOLYPTGlobalSetting::create();
  std::optional<std::string> choice = "kept";
  EXPECT_EQ(table->globalSettingChoiceForOption("YULD_ACut", choice), -50);
  EXPECT_EQ(choice, "kept");
  EXPECT_EQ(table->setGlobalSettingChoice(std::string("1"), std::string("YULD_ACut")), -50);
  EXPECT_EQ(table->saveGlobalSetting(), -50);  // never loaded: no device ID
  // A save that fails for want of a device ID must not have begun to make folders.
  EXPECT_FALSE(pathExists(root_ / "Library"));

  table = loaded();
  // A missing choice does not delete the entry and a missing option is no key: both calls fail and
  // the table stays empty.
  EXPECT_EQ(table->setGlobalSettingChoice(std::nullopt, std::string("YULD_ACut")), -50);
  EXPECT_EQ(table->setGlobalSettingChoice(std::string("1"), std::nullopt), -50);
  EXPECT_EQ(table->globalSettingData(), dict({}));
}

TEST_F(GlobalSettingFile, CorruptFilesAndOtherTopsStartEmptyAndAreReplaced) {
  // Each pass overwrites the file saved by the pass before, so every text is met by a fresh load.
  for (const std::string& text :
       {std::string("not a property list"), std::string(), binaryWithNulInAKey()}) {
    SCOPED_TRACE(text);
    writeText(file(), text);
    auto table = loaded();
    EXPECT_EQ(table->globalSettingData(), dict({}));
    EXPECT_EQ(table->permissionInfo(), 0666u);
    ASSERT_EQ(table->setGlobalSettingChoice(std::string("1"), std::string("YULD_ACut")), 0);
    ASSERT_EQ(table->saveGlobalSetting(), 0);
    EXPECT_EQ(fileContents(file()), dict({{"YULD_ACut", str("1")}}));
  }
  // Well-formed this time, but with an array on top. Its mode 0640 is dropped along with its
  // contents, so permissionInfo gives the default 0666 and not the mode of the rejected file.
  writePlist(file(), arr({str("YULD_ACut")}), 0640);
  auto table = loaded();
  EXPECT_EQ(table->globalSettingData(), dict({}));
  EXPECT_EQ(table->permissionInfo(), 0666u);
  ASSERT_EQ(table->setGlobalSettingChoice(std::string("0"), std::string("YULD_ACut")), 0);
  ASSERT_EQ(table->saveGlobalSetting(), 0);
  EXPECT_EQ(fileContents(file()), dict({{"YULD_ACut", str("0")}}));
}

// Unlike corrupt contents, which may be replaced, a file that could not be read may still hold
// settings. The load gives an empty table and accepts changes in memory, but the save must refuse,
// or it would wipe out those settings.
TEST_F(GlobalSettingFile, AFileThatCannotBeReadIsNeverOverwritten) {
  ASSERT_EQ(createFolder(root_ / kCache, 0777, true), 0);
  // A link to itself cannot be read by anyone, root included.
  ASSERT_EQ(::symlink(file().c_str(), file().c_str()), 0);
  auto table = loaded();
  EXPECT_EQ(table->globalSettingData(), dict({}));
  ASSERT_EQ(table->setGlobalSettingChoice(std::string("1"), std::string("YULD_ACut")), 0);
  EXPECT_EQ(table->saveGlobalSetting(), -50);
  struct stat info {};
  // lstat looks at the link itself; stat would follow the loop and fail.
  ASSERT_EQ(::lstat(file().c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));

  // Mode 0000 does not keep root from reading, so this part would fail for root and is left out.
  // The mode is raised to 0600 before the contents are compared, as the test could not read them
  // otherwise.
  if (::geteuid() != 0) {
    ::unlink(file().c_str());
    writePlist(file(), dict({{"YULD_RoWd", str("594")}}), 0000);
    auto refused = loaded();
    EXPECT_EQ(refused->saveGlobalSetting(), -50);
    ::chmod(file().c_str(), 0600);
    EXPECT_EQ(fileContents(file()), dict({{"YULD_RoWd", str("594")}}));
  }
}

// The load follows the link and finds 594, but the rename at the end of the save replaces the link
// itself. So 610 lands in a regular file in the cache folder while the target keeps 594.
TEST_F(GlobalSettingFile, SavingReplacesALinkAndLeavesItsTarget) {
  const std::string target = root_ / "elsewhere.plist";
  writePlist(target, dict({{"YULD_RoWd", str("594")}}), 0644);
  ASSERT_EQ(createFolder(root_ / kCache, 0777, true), 0);
  ASSERT_EQ(::symlink(target.c_str(), file().c_str()), 0);
  auto table = loaded();
  EXPECT_EQ(table->globalSettingData(), dict({{"YULD_RoWd", str("594")}}));
  ASSERT_EQ(table->setGlobalSettingChoice(std::string("610"), std::string("YULD_RoWd")), 0);
  ASSERT_EQ(table->saveGlobalSetting(), 0);
  EXPECT_EQ(fileContents(target), dict({{"YULD_RoWd", str("594")}}));
  struct stat info {};
  ASSERT_EQ(::lstat(file().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(fileContents(file()), dict({{"YULD_RoWd", str("610")}}));
}

TEST_F(GlobalSettingFile, DeviceIDsCannotLeaveTheCacheFolder) {
  // Each slash becomes an underscore, and so does a dot at the very start; other dots and spaces
  // stay. "../../../../etc/x" thus turns into "_._.._.._.._etc_x", a single file name that cannot
  // climb out of the folder.
  struct Case {
    const char* deviceID;
    const char* fileName;
  } cases[] = {
      {"../../../../etc/x", "com.talvo._._.._.._.._etc_x.gs.plist"},
      {"a/b", "com.talvo.a_b.gs.plist"},
      {".hidden", "com.talvo._hidden.gs.plist"},
      {"RJ-2400 v2", "com.talvo.RJ-2400 v2.gs.plist"},
  };
  // Only the three cache folders are made; the platform's own folders above them exist.
  ASSERT_EQ(createFolder(root_ / "Library/Caches", 0755, true), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceID);
    EXPECT_EQ(CQOLYPTGlobalSetting::globalSettingPath(c.deviceID), root_ / (kCache + c.fileName));
    auto table = loaded(c.deviceID);
    ASSERT_EQ(table->saveGlobalSetting(), 0);
    EXPECT_TRUE(fileExists(root_ / (kCache + c.fileName)));
  }
  EXPECT_FALSE(pathExists(root_ / "etc"));
}

TEST_F(GlobalSettingFile, AFolderThatCannotBeMadeFailsTheSave) {
  // With a regular file named Library in the way, no folder can be made below it. The load still
  // succeeds with an empty table, and the failure first appears when the folders are needed.
  writeText(root_ / "Library", "a file where a folder belongs");
  auto table = loaded();
  EXPECT_EQ(table->createGlobalSettingDirectory(), -50);
  EXPECT_EQ(table->saveGlobalSetting(), -50);
}

// A machine plug-in source that holds one attribute per keyword.
class PluginAttributes : public CQOLYPTAttributeDataType {
 public:
  explicit PluginAttributes(std::map<std::string, std::string> values)
      : values_(std::move(values)) {}
  // Fails for an unknown keyword or any index but 0 and then leaves the out-parameter untouched.
  // The text is handed over as the attribute's value, with both strings before it empty.
  Status attributeDataForKeyword(const std::string& keyword, std::uint32_t index,
                                 std::shared_ptr<CQOLYPTPPDAttribute>* attribute) const override {
    auto it = values_.find(keyword);
    if (it == values_.end() || index != 0) return -50;
    *attribute =
        CQOLYPTPPDAttribute::create(keyword, std::string(), std::string(), it->second, nullptr);
    return 0;
  }
  // Answers 0 for an unknown keyword too; its absence shows in the count alone.
  Status attributeCountForKeywordCount(const std::string& keyword,
                                       std::uint32_t* count) const override {
    *count = values_.count(keyword) ? 1 : 0;
    return 0;
  }

 private:
  std::map<std::string, std::string> values_;
};

class GlobalSettingOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The PPD has exactly these four options, so candidates outside this set must drop out of the
    // lists.
    writeText(folder_ / "printer.ppd",
              minimalPPD("", {"YULD_Medi", "YULD_PSrc", "YULD_ACut", "YULD_RoWd"}));
    ppd_ = CQOLYPTPPDFileType::createWithPPDFilePath(folder_ / "printer.ppd", std::nullopt);
    ASSERT_TRUE(ppd_);
    options_ = CQOLYPTPPDOptionManager::create(ppd_.get());
    ASSERT_TRUE(options_);
  }
  // Sets up a new table each time, so no list carries over between calls. The stand-by value
  // "unset" keeps a list that was never set from passing as an empty one.
  std::vector<std::string> optionsWith(const CQOLYPTAttributeDataType* plugin) {
    auto table = CQOLYPTGlobalSetting::create();
    EXPECT_EQ(table->setupGlobalSettingSupportOptions(options_.get(), ppd_.get(), plugin), 0);
    EXPECT_TRUE(table->globalSettingOptions());
    return table->globalSettingOptions().value_or(std::vector<std::string>{"unset"});
  }
  TemporaryFolder folder_;
  std::shared_ptr<CQOLYPTPPDFileType> ppd_;
  // Declared after ppd_ so that it is destroyed first: it was created from the raw pointer to that
  // PPD object.
  std::unique_ptr<CQOLYPTPPDOptionManager> options_;
};

TEST_F(GlobalSettingOptions, OnOlderReleasesThePluginNamesTheCandidates) {
  ScopedEnvironment release("YULD_PLATFORM_RELEASE", "1137.9");
  // The list is split at runs of spaces and each asterisk is dropped. YULD_Bogus goes because the
  // PPD lacks it, while the order and the repeated YULD_Medi are kept.
  PluginAttributes plugin(
      {{"YULDGlobalSettingInfo", std::string("*YULD_Medi  *YULD_Bogus *YULD_PSrc *YULD_Medi")}});
  EXPECT_EQ(optionsWith(&plugin),
            (std::vector<std::string>{"YULD_Medi", "YULD_PSrc", "YULD_Medi"}));

  // Without the attribute the common information's list serves ("YULD_ACut", "YULD_RoWd"
  // and "YULD_PrntRoSw", of which the PPD has the first two).
  PluginAttributes none(std::map<std::string, std::string>{});
  EXPECT_EQ(optionsWith(&none), (std::vector<std::string>{"YULD_ACut", "YULD_RoWd"}));
  EXPECT_EQ(optionsWith(nullptr), (std::vector<std::string>{"YULD_ACut", "YULD_RoWd"}));

  auto table = CQOLYPTGlobalSetting::create();
  // Before the setup there is no list, so even an option the PPD has is not available.
  EXPECT_FALSE(table->isAvailableGlobalSettingOption("YULD_ACut"));
  ASSERT_EQ(table->setupGlobalSettingSupportOptions(options_.get(), ppd_.get(), &plugin), 0);
  EXPECT_TRUE(table->isAvailableGlobalSettingOption("YULD_PSrc"));
  EXPECT_FALSE(table->isAvailableGlobalSettingOption("YULD_Bogus"));
  // Option names are compared with case.
  EXPECT_FALSE(table->isAvailableGlobalSettingOption("yuld_psrc"));
}

TEST_F(GlobalSettingOptions, FromRelease1138NoOptionIsAGlobalSetting) {
  // The PPD has YULD_Medi, and an older release would accept it, so the empty lists below are due
  // to the release alone. They are still set, as optionsWith checks, and so differ from a table
  // without setup.
  PluginAttributes plugin({{"YULDGlobalSettingInfo", std::string("*YULD_Medi")}});
  for (const char* release : {"1138", "2000"}) {
    ScopedEnvironment variable("YULD_PLATFORM_RELEASE", release);
    EXPECT_TRUE(optionsWith(&plugin).empty());
  }
  // A null value in place of a release number gives the empty list as well.
  ScopedEnvironment variable("YULD_PLATFORM_RELEASE", nullptr);
  EXPECT_TRUE(optionsWith(&plugin).empty());
}

}  // namespace
}  // namespace yuld::testing
