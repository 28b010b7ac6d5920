// Settings of the vendor: the library's bundle, the vendor keys and the cache folder.
#pragma once

#include <string_view>

namespace yuld {

// The vendor's reverse-domain prefix.
inline constexpr std::string_view kVendorDomainPrefix = "com.talvo";
// The maker's prefix of the vendor keys of a queue's job template and of an application's
// print settings, each followed by "." and the key's own name.
inline constexpr std::string_view kVendorKeyPrefix = "com.talvo.print";
// The folder of the driver preference and global settings files (a platform path).
inline constexpr std::string_view kDriverPreferenceFolder =
    "/Library/Caches/Talvo/Orvane/DriverPreference/";

}  // namespace yuld
