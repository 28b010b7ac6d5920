// A PPD's data manager for a print dialog over a queue of its own, and its enabled choices
// after the first computation beside the choices that libcups finds free of conflicts with
// the same values: shared by the corpus test and the sweep over Debian's PPDs.
#pragma once

#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../bench/CupsSide.h"
#include "../bench/EngineDriver.h"
#include "../bench/EngineSide.h"
#include "os/Setting.h"
#include "platform/CUPSScheduler.h"
#include "ppd/PPDFileTypeTestSupport.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace yuld::testing {

// A value and a constraint's choice name one choice when they differ in case alone.
inline bool sameChoice(const std::string& choice, const char* constraintChoice) {
  return strcasecmp(choice.c_str(), constraintChoice) == 0;
}

// A choice that libcups finds in conflict while the data manager keeps it enabled, as the
// engine's rules have it:
// - the value store leaves the options that the system data conditions give to the
//   platform (operation 7: "Duplex" and "Collate" for a print dialog) without a value, so
//   no constraint conditioned on them holds (and their own ranges, outside the value
//   store, are never rebuilt: the test leaves those options out);
// - a UIConstraints line restricts only its second option, and the data manager reads no
//   cupsUIConstraints: libcups finds conflicts in both directions and in both families.
// So the engine must disable the choice only when a UIConstraints line has it as its
// second pair and a conflicting option with a value as its first. Choices are compared
// without regard to case on both sides, as libcups compares them.
inline bool isConflictOutsideTheEngine(ppd_file_t* ppd, const yuld::Setting& values,
                                       const std::string& keyword, const std::string& choice) {
  cups_option_t* conflicts = nullptr;
  const int count = cupsGetConflicts(ppd, keyword.c_str(), choice.c_str(), &conflicts);
  bool outside = true;
  for (int i = 0; i < count && outside; ++i) {
    const std::string other = conflicts[i].name;
    if (other == keyword) continue;
    auto value = values.find(other);
    if (value == values.end()) continue;  // given to the platform
    for (int j = 0; j < ppd->num_consts; ++j) {
      const ppd_const_t& constraint = ppd->consts[j];
      if (other == constraint.option1 && keyword == constraint.option2 &&
          (sameChoice(choice, constraint.choice2) || constraint.choice2[0] == '\0') &&
          (sameChoice(value->second, constraint.choice1) || constraint.choice1[0] == '\0')) {
        outside = false;
        break;
      }
    }
  }
  cupsFreeOptions(count, conflicts);
  return outside;
}

// libcups reads a constraint's empty choice as any choice but these.
inline bool isOffChoice(const std::string& choice) {
  return strcasecmp(choice.c_str(), "None") == 0 || strcasecmp(choice.c_str(), "Off") == 0 ||
         strcasecmp(choice.c_str(), "False") == 0;
}

// A choice that libcups finds free of conflicts while the data manager disables it, as the
// engine's rules have it: the range rebuild reads a UIConstraints line's empty first choice
// as any value of the first option and an empty second choice as every choice of the
// second, where libcups leaves out "None", "Off" and "False" in both places.
inline bool isConstraintOnlyTheEngineHolds(ppd_file_t* ppd, const yuld::Setting& values,
                                           const std::string& keyword, const std::string& choice) {
  for (int j = 0; j < ppd->num_consts; ++j) {
    const ppd_const_t& constraint = ppd->consts[j];
    if (keyword != constraint.option2) continue;
    auto value = values.find(constraint.option1);
    if (value == values.end()) continue;
    const bool anyFirst = constraint.choice1[0] == '\0';
    const bool anySecond = constraint.choice2[0] == '\0';
    const bool engineHolds = (anyFirst || sameChoice(value->second, constraint.choice1)) &&
                             (anySecond || sameChoice(choice, constraint.choice2));
    if (engineHolds &&
        ((anyFirst && isOffChoice(value->second)) || (anySecond && isOffChoice(choice)))) {
      return true;
    }
  }
  return false;
}

// A data manager over the PPD text, written into the root as `name` and served by the
// queue `queue` (added, or replaced, with that PPD); none, with a failure, when any of that
// fails. Its PPD's path goes to `ppdPath`.
inline std::unique_ptr<bench::EngineSide> engineOverQueue(const bench::DriverRoot& root,
                                                          const std::string& name,
                                                          const std::string& text,
                                                          const std::string& queue,
                                                          std::string& ppdPath) {
  ppdPath = root.writePPD(name, text);
  if (root.path().empty() || ppdPath.empty()) {
    ADD_FAILURE() << "no driver root for " << name;
    return nullptr;
  }
  if (const std::string error =
          CUPSScheduler::shared().addQueue(queue, ppdPath, bench::kSampleQueueOptions);
      !error.empty()) {
    ADD_FAILURE() << error;
    return nullptr;
  }
  Status status = kNoErr;
  auto engine = bench::EngineSide::create(ppdPath, queue, &status);
  EXPECT_EQ(status, kNoErr) << name;
  return engine;
}

// The choices on which the data manager and libcups disagree, each as " keyword=choice"
// followed by "+" (enabled only by libcups) or "-" (only by the data manager); empty when
// they agree. A failure when the file does not open or an option has no range.
inline std::string enabledChoiceDifferences(const bench::EngineSide& engine,
                                            const std::string& ppdPath) {
  OwnedPPD ppd(bench::openMarked(ppdPath));
  if (!ppd) {
    ADD_FAILURE() << "libcups does not open " << ppdPath;
    return {};
  }
  const std::vector<bench::CupsOption> options = bench::cupsOptions(ppd.get());
  // libcups marks the values that the data manager holds after its first computation.
  const yuld::Setting values = engine.values();
  for (const bench::CupsOption& option : options) {
    auto value = values.find(option.keyword);
    if (value != values.end() && value->second != option.defaultChoice) {
      ppdMarkOption(ppd.get(), option.keyword.c_str(), value->second.c_str());
    }
  }
  bench::EnabledTable cupsTable;
  bench::cupsEnabledTable(ppd.get(), options, cupsTable);
  bench::EnabledTable ourTable;
  engine.readEnabled(bench::keywordsOf(options), ourTable);

  std::ostringstream differences;
  for (const bench::CupsOption& option : options) {
    const std::vector<std::string>& cupsEnabled = cupsTable[option.keyword];
    auto ours = ourTable.find(option.keyword);
    if (ours == ourTable.end()) {
      ADD_FAILURE() << option.keyword << " has no range";
      continue;
    }
    if (values.find(option.keyword) == values.end()) continue;  // given to the platform
    const std::set<std::string> ourEnabled(ours->second.begin(), ours->second.end());
    for (const std::string& choice : option.choices) {
      const bool cupsAllows =
          std::find(cupsEnabled.begin(), cupsEnabled.end(), choice) != cupsEnabled.end();
      const bool weAllow = ourEnabled.count(choice) != 0;
      if (cupsAllows == weAllow) continue;
      if (cupsAllows ? isConstraintOnlyTheEngineHolds(ppd.get(), values, option.keyword, choice)
                     : isConflictOutsideTheEngine(ppd.get(), values, option.keyword, choice)) {
        continue;
      }
      differences << " " << option.keyword << "=" << choice << (cupsAllows ? "+" : "-");
    }
  }
  return differences.str();
}

}  // namespace yuld::testing

#pragma GCC diagnostic pop
