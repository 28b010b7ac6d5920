/*
 * Runs the file helpers against a real temporary folder and compares both their status codes and
 * what is left on disk. Most tests set up files with plain system calls or put(), call one helper,
 * then read the result back through contentsOf() or a folder listing. The atomic write gets the
 * most attention: its mode, its temporary files, its locks, and what remains when the writer is
 * killed. Process-wide state such as the umask is changed only around the calls that need it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fstream>

#include "os/File.h"
#include "os/TemporaryFolder.h"

namespace yuld {
namespace {

using testing::TemporaryFolder;

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next call looks at it.
void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Going through readFile() makes a failed read show up with its path, while the empty text
// returned then fails the caller's comparison too.
std::string contentsOf(const std::string& path) {
  std::string text;
  EXPECT_EQ(readFile(path, text), kNoErr) << path;
  return text;
}

// Root passes the permission checks of a folder's mode, so the case that expects kPermissionErr
// cannot be provoked there.
bool runsAsRoot() { return ::geteuid() == 0; }

TEST(File, ErrnoMapping) {
  EXPECT_EQ(statusFromErrno(0), kNoErr);
  EXPECT_EQ(statusFromErrno(ENOENT), kFileNotFoundErr);
  // A path that leads through a plain file counts as missing, just like a name that is not there.
  EXPECT_EQ(statusFromErrno(ENOTDIR), kFileNotFoundErr);
  EXPECT_EQ(statusFromErrno(EACCES), kPermissionErr);
  EXPECT_EQ(statusFromErrno(EEXIST), kDuplicateFileErr);
  EXPECT_EQ(statusFromErrno(ENOSPC), kDiskFullErr);
  EXPECT_EQ(statusFromErrno(EIO), kIOErr);
}

TEST(File, ReadsWholeFilesAndReportsWhatIsWrong) {
  TemporaryFolder folder;
  // The zero byte shows that the length comes from the read itself: a text cut at the first NUL
  // would have 123456 bytes, not 200000.
  std::string big(200000, 'x');
  big[123456] = '\0';
  put(folder / "big", big);
  EXPECT_EQ(contentsOf(folder / "big"), big);
  put(folder / "empty", "");
  EXPECT_EQ(contentsOf(folder / "empty"), "");

  // One text serves all the failing reads below, and the last check shows that none of them
  // touched it.
  std::string text = "kept";
  EXPECT_EQ(readFile(folder / "missing", text), kFileNotFoundErr);
  EXPECT_EQ(readFile(folder / "missing/inner", text), kFileNotFoundErr);
  EXPECT_EQ(readFile(folder.path(), text), kIOErr);
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(readFile(folder / "fifo", text), kIOErr);  // and does not wait for a writer
  // This device never reports an end, so a reader that waited for one would not return. It has to
  // be refused for its kind.
  EXPECT_EQ(readFile("/dev/zero", text), kIOErr);
  EXPECT_EQ(readFile("", text), kParamErr);
  EXPECT_EQ(text, "kept");
}

TEST(File, AtomicWriteReplacesTheTargetWithTheExactMode) {
  TemporaryFolder folder;
  const std::string path = folder / "settings.plist";
  // Under this mask a file created with 0666 comes out as 0600, so the check below passes only if
  // the mode is set apart from the creation.
  const mode_t oldMask = ::umask(077);
  ASSERT_EQ(writeFileAtomically(path, "first", 0666), kNoErr);
  ::umask(oldMask);
  std::uint32_t permission = 0;
  ASSERT_EQ(filePermission(path, permission), kNoErr);
  EXPECT_EQ(permission, 0666u);  // the umask does not narrow it

  ASSERT_EQ(writeFileAtomically(path, "second", 0600), kNoErr);
  EXPECT_EQ(contentsOf(path), "second");
  ASSERT_EQ(filePermission(path, permission), kNoErr);
  EXPECT_EQ(permission, 0600u);

  std::vector<std::string> names;
  ASSERT_EQ(folderEntries(folder.path(), names), kNoErr);
  EXPECT_EQ(names, std::vector<std::string>{"settings.plist"});  // no temporary file left
}

// Names come sorted and with dot files included, which lets the callers compare the whole list and
// so notice any leftover.
std::vector<std::string> entriesOf(const std::string& folder) {
  std::vector<std::string> names;
  EXPECT_EQ(folderEntries(folder, names), kNoErr);
  return names;
}

TEST(File, AtomicWriteRemovesTheTemporaryFilesThatKilledWritesLeft) {
  TemporaryFolder folder;
  const std::string path = folder / "settings.plist";
  // The clean-up goes by the form of the name: a dot, the target's name, ".tmp-" and six
  // characters. "Ab12Cd" fits, while "Ab1" with three and "Ab12Cde" with seven do not.
  put(folder / ".settings.plist.tmp-Ab12Cd", "left by a killed write");
  put(folder / ".settings.plist.tmp-Held00", "a live writer's");
  put(folder / "elsewhere", "precious");
  // This name has the right form but is a symbolic link. It must neither be followed, which would
  // endanger "elsewhere", nor be removed.
  ASSERT_EQ(
      ::symlink((folder / "elsewhere").c_str(), (folder / ".settings.plist.tmp-Link00").c_str()),
      0);
  // Names of other targets and of other forms are not ours.
  for (const char* name : {".settings.plist.tmp-Ab1", ".other.plist.tmp-Ab12Cd",
                           "settings.plist.Ab12Cd", ".settings.plist.tmp-Ab12Cde"}) {
    put(folder / name, "someone else's");
  }
  // An flock lock belongs to the open file, not to the process, so a lock tried through another
  // open in this same process still conflicts. That lets the test play the live writer itself.
  const int held = ::open((folder / ".settings.plist.tmp-Held00").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_EQ(writeFileAtomically(path, "new"), kNoErr);
  EXPECT_EQ(contentsOf(path), "new");
  // Only the file ending in "Ab12Cd" for this very target is gone. The locked one, the link and
  // the foreign names are all still there.
  EXPECT_EQ(entriesOf(folder.path()),
            (std::vector<std::string>{".other.plist.tmp-Ab12Cd", ".settings.plist.tmp-Ab1",
                                      ".settings.plist.tmp-Ab12Cde", ".settings.plist.tmp-Held00",
                                      ".settings.plist.tmp-Link00", "elsewhere", "settings.plist",
                                      "settings.plist.Ab12Cd"}));
  EXPECT_EQ(contentsOf(folder / "elsewhere"), "precious");

  // Once its writer is gone, the next clean-up takes it too.
  ::close(held);
  // Closing the only descriptor of that open file gave up its lock, so nothing protects the name
  // any more.
  removeAbandonedTemporaryFiles(path);
  EXPECT_FALSE(pathExists(folder / ".settings.plist.tmp-Held00"));
  EXPECT_TRUE(pathExists(folder / "settings.plist"));
}

// A folder found clean is not listed again while it stays as it was; an abandoned file that
// appears later changes the folder, and is taken at the next look.
TEST(File, AFolderFoundCleanIsLookedAtAgainOnceItChanged) {
  TemporaryFolder folder;
  const std::string path = folder / "settings.plist";
  put(path, "old");
  constexpr std::int64_t kAlwaysSettled = -1;  // the test's folder is only just made
  removeAbandonedTemporaryFiles(path, kAlwaysSettled);
  // The second call meets the folder just as the first one left it, so it may skip the listing.
  // The removals further down show that this memory does not outlive a change.
  removeAbandonedTemporaryFiles(path, kAlwaysSettled);
  ::usleep(20000);  // past the file system's clock step
  put(folder / ".settings.plist.tmp-Ab12Cd", "left by a killed write");
  removeAbandonedTemporaryFiles(path, kAlwaysSettled);
  EXPECT_FALSE(pathExists(folder / ".settings.plist.tmp-Ab12Cd"));
  // Another target's files in the same folder are looked for on their own.
  put(folder / ".other.plist.tmp-Ab12Cd", "left by a killed write");
  removeAbandonedTemporaryFiles(folder / "other.plist", kAlwaysSettled);
  EXPECT_FALSE(pathExists(folder / ".other.plist.tmp-Ab12Cd"));
  EXPECT_EQ(contentsOf(path), "old");
}

TEST(File, AtomicWriteKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  TemporaryFolder folder;
  const std::string path = folder / "settings.plist";
  // Each content is 4 MiB of a single letter, so a write takes long enough to be hit by the kill,
  // and a mixed or shortened file equals neither text.
  const std::string first(1 << 22, 'a');
  const std::string second(1 << 22, 'b');
  ASSERT_EQ(writeFileAtomically(path, first), kNoErr);
  // The wait grows from 1000 microseconds in round 0 to 17100 in round 23, so the kills fall at
  // different points of a write.
  for (int round = 0; round < 24; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // The child never leaves this loop. It must not return into the test framework, and only the
      // signal ends it.
      for (int i = 0;; ++i) writeFileAtomically(path, i % 2 ? first : second);
    }
    ::usleep(1000 + 700 * round);
    ::kill(writer, SIGKILL);
    int status = 0;
    // Reading starts only once the child has been reaped, so no write can still be under way.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    const std::string contents = contentsOf(path);
    EXPECT_TRUE(contents == first || contents == second) << "round " << round;
  }
  // Whatever a kill left, the next write takes away.
  ASSERT_EQ(writeFileAtomically(path, "last"), kNoErr);
  EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"settings.plist"});
}

TEST(File, AtomicWriteReplacesASymbolicLinkInsteadOfWritingThroughIt) {
  TemporaryFolder folder;
  put(folder / "elsewhere", "precious");
  ASSERT_EQ(::symlink((folder / "elsewhere").c_str(), (folder / "link").c_str()), 0);
  ASSERT_EQ(writeFileAtomically(folder / "link", "new", 0644), kNoErr);
  EXPECT_EQ(contentsOf(folder / "elsewhere"), "precious");
  struct stat info {};
  // lstat looks at the name itself, while stat would follow a surviving link and report the
  // regular file behind it.
  ASSERT_EQ(::lstat((folder / "link").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(contentsOf(folder / "link"), "new");
}

TEST(File, FailedAtomicWriteLeavesNothing) {
  TemporaryFolder folder;
  EXPECT_EQ(writeFileAtomically(folder / "no/such/folder/file", "x"), kFileNotFoundErr);
  EXPECT_EQ(writeFileAtomically("", "x"), kParamErr);
  ASSERT_EQ(createFolder(folder / "taken", 0755), kNoErr);
  EXPECT_EQ(writeFileAtomically(folder / "taken", "x"), kIOErr);  // a folder is not replaced
  EXPECT_TRUE(folderExists(folder / "taken"));
  // Mode 0555 forbids new entries in the folder to everyone but root.
  if (!runsAsRoot()) {
    ASSERT_EQ(createFolder(folder / "locked", 0555), kNoErr);
    EXPECT_EQ(writeFileAtomically(folder / "locked/file", "x"), kPermissionErr);
  }
  std::vector<std::string> names;
  ASSERT_EQ(folderEntries(folder.path(), names), kNoErr);
  // Just "taken", and "locked" where it was made, may remain. A temporary file left by a failed
  // write would raise the count.
  EXPECT_EQ(names.size(), runsAsRoot() ? 1u : 2u);
}

TEST(File, PermissionAndDatesFollowLinks) {
  TemporaryFolder folder;
  const std::string path = folder / "file";
  put(path, "x");
  ASSERT_EQ(setFilePermission(path, 0640), kNoErr);
  ASSERT_EQ(::symlink(path.c_str(), (folder / "link").c_str()), 0);
  std::uint32_t permission = 0;
  ASSERT_EQ(filePermission(folder / "link", permission), kNoErr);
  EXPECT_EQ(permission, 0640u);
  // Setting the mode through the link must change the file behind it, which is why the next line
  // asks for the file's own path.
  ASSERT_EQ(setFilePermission(folder / "link", 0604), kNoErr);
  ASSERT_EQ(filePermission(path, permission), kNoErr);
  EXPECT_EQ(permission, 0604u);

  // A value that no call here would give shows that a failed query leaves the output alone.
  permission = 1234;
  EXPECT_EQ(filePermission(folder / "missing", permission), kFileNotFoundErr);
  EXPECT_EQ(permission, 1234u);
  EXPECT_EQ(setFilePermission(folder / "missing", 0600), kFileNotFoundErr);

  FileInfo info;
  ASSERT_EQ(fileInfo(folder / "link", info), kNoErr);
  EXPECT_EQ(info.permission, 0604u);
  EXPECT_FALSE(info.isFolder);
  // Dates count seconds from the start of 2001, and 978307200 is the distance from 1970 to there.
  // The two minutes of tolerance allow for a slow run.
  const double now = static_cast<double>(std::time(nullptr)) - 978307200.0;
  EXPECT_NEAR(info.modificationDate, now, 120.0);
  EXPECT_NEAR(info.creationDate, now, 120.0);

  // The access time is left as it is, and the modification time is set 1000 seconds past the start
  // of 2001, so exactly 1000.0 must come back.
  struct timespec times[2] = {{0, UTIME_OMIT}, {978307200 + 1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  ASSERT_EQ(fileInfo(path, info), kNoErr);
  EXPECT_EQ(info.modificationDate, 1000.0);
  EXPECT_EQ(fileInfo(folder / "missing", info), kFileNotFoundErr);
}

TEST(File, CreatesFoldersWithTheExactMode) {
  TemporaryFolder folder;
  // This mask would cut 0777 down to 0755. Both results are kept and checked after the old mask is
  // back, so a failed assertion cannot leave it changed for later tests.
  const mode_t oldMask = ::umask(022);
  const Status status = createFolder(folder / "a", 0777);
  const Status deep = createFolder(folder / "b/c/d", 0750, true);
  ::umask(oldMask);
  ASSERT_EQ(status, kNoErr);
  ASSERT_EQ(deep, kNoErr);
  // The folders made along the way get the requested mode too, not just the last one.
  for (const std::string& path : {folder / "b", folder / "b/c", folder / "b/c/d"}) {
    std::uint32_t permission = 0;
    ASSERT_EQ(filePermission(path, permission), kNoErr);
    EXPECT_EQ(permission, 0750u) << path;
  }
  std::uint32_t permission = 0;
  ASSERT_EQ(filePermission(folder / "a", permission), kNoErr);
  EXPECT_EQ(permission, 0777u);

  EXPECT_EQ(createFolder(folder / "a", 0777), kDuplicateFileErr);
  // With the third argument an existing folder is a success, where the call above without it
  // reports a duplicate. A plain file in the way stays an error in both forms.
  EXPECT_EQ(createFolder(folder / "b/c", 0700, true), kNoErr);  // already there
  EXPECT_EQ(createFolder(folder / "x/y", 0777), kFileNotFoundErr);
  put(folder / "plain", "");
  EXPECT_EQ(createFolder(folder / "plain/sub", 0777, true), kDuplicateFileErr);
  EXPECT_EQ(createFolder("", 0777), kParamErr);
}

TEST(File, ExistenceByKind) {
  TemporaryFolder folder;
  put(folder / "file", "");
  ASSERT_EQ(::symlink((folder / "file").c_str(), (folder / "link").c_str()), 0);
  // The three questions follow links, so a dangling one counts as nothing at all, yet the folder
  // listing further down still names it.
  ASSERT_EQ(::symlink((folder / "gone").c_str(), (folder / "dangling").c_str()), 0);
  struct Case {
    std::string path;
    bool exists, file, isFolder;
  } cases[] = {
      {folder / "file", true, true, false},      {folder / "link", true, true, false},
      {folder.path(), true, false, true},        {folder / "dangling", false, false, false},
      {folder / "missing", false, false, false}, {"", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pathExists(c.path), c.exists) << c.path;
    EXPECT_EQ(fileExists(c.path), c.file) << c.path;
    EXPECT_EQ(folderExists(c.path), c.isFolder) << c.path;
  }
  std::vector<std::string> names;
  ASSERT_EQ(folderEntries(folder.path(), names), kNoErr);
  EXPECT_EQ(names, (std::vector<std::string>{"dangling", "file", "link"}));
  EXPECT_EQ(folderEntries(folder / "missing", names), kFileNotFoundErr);
}

}  // namespace
}  // namespace yuld
