// The user's languages and locale identifiers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yuld {

// The user's preferred languages, best first, in the platform's form ("en-US", "ja"): the
// entries of LANGUAGE (a colon-separated list), else the first set one of LC_ALL,
// LC_MESSAGES and LANG. POSIX names are turned into that form ("de_DE.UTF-8" gives
// "de-DE"); "C", "POSIX" and names that are no language give nothing. Empty when nothing
// is known. Read afresh on every call.
std::vector<std::string> preferredLanguages();

// The platform's form of one language or POSIX locale name ("de_DE.UTF-8" -> "de-DE",
// "zh_Hans_TW" -> "zh-Hans-TW"); none for "C", "POSIX" and what is no language.
std::optional<std::string> languageFromLocaleName(std::string_view name);

// The canonical locale identifier of a language or locale name: the language in lower
// case, a script in title case after "-", a region in upper case after "_" ("en-us" ->
// "en_US", "zh-hans-cn" -> "zh-Hans_CN", "JA" -> "ja"); none when it names no language.
std::optional<std::string> canonicalLocaleIdentifier(std::string_view name);

// Of the available localisations (bundle folder names such as "en", "ja", "zh_TW"), those
// that the preferred languages choose, best first: for each preferred language the
// available one that matches it exactly, else one of the same language without a region,
// else one of the same language. When none is chosen: `fallback` when it is available,
// else the first available one. Empty only when nothing is available.
std::vector<std::string> preferredLocalizations(const std::vector<std::string>& available,
                                                const std::vector<std::string>& preferred,
                                                std::string_view fallback = {});

// The canonical locale identifier of the running application's language: the best of the
// main bundle's localisations for the user's preferred languages, or, when there is no
// main bundle or it has no localisations, the first preferred language. None when that
// gives no language.
std::optional<std::string> systemLanguageCode();

}  // namespace yuld
