#include "ppd/PPDOpening.h"

#include <cups/file.h>
#include <cups/ppd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "os/File.h"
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

// Whether the open file begins as gzip does, and the CRC-32 and length that close it (its
// last 8 bytes), given the file's size. Reads with pread: the descriptor stays where it was,
// at its start.
bool readGzipFrame(int fd, std::uint64_t size, std::uint32_t& crc, std::uint32_t& length) {
  unsigned char magic[2], trailer[8];
  if (size < 18 ||  // the smallest gzip file
      ::pread(fd, magic, sizeof magic, 0) != 2 || magic[0] != 0x1f || magic[1] != 0x8b ||
      ::pread(fd, trailer, sizeof trailer, static_cast<off_t>(size - 8)) != 8) {
    return false;
  }
  crc = littleEndian32(trailer);
  length = littleEndian32(trailer + 4);
  return true;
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

namespace {

// The text of the gzip file open at fd (whose frame was read), checked against its trailer
// and bounded as a file is; the descriptor is closed.
Status inflateGzip(int fd, std::uint32_t crc, std::uint32_t length, const std::string& path,
                   std::string& text) {
  // libcups's own file layer inflates gzip in process; it takes the descriptor over.
  std::unique_ptr<cups_file_t, CupsFileCloser> file(cupsFileOpenFd(fd, "r"));
  if (!file) {
    ::close(fd);
    YULD_TRACE_NOTE("libcups cannot open %s as a gzip file", path.c_str());
    return kParamErr;
  }
  std::string inflated;
  char buffer[65536];
  ssize_t count;
  while ((count = cupsFileRead(file.get(), buffer, sizeof buffer)) > 0) {
    inflated.append(buffer, static_cast<std::size_t>(count));
    if (inflated.size() > kMostFileBytes) {
      YULD_TRACE(1, "file %s refused: its text is larger than a file may be (%zu bytes and more)",
                 path.c_str(), inflated.size());
      return kParamErr;
    }
  }
  file.reset();
  // libcups ends a damaged stream as quietly as a whole one: only the trailer tells.
  if (static_cast<std::uint32_t>(inflated.size()) != length || gzipCRC32(inflated) != crc) {
    YULD_TRACE_NOTE("%s is a damaged gzip file: its text does not match its trailer", path.c_str());
    return kParamErr;
  }
  text = std::move(inflated);
  return kNoErr;
}

}  // namespace

Status readGzipCompressedFile(const std::string& path, std::string& text) {
  try {
    int fd = -1;
    std::uint64_t size = 0;
    if (openFileToRead(path, fd, &size) != kNoErr) return kParamErr;
    std::uint32_t crc = 0, length = 0;
    if (!readGzipFrame(fd, size, crc, length)) {
      ::close(fd);
      YULD_TRACE_NOTE("%s is no gzip file", path.c_str());
      return kParamErr;
    }
    return inflateGzip(fd, crc, length, path, text);
  } catch (...) {
    YULD_CAUGHT("readGzipCompressedFile");
    return kParamErr;
  }
}

namespace {
std::atomic<std::uint64_t> parses{0};
}  // namespace

std::uint64_t ppdParseCount() { return parses.load(); }

ppd_file_s* openPPDText(std::string_view text, Status& status) {
  status = kNoErr;
  std::FILE* stream = openAnonymousStream();
  if (!stream) {
    YULD_TRACE_NOTE("no stream to hand the PPD text to libcups");
    status = kParamErr;
    return nullptr;
  }
  ppd_file_t* ppd = nullptr;
  if (text.empty() || std::fwrite(text.data(), text.size(), 1, stream) != 1) {
    status = kIOErr;
  } else if (const int result = std::fseek(stream, 0, SEEK_SET); result != 0) {
    status = result;
  } else if (++parses; (ppd = ppdOpen(stream)) == nullptr) {
    YULD_TRACE_NOTE("libcups cannot read the text as a PPD");
    status = kParamErr;
  }
  std::fclose(stream);
  return ppd;
}

ppd_file_s* openPPDFile(const std::string& path) {
  // libcups would open the path itself, and wait on a FIFO or read a file of any size: it
  // reads the descriptor that was checked instead.
  int fd = -1;
  std::uint64_t size = 0;
  if (openFileToRead(path, fd, &size) != kNoErr) return nullptr;
  std::uint32_t crc = 0, length = 0;
  if (readGzipFrame(fd, size, crc, length)) {
    std::string text;
    Status status = inflateGzip(fd, crc, length, path, text);
    return status == kNoErr ? openPPDText(text, status) : nullptr;
  }
  cups_file_t* file = cupsFileOpenFd(fd, "r");
  if (file == nullptr) {
    ::close(fd);
    return nullptr;
  }
  ++parses;
  ppd_file_t* ppd = ppdOpen2(file);
  cupsFileClose(file);  // and the descriptor with it
  return ppd;
}

}  // namespace yuld
