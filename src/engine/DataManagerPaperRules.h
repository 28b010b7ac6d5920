// What the settings engine asks of the paper-size engine while it sets values and runs its
// update loop: paper name conversions, the paper and output-paper rectangles and the default
// paper source of a custom paper. The paper-size engine answers these through a subclass;
// this base does nothing and answers 0 (names come back unchanged, no source), so that a
// data manager without the paper side still runs every loop.
#pragma once

#include <optional>
#include <string>

#include "os/Status.h"

class CQOLYPTDataManager;

class CQOLYPTDataManagerPaperRules {
 public:
  // Which output paper the keyword-aware loop recomputes on a pass.
  enum class OutputPaperUpdate {
    NoExpansion,          // "YULD_ExpaPage" is "0"
    ExpandOutputPaper,    // expansion purpose "2"
    ExpandRatio,          // expansion purpose "1"
    ExpandRollPaperSize,  // expansion purpose "0"
  };

  virtual ~CQOLYPTDataManagerPaperRules() = default;

  // Paper name conversions: a name the tables lack comes back unchanged.
  virtual std::string yuldPaperNameFromOSPapername(const CQOLYPTDataManager&,
                                                   const std::string& osPaperName) const {
    return osPaperName;
  }
  virtual std::string osPaperNameFromYULDPaperName(const CQOLYPTDataManager&,
                                                   const std::string& yuldPaperName) const {
    return yuldPaperName;
  }
  // The paper and page rectangles of a "PageSize" choice other than "Custom".
  virtual Status setPaperAndPageRectForPageSize(CQOLYPTDataManager&, const std::string&) {
    return kNoErr;
  }
  // The output paper that the keyword-aware loop recomputes on a pass.
  virtual Status updateOutputPaperAndPageRect(CQOLYPTDataManager&, OutputPaperUpdate) {
    return kNoErr;
  }
  // The first preferred paper source of a custom paper; none or empty for a standard one.
  virtual std::optional<std::string> defaultPaperSource(const CQOLYPTDataManager&) const {
    return std::nullopt;
  }
};
