// What the settings engine asks of the paper side while it sets values and runs its update
// loop: paper name conversions, the paper and output-paper rectangles, the paper range rules
// of the rebuild, the derived paper values of the loop and the Opener's range rules. The
// paper-size engine answers these through a subclass; this base does nothing and answers 0
// (names come back unchanged, sources none), so that a data manager without the paper side
// still runs every loop.
#pragma once

#include <optional>
#include <string>

#include "os/Setting.h"
#include "os/Status.h"

class CQOLYPTDataManager;
class CQOLYPTDataRange;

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
  // The paper range rules, in their order, after the constraints of one option's rebuild;
  // each acts on its own keyword only. A rule may store a value.
  virtual Status updatePaperDataRange(CQOLYPTDataManager&, CQOLYPTDataRange&,
                                      const std::string& /*keyword*/) {
    return kNoErr;
  }
  // The two match-size steps at the start of the plain loop.
  virtual Status updateMatchSizeCustomPapers(CQOLYPTDataManager&) { return kNoErr; }
  virtual Status updateOutputPaperAndPageRect(CQOLYPTDataManager&, OutputPaperUpdate) {
    return kNoErr;
  }
  // After the passes of a loop: the paper-settings optimisation, then (keyword-aware loop
  // only) the printer-preview values.
  virtual Status updateOptimizePaperSettings(CQOLYPTDataManager&) { return kNoErr; }
  virtual Status updateDataValueForPrinterPreview(CQOLYPTDataManager&) { return kNoErr; }
  // The Opener's and the Converter's paper source and paper size ranges, after the
  // condition values.
  virtual Status updateOpenerDataRanges(CQOLYPTDataManager&) { return kNoErr; }
  // The bulk set's fix-up of an output paper info value before its accept test.
  virtual Status updateOutputPaperInfoDataValue(CQOLYPTDataManager&, std::string& /*value*/,
                                                const std::string& /*keyword*/) {
    return kNoErr;
  }
  // The first preferred paper source of a custom paper; none or empty for a standard one.
  virtual std::optional<std::string> defaultPaperSource(const CQOLYPTDataManager&) const {
    return std::nullopt;
  }
  // The roll paper source now and at the start of the set operation.
  virtual std::optional<std::string> rollPaperSource(const CQOLYPTDataManager&) const {
    return std::nullopt;
  }
  virtual std::optional<std::string> previousRollPaperSource(const CQOLYPTDataManager&) const {
    return std::nullopt;
  }
  // Before a bulk set: makes the user media coordinator when the option table needs one and
  // lets it complete the client's dictionary. Only a failing set-up ends the bulk set.
  virtual Status adjustDataValuesForUserMedia(CQOLYPTDataManager&, yuld::Setting& /*values*/) {
    return kNoErr;
  }
};
