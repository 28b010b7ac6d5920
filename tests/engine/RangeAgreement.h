// Whether the ranges a data manager holds after an operation are those that a rebuild from
// the same values gives: a client reads both and must find them in agreement.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/DataValueManager.h"

namespace yuld::testing {

// Rebuilds every range from the values as they stand, with the steps that follow the
// passes of a loop (the Opener's ranges) and, after a public set or load, the narrowing for
// the user interface. Answers each option whose enabled choices differ, as
// " keyword [held] [rebuilt]", and each value that the rebuild moves, as " keyword=old>new";
// empty when everything agrees.
inline std::string rangesApartFromARebuild(CQOLYPTDataManager& manager, bool afterSet) {
  const yuld::Setting values = *manager.dataValueManager()->allDatas();
  std::map<std::string, std::vector<std::string>> held;
  for (const auto& [keyword, range] : *manager.dataRangeManager()->dataRangeDictionary()) {
    const CQOLYPTDataRange& readRange = *range;
    if (readRange.dataRange() != nullptr) held[keyword] = *readRange.dataRange();
  }
  std::ostringstream apart;
  Status status = manager.updateDataRanges();
  if (status == kNoErr && (manager.clientInfo() == 2 || manager.clientInfo() == 3)) {
    status = manager.updateOpenerDataRanges();
  }
  if (status == kNoErr && afterSet) status = manager.updateUICurrenValueFixedDataRanges();
  if (status != kNoErr) apart << " rebuild answered " << status;
  auto join = [](const std::vector<std::string>& choices) {
    std::string text = "[";
    for (const std::string& choice : choices) text += (text.size() > 1 ? " " : "") + choice;
    return text + "]";
  };
  for (const auto& [keyword, enabled] : held) {
    const std::vector<std::string>* rebuilt = manager.dataRangeForKeyword(keyword);
    if (rebuilt != nullptr && *rebuilt != enabled) {
      apart << " " << keyword << " " << join(enabled) << " " << join(*rebuilt);
    }
  }
  for (const auto& [keyword, choice] : *manager.dataValueManager()->allDatas()) {
    auto before = values.find(keyword);
    if (before == values.end() || before->second != choice) {
      apart << " " << keyword << "=" << (before == values.end() ? "" : before->second) << ">"
            << choice;
    }
  }
  return apart.str();
}

}  // namespace yuld::testing
