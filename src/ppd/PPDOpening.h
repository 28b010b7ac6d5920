// What the PPD source needs to hand libcups a PPD that is not a plain file on disk: PPD
// bytes held in memory, or the text of a gzip-compressed file. Nothing here leaves a file
// behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "os/Status.h"

namespace yuld {

// A new read-write stream that lives in memory only and is gone once closed; none when the
// system gives none. libcups reads streams through their descriptor, so this is a real one.
std::FILE* openAnonymousStream();

// The decompressed text of a gzip file, read in process. The whole text is checked against
// the file's trailer (length and CRC-32), so that a damaged or cut-short file is refused
// rather than parsed in part. -50 when the path names no readable gzip file or the check
// fails; `text` is then left as it was.
Status readGzipCompressedFile(const std::string& path, std::string& text);

// The CRC-32 of gzip (polynomial 0xEDB88320), continued from `crc`.
std::uint32_t gzipCRC32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace yuld
