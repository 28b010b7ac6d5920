/*
 * Exercises the helpers that open a PPD: the gzip checksum, the anonymous temporary stream, and
 * the reader that inflates a compressed file into a string. The reader is compared with a plain
 * copy of the same fixture and then given damaged, missing, uncompressed and oversized files. On
 * those it must return kParamErr, and where the output string is checked it must still hold its
 * old text.
 */
#include "ppd/PPDOpening.h"

#include <cups/file.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "os/File.h"

#include "os/TemporaryFolder.h"

namespace {

std::string fixture(const std::string& name) {
  return std::string(YULD_FIXTURES_DIR) + "/ppd/" + name;
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary that is destroyed at the end of the statement, so the file is flushed
// and closed before the function returns.
void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PPDOpeningTest, CRCOfTheCheckString) {
  EXPECT_EQ(yuld::gzipCRC32("123456789"), 0xCBF43926u);
  // The second argument carries on from an earlier result: the checksum of "12345" passed in with
  // "6789" gives the same value as "123456789" in one piece.
  EXPECT_EQ(yuld::gzipCRC32("6789", yuld::gzipCRC32("12345")), 0xCBF43926u);
  EXPECT_EQ(yuld::gzipCRC32(""), 0u);
}

TEST(PPDOpeningTest, AnonymousStreamReadsBackWhatWasWritten) {
  std::FILE* stream = yuld::openAnonymousStream();
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(std::fwrite("abc", 3, 1, stream), 1u);
  // Going back to the start is also what allows a read to follow a write on the same stream.
  ASSERT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
  char buffer[4] = {};
  EXPECT_EQ(std::fread(buffer, 1, 3, stream), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_GE(fileno(stream), 0);  // libcups reads through the descriptor
  std::fclose(stream);
}

TEST(PPDOpeningTest, GzipFileInflatesToItsText) {
  std::string text = "untouched";
  ASSERT_EQ(yuld::readGzipCompressedFile(fixture("source.ppd.gz"), text), kNoErr);
  EXPECT_EQ(text, contentsOf(fixture("source.ppd")));
}

TEST(PPDOpeningTest, PathWithShellCharactersIsTakenAsItIs) {
  yuld::testing::TemporaryFolder folder;
  // Space, quotes, semicolon and $(x) would all mean something to a shell, so the file is found
  // only if the name reaches the open call unchanged.
  const std::string path = folder / "a b;'$(x)\".gz";
  write(path, contentsOf(fixture("source.ppd.gz")));
  std::string text;
  EXPECT_EQ(yuld::readGzipCompressedFile(path, text), kNoErr);
  EXPECT_EQ(text, contentsOf(fixture("source.ppd")));
}

TEST(PPDOpeningTest, DamagedMissingOrPlainFilesAreRefused) {
  yuld::testing::TemporaryFolder folder;
  const std::string whole = contentsOf(fixture("source.ppd.gz"));
  ASSERT_GT(whole.size(), 100u);
  std::string flippedMiddle = whole;
  flippedMiddle[whole.size() / 2] ^= 0x5A;
  std::string flippedCRC = whole;
  // A gzip file ends in eight bytes: four of checksum, then four of text length. The sixth byte
  // from the end therefore lies in the checksum, and the second from the end, changed below, in
  // the length.
  flippedCRC[whole.size() - 6] ^= 0x01;
  std::string longer = whole;
  longer[whole.size() - 2] ^= 0x01;  // the length in the trailer

  // "cut" loses half the file, while "cut-trailer" loses just the last four bytes, so its checksum
  // is whole but the length is missing.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut", whole.substr(0, whole.size() / 2)},
      {"cut-trailer", whole.substr(0, whole.size() - 4)},
      {"middle", flippedMiddle},
      {"crc", flippedCRC},
      {"length", longer},
      {"empty", ""},
      {"plain", contentsOf(fixture("source.ppd"))},
  };
  for (const auto& c : cases) {
    const std::string path = folder / c.name;
    write(path, c.bytes);
    // A start value that no fixture holds shows that a refused file leaves the output alone, with
    // no partly inflated text in it.
    std::string text = "untouched";
    EXPECT_EQ(yuld::readGzipCompressedFile(path, text), kParamErr) << c.name;
    EXPECT_EQ(text, "untouched") << c.name;
  }
  std::string text;
  EXPECT_EQ(yuld::readGzipCompressedFile(folder / "missing.gz", text), kParamErr);
}

// A small file that inflates past the bound of every file: refused once its text passes it,
// not inflated whole.
TEST(PPDOpeningTest, AGzipFileWhoseTextIsAboveTheBoundIsRefused) {
  yuld::testing::TemporaryFolder folder;
  const std::string path = folder / "bomb.ppd.gz";
  // In the mode, w1 means writing with gzip compression at level 1, the fastest.
  cups_file_t* file = cupsFileOpen(path.c_str(), "w1");
  ASSERT_NE(file, nullptr);
  const std::string chunk = "*% " + std::string(std::size_t{1} << 20, 'x');
  std::uint64_t written = 0;
  // The loop ends with the first chunk that takes the total above kMostFileBytes, so the text is
  // over the bound by at most one chunk of 1 MiB and three bytes.
  while (written <= yuld::kMostFileBytes) {
    ASSERT_EQ(cupsFileWrite(file, chunk.data(), chunk.size()),
              static_cast<ssize_t>(chunk.size()));
    written += chunk.size();
  }
  ASSERT_EQ(cupsFileClose(file), 0);
  // The compressed file stays under 1 MiB, so a check of its size on disk could not be what
  // refuses it.
  ASSERT_LT(contentsOf(path).size(), std::size_t{1} << 20);
  std::string text = "untouched";
  EXPECT_EQ(yuld::readGzipCompressedFile(path, text), kParamErr);
  EXPECT_EQ(text, "untouched");
}

}  // namespace
