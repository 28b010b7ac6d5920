// Settings of the vendor that name the library's bundle and the files of the cache folder.
#pragma once

#include <string_view>

namespace yuld {

// The vendor's reverse-domain prefix.
inline constexpr std::string_view kVendorDomainPrefix = "com.talvo";
// The folder of the driver preference and global settings files (a platform path).
inline constexpr std::string_view kDriverPreferenceFolder =
    "/Library/Caches/Talvo/Orvane/DriverPreference/";

}  // namespace yuld
