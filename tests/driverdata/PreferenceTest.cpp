/*
 * Writes property lists into a temporary folder for each test, loads them through
 * CQOLYPTPreference and CQOLYPTPropertyListFile, and checks the contents, permissions and status
 * codes. A successful load replaces a table's tree and its remembered permission together, and a
 * later save writes that tree as XML with that permission. Tables that declare themselves
 * read-only share one parsed tree for equal bytes, while an ordinary table gets a tree it may
 * edit. Status 0 is success and -50 is the failure expected throughout.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "DataFiles.h"
#include "driverdata/Preference.h"
#include "driverdata/PropertyListFile.h"
#include "os/File.h"

namespace yuld::testing {
namespace {

// The same contents in the binary form (built by hand: one dictionary {"A": 7}).
std::string binaryDictionary() {
  const unsigned char bytes[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xD1, 0x01,
                                 0x02,  // dictionary of one entry: key object 1, value object 2
                                 0x51, 'A',   // ASCII string "A"
                                 0x10, 0x07,  // integer 7
                                 // offset table
                                 0x08, 0x0B, 0x0D,
                                 // trailer
                                 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0,
                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F};
  // The length is passed because the bytes contain zeros: a string built from the pointer alone
  // would end at the first of them.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(Preference, BinaryAndXmlLoadAlikeAndSavesAreXml) {
  TemporaryFolder folder;
  writeText(folder / "binary.plist", binaryDictionary());
  writePlist(folder / "xml.plist", dict({{"A", num(7)}}));

  auto fromBinary = CQOLYPTPreference::create();
  auto fromXml = CQOLYPTPreference::create();
  ASSERT_EQ(fromBinary->loadPreference(folder / "binary.plist"), 0);
  ASSERT_EQ(fromXml->loadPreference(folder / "xml.plist"), 0);
  EXPECT_EQ(fromBinary->preferenceData(), fromXml->preferenceData());
  EXPECT_EQ(fromBinary->preferenceDataClass(), ValueType::Dictionary);

  // The table came from the binary file, so an XML result shows that the save does not carry the
  // input's format over.
  ASSERT_EQ(fromBinary->savePreference(folder / "saved.plist"), 0);
  std::string saved;
  ASSERT_EQ(readFile(folder / "saved.plist", saved), 0);
  // With start position 0, rfind can match only at the very beginning, so 0 means that the text
  // starts with "<?xml" and npos that it does not.
  EXPECT_EQ(saved.rfind("<?xml", 0), 0u);
}

// Data files are parsed once while their bytes stay: a file rewritten in place (same size,
// perhaps the same date) is read anew, and no reader sees what another wrote into its tree.
TEST(Preference, ReadsAgainAChangedFileAndHandsOutTreesOfTheirOwn) {
  TemporaryFolder folder;
  const std::string path = folder / "table.plist";
  writePlist(path, dict({{"A", num(1)}}));
  auto first = CQOLYPTPreference::create();
  ASSERT_EQ(first->loadPreference(path), 0);
  // Edits the first table's tree in memory only; the file still says 1, and that is what the next
  // reader must get.
  first->preferenceData().asDictionary()->set("A", num(2));

  auto second = CQOLYPTPreference::create();
  ASSERT_EQ(second->loadPreference(path), 0);
  EXPECT_EQ(second->preferenceData(), dict({{"A", num(1)}}));
  EXPECT_FALSE(second->preferenceData().isSameObject(first->preferenceData()));

  // One digit replaces another, so the file keeps its length and a check of the size alone would
  // miss the change.
  writePlist(path, dict({{"A", num(3)}}));
  auto third = CQOLYPTPreference::create();
  ASSERT_EQ(third->loadPreference(path), 0);
  EXPECT_EQ(third->preferenceData(), dict({{"A", num(3)}}));

  writeText(path, "not a property list");
  // The third table already holds good contents from this path, and still the load must report the
  // unreadable bytes instead of answering from what was parsed earlier.
  EXPECT_EQ(third->loadPreference(path), -50);
}

// A table that promises not to write into its tree. That promise is what lets loads of the same
// bytes hand out one shared tree.
class ReadOnlyTable : public CQOLYPTPreference {
 protected:
  bool isReadOnly() const override { return true; }
};

TEST(Preference, ReadOnlyTablesShareTheTreeOfTheSameBytes) {
  TemporaryFolder folder;
  const std::string path = folder / "table.plist";
  writePlist(path, dict({{"A", num(1)}}));
  ReadOnlyTable first, second;
  ASSERT_EQ(first.loadPreference(path), 0);
  ASSERT_EQ(second.loadPreference(path), 0);
  EXPECT_TRUE(second.preferenceData().isSameObject(first.preferenceData()));
  auto writer = CQOLYPTPreference::create();
  ASSERT_EQ(writer->loadPreference(path), 0);
  // The bytes are already parsed and shared by two tables, yet a table that may write needs a tree
  // of its own: an edit through it would otherwise show up in both readers.
  EXPECT_FALSE(writer->preferenceData().isSameObject(first.preferenceData()));

  writePlist(path, dict({{"A", num(3)}}));
  ASSERT_EQ(second.loadPreference(path), 0);
  EXPECT_EQ(second.preferenceData(), dict({{"A", num(3)}}));
  // The reload gives the second table another tree and leaves the shared one as it was, so the
  // first table keeps the value 1 it loaded.
  EXPECT_EQ(first.preferenceData(), dict({{"A", num(1)}}));
}

TEST(Preference, FailedLoadsKeepContentsAndPermission) {
  TemporaryFolder folder;
  // Mode 0600 differs from the 0666 of a table that never loaded, so a failed load that reset the
  // permission would be noticed below.
  writePlist(folder / "good.plist", dict({{"kept", num(1)}}), 0600);
  writeText(folder / "empty.plist", "");
  writeText(folder / "text.plist", "not a property list");
  writeText(folder / "nul.plist", binaryWithNulInAKey());
  auto table = CQOLYPTPreference::create();
  ASSERT_EQ(table->loadPreference(folder / "good.plist"), 0);
  // Refers to the same tree as the table, so the identity check in the loop also catches a tree
  // that was replaced by an equal one.
  const Value before = table->preferenceData();
  for (const char* name : {"missing.plist", "empty.plist", "text.plist", "nul.plist"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(table->loadPreference(folder / name), -50);
    EXPECT_TRUE(table->preferenceData().isSameObject(before));
    EXPECT_EQ(table->permissionInfo(), 0600u);
  }
}

TEST(Preference, SaveKeepsTheLoadedPermissionElse0666) {
  TemporaryFolder folder;
  writePlist(folder / "source.plist", dict({{"A", num(1)}}), 0644);
  auto loaded = CQOLYPTPreference::create();
  ASSERT_EQ(loaded->loadPreference(folder / "source.plist"), 0);
  ASSERT_EQ(loaded->savePreference(folder / "copy.plist"), 0);
  EXPECT_EQ(fileMode(folder / "copy.plist"), 0644u);

  // A table that never read a file holds nothing: the save fails and makes no file.
  auto fresh = CQOLYPTPreference::create();
  EXPECT_EQ(fresh->permissionInfo(), 0666u);
  EXPECT_EQ(fresh->savePreference(folder / "nothing.plist"), -50);
  EXPECT_FALSE(pathExists(folder / "nothing.plist"));

  // No folder is made.
  EXPECT_EQ(loaded->savePreference(folder / "no/such/folder.plist"), -50);
}

// The mode has to come from following the link: 0640 is the target's, while the link itself has a
// mode of its own.
TEST(Preference, LoadThroughALinkReadsTheTargetsPermission) {
  TemporaryFolder folder;
  writePlist(folder / "target.plist", dict({{"A", num(1)}}), 0640);
  ASSERT_EQ(::symlink((folder / "target.plist").c_str(), (folder / "link.plist").c_str()), 0);
  auto table = CQOLYPTPreference::create();
  ASSERT_EQ(table->loadPreference(folder / "link.plist"), 0);
  EXPECT_EQ(table->permissionInfo(), 0640u);
}

// The link's name must end up as a regular file with the saved contents and mode 0600, and the
// file it pointed to must keep its old entry.
TEST(Preference, SaveReplacesALinkInsteadOfWritingThroughIt) {
  TemporaryFolder folder;
  writePlist(folder / "elsewhere.plist", dict({{"old", num(1)}}), 0644);
  ASSERT_EQ(::symlink((folder / "elsewhere.plist").c_str(), (folder / "link.plist").c_str()), 0);
  auto table = CQOLYPTPreference::create();
  writePlist(folder / "new.plist", dict({{"new", num(2)}}), 0600);
  ASSERT_EQ(table->loadPreference(folder / "new.plist"), 0);
  ASSERT_EQ(table->savePreference(folder / "link.plist"), 0);

  Value untouched;
  ASSERT_EQ(readPropertyListFile(folder / "elsewhere.plist", untouched), 0);
  EXPECT_TRUE(untouched.asDictionary()->contains("old"));
  struct stat info {};
  // Uses lstat because stat would follow a link left in place and report a regular file even then.
  ASSERT_EQ(::lstat((folder / "link.plist").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // The mask drops the file type bits and keeps the permission bits with set-user-ID, set-group-ID
  // and sticky.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(PropertyListFile, ReadsWholeFilesOrAnswersNone) {
  TemporaryFolder folder;
  writePlist(folder / "a.plist", arr({str("x")}));
  EXPECT_EQ(CQOLYPTPropertyListFile::propertyListDataFromFilePath(folder / "a.plist"),
            arr({str("x")}));
  EXPECT_TRUE(
      CQOLYPTPropertyListFile::propertyListDataFromFilePath(folder / "none.plist").isNone());

  auto file = CQOLYPTPropertyListFile::create();
  // An arbitrary start value: finding it unchanged after the failed call shows that the output is
  // written only on success.
  std::uint32_t permission = 1234;
  EXPECT_EQ(file->getPermissionAtPath(folder / "none.plist", permission), -50);
  EXPECT_EQ(permission, 1234u);
  EXPECT_EQ(file->setPermission(0600, folder / "a.plist"), 0);
  EXPECT_EQ(file->getPermissionAtPath(folder / "a.plist", permission), 0);
  EXPECT_EQ(permission, 0600u);
  EXPECT_EQ(file->setPermission(0600, folder / "none.plist"), -50);
}

}  // namespace
}  // namespace yuld::testing
