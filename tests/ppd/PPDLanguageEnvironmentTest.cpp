/*
 * Checks that PPDLanguageEnvironment makes libcups report a chosen language as the default while
 * the object lives, and that its end puts back the environment variables and the message locale.
 * Both tests set a starting state, apply a language in an inner block, ask cupsLangDefault there,
 * and look at the state again once the block has closed.
 */
#include "ppd/PPDLanguageEnvironment.h"

#include <cups/language.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "os/TemporaryFolder.h"

namespace {

using yuld::testing::ScopedEnvironment;

std::optional<std::string> variable(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

std::string cupsDefaultLanguage() {
  cups_lang_t* language = cupsLangDefault();
  // The name is copied into a string before cupsLangFree gives up the language record it is read
  // from.
  std::string name = language ? language->language : "";
  cupsLangFree(language);
  return name;
}

TEST(PPDLanguageEnvironmentTest, CupsSeesTheLanguageAndEverythingIsRestored) {
  // A null entry means the variable is unset, "" that it is set but empty; the checks after the
  // block keep the two apart.
  const struct {
    const char* lcMessages;
    const char* lcAll;
    const char* lang;
    const char* software;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr},
      {"de_DE", nullptr, "fr_FR.UTF-8", nullptr},
      {nullptr, "de_DE", nullptr, "Host"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    ScopedEnvironment messages("LC_MESSAGES", c.lcMessages);
    ScopedEnvironment all("LC_ALL", c.lcAll);
    ScopedEnvironment lang("LANG", c.lang);
    ScopedEnvironment software("SOFTWARE", c.software);
    {
      // This object dies before the ScopedEnvironment objects do, so the checks below the block
      // see what its own destructor restored.
      yuld::PPDLanguageEnvironment environment;
      ASSERT_EQ(environment.apply("ja"), kNoErr);
      EXPECT_EQ(cupsDefaultLanguage(), "ja");
      EXPECT_EQ(variable("LANG").value_or(""), "ja");
      if (c.software) {
        EXPECT_EQ(variable("SOFTWARE").value_or("(unset)"), c.software);
      } else {
        // Starting from an unset SOFTWARE, apply must give it some value, which is left open here;
        // after the block it must be gone again.
        EXPECT_TRUE(variable("SOFTWARE").has_value());
      }
    }
    const auto expect = [](const char* name, const char* value) {
      if (value) {
        EXPECT_EQ(variable(name).value_or("(unset)"), value) << name;
      } else {
        EXPECT_FALSE(variable(name).has_value()) << name;
      }
    };
    expect("LC_MESSAGES", c.lcMessages);
    expect("LC_ALL", c.lcAll);
    expect("LANG", c.lang);
    expect("SOFTWARE", c.software);
  }
}

TEST(PPDLanguageEnvironmentTest, MessagesLocaleIsSetAsideAndPutBack) {
  // Copied at once, because later setlocale calls may overwrite the string returned here.
  const std::string before = std::setlocale(LC_MESSAGES, nullptr);
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  {
    yuld::PPDLanguageEnvironment environment;
    ASSERT_EQ(environment.apply("de"), kNoErr);
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C");
    EXPECT_EQ(cupsDefaultLanguage(), "de");
  }
  EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C.UTF-8");
  std::setlocale(LC_MESSAGES, before.c_str());
}

}  // namespace
