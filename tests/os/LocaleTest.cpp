/*
 * Checks how the user's languages are read from the environment, brought into canonical form and
 * matched against the localisations a bundle offers. The first tests are tables of inputs and
 * expected answers. The last one needs a program that really lies inside a bundle: it builds one
 * in a temporary folder, starts this same test program from there, and gets the answer back
 * through a report file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "os/File.h"
#include "os/Locale.h"
#include "os/TemporaryFolder.h"

// Handed to posix_spawn, so that the child sees the variables set here for its run.
extern char** environ;

namespace yuld {
namespace {

using testing::ScopedEnvironment;
using testing::TemporaryFolder;

// Sets the four locale variables for one test.
struct LocaleEnvironment {
  // All four are fixed in every case, null meaning unset, so the settings of the machine running
  // the tests cannot change the outcome.
  LocaleEnvironment(const char* language, const char* all, const char* messages, const char* lang)
      : language_("LANGUAGE", language),
        all_("LC_ALL", all),
        messages_("LC_MESSAGES", messages),
        lang_("LANG", lang) {}
  ScopedEnvironment language_, all_, messages_, lang_;
};

using Languages = std::vector<std::string>;

TEST(Locale, PreferredLanguagesFromTheEnvironment) {
  // LANGUAGE is a list split at colons and goes before the other three, of which LC_ALL is first,
  // then LC_MESSAGES, then LANG. Encodings and modifiers are dropped, so "pt_BR:pt_BR.UTF-8:C"
  // yields "pt-BR" once, and "C" and "POSIX" name no language.
  struct Case {
    const char *language, *all, *messages, *lang;
    Languages expected;
  } cases[] = {
      {"fr_FR:de:en_US.UTF-8", "ja_JP.UTF-8", nullptr, nullptr, {"fr-FR", "de", "en-US"}},
      {"pt_BR:pt_BR.UTF-8:C", nullptr, nullptr, nullptr, {"pt-BR"}},
      {nullptr, "de_DE.UTF-8", "fr_FR", "it_IT", {"de-DE"}},
      {"", nullptr, "fr_CA.ISO-8859-1", "it_IT", {"fr-CA"}},
      {nullptr, nullptr, nullptr, "ja_JP.eucJP", {"ja-JP"}},
      {nullptr, nullptr, nullptr, "zh_TW", {"zh-TW"}},
      {nullptr, nullptr, nullptr, "sr_RS@latin", {"sr-RS"}},
      {nullptr, "C", nullptr, "de_DE", {}},  // the first set variable decides
      {nullptr, nullptr, nullptr, "POSIX", {}},
      {nullptr, nullptr, nullptr, "C.UTF-8", {}},
      {nullptr, nullptr, nullptr, nullptr, {}},
      {"C", nullptr, nullptr, "es_ES", {"es-ES"}},  // a LANGUAGE without languages is skipped
  };
  for (const Case& c : cases) {
    LocaleEnvironment environment(c.language, c.all, c.messages, c.lang);
    EXPECT_EQ(preferredLanguages(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
        << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(Locale, CanonicalLocaleIdentifiers) {
  // A script is joined by a hyphen and a region by an underscore, so "zh-Hans-CN" becomes
  // "zh-Hans_CN". The pieces also get their usual case. An empty piece, as in "en--US", or a
  // language of one letter refuses the whole name.
  struct Case {
    const char* name;
    std::optional<std::string> canonical;
  } cases[] = {
      {"en-US", "en_US"},
      {"en_us", "en_US"},
      {"JA", "ja"},
      {"zh-hans", "zh-Hans"},
      {"zh-Hans-CN", "zh-Hans_CN"},
      {"es-419", "es_419"},
      {"de_DE.UTF-8", "de_DE"},
      {"en-US-POSIX", "en_US_POSIX"},
      {"", std::nullopt},
      {"e", std::nullopt},
      {"12", std::nullopt},
      {"en-US-!", std::nullopt},
      {"en--US", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(canonicalLocaleIdentifier(c.name), c.canonical) << c.name;
  // The language form uses hyphens throughout, unlike the canonical identifiers above.
  EXPECT_EQ(languageFromLocaleName("zh_Hans_TW.UTF-8"), "zh-Hans-TW");
  EXPECT_EQ(languageFromLocaleName("C"), std::nullopt);
}

TEST(Locale, PreferredLocalizationsChooseTheBestAvailable) {
  // The answers follow the order of preference and keep the spelling of the available names. An
  // exact region wins, then the bare language, then another region of it, so "en" can choose
  // "en_GB". Without a match the fallback is taken if it is available, otherwise the first
  // available name, as with "de" where "en" is missing.
  struct Case {
    Languages available, preferred;
    const char* fallback;
    Languages expected;
  } cases[] = {
      {{"de", "en", "ja"}, {"ja-JP", "en-US"}, "en", {"ja", "en"}},
      {{"en", "en_GB", "fr"}, {"en-GB"}, "", {"en_GB"}},
      {{"en", "en_GB"}, {"en-AU"}, "", {"en"}},
      {{"en_GB", "fr"}, {"en"}, "", {"en_GB"}},
      {{"zh_CN", "zh_TW"}, {"zh-TW"}, "", {"zh_TW"}},
      {{"de", "fr"}, {"ja"}, "fr", {"fr"}},
      {{"de", "fr"}, {}, "en", {"de"}},
      {{"Base", "en"}, {"en-US", "en"}, "", {"en"}},
      {{}, {"en"}, "en", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(preferredLocalizations(c.available, c.preferred, c.fallback), c.expected);
  }
}

TEST(Locale, SystemLanguageCodeWithoutAMainBundleTakesTheFirstPreferredLanguage) {
  // Test programs do not run inside a bundle.
  {
    LocaleEnvironment environment("pt_BR:en", nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(systemLanguageCode(), "pt_BR");
  }
  {
    LocaleEnvironment environment(nullptr, nullptr, nullptr, "ja_JP.UTF-8");
    EXPECT_EQ(systemLanguageCode(), "ja_JP");
  }
  LocaleEnvironment environment(nullptr, nullptr, nullptr, "C");
  EXPECT_EQ(systemLanguageCode(), std::nullopt);
}

// Its presence tells the program that it is the bundled run, and its value is the file to answer
// in.
constexpr const char* kReportVariable = "YULD_TEST_REPORT_SYSTEM_LANGUAGE";

// Runs this test program from Contents/MacOS of a bundle with the given localisations and
// LANGUAGE, and answers what systemLanguageCode() gave there.
std::string systemLanguageCodeInBundle(const std::vector<std::string>& localizations,
                                       const char* language) {
  TemporaryFolder folder;
  const std::string macOS = folder / "App.bundle/Contents/MacOS";
  EXPECT_EQ(createFolder(macOS, 0755, true), kNoErr);
  for (const std::string& name : localizations) {
    EXPECT_EQ(
        createFolder(folder / ("App.bundle/Contents/Resources/" + name + ".lproj"), 0755, true),
        kNoErr);
  }
  // A symbolic link would not do in the bundle, as /proc/self/exe would lead back to the original
  // program.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string copy = macOS + "/app";
  std::error_code error;
  std::filesystem::create_hard_link(program, copy, error);
  // Hard links cannot cross file systems, so a temporary folder on another one gets a copy. A
  // successful copy also clears the error.
  if (error) std::filesystem::copy_file(program, copy, error);
  EXPECT_FALSE(error) << error.message();

  const std::string report = folder / "report";
  ScopedEnvironment reportTo(kReportVariable, report.c_str());
  ScopedEnvironment languages("LANGUAGE", language);
  // Limits the child to the one test that knows how to report.
  std::string filter = "--gtest_filter=Locale.SystemLanguageCodeInsideABundle";
  char* arguments[] = {copy.data(), filter.data(), nullptr};
  pid_t child = 0;
  // Keeps the child's test output from mixing with that of this run.
  posix_spawn_file_actions_t quiet;
  ::posix_spawn_file_actions_init(&quiet);
  ::posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  EXPECT_EQ(::posix_spawn(&child, copy.c_str(), &quiet, nullptr, arguments, environ), 0);
  ::posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  // A failed assertion in the child gives a nonzero exit code, so it surfaces here as well.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string answer;
  EXPECT_EQ(readFile(report, answer), kNoErr);
  return answer;
}

TEST(Locale, SystemLanguageCodeInsideABundle) {
  // Without this branch the child would build a bundle and start a child of its own, without end.
  if (const char* report = std::getenv(kReportVariable)) {  // the bundled run
    ASSERT_EQ(writeFileAtomically(report, systemLanguageCode().value_or("none")), kNoErr);
    return;
  }
  // The answer is the name of the chosen localisation, "ja", and not the user's own "ja_JP".
  EXPECT_EQ(systemLanguageCodeInBundle({"en", "ja"}, "ja_JP:en"), "ja");
  EXPECT_EQ(systemLanguageCodeInBundle({"en", "ja"}, "fr"), "en");  // the development region
  EXPECT_EQ(systemLanguageCodeInBundle({"de", "fr"}, "it"), "de");
  // A bundle without localisations: the user's first language.
  EXPECT_EQ(systemLanguageCodeInBundle({}, "pt_BR:en"), "pt_BR");
}

}  // namespace
}  // namespace yuld
