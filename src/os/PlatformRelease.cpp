/*
 * Reads the release from the environment, falling back to the default unless the whole trimmed
 * text is one finite number.
 */
#include "os/PlatformRelease.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace yuld {

double platformRelease() {
  const char* text = std::getenv("YULD_PLATFORM_RELEASE");
  if (text == nullptr) return kDefaultPlatformRelease;
  std::string_view value = text;
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  double release = 0.0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), release);
  // Comparing end with the text's end refuses trailing characters: "10.5x" parses as 10.5 but
  // stops at "x". from_chars also accepts "inf" and "nan", which isfinite turns away.
  if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(release)) {
    return kDefaultPlatformRelease;
  }
  return release;
}

}  // namespace yuld
