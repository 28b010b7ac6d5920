#include "ppd/PPDOpening.h"

#include <cups/file.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <memory>

#include "os/Trace.h"

namespace yuld {

namespace {

constexpr std::array<std::uint32_t, 256> makeCRCTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr auto kCRCTable = makeCRCTable();

std::uint32_t littleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Whether the file begins as gzip does, and the CRC-32 and length that close it (its last
// 8 bytes).
bool readGzipFrame(const std::string& path, std::uint32_t& crc, std::uint32_t& length) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char magic[2], trailer[8];
  bool ok = false;
  const off_t end = ::lseek(fd, 0, SEEK_END);
  if (end >= 18 &&  // the smallest gzip file
      ::pread(fd, magic, sizeof magic, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b &&
      ::pread(fd, trailer, sizeof trailer, end - 8) == 8) {
    crc = littleEndian32(trailer);
    length = littleEndian32(trailer + 4);
    ok = true;
  }
  ::close(fd);
  return ok;
}

struct CupsFileCloser {
  void operator()(cups_file_t* file) const { cupsFileClose(file); }
};

}  // namespace

std::uint32_t gzipCRC32(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const char byte : bytes) {
    crc = kCRCTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
  }
  return ~crc;
}

std::FILE* openAnonymousStream() {
  const int fd = ::memfd_create("ppd", MFD_CLOEXEC);
  if (fd < 0) return std::tmpfile();  // a kernel without memfd: an unnamed file instead
  std::FILE* stream = ::fdopen(fd, "w+b");
  if (stream == nullptr) ::close(fd);
  return stream;
}

Status readGzipCompressedFile(const std::string& path, std::string& text) {
  try {
    // libcups's own file layer inflates gzip in process; it takes the path as it is.
    std::uint32_t crc = 0, length = 0;
    if (!readGzipFrame(path, crc, length)) return kParamErr;
    std::unique_ptr<cups_file_t, CupsFileCloser> file(cupsFileOpen(path.c_str(), "r"));
    if (!file) return kParamErr;
    std::string inflated;
    char buffer[65536];
    ssize_t count;
    while ((count = cupsFileRead(file.get(), buffer, sizeof buffer)) > 0) {
      inflated.append(buffer, static_cast<std::size_t>(count));
    }
    file.reset();
    // libcups ends a damaged stream as quietly as a whole one: only the trailer tells.
    if (static_cast<std::uint32_t>(inflated.size()) != length || gzipCRC32(inflated) != crc) {
      return kParamErr;
    }
    text = std::move(inflated);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("readGzipCompressedFile");
    return kParamErr;
  }
}

}  // namespace yuld
