// The vendor keys of a queue's job template and the queue option each comes from.
// An installer sets the queue's values as default options of the queue
// (`lpadmin -p QUEUE -o yuld-pref-index-default=3`); the PPD registered with the queue
// becomes the PPD data.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "os/PrintManager.h"
#include "platform/Vendor.h"

namespace yuld::pm {

inline std::string vendorKey(std::string_view suffix) {
  std::string key(kVendorKeyPrefix);
  key += '.';
  key += suffix;
  return key;
}

// The keys' own names.
inline constexpr std::string_view kPrefIndexSuffix = "YULD_PrefIndex";
inline constexpr std::string_view kInkSetNumDefSuffix = "YULD_InkSetNumDef";
inline constexpr std::string_view kSupportPPDPathSuffix = "YULD_SupportPPDPath";
inline constexpr std::string_view kUtilityTypeSuffix = "YULD_UtilityType";
inline constexpr std::string_view kPrinterAddressSuffix = "YULD_PrinterAddress";
inline constexpr std::string_view kPPDDataSuffix = "YULD_PPDData";
inline constexpr std::string_view kAddressTypeSuffix = "YULDAddressType";

// Job-template keys that come from the queue's default options. A data value is written as
// hexadecimal digits. A value that does not read as its type leaves its key out.
struct JobTemplateOption {
  std::string_view suffix;      // the key after the vendor prefix
  std::string_view cupsOption;  // the queue's option, without "-default"
  TemplateValueType type;       // kSInt32, kString or kData
};

inline constexpr std::array<JobTemplateOption, 6> kJobTemplateOptions{{
    {kPrefIndexSuffix, "yuld-pref-index", TemplateValueType::kSInt32},
    {kInkSetNumDefSuffix, "yuld-ink-set-num-def", TemplateValueType::kSInt32},
    {kSupportPPDPathSuffix, "yuld-support-ppd-path", TemplateValueType::kString},
    {kUtilityTypeSuffix, "yuld-utility-type", TemplateValueType::kSInt32},
    {kPrinterAddressSuffix, "yuld-printer-address", TemplateValueType::kData},
    {kAddressTypeSuffix, "yuld-address-type", TemplateValueType::kSInt32},
}};

}  // namespace yuld::pm
