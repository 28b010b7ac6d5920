// The PPDs that the corpus tests read, each by its path.
#pragma once

#include <string>
#include <vector>

#include "../bench/Corpus.h"

namespace yuld::testing {

// The fixtures that show the PPD format's own forms, then the real PPDs that the build took
// out of Debian's packages: files without vendor attributes.
inline std::vector<std::string> formatAndRealPPDs() {
  std::vector<std::string> files = bench::ppdsUnder(std::string(YULD_FIXTURES_DIR) + "/corpus");
  for (std::string& file : bench::ppdsUnder(YULD_REAL_PPDS_DIR)) files.push_back(std::move(file));
  return files;
}

// The folder of the PPD fixtures of the option model and the vendor attributes.
inline std::string vendorPPDFixtures() { return std::string(YULD_FIXTURES_DIR) + "/ppd/"; }

// Those of formatAndRealPPDs(), then the fixtures of vendorPPDFixtures().
inline std::vector<std::string> corpusTestPPDs() {
  std::vector<std::string> files = formatAndRealPPDs();
  for (std::string& file : bench::ppdsUnder(vendorPPDFixtures())) files.push_back(std::move(file));
  return files;
}

}  // namespace yuld::testing
