// The one bound of every file the library reads, and what the trace says of a file it
// refuses. Large files are sparse: they cost no room on disk, only what a reader makes of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "os/File.h"
#include "os/TemporaryFolder.h"
#include "os/Trace.h"

namespace yuld {
namespace {

using testing::TemporaryFolder;

std::vector<std::string> gLines;

void collect(void*, std::int32_t, const char* line) { gLines.emplace_back(line); }

// A file of `size` bytes that is one hole.
void makeSparse(const std::string& path, std::uint64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << path;
  EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0) << path;
  ::close(fd);
}

std::uint64_t sizeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return static_cast<std::uint64_t>(info.st_size);
}

class FileBound : public ::testing::Test {
 protected:
  FileBound() {
    gLines.clear();
    trace::installLogFunction(collect, nullptr, 1);
  }
  ~FileBound() override { trace::resetForTesting(); }

  // Neither reading nor opening takes the file, and the trace says why, once each.
  void expectRefused(const std::string& path, const std::string& why) {
    gLines.clear();
    std::string text = "kept";
    EXPECT_EQ(readFile(path, text), kIOErr) << path;
    EXPECT_EQ(text, "kept");
    int fd = -1;
    EXPECT_EQ(openFileToRead(path, fd), kIOErr) << path;
    EXPECT_EQ(fd, -1);
    const std::string line = "yuld:1 file " + path + " refused: " + why + " (" +
                             std::to_string(sizeOf(path)) + " bytes)";
    EXPECT_EQ(gLines, (std::vector<std::string>{line, line}));
  }

  TemporaryFolder folder_;
};

TEST_F(FileBound, AFileAboveTheBoundIsRefusedUnreadWithItsSize) {
  for (const std::uint64_t size : {kMostFileBytes + 1, std::uint64_t{6} << 30}) {
    SCOPED_TRACE(size);
    const std::string path = folder_ / "PaperData.xml";
    makeSparse(path, size);
    expectRefused(path, "larger than a file may be");
  }
}

TEST_F(FileBound, AFileAtTheBoundIsReadWhole) {
  const std::string path = folder_ / "PaperData.xml";
  makeSparse(path, kMostFileBytes);
  std::string text;
  ASSERT_EQ(readFile(path, text), kNoErr);
  EXPECT_EQ(text.size(), kMostFileBytes);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\0'), static_cast<long>(kMostFileBytes));
  EXPECT_TRUE(gLines.empty());
}

TEST_F(FileBound, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  expectRefused(folder_ / "fifo", "not a regular file");  // no writer is waited for
  expectRefused(folder_.path(), "not a regular file");
}

TEST_F(FileBound, AnOpenedFileIsHandedOverCloseOnExecAndBlocking) {
  const std::string path = folder_ / "small";
  makeSparse(path, 10);
  int fd = -1;
  ASSERT_EQ(openFileToRead(path, fd), kNoErr);
  ASSERT_GE(fd, 0);
  EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // libcups reads it as a file
  char bytes[16];
  EXPECT_EQ(::read(fd, bytes, sizeof bytes), 10);
  ::close(fd);
  EXPECT_EQ(openFileToRead("", fd), kParamErr);
  EXPECT_EQ(openFileToRead(folder_ / "missing", fd), kFileNotFoundErr);
  EXPECT_TRUE(gLines.empty());
}

}  // namespace
}  // namespace yuld
