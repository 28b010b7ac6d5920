/*
 * Turns locale names into a language, script, region and variants, and uses these parts to choose
 * languages and localizations. Every name goes through parseLocale, and one it rejects is skipped
 * or gives no value. From the parts come two spellings: languageForm joins with hyphens and serves
 * comparison, canonicalLocaleIdentifier puts underscores before region and variants.
 * systemLanguageCode ties both ends together: it takes the main bundle's first choice, or the
 * environment's first language when the bundle lists no localizations.
 */
#include "os/Locale.h"

#include <algorithm>
#include <cstdlib>

#include "os/Bundle.h"

namespace yuld {
namespace {

struct LocaleParts {
  std::string language;  // lower case
  std::string script;    // title case, or empty
  std::string region;    // upper case, or empty
  std::vector<std::string> variants;
};

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Empty text fails here, whereas std::all_of alone would accept it.
bool allOf(std::string_view text, bool (*test)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

std::string mapped(std::string_view text, char (*map)(char)) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), map);
  return out;
}

// Splits "ll[-_]Scrp[-_]RR[-_]variant" (a POSIX ".charset" and "@modifier" dropped).
std::optional<LocaleParts> parseLocale(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // The loop runs one step past the end so that the last piece is stored too. Doubled or trailing
  // separators store empty pieces, which the checks below reject.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '-' || name[i] == '_') {
      pieces.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  if (pieces.empty() || pieces[0].size() < 2 || pieces[0].size() > 3 ||
      !allOf(pieces[0], isAlpha)) {
    return std::nullopt;
  }
  LocaleParts parts;
  parts.language = mapped(pieces[0], lower);
  std::size_t next = 1;
  // Script and region are optional but ordered: a piece is consumed only if its shape fits,
  // otherwise it is offered to the next test. "zh-hant-tw" gives "Hant" and "TW", while in
  // "sr-RS-Latn" the late "Latn" ends up as the variant "LATN".
  if (next < pieces.size() && pieces[next].size() == 4 && allOf(pieces[next], isAlpha)) {
    parts.script = mapped(pieces[next], lower);
    parts.script[0] = upper(parts.script[0]);
    ++next;
  }
  if (next < pieces.size() && ((pieces[next].size() == 2 && allOf(pieces[next], isAlpha)) ||
                               (pieces[next].size() == 3 && allOf(pieces[next], isDigit)))) {
    parts.region = mapped(pieces[next], upper);
    ++next;
  }
  for (; next < pieces.size(); ++next) {
    const std::string_view piece = pieces[next];
    const bool alphanumeric =
        std::all_of(piece.begin(), piece.end(), [](char c) { return isAlpha(c) || isDigit(c); });
    if (piece.empty() || piece.size() > 8 || !alphanumeric) return std::nullopt;
    parts.variants.push_back(mapped(piece, upper));
  }
  return parts;
}

// Variants are left out, so names that differ in nothing else compare as equal.
std::string languageForm(const LocaleParts& parts) {
  std::string out = parts.language;
  if (!parts.script.empty()) out += "-" + parts.script;
  if (!parts.region.empty()) out += "-" + parts.region;
  return out;
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::string> languageFromLocaleName(std::string_view name) {
  if (name == "C" || name == "POSIX" || name.starts_with("C.")) return std::nullopt;
  const auto parts = parseLocale(name);
  if (!parts) return std::nullopt;
  return languageForm(*parts);
}

std::vector<std::string> preferredLanguages() {
  std::vector<std::string> languages;
  // Duplicates are detected after conversion: "de_DE.UTF-8" and "de_DE@euro" both become "de-DE",
  // and the first position counts.
  auto add = [&](std::string_view name) {
    if (auto language = languageFromLocaleName(name)) {
      if (std::find(languages.begin(), languages.end(), *language) == languages.end()) {
        languages.push_back(std::move(*language));
      }
    }
  };
  if (const auto list = environment("LANGUAGE")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      add(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    // A list without one usable name falls through to the variables below.
    if (!languages.empty()) return languages;
  }
  // The first variable that is set and not empty decides, even if it yields no language: LC_ALL=C
  // gives an empty result whatever LANG says.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const auto value = environment(name)) {
      add(*value);
      break;
    }
  }
  return languages;
}

std::optional<std::string> canonicalLocaleIdentifier(std::string_view name) {
  const auto parts = parseLocale(name);
  if (!parts) return std::nullopt;
  std::string out = parts->language;
  if (!parts->script.empty()) out += "-" + parts->script;
  // An empty region still gets its underscore when variants follow, which keeps the variant out of
  // the region's place: "en-POSIX" becomes "en__POSIX".
  if (!parts->region.empty() || !parts->variants.empty()) out += "_" + parts->region;
  for (const std::string& variant : parts->variants) out += "_" + variant;
  return out;
}

std::vector<std::string> preferredLocalizations(const std::vector<std::string>& available,
                                                const std::vector<std::string>& preferred,
                                                std::string_view fallback) {
  std::vector<std::string> chosen;
  auto choose = [&](const std::string& name) {
    if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) chosen.push_back(name);
  };
  std::vector<std::optional<LocaleParts>> parsed;
  parsed.reserve(available.size());
  // Kept index for index with available. A name that does not parse stays as an empty slot and can
  // be chosen only as the fallback.
  for (const std::string& name : available) parsed.push_back(parseLocale(name));

  for (const std::string& language : preferred) {
    const auto wanted = parseLocale(language);
    if (!wanted) continue;
    const std::string wantedForm = languageForm(*wanted);
    // Exact, then the same language (and script) without a region, then the same language.
    const std::size_t none = available.size();
    // The count of names serves as "not found": it exceeds every index, so std::min keeps the
    // earliest match of each rank.
    std::size_t exact = none, general = none, related = none;
    for (std::size_t i = 0; i < available.size(); ++i) {
      if (!parsed[i] || parsed[i]->language != wanted->language) continue;
      if (languageForm(*parsed[i]) == wantedForm) {
        exact = std::min(exact, i);
      } else if (parsed[i]->region.empty() && parsed[i]->script == wanted->script) {
        // For "pt-BR" among "pt-PT" and "pt", index 0 is merely related and index 1 is general, so
        // "pt" wins despite coming later.
        general = std::min(general, i);
      } else {
        related = std::min(related, i);
      }
    }
    const std::size_t best = exact != none ? exact : general != none ? general : related;
    if (best != none) choose(available[best]);
  }
  // With anything available the result is never empty: the fallback must match a name exactly as
  // spelled, else the first name is taken.
  if (chosen.empty() && !available.empty()) {
    const auto it = std::find(available.begin(), available.end(), fallback);
    choose(it != available.end() ? *it : available.front());
  }
  return chosen;
}

std::optional<std::string> systemLanguageCode() {
  std::optional<std::string> language;
  const std::shared_ptr<Bundle> mainBundle = Bundle::main();
  const std::vector<std::string> localizations =
      mainBundle ? mainBundle->localizations() : std::vector<std::string>{};
  if (!localizations.empty()) {
    // A non-empty list can only have come from a bundle, so mainBundle is not null here.
    const auto chosen = mainBundle->preferredLocalizations();
    if (!chosen.empty()) language = chosen.front();
  } else {
    const auto languages = preferredLanguages();
    if (!languages.empty()) language = languages.front();
  }
  if (!language) return std::nullopt;
  return canonicalLocaleIdentifier(*language);
}

}  // namespace yuld
