// The process state from which libcups takes its default language, changed for the time of
// one PPD opening so that libcups keeps the translations of the chosen language.
//
// libcups takes the messages locale first and, while that is "C" or "POSIX", the variables
// LC_MESSAGES, LC_ALL and LANG. While an object of this class lives, the messages locale is
// "C" and all three variables name the chosen language; SOFTWARE, when unset, names the host
// program. Everything is put back exactly as it was (an unset variable is unset again) when
// the object goes, whichever way the opening ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "os/Status.h"

namespace yuld {

class PPDLanguageEnvironment {
 public:
  PPDLanguageEnvironment();
  ~PPDLanguageEnvironment();
  PPDLanguageEnvironment(const PPDLanguageEnvironment&) = delete;
  PPDLanguageEnvironment& operator=(const PPDLanguageEnvironment&) = delete;

  // Makes libcups see `language`. Answers the result of the first setenv that fails (the
  // state is still put back later).
  Status apply(const std::string& language);

  // The folder name of the running program, what SOFTWARE is given when unset.
  static std::string hostApplicationName();

 private:
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<SavedVariable> saved_;
  std::optional<std::string> messagesLocale_;  // none: left untouched
};

}  // namespace yuld
