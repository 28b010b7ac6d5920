// The release number of the platform's application kit, which gates several rules.
#pragma once

namespace yuld {

// A release newer than every gate the library tests.
inline constexpr double kDefaultPlatformRelease = 2000.0;

// YULD_PLATFORM_RELEASE when it holds a number (read with a decimal point whatever the
// locale), else kDefaultPlatformRelease. Read afresh on every call.
double platformRelease();

}  // namespace yuld
