/*
 * Splits a "cupsLanguages" value into codes and finds the listed code closest to a candidate. The
 * match walks the list once, keeping the best hit so far and its level, 0 for none up to 4, so a
 * later code replaces it only at a higher level. An exact hit or a failing conversion ends the
 * walk early.
 */
#include "ppd/PPDLanguageChoice.h"

#include <algorithm>

namespace yuld {

namespace {

std::vector<std::string> splitAtSpaces(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // For "en  fr" the pieces run 0-2 ("en"), 3-3 (empty, dropped) and 4-6 ("fr"); start then
  // becomes 7, past the size of 6, which ends the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Without the separator, find answers npos and the whole text comes back.
std::string prefixBefore(const std::string& text, char separator) {
  return text.substr(0, text.find(separator));
}

// The key of the conversion level: the language of a two-part code, language "-" script of
// a three-part one; none for any other number of parts.
std::optional<std::string> conversionKey(const std::string& candidate) {
  // "zh-Hant_TW" has three parts and gives "zh-Hant"; "pt_BR" gives "pt"; "en" has one part and
  // gives none.
  std::vector<std::string> parts(1);
  for (const char c : candidate) {
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  if (parts.size() == 2) return parts[0];
  if (parts.size() == 3) return parts[0] + "-" + parts[1];
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ppdLanguageCandidates(std::string_view cupsLanguages) {
  std::vector<std::string> codes = splitAtSpaces(cupsLanguages);
  if (std::find(codes.begin(), codes.end(), "en") == codes.end()) codes.emplace_back("en");
  return codes;
}

bool ppdLanguagesContain(std::string_view cupsLanguages, std::string_view code) {
  const std::vector<std::string> codes = splitAtSpaces(cupsLanguages);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::optional<std::string> matchingLanguageInList(const std::string& candidate,
                                                  const std::vector<std::string>& listed,
                                                  const LanguageKeyConverter& convert) {
  std::string underscored = candidate;
  std::replace(underscored.begin(), underscored.end(), '-', '_');
  const bool hadDash = underscored != candidate;
  const std::string beforeUnderscore = prefixBefore(candidate, '_');
  const std::string beforeDash = prefixBefore(candidate, '-');
  const std::optional<std::string> key = conversionKey(candidate);
  std::optional<std::string> converted;  // made on first need

  std::optional<std::string> best;
  int level = 0;
  for (const std::string& code : listed) {
    // Nothing outranks an exact hit, so it returns at once, even over a weaker hit found earlier
    // in the list.
    if (code == candidate) return candidate;
    if (level < 4 && hadDash && code == underscored) {
      best = underscored;
      level = 4;
    }
    if (level < 3 && code == beforeUnderscore) {
      best = beforeUnderscore;
      level = 3;
    }
    if (level < 2 && code == beforeDash) {
      best = beforeDash;
      level = 2;
    }
    // Reached with level 0 only, so a list whose first code already matched by prefix never asks
    // for a conversion. A failure here ends the match without looking at the codes that follow.
    if (level == 0 && key) {
      if (!converted) {
        if (!convert) continue;
        std::string text;
        if (convert(*key, text) != kNoErr) return std::nullopt;
        converted = std::move(text);
      }
      if (code == *converted) {
        best = *converted;
        level = 1;
      }
    }
  }
  return best;
}

}  // namespace yuld
