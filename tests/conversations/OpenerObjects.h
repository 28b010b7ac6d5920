// The page format and print settings that an Opener's client passes in, made through the
// library's exported functions, and the key under which print settings hold a driver value.
#pragma once

#include <YULDDataManager/YDMObject.h>
#include <YULDDataManager/YDMPrintObjects.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "os/Status.h"

namespace yuld::testing {

// A4 with 10-point margins.
inline constexpr YDMRect kA4Paper{0.0, 0.0, 841.89, 595.28};
inline constexpr YDMRect kA4Page{10.0, 10.0, 831.89, 585.28};

inline std::string vendorKey(const std::string& keyword) { return "com.talvo.print." + keyword; }

struct PageFormatReleaser {
  void operator()(YDMPageFormat* pageFormat) const { YDMPageFormatRelease(pageFormat); }
};
struct PrintSettingsReleaser {
  void operator()(YDMPrintSettings* printSettings) const { YDMPrintSettingsRelease(printSettings); }
};
using PageFormat = std::unique_ptr<YDMPageFormat, PageFormatReleaser>;
using PrintSettings = std::unique_ptr<YDMPrintSettings, PrintSettingsReleaser>;

inline PageFormat makePageFormat(const char* paperID, const YDMRect& paperRect = kA4Paper,
                                 const YDMRect& pageRect = kA4Page) {
  YDMPageFormatRef pageFormat = nullptr;
  EXPECT_EQ(YDMPageFormatCreate(paperID, "A4", &paperRect, &pageRect, &pageFormat), kNoErr);
  return PageFormat(pageFormat);
}

// Print settings holding the strings under their keys, made through the object API.
inline PrintSettings makePrintSettings(const std::map<std::string, std::string>& values) {
  std::vector<YDMObjectRef> keys;
  std::vector<YDMObjectRef> strings;
  for (const auto& [key, value] : values) {
    keys.push_back(YDMStringCreate(key.c_str()));
    strings.push_back(YDMStringCreate(value.c_str()));
  }
  YDMObjectRef dictionary = YDMDictionaryCreate(keys.data(), strings.data(), keys.size());
  YDMPrintSettingsRef printSettings = nullptr;
  EXPECT_EQ(YDMPrintSettingsCreate(dictionary, &printSettings), kNoErr);
  YDMRelease(dictionary);
  for (YDMObjectRef object : keys) YDMRelease(object);
  for (YDMObjectRef object : strings) YDMRelease(object);
  return PrintSettings(printSettings);
}

}  // namespace yuld::testing
