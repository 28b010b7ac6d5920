// Matching a language code against the codes that a PPD lists in "cupsLanguages".
//
// Levels, best first: the candidate itself; the candidate with "-" written as "_"; its part
// before the first "_"; its part before the first "-"; its language (and script) converted
// through the language conversion table. A later listed code wins only with a strictly
// better level, so among equal levels the first listed wins.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/Status.h"

namespace yuld {

// Converts a key through the language conversion table, ignoring case (a key that the
// table lacks converts to itself). A failing status means there is no table; the match
// then answers none.
using LanguageKeyConverter = std::function<Status(const std::string& key, std::string& converted)>;

// The listed codes of a "cupsLanguages" value (split at " ", empty pieces left out) with
// "en" appended when the list lacks it.
std::vector<std::string> ppdLanguageCandidates(std::string_view cupsLanguages);

// Whether the value, split at " ", holds the code itself.
bool ppdLanguagesContain(std::string_view cupsLanguages, std::string_view code);

// The best listed code for the candidate, or none. `convert` is asked at most once, only
// when a conversion is needed; without one, no conversion level is tried.
std::optional<std::string> matchingLanguageInList(const std::string& candidate,
                                                  const std::vector<std::string>& listed,
                                                  const LanguageKeyConverter& convert);

// libcups's language buffer holds 15 bytes of text and its terminator; a longer code never
// matches.
inline constexpr std::size_t kCUPSLanguageBufferSize = 16;

}  // namespace yuld
