#include "driverdata/SystemInfo.h"

#include "os/Bundle.h"
#include "os/Locale.h"
#include "os/Trace.h"

Status CQOLYPTSystemInfo::systemLanguageCode(std::string& languageCode) {
  try {
    std::optional<std::vector<std::string>> languages;
    // The host application's own localisations decide first; an empty choice among them
    // does not fall back to the user's list.
    if (auto bundle = yuld::Bundle::main()) {
      std::vector<std::string> localizations = bundle->localizations();
      if (!localizations.empty()) languages = bundle->preferredLocalizations();
    }
    if (!languages) languages = yuld::preferredLanguages();
    if (languages->empty()) return kParamErr;
    auto identifier = yuld::canonicalLocaleIdentifier(languages->front());
    if (!identifier) return kParamErr;
    languageCode = std::move(*identifier);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTSystemInfo::systemLanguageCode");
    return kParamErr;
  }
}
