// Helpers of the data table tests: property-list files, bundle folders and root trees.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "os/PropertyList.h"
#include "os/TemporaryFolder.h"
#include "os/Value.h"

namespace yuld::testing {

inline const std::string kSampleDriver = std::string(YULD_FIXTURES_DIR) + "/sample-driver";
inline const std::string kSampleBasePath = "/Library/Printers/TALVO/Dravenline2";
inline const std::string kSampleMachine = "RJ-2400.bundle";
inline const std::string kSamplePPD =
    kSampleDriver + "/Library/Printers/PPDs/Contents/Resources/TALVO_RJ-2400.ppd";

inline Value str(const char* text) { return Value::string(text); }
inline Value num(long long value) { return Value::int64(value); }
inline Value real(double value) { return Value::float64(value); }
inline Value arr(std::initializer_list<Value> items) { return Value::array(Array(items)); }
inline Value dict(std::initializer_list<std::pair<const char*, Value>> entries) {
  Value value = Value::dictionary();
  for (const auto& [key, item] : entries) value.asDictionary()->set(key, item);
  return value;
}

inline void writePlist(const std::string& path, const Value& value, unsigned mode = 0644) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(writePropertyListFile(path, value, mode), 0) << path;
}

inline void writeText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// A binary property list { "é" U+0000: "v" }: a UTF-16 key that holds U+0000.
inline std::string binaryWithNulInAKey() {
  static constexpr char bytes[] =
      "bplist00\xD1\x01\x02\x62\x00\xE9\x00\x00\x51\x76\x08\x0B\x10"
      "\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x12";
  return std::string(bytes, sizeof bytes - 1);
}

inline unsigned fileMode(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// The resources folder of a bundle at `folder` (made with its Info.plist).
inline std::string bundleResources(const std::string& folder) {
  writePlist(folder + "/Contents/Info.plist", dict({{"CFBundleName", str("test")}}));
  std::filesystem::create_directories(folder + "/Contents/Resources");
  return folder + "/Contents/Resources";
}

// A root tree with a copy of the sample driver, for tests that write or change files.
class SampleRoot {
 public:
  SampleRoot() : environment_("YULD_ROOT", nullptr) {
    std::filesystem::copy(kSampleDriver, folder_.path(), std::filesystem::copy_options::recursive);
    ::setenv("YULD_ROOT", folder_.path().c_str(), 1);
  }
  const std::string& path() const { return folder_.path(); }
  std::string operator/(const std::string& name) const { return folder_ / name; }
  std::string machineResources() const {
    return folder_ /
           ("Library/Printers/TALVO/Dravenline2/Machine/" + kSampleMachine + "/Contents/Resources");
  }

 private:
  TemporaryFolder folder_;
  ScopedEnvironment environment_;
};

}  // namespace yuld::testing

namespace yuld::testing {

// A small PPD that libcups opens: the given extra lines after the header, and one PickOne
// option (choices "0" and "1") for each keyword of `options`.
inline std::string minimalPPD(const std::string& extraLines,
                              std::initializer_list<const char*> options = {}) {
  std::string text =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
      "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"T.PPD\"\n"
      "*Manufacturer: \"TALVO\"\n*Product: \"(T)\"\n*ModelName: \"TALVO T\"\n"
      "*NickName: \"TALVO T\"\n*ShortNickName: \"TALVO T\"\n*PSVersion: \"(3010.000) 0\"\n";
  text += extraLines;
  for (const char* option : options) {
    text += std::string("*OpenUI *") + option + ": PickOne\n*Default" + option + ": 0\n*" + option +
            " 0/Off: \"\"\n*" + option + " 1/On: \"\"\n*CloseUI: *" + option + "\n";
  }
  return text;
}

}  // namespace yuld::testing
