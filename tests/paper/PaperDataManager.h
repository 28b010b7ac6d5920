// A data manager over the paper fixture with its paper-size engine, whose tables, current
// paper and custom papers a test can set.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "TestDataManager.h"
#include "driverdata/CommandData.h"
#include "driverdata/DataFiles.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "engine/DataManager.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "platform/JobTemplate.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDPageSize.h"

namespace yuld::testing {

inline const std::string kPaperFixtures = std::string(YULD_FIXTURES_DIR) + "/paper/";
inline const std::string kPaperPPD = kPaperFixtures + "paper.ppd";
inline const std::string kPaperPlugin = kPaperFixtures + "paper-plugin.dat";

inline std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text with its first occurrence of `from` replaced; the test fails when there is none.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Paper data with a custom paper record, and printer information of 720 dots per inch and
// command type 3 unless a test writes its own.
inline Value samplePaperData() {
  return dict({
      {"4", dict({{"ConsumerSheetBorderlessRetainSizeDrawSourceArea",
                   arr({num(-72), num(-72), num(-72), num(-72)})},
                  {"LFPSheetBorderlessRetainSizeDrawSourceArea",
                   arr({num(-20), num(-10), num(-30), num(-40)})},
                  {"LFPSheet4SideBorderlessAutoExpandDrawSourceArea",
                   dict({{"0", arr({num(1), num(2), num(3), num(4)})},
                         {"1", arr({num(5), num(6), num(7), num(8)})}})}})},
      {"-1", dict({{"ConsumerRollBorderlessRetainSizeDrawSourceArea",
                    arr({num(0), num(-25), num(0), num(-25)})},
                   {"ConsumerSheetBorderlessRetainSizeDrawSourceArea",
                    arr({num(0), num(-25), num(0), num(-25)})}})},
  });
}

// The paper fixture's PPD text without its page expansion option.
inline std::string withoutPageExpansion(const std::string& ppdText) {
  return replaced(ppdText,
                  "*OpenUI *YULD_ExpaPage/Page Expansion: PickOne\n"
                  "*OrderDependency: 16 AnySetup *YULD_ExpaPage\n"
                  "*DefaultYULD_ExpaPage: 0\n*YULD_ExpaPage 0/Off: \"\"\n"
                  "*YULD_ExpaPage 1/On: \"\"\n*CloseUI: *YULD_ExpaPage\n",
                  "");
}

inline Value samplePrinterInfo(long long commandType = 3) {
  return dict({{"DriverInfo", dict({{"BaseResolution", real(720.0)}})},
               {"CommandInfo", dict({{"CommandType", num(commandType)}})}});
}

// The test data manager over the paper fixture's files, written into a folder of its own.
class PaperDataManager : public TestDataManager {
 public:
  struct Files {
    std::string ppdText = fileText(kPaperPPD);
    std::string pluginText = fileText(kPaperPlugin);
    Value paperData = samplePaperData();
    Value printerInfo = samplePrinterInfo();
    std::int32_t pdeVersion = 2;
    // Read the paper data and printer information from the machine folder that the PPD
    // names (under YULD_ROOT) instead of the two values above.
    bool machineTables = false;
  };

  // Every read-side step, the data tables, the paper source manager and the engine. Client
  // kind 3 asks the print system nothing.
  Status build(const Files& files) {
    writeText(folder_ / "paper.ppd", files.ppdText);
    writeText(folder_ / "plugin.dat", files.pluginText);
    std::vector<Step> steps = readSideAndStores();
    steps.push_back(Step::PaperSources);
    if (Status status = TestDataManager::build({.ppd = folder_ / "paper.ppd",
                                                .plugin = folder_ / "plugin.dat",
                                                .printerID = "paper",
                                                .pdeVersion = files.pdeVersion,
                                                .steps = steps});
        status != kNoErr) {
      return status;
    }
    if (files.machineTables) {
      if (Status status = loadMachineTables(); status != kNoErr) return status;
      return setupPaperSizeDataManager();
    }
    if (!files.printerInfo.isNone()) {
      writePlist(folder_ / "PrinterInfo.plist", files.printerInfo);
      auto printerInfo = CQOLYPTPrinterInfo::create();
      setPrinterInfo(printerInfo);
      if (printerInfo->loadPreference(folder_ / "PrinterInfo.plist") != kNoErr) return -3;
    }
    if (!files.paperData.isNone()) {
      writePlist(folder_ / "PaperData.plist", files.paperData);
      auto paperSizeTable = CQOLYPTPaperSizeTable::create();
      setPaperSizeTable(paperSizeTable);
      if (paperSizeTable->loadPreference(folder_ / "PaperData.plist") != kNoErr) return -4;
    }
    return setupPaperSizeDataManager();
  }
  Status build() { return build(Files{}); }

  CQOLYPTPaperSizeDataManager& engine() const { return *paperSizeDataManager(); }

  // Only setting the paper changes the current paper; the tests put it in place directly.
  void setPaper(const PMRect& paperRect, const PMRect& pageRect) const {
    auto* paper = const_cast<CQOLYPTPaperSizeStandardization*>(engine().paperSize());
    ASSERT_EQ(paper->setPaperRect(paperRect, pageRect), kNoErr);
  }
  // A paper of the size with the four margins.
  void setPaper(double width, double length, double top, double left, double bottom,
                double right) const {
    setPaper({0.0, 0.0, length, width}, {top, left, length - bottom, width - right});
  }
  void setOutputPaper(const PMRect& paperRect, const PMRect& pageRect) const {
    auto* paper = const_cast<CQOLYPTPaperSizeStandardization*>(engine().outputPaperSize());
    ASSERT_EQ(paper->setPaperRect(paperRect, pageRect), kNoErr);
  }
  // Command data of the test's own, as the printer status conversion reads it.
  Status useCommandData(const Value& commandData) {
    writePlist(folder_ / "CommandData.plist", commandData);
    auto table = CQOLYPTCommandData::create();
    setCommandData(table);
    return table->loadPreference(folder_ / "CommandData.plist");
  }
  // The custom paper table's entry under the ID.
  void addCustomPaper(const std::string& id, const Value& paper) const {
    ASSERT_TRUE(engine().customPaperInfos().isDictionary());
    engine().customPaperInfos().asDictionary()->set(id, paper);
  }

 private:
  Status loadMachineTables() {
    std::optional<std::string> bundle =
        ppdFileType()->valueStringForKeyword("YULDMachineBundleName");
    std::string basePath;
    if (Status status = ppdFileType()->driverBasePath(&basePath); status != kNoErr) return status;
    auto printerInfo = CQOLYPTPrinterInfo::create();
    setPrinterInfo(printerInfo);
    if (Status status = printerInfo->loadPrinterInfo(bundle, basePath); status != kNoErr) {
      return status;
    }
    auto paperSizeTable = CQOLYPTPaperSizeTable::create();
    setPaperSizeTable(paperSizeTable);
    if (Status status = paperSizeTable->setupDataWithDataManager(this); status != kNoErr) {
      return status;
    }
    return paperSizeTable->loadPaperSizeTable(bundle, basePath);
  }

  TemporaryFolder folder_;
};

inline Value customPaper(const char* name, double width, double height, double top, double left,
                         double bottom, double right) {
  return dict({{"name", str(name)},
               {"width", real(width)},
               {"height", real(height)},
               {"top", real(top)},
               {"left", real(left)},
               {"bottom", real(bottom)},
               {"right", real(right)}});
}

inline void expectRect(const PMRect& rect, double top, double left, double bottom, double right) {
  EXPECT_NEAR(rect.top, top, 1e-9);
  EXPECT_NEAR(rect.left, left, 1e-9);
  EXPECT_NEAR(rect.bottom, bottom, 1e-9);
  EXPECT_NEAR(rect.right, right, 1e-9);
}

}  // namespace yuld::testing
