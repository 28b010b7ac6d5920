// How the PPD source hands libcups a PPD: a file through the descriptor that was checked,
// PPD bytes held in memory, or the text of a gzip-compressed file. Nothing here leaves a
// file behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "os/Status.h"

struct ppd_file_s;

namespace yuld {

// libcups's reading of the PPD file at the path, or none when the file is refused (no
// regular file, or above kMostFileBytes, as readFile refuses them) or libcups refuses it.
// A gzip-compressed file is read as readGzipCompressedFile reads it.
ppd_file_s* openPPDFile(const std::string& path);

// libcups's reading of PPD text, through a stream in memory. None, with the reason in
// `status`, when the text is empty, the stream fails (an I/O status) or libcups refuses it
// (-50).
ppd_file_s* openPPDText(std::string_view text, Status& status);

// How many PPDs libcups has parsed for this process through the two above.
std::uint64_t ppdParseCount();

// A new read-write stream that lives in memory only and is gone once closed; none when the
// system gives none. libcups reads streams through their descriptor, so this is a real one.
std::FILE* openAnonymousStream();

// The decompressed text of a gzip file, read in process. The whole text is checked against
// the file's trailer (length and CRC-32), so that a damaged or cut-short file is refused
// rather than parsed in part. -50 when the path names no readable gzip file or the check
// fails, and when the file or its text is larger than kMostFileBytes; `text` is then left
// as it was.
Status readGzipCompressedFile(const std::string& path, std::string& text);

// The CRC-32 of gzip (polynomial 0xEDB88320), continued from `crc`.
std::uint32_t gzipCRC32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace yuld
