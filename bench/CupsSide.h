// libcups's side of the engine's figures, shared by the engine benchmark and the corpus
// tests: the options of a PPD record, marking with conflict resolution, and the enabled
// choices as libcups finds them.
#pragma once

#include <cups/cups.h>
#include <cups/ppd.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Every ppd.h function is deprecated in CUPS 2.4, with no macro to silence it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace yuld::bench {

// Option keyword to its enabled choices.
using EnabledTable = std::map<std::string, std::vector<std::string>>;

struct CupsOption {
  std::string keyword;
  std::string defaultChoice;
  std::vector<std::string> choices;
  // The order value of the option's code.
  float order = 0;
};

inline void collectOptions(const ppd_group_t& group, std::vector<CupsOption>& options) {
  for (int i = 0; i < group.num_options; ++i) {
    const ppd_option_t& option = group.options[i];
    CupsOption copy{option.keyword, option.defchoice, {}, option.order};
    for (int j = 0; j < option.num_choices; ++j) copy.choices.push_back(option.choices[j].choice);
    options.push_back(std::move(copy));
  }
  for (int i = 0; i < group.num_subgroups; ++i) collectOptions(group.subgroups[i], options);
}

// The PPD's options in group order, read once from the record's arrays.
inline std::vector<CupsOption> cupsOptions(ppd_file_t* ppd) {
  std::vector<CupsOption> options;
  for (int i = 0; i < ppd->num_groups; ++i) collectOptions(ppd->groups[i], options);
  return options;
}

// ppdOpenFile + ppdMarkDefaults in wall time, the close untimed; negative when it failed.
inline double openAndMarkSeconds(const std::string& path) {
  const auto begin = std::chrono::steady_clock::now();
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  if (ppd == nullptr) return -1;
  ppdMarkDefaults(ppd);
  const auto end = std::chrono::steady_clock::now();
  ppdClose(ppd);
  return std::chrono::duration<double>(end - begin).count();
}

inline ppd_file_t* openMarked(const std::string& path) {
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  if (ppd != nullptr) ppdMarkDefaults(ppd);
  return ppd;
}

inline void changeWithCups(ppd_file_t* ppd, const std::string& keyword, const std::string& choice) {
  ppdMarkOption(ppd, keyword.c_str(), choice.c_str());
  int count = 0;
  cups_option_t* resolved = nullptr;
  cupsResolveConflicts(ppd, keyword.c_str(), choice.c_str(), &count, &resolved);
  cupsFreeOptions(count, resolved);
}

// libcups's way to the enabled choices: a choice is enabled when marking it would
// conflict with nothing.
inline void cupsEnabledTable(ppd_file_t* ppd, const std::vector<CupsOption>& options,
                             EnabledTable& table) {
  table.clear();
  for (const CupsOption& option : options) {
    std::vector<std::string>& enabled = table[option.keyword];
    for (const std::string& choice : option.choices) {
      cups_option_t* conflicts = nullptr;
      const int count = cupsGetConflicts(ppd, option.keyword.c_str(), choice.c_str(), &conflicts);
      cupsFreeOptions(count, conflicts);
      if (count == 0) enabled.push_back(choice);
    }
  }
}

// One change of every option that has a second choice, spread over its choices: never
// the default, so that each change is one.
inline std::vector<std::pair<std::string, std::string>> sampleChanges(
    const std::vector<CupsOption>& options) {
  std::vector<std::pair<std::string, std::string>> changes;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const CupsOption& option = options[i];
    if (option.choices.size() < 2) continue;
    std::size_t pick = (i + 1) % option.choices.size();
    if (option.choices[pick] == option.defaultChoice) pick = (pick + 1) % option.choices.size();
    changes.emplace_back(option.keyword, option.choices[pick]);
  }
  return changes;
}

// For each option, its first choice other than the marked one that conflicts with nothing
// as the PPD is marked now: a sequence of changes to enabled choices, each meant from the
// same marks.
inline std::vector<std::pair<std::string, std::string>> enabledChanges(
    ppd_file_t* ppd, const std::vector<CupsOption>& options) {
  std::vector<std::pair<std::string, std::string>> changes;
  for (const CupsOption& option : options) {
    const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option.keyword.c_str());
    for (const std::string& choice : option.choices) {
      if (marked != nullptr && choice == marked->choice) continue;
      cups_option_t* conflicts = nullptr;
      const int count = cupsGetConflicts(ppd, option.keyword.c_str(), choice.c_str(), &conflicts);
      cupsFreeOptions(count, conflicts);
      if (count == 0) {
        changes.emplace_back(option.keyword, choice);
        break;
      }
    }
  }
  return changes;
}

inline std::vector<std::string> keywordsOf(const std::vector<CupsOption>& options) {
  std::vector<std::string> keywords;
  for (const CupsOption& option : options) keywords.push_back(option.keyword);
  return keywords;
}

}  // namespace yuld::bench

#pragma GCC diagnostic pop
