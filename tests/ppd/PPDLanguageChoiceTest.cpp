/*
 * Picks the PPD language that best fits a wanted one. The language list is first split into
 * candidates with English added, then matched by level, where a closer match wins over an earlier
 * one. A converter is consulted only when the direct levels find nothing.
 */
#include "ppd/PPDLanguageChoice.h"

#include <gtest/gtest.h>

namespace {

using yuld::matchingLanguageInList;
using yuld::ppdLanguageCandidates;

TEST(PPDLanguageChoiceTest, ListGetsEnglishAppendedOnce) {
  EXPECT_EQ(ppdLanguageCandidates("de ja"), (std::vector<std::string>{"de", "ja", "en"}));
  // Two spaces give no empty entry, and a listed "en" keeps its place.
  EXPECT_EQ(ppdLanguageCandidates("en  de"), (std::vector<std::string>{"en", "de"}));
  EXPECT_EQ(ppdLanguageCandidates(""), (std::vector<std::string>{"en"}));
  EXPECT_TRUE(yuld::ppdLanguagesContain("de en", "en"));
  // Whole names are compared, so "english" does not count as "en".
  EXPECT_FALSE(yuld::ppdLanguagesContain("de english", "en"));
}

TEST(PPDLanguageChoiceTest, LevelsAndOrder) {
  const struct {
    const char* list;
    const char* candidate;
    const char* expected;  // nullptr: no match
  } cases[] = {
      {"ja", "ja", "ja"},
      {"ja", "en", "en"},  // offered even when not listed
      {"zh_TW", "zh-TW", "zh_TW"},
      {"pt", "pt_BR", "pt"},
      {"pt", "pt-BR", "pt"},
      {"fr fr_CA", "fr_CA", "fr_CA"},
      {"de de_AT", "de-AT", "de_AT"},  // level 4 beats the level 2 found first
      {"de_AT de", "de_AT_x", "de"},
      {"de", "fr", nullptr},
      {"zh_Hant", "zh-Hant", "zh_Hant"},
  };
  for (const auto& c : cases) {
    // No converter is given, so these rows rest on the direct levels alone. The answer has the
    // list's spelling: "zh-TW" finds "zh_TW".
    const auto result = matchingLanguageInList(c.candidate, ppdLanguageCandidates(c.list), {});
    if (c.expected == nullptr) {
      EXPECT_FALSE(result) << c.list << " / " << c.candidate;
    } else {
      EXPECT_EQ(result.value_or("(none)"), c.expected) << c.list << " / " << c.candidate;
    }
  }
}

TEST(PPDLanguageChoiceTest, ConversionLevelUsesTheKeyOfTwoOrThreeParts) {
  std::vector<std::string> asked;
  // Records each key it is asked for. The key is the name without its last part: "zh-Hans-CN" asks
  // for "zh-Hans", "nb_NO" for "nb".
  const yuld::LanguageKeyConverter convert = [&](const std::string& key, std::string& out) {
    asked.push_back(key);
    out = key == "zh-Hans" ? "zh_CN" : key == "nb" ? "no" : key;
    return kNoErr;
  };
  EXPECT_EQ(matchingLanguageInList("zh-Hans-CN", {"zh_CN", "en"}, convert).value_or(""),
            "zh_CN");
  EXPECT_EQ(matchingLanguageInList("nb_NO", {"no", "en"}, convert).value_or(""), "no");
  // One part, or four, has no key.
  EXPECT_FALSE(matchingLanguageInList("nb", {"no"}, convert));
  EXPECT_FALSE(matchingLanguageInList("zh-Hans-CN-x", {"zh_CN"}, convert));
  EXPECT_EQ(asked, (std::vector<std::string>{"zh-Hans", "nb"}));
}

TEST(PPDLanguageChoiceTest, MissingConversionTableAnswersNone) {
  const yuld::LanguageKeyConverter failing = [](const std::string&, std::string&) {
    return kParamErr;
  };
  // English is in the list, yet a failed conversion does not fall back to it.
  EXPECT_FALSE(matchingLanguageInList("nb_NO", {"no", "en"}, failing));
  // Not asked when a better level has been found.
  EXPECT_EQ(matchingLanguageInList("de_AT", {"de"}, failing).value_or(""), "de");
}

}  // namespace
