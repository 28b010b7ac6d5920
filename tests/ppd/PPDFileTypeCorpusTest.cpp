// Every PPD of the shared corpus and of our fixtures opens through the option model, and the
// model holds exactly what libcups's own records hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/Text.h"
#include "ppd/LibcupsRecords.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDFileTypeTestSupport.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

std::vector<std::string> ppdFiles() {
  std::vector<std::string> files;
  for (const std::string& folder :
       {std::string(YULD_CORPUS_DIR) + "/cups", std::string(YULD_CORPUS_DIR) + "/openprinting",
        std::string(YULD_FIXTURES_DIR) + "/ppd"}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".ppd") files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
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

TEST(PPDFileTypeCorpus, EveryPPDOpensAndMatchesLibcupsRecords) {
  const auto files = ppdFiles();
  ASSERT_GE(files.size(), 9u);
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
  const std::string path = std::string(YULD_CORPUS_DIR) + "/openprinting/Lexmark_XC4100_Series.ppd";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus not present";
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
