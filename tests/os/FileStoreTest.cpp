#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "os/FileStore.h"
#include "os/TemporaryFolder.h"

namespace yuld {
namespace {

using testing::TemporaryFolder;

// Writes into the existing file (same inode), truncating it.
void writeInPlace(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Rewrites the file in place until its times have moved, so that its identity differs.
void rewriteInPlaceLater(const std::string& path, const std::string& text) {
  FileIdentity before;
  ASSERT_EQ(fileIdentity(path, before), kNoErr);
  for (int attempt = 0; attempt < 200; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    writeInPlace(path, text);
    FileIdentity after;
    ASSERT_EQ(fileIdentity(path, after), kNoErr);
    if (!(after == before)) return;
  }
  FAIL() << "the file's times never moved";
}

struct CountingStore {
  explicit CountingStore(std::int64_t settledSeconds) : store(settledSeconds) {}
  Status find(const std::string& path, std::shared_ptr<const std::string>& made,
              Status& fileStatus) {
    FileIdentity identity;
    return store.find(path, made, fileStatus, identity,
                      [this](std::string_view bytes, std::string& out) {
                        ++makes;
                        if (bytes == "bad") return kParamErr;
                        out = bytes;
                        return kNoErr;
                      });
  }
  FileStore<std::string> store;
  int makes = 0;
};

// Every file counts as settled here (as if its last change were long past): its identity
// alone decides.
TEST(FileStore, AnUnchangedFileIsMadeOnceAndAChangedOneAgain) {
  TemporaryFolder folder;
  const std::string path = folder / "data";
  writeInPlace(path, "one");
  CountingStore counting(-3600);
  std::shared_ptr<const std::string> first, made;
  Status fileStatus = -1;
  ASSERT_EQ(counting.find(path, first, fileStatus), kNoErr);
  EXPECT_EQ(fileStatus, kNoErr);
  EXPECT_EQ(*first, "one");
  ASSERT_EQ(counting.find(path, made, fileStatus), kNoErr);
  EXPECT_EQ(made, first);
  EXPECT_EQ(counting.makes, 1);

  // The same size, in place.
  rewriteInPlaceLater(path, "two");
  ASSERT_EQ(counting.find(path, made, fileStatus), kNoErr);
  EXPECT_EQ(*made, "two");
  EXPECT_EQ(counting.makes, 2);

  // Replaced by another file of the same size and modification time.
  FileIdentity old;
  ASSERT_EQ(fileIdentity(path, old), kNoErr);
  writeInPlace(folder / "new", "six");
  const struct timespec times[2] = {{old.modifiedSeconds, old.modifiedNanoseconds},
                                    {old.modifiedSeconds, old.modifiedNanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "new").c_str(), times, 0), 0);
  ASSERT_EQ(::rename((folder / "new").c_str(), path.c_str()), 0);
  ASSERT_EQ(counting.find(path, made, fileStatus), kNoErr);
  EXPECT_EQ(*made, "six");

  // What cannot be made is not kept; the file's own status comes apart from make's.
  rewriteInPlaceLater(path, "bad");
  made.reset();
  EXPECT_EQ(counting.find(path, made, fileStatus), kParamErr);
  EXPECT_EQ(fileStatus, kNoErr);
  EXPECT_FALSE(made);
  const int makes = counting.makes;
  EXPECT_EQ(counting.find(path, made, fileStatus), kParamErr);
  EXPECT_EQ(counting.makes, makes + 1);

  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_EQ(counting.find(path, made, fileStatus), kFileNotFoundErr);
  EXPECT_EQ(fileStatus, kFileNotFoundErr);
  EXPECT_EQ(counting.find(folder.path(), made, fileStatus), kIOErr);  // a folder
}

// A file changed just now may change again within the same time step: it is read each time
// and compared by its bytes, and made again only when they differ.
TEST(FileStore, AFreshlyChangedFileIsComparedByItsBytes) {
  TemporaryFolder folder;
  const std::string path = folder / "data";
  writeInPlace(path, "aaa");
  CountingStore counting(kSettledSeconds);
  std::shared_ptr<const std::string> first, made;
  Status fileStatus = -1;
  ASSERT_EQ(counting.find(path, first, fileStatus), kNoErr);
  writeInPlace(path, "bbb");
  ASSERT_EQ(counting.find(path, made, fileStatus), kNoErr);
  EXPECT_EQ(*made, "bbb");
  std::shared_ptr<const std::string> again;
  ASSERT_EQ(counting.find(path, again, fileStatus), kNoErr);
  EXPECT_EQ(again, made);
  EXPECT_EQ(counting.makes, 2);
}

}  // namespace
}  // namespace yuld
