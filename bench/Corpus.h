// The shared corpus of PPDs written by others, as the benchmarks pick from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace yuld::bench {

// The largest PPD of the corpus's "openprinting" folder; empty when it has none.
inline std::string largestCorpusPPD(const std::filesystem::path& corpus) {
  std::string largest;
  std::uintmax_t largestSize = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(corpus / "openprinting", error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".ppd") continue;
    if (entry.file_size() > largestSize) {
      largestSize = entry.file_size();
      largest = entry.path().string();
    }
  }
  return largest;
}

}  // namespace yuld::bench
