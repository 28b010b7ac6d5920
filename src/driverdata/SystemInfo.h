// The user's language as a canonical locale identifier.
#pragma once

#include <string>

#include "os/Status.h"

class CQOLYPTSystemInfo {
 public:
  // InitializeCleanupMethod
  Status initializeClass() { return kNoErr; }

  // SystemInfoMethod
  // The user's best preferred language; -50 with `languageCode` untouched when there is
  // none.
  static Status systemLanguageCode(std::string& languageCode);
};
