// Driver trees for whole data managers, shared by the engine benchmark and the corpus
// tests: a temporary root laid out from the sample driver, PPDs written by others given
// the vendor lines that name the sample's data files, and PPDs generated from the sample's
// own with option tables of a chosen size.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "os/TemporaryFolder.h"

namespace yuld::bench {

inline constexpr std::string_view kSamplePPDPath =
    "Library/Printers/PPDs/Contents/Resources/TALVO_RJ-2400.ppd";

// The sample driver's data files. A PPD written by others names another model, whose
// device ID has no support printer list: the bundle is named instead.
inline constexpr std::string_view kSampleVendorLines =
    "*YULDDriverBasePath: \"/Library/Printers/TALVO/Dravenline2\"\n"
    "*YULDMachineBundleName: \"RJ-2400.bundle\"\n"
    "*YULDCommandModuleName: \"RJ2400.cmdbundle\"\n"
    "*YULDSupportPrintersBundleName: \"RJ-2400.data\"\n";

// Options of a queue for the sample driver: the printer preference ID whose driver
// preference file the sample driver holds.
inline const std::vector<std::string> kSampleQueueOptions = {"yuld-pref-index-default=1"};

// The sample PPD's options; a generated PPD adds options up to the count asked for.
inline constexpr int kSampleOptionCount = 9;

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline bool writeFile(const std::filesystem::path& path, std::string_view text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(file);
}

// The vendor lines go right after the first line (the "*PPD-Adobe" header).
inline std::string withVendorLines(std::string_view ppd,
                                   std::string_view vendorLines = kSampleVendorLines) {
  const std::size_t end = ppd.find('\n');
  if (end == std::string_view::npos) return std::string(ppd) + "\n" + std::string(vendorLines);
  std::string text(ppd.substr(0, end + 1));
  text += vendorLines;
  text += ppd.substr(end + 1);
  return text;
}

// The sample PPD with generated options "YULDG<i>" (choices "0" to "3", default "0") up to
// `optionCount` options. Constraints and links grow in proportion: "3" of an option
// disables "2" of the next, "1" of the next disables "3" of an option, and "1" of an
// option sets the next to "2".
inline std::string generatedEnginePPDText(std::string_view samplePPD, int optionCount) {
  std::ostringstream options;
  const int generated = optionCount - kSampleOptionCount;
  for (int i = 0; i < generated; ++i) {
    const std::string keyword = "YULDG" + std::to_string(i);
    options << "*OpenUI *" << keyword << "/Generated " << i << ": PickOne\n"
            << "*OrderDependency: " << 30 + i << " AnySetup *" << keyword << "\n"
            << "*Default" << keyword << ": 0\n";
    for (int choice = 0; choice < 4; ++choice) {
      options << "*" << keyword << " " << choice << "/Choice " << choice << ": \"\"\n";
    }
    options << "*CloseUI: *" << keyword << "\n";
    if (i + 1 < generated) {
      const std::string next = "YULDG" + std::to_string(i + 1);
      options << "*UIConstraints: *" << keyword << " 3 *" << next << " 2\n"
              << "*UIConstraints: *" << next << " 1 *" << keyword << " 3\n"
              << "*YULDLinkValue: \"*" << keyword << " 1||*" << next << " 2\"\n";
    }
  }
  // Before the fonts that end the sample PPD.
  std::string text(samplePPD);
  const std::size_t fonts = text.find("*DefaultFont:");
  text.insert(fonts == std::string::npos ? text.size() : fonts, options.str());
  return text;
}

// A temporary root with a copy of the sample driver; removed with the object.
class DriverRoot {
 public:
  explicit DriverRoot(const std::filesystem::path& sampleDriver) {
    std::error_code error;
    std::filesystem::copy(sampleDriver, folder_.path(), std::filesystem::copy_options::recursive,
                          error);
    copied_ = !folder_.path().empty() && !error;
  }

  // Empty when the copy failed.
  std::string path() const { return copied_ ? folder_.path() : std::string(); }
  std::string samplePPDText() const { return fileText(folder_ / std::string(kSamplePPDPath)); }
  // Writes a PPD into the root's own folder of PPDs; its path, empty on failure.
  std::string writePPD(const std::string& name, std::string_view text) const {
    const std::string file = folder_ / ("ppd/" + name);
    return writeFile(file, text) ? file : std::string();
  }

 private:
  yuld::testing::TemporaryFolder folder_;
  bool copied_ = false;
};

}  // namespace yuld::bench
