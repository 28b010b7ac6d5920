// The nearest names to one a user typed, for the answer to an unknown option or choice.
#pragma once

#include <string>
#include <vector>

namespace inspect {

// The candidates at the smallest edit distance from `typed` (case ignored; the vendor
// prefix "YULD_" of a candidate may be left out), at most five, in the candidates' order.
std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& candidates);

}  // namespace inspect
