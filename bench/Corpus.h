// The shared corpus of PPDs written by others, as the benchmarks pick from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The files a list names, one a line (scripts/sweep writes ppds.list so), as they stand
// there; empty lines are skipped.
inline std::vector<std::string> listedFiles(const std::string& list) {
  std::vector<std::string> files;
  std::ifstream input(list);
  for (std::string line; std::getline(input, line);) {
    if (!line.empty()) files.push_back(line);
  }
  return files;
}

}  // namespace yuld::bench
