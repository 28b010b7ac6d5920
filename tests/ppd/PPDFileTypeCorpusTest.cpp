// Every PPD written by others (taken out of Debian's packages) and every PPD fixture opens
// through the option model, and the model holds exactly what libcups's own records hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/Text.h"
#include "ppd/CorpusFiles.h"
#include "ppd/LibcupsRecords.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

std::string realPPD(const std::string& relativePath) {
  return std::string(YULD_REAL_PPDS_DIR) + "/" + relativePath;
}

// libcups's own records, read the way libcups offers them, with LANG as our source sets it
// when it opens without a language.
OwnedPPD openAsOurSourceDoes(const std::string& path) {
  std::optional<std::string> saved;
  if (const char* lang = std::getenv("LANG")) saved = lang;
  setenv("LANG", "en", 1);
  OwnedPPD ppd = openWithLibcups(path);
  if (saved) {
    setenv("LANG", saved->c_str(), 1);
  } else {
    unsetenv("LANG");
  }
  return ppd;
}

}  // namespace

// The build took them out of the installed package: without them the tests below would
// pass on our own fixtures alone.
TEST(PPDFileTypeCorpus, TheRealPPDsAreThere) {
  std::vector<std::string> names;
  for (const std::string& file : yuld::bench::ppdsUnder(YULD_REAL_PPDS_DIR)) {
    names.push_back(std::filesystem::path(file).filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Lanier-LD232c_PS.ppd", "Lexmark_XC4100_Series.ppd",
                                             "Ricoh-Pro_C7200S_Light_PS.ppd", "TA3206ci.ppd"}));
}

TEST(PPDFileTypeCorpus, EveryPPDOpensAndMatchesLibcupsRecords) {
  const auto files = yuld::testing::corpusTestPPDs();
  ASSERT_GE(files.size(), 17u);
  for (const auto& path : files) {
    SCOPED_TRACE(path);
    OwnedPPD cups = openAsOurSourceDoes(path);
    auto source = CQOLYPTPPDFileType::createWithPPDFilePath(path, std::nullopt);
    ASSERT_EQ(source != nullptr, cups != nullptr) << "opens with libcups but not with us";
    if (!cups) continue;
    yuld::testing::records::expectSameAsLibcups(*source, *cups);
  }
}

TEST(PPDFileTypeCorpus, InlineTranslationsOfALargePPD) {
  const std::string path = realPPD("Lexmark/Lexmark_XC4100_Series.ppd");
  ASSERT_TRUE(std::filesystem::exists(path));
  auto german = CQOLYPTPPDFileType::createWithPPDFilePath(path, "de");
  ASSERT_NE(german, nullptr);
  auto pageSize = german->ppdOptionManager()->ppdOptionForKeyword("PageSize");
  ASSERT_NE(pageSize, nullptr);
  EXPECT_EQ(pageSize->humanReadableTitle(), "Medienformat");
  // Every option title and choice text comes out as UTF-8 in every listed language.
  for (const char* language : {"fr", "ja", "ru", "zh_tw"}) {
    auto source = CQOLYPTPPDFileType::createWithPPDFilePath(path, language);
    ASSERT_NE(source, nullptr) << language;
    for (const auto& option : source->ppdOptionManager()->ppdOptions()) {
      EXPECT_TRUE(yuld::isValidUTF8(option->humanReadableTitle())) << language;
      for (const auto& choice : option->choices())
        EXPECT_TRUE(yuld::isValidUTF8(choice->humanReadableText())) << language;
    }
  }
}

// Texts in the language of the opening: translations beside their options and in a block
// of their own; a language without a line of its own (a regional one included: its base
// language's line does not stand in) keeps the file's own text.
TEST(PPDFileTypeCorpus, InlineTranslationsByLanguage) {
  const std::string path = std::string(YULD_FIXTURES_DIR) + "/corpus/translations.ppd";
  const struct {
    const char* language;
    const char* keyword;
    const char* choice;  // none: the option's title
    const char* text;
  } cases[] = {
      {"de", "PageSize", nullptr, "Papierformat"},
      {"de", "PageSize", "Letter", "US-Brief"},
      {"de", "InputSlot", "Rear", "Hinteres Fach"},
      {"de", "PageRegion", nullptr, "Papierbereich"},
      {"fr", "InputSlot", "Rear", "Bac arrière"},
      {"fr_CA", "PageSize", nullptr, "Format de papier"},
      {"fr_CA", "InputSlot", "Rear", "Plateau arrière"},
      {"fr_CA", "MediaType", "Plain", "Plain Paper"},
      {"nl", "PageSize", "Letter", "Amerikaans Letter"},
      {"nl", "InputSlot", nullptr, "Paper Source"},
      {"nl", "MediaType", "Film", "Film"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.keyword + " " + (c.choice ? c.choice : ""));
    auto source = CQOLYPTPPDFileType::createWithPPDFilePath(path, std::string(c.language));
    ASSERT_NE(source, nullptr);
    auto option = source->ppdOptionManager()->ppdOptionForKeyword(c.keyword);
    ASSERT_NE(option, nullptr);
    if (c.choice == nullptr) {
      EXPECT_EQ(option->humanReadableTitle(), c.text);
      continue;
    }
    std::string text = "(no such choice)";
    for (const auto& choice : option->choices()) {
      if (choice->choice() == c.choice) text = choice->humanReadableText();
    }
    EXPECT_EQ(text, c.text);
  }
}

// The custom size's limits come from its parameters' ranges, each in its own place; a file
// without a custom size has none.
TEST(PPDFileTypeCorpus, CustomSizeLimits) {
  const struct {
    const char* file;
    double minWidth, minHeight, maxWidth, maxHeight;
  } cases[] = {
      {"custom-sizes.ppd", 144, 216, 936, 3600},
      {"options-constraints.ppd", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto source = CQOLYPTPPDFileType::createWithPPDFilePath(
        std::string(YULD_FIXTURES_DIR) + "/corpus/" + c.file, std::nullopt);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->customMinWidth(), c.minWidth);
    EXPECT_EQ(source->customMinHeight(), c.minHeight);
    EXPECT_EQ(source->customMaxWidth(), c.maxWidth);
    EXPECT_EQ(source->customMaxHeight(), c.maxHeight);
  }
}
