/*
 * Points the process's language settings at one language and later puts them back. The constructor
 * records the variables before anything changes, apply overwrites them, and the destructor undoes
 * this from the record, so an apply that stopped halfway is undone too. Environment and locale
 * belong to the whole process, so other code running meanwhile sees the changed values.
 */
#include "ppd/PPDLanguageEnvironment.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "os/Bundle.h"

namespace yuld {

namespace {

constexpr const char* kLanguageVariables[] = {"LC_MESSAGES", "LC_ALL", "LANG"};
constexpr const char* kSoftwareVariable = "SOFTWARE";

// Copies the text, because a later setenv may invalidate the pointer from getenv. An unset
// variable gives none, an empty one an empty string, and the destructor relies on that difference.
std::optional<std::string> environmentValue(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

bool isPlainLocale(const char* locale) {
  return locale == nullptr || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0;
}

// The result of setenv itself: 0, or -1.
Status setVariable(const char* name, const std::string& value) {
  return ::setenv(name, value.c_str(), 1);
}

}  // namespace

PPDLanguageEnvironment::PPDLanguageEnvironment() {
  for (const char* name : kLanguageVariables) saved_.push_back({name, environmentValue(name)});
  saved_.push_back({kSoftwareVariable, environmentValue(kSoftwareVariable)});
}

PPDLanguageEnvironment::~PPDLanguageEnvironment() {
  for (const SavedVariable& variable : saved_) {
    if (variable.value) {
      ::setenv(variable.name, variable.value->c_str(), 1);
    } else {
      ::unsetenv(variable.name);
    }
  }
  if (messagesLocale_) std::setlocale(LC_MESSAGES, messagesLocale_->c_str());
}

Status PPDLanguageEnvironment::apply(const std::string& language) {
  // A messages locale other than "C" would hide the variables from libcups.
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  if (!isPlainLocale(locale)) {
    // The name must be copied before the next setlocale call, which may overwrite the C library's
    // buffer. It also tells the destructor that there is a locale to restore.
    messagesLocale_ = std::string(locale);
    std::setlocale(LC_MESSAGES, "C");
  }
  for (const char* name : kLanguageVariables) {
    if (const Status status = setVariable(name, language); status != kNoErr) return status;
  }
  // A SOFTWARE that is already set, even to an empty string, is kept.
  if (!environmentValue(kSoftwareVariable)) {
    if (const Status status = setVariable(kSoftwareVariable, hostApplicationName());
        status != kNoErr) {
      return status;
    }
  }
  return kNoErr;
}

std::string PPDLanguageEnvironment::hostApplicationName() {
  // The application bundle's folder name; a program outside a bundle is its own folder.
  if (const auto bundle = Bundle::main()) {
    return std::filesystem::path(bundle->path()).filename().string();
  }
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  // With an unreadable link the name is empty, and apply sets SOFTWARE to that empty text.
  if (error) return std::string();
  return program.parent_path().filename().string();
}

}  // namespace yuld
