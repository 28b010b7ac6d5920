// The PPDs that the tests and benchmarks read: real ones written by others (taken out of
// Debian's packages into the build folder) and the fixtures written here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace yuld::bench {

// The PPDs in the folder and its subfolders, sorted; none when there is no such folder.
inline std::vector<std::string> ppdsUnder(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator entry(folder, error), end;
       !error && entry != end; entry.increment(error)) {
    if (entry->is_regular_file() && entry->path().extension() == ".ppd") {
      files.push_back(entry->path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The largest PPD under the folder; empty when it has none.
inline std::string largestPPDUnder(const std::filesystem::path& folder) {
  std::string largest;
  std::uintmax_t largestSize = 0;
  for (const std::string& file : ppdsUnder(folder)) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > largestSize) {
      largestSize = size;
      largest = file;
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

// Every `step`th file of the sorted list, so that the sample spans every maker.
inline std::vector<std::string> spreadSample(const std::vector<std::string>& sorted,
                                             std::size_t count) {
  std::vector<std::string> sample;
  if (sorted.empty()) return sample;
  const double step = std::max(1.0, static_cast<double>(sorted.size()) / count);
  for (double at = 0; at < sorted.size() && sample.size() < count; at += step) {
    sample.push_back(sorted[static_cast<std::size_t>(at)]);
  }
  return sample;
}

}  // namespace yuld::bench
