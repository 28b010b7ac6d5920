/*
 * Finds the candidates closest to a mistyped name by Levenshtein distance, with case ignored. One
 * pass over the candidates finds the smallest distance and a second collects those that share it.
 * No distance is too great, so even a name unlike all of them gets answers; an empty candidate
 * list gives an empty one.
 */
#include "Names.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace inspect {

namespace {

constexpr std::string_view kVendorPrefix = "YULD_";
constexpr std::size_t kMostNames = 5;

std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten: it is the diagonal of the next column.
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({diagonal + (same ? 0 : 1), above + 1, row[j - 1] + 1});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::size_t distance(std::string_view typed, std::string_view candidate) {
  const std::size_t whole = editDistance(typed, candidate);
  // "PageSiz" is 6 from "YULD_PageSize" as a whole but 1 from "PageSize", so its distance is 1.
  if (!candidate.starts_with(kVendorPrefix)) return whole;
  return std::min(whole, editDistance(typed, candidate.substr(kVendorPrefix.size())));
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& candidates) {
  std::size_t best = std::numeric_limits<std::size_t>::max();
  for (const std::string& candidate : candidates) best = std::min(best, distance(typed, candidate));
  std::vector<std::string> nearest;
  for (const std::string& candidate : candidates) {
    if (nearest.size() < kMostNames && distance(typed, candidate) == best) {
      nearest.push_back(candidate);
    }
  }
  return nearest;
}

}  // namespace inspect
