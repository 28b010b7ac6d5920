// The sample conversation for the paper messages: the driver's files of the test's own root
// edited in place, the engine's papers and values put where a case needs them, and the
// rectangles of the blocks read out by value (the blocks are packed).
#pragma once

#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OptionConversation.h"
#include "engine/DataValueManager.h"
#include "os/PMRect.h"
#include "paper/PaperSizeDataManager.h"
#include "ppd/PaperSizeStandardization.h"

// What 3808 answers.
struct OutputPaperAnswer {
  int isPlainOutputPaper;
  double zoom;
  YDMRect paperRect;
  YDMRect pageRect;
  std::optional<std::string> name;
};

class PaperConversation : public OptionConversation {
 protected:
  static constexpr const char* kPrinterInfo = "PrinterInfo.xml";
  static constexpr const char* kPaperData = "PaperData.xml";
  static constexpr const char* kPlugin = "PDEData.dat";

  // Replaces the first `text` of a file of the machine folder; the text must be there.
  void replaceInMachineFile(const char* file, const std::string& text,
                            const std::string& replacement) {
    const std::string path = root_.path() + "/" + yuld::testing::kSampleMachineResources + file;
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = content.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    content.replace(at, text.size(), replacement);
    std::ofstream(path) << content;
  }
  void setBaseResolution(const char* resolution) {
    replaceInMachineFile(kPrinterInfo, "<real>600.0</real>",
                         std::string("<real>") + resolution + "</real>");
  }
  // The sample PPD with lines inserted before the first `anchor` line of each pair.
  static std::string ppdWithInsertions(
      const std::vector<std::pair<std::string, std::string>>& insertions) {
    std::ifstream in(yuld::testing::kSampleDriverPPD);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [anchor, lines] : insertions) {
      const std::size_t at = text.find(anchor);
      EXPECT_NE(at, std::string::npos) << anchor;
      if (at != std::string::npos) text.insert(at, lines);
    }
    return text;
  }
  // The PPD text less the option of the keyword, from its "*OpenUI" to its "*CloseUI".
  static std::string withoutOption(std::string text, const std::string& keyword) {
    const std::size_t begin = text.find("*OpenUI *" + keyword + "/");
    const std::string close = "*CloseUI: *" + keyword + "\n";
    const std::size_t end = text.find(close, begin);
    EXPECT_NE(end, std::string::npos) << keyword;
    if (begin != std::string::npos && end != std::string::npos) {
      text.erase(begin, end + close.size() - begin);
    }
    return text;
  }
  // Starts the dialog on a queue whose PPD is the text.
  void startDialogWithPPD(const std::string& queue, const std::string& ppdText) {
    const std::string ppd = root_.path() + "/" + queue + ".ppd";
    std::ofstream(ppd) << ppdText;
    startDialogOnPPD(queue, ppd);
    ASSERT_TRUE(dataManager());
  }

  CQOLYPTPaperSizeDataManager& engine() { return *dataManager()->paperSizeDataManager(); }
  std::optional<std::string> value(const char* keyword) {
    return dataManager()->dataValueForKeyword(keyword);
  }
  // Into the value store alone: no links, no loop.
  void storeValue(const char* keyword, const char* choice) {
    ASSERT_EQ(dataManager()->dataValueManager()->setDataValue(choice, keyword), kNoErr) << keyword;
  }
  Status setValue(const char* keyword, const char* choice) {
    auto data = block<YDMSetDataBlock>();
    data.keyword = string(keyword);
    data.value = string(choice);
    return send(kYDMMessageSetData, data);
  }
  void expandPage(const char* purpose) {
    storeValue("YULD_ExpaPage", "1");
    storeValue("YULD_ExpaPurp", purpose);
  }
  // The engine's current or output paper, put in place as a case needs it.
  void placePaper(const CQOLYPTPaperSizeStandardization* paper, const PMRect& paperRect,
                  const PMRect& pageRect) {
    ASSERT_NE(paper, nullptr);
    ASSERT_EQ(
        const_cast<CQOLYPTPaperSizeStandardization*>(paper)->setPaperRect(paperRect, pageRect),
        kNoErr);
  }

  static YDMRect ydm(double top, double left, double bottom, double right) {
    return YDMRect{top, left, bottom, right};
  }
  static YDMRect ydm(const PMRect& rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }
  // Rectangles compared exactly, coordinate by coordinate.
  static void expectRect(YDMRect actual, YDMRect expected, const std::string& what = {}) {
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
  }
};
