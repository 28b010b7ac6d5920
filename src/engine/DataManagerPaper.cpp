// The data manager's paper-size engine, the paper steps of the update loop that wait for it,
// and what it does when the output paper changes: the size percentage after a paper change
// and the output paper info of the bulk set.
#include "engine/DataManager.h"
#include "engine/DataManagerPaperSizeRules.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataRange.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperValues.h"
#include "paper/UserMediaCoordinator.h"

namespace {

// The purpose value at which the size percentage sets the expansion. The other purposes ignore the
// percentage, which is then put back to 100.
constexpr const char* kExpandByRatio = "1";

using yuld::engine::isOutputCustomPaperChoice;

}  // namespace

// PaperSizeDataManagerMethod

Status CQOLYPTDataManager::setupPaperSizeDataManager(const CQOLYPTDataManager* stocked) {
  // The engine is built and filled in a local and installed at the end, so a failed setup leaves
  // the former engine and paper rules in force.
  try {
    std::shared_ptr<CQOLYPTPaperSizeDataManager> engine = CQOLYPTPaperSizeDataManager::create();
    if (!engine) {
      YULD_TRACE_NOTE("the paper size engine could not be made");
      return kParamErr;
    }
    // The stocked engine's maps come from the same page sizes and plug-in.
    const bool sameData = stocked != nullptr && stocked->mPPDFileTypeP == mPPDFileTypeP &&
                          stocked->mMachinePluginTypeP == mMachinePluginTypeP;
    // The stocked engine is handed over only when both managers share the very same page size and
    // plug-in objects. The test compares pointers, so equal data loaded twice counts as different
    // and the engine is set up without it.
    if (Status status = engine->setupDataWithDataManager(
            *this, sameData ? stocked->mPaperSizeDataManagerP.get() : nullptr);
        status != kNoErr) {
      return status;
    }
    // The engine goes in before the rules that ask it. Until this point the paper steps below see
    // no engine and do nothing.
    mPaperSizeDataManagerP = std::move(engine);
    // From now on the update loop asks the paper-size engine for its paper side.
    setPaperRules(std::make_shared<CQOLYPTPaperSizeDataManagerPaperRules>());
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::setupPaperSizeDataManager");
    return kParamErr;
  }
}

// UpdateValueMethod: the paper steps of the loop

Status CQOLYPTDataManager::updatePaperRangeRules(CQOLYPTDataRange& dataRange,
                                                 const std::string& keyword) {
  // A missing engine is no error here, so the update loop can run before the engine is set up. The
  // single rules behind this call do refuse without one, which makes this test the one that lets
  // the loop pass.
  if (!mPaperSizeDataManagerP) return kNoErr;
  return updatePaperDataRanges(dataRange, keyword);
}

bool CQOLYPTDataManager::paperRangeRulesReadMore(const std::string&) const { return false; }

Status CQOLYPTDataManager::updateMatchSizeCustomPapers() {
  if (!mPaperSizeDataManagerP) return kNoErr;
  // The box variant runs only after the first one has succeeded; an error from either goes back to
  // the loop.
  if (Status status = updateMatchSizeCustomPaper(); status != kNoErr) return status;
  return updateMatchSizeBoxCustomPaper();
}

Status CQOLYPTDataManager::optimizePaperSettingsAfterPasses() {
  if (!mPaperSizeDataManagerP) return kNoErr;
  return updateOptimizePaperSettings();
}

Status CQOLYPTDataManager::updatePrinterPreviewAfterPasses() {
  if (!mPaperSizeDataManagerP) return kNoErr;
  return updateDataValueForPrinterPreview();
}

Status CQOLYPTDataManager::updateOpenerDataRanges() {
  if (!mPaperSizeDataManagerP) return kNoErr;
  // The paper source range is rewritten first, and its failure leaves the size range untouched.
  // The size step then works from the current paper source value and from the enabled page sizes.
  if (Status status = updatePaperSourceDataRangeForYULDOpener(); status != kNoErr) return status;
  return updatePaperSizeDataRangeForYULDOpener();
}

// No engine and an empty roll paper source both come out as no value, so callers have a single
// case to test.
std::optional<std::string> CQOLYPTDataManager::rollPaperSourceOrNone() const {
  if (!mPaperSizeDataManagerP) return std::nullopt;
  return yuld::engine::noneWhenEmpty(rollPaperSource());
}

std::optional<std::string> CQOLYPTDataManager::previousRollPaperSourceOrNone() const {
  if (!mPaperSizeDataManagerP) return std::nullopt;
  return yuld::engine::noneWhenEmpty(previousRollPaperSource());
}

Status CQOLYPTDataManager::updateOutputPaperInfoDataValue(std::string& value,
                                                          const std::string& keyword) {
  if (!mPaperSizeDataManagerP) return kNoErr;
  // The two kinds of client solve an unknown output custom paper in opposite ways: for the
  // Converter the range grows to take the value, for the others the value is changed to fit the
  // range.
  if (mClientInfo == kClientInfoConverter) return appendOutputPaperInfoDataRange(value, keyword);
  return replacedOutputPaperInfoDataValue(value, keyword);
}

void CQOLYPTDataManager::adjustDataValuesForUserMedia(yuld::Setting& values) {
  // The bulk set applies the values as the coordinator left them, whatever it answers.
  if (mPaperSizeDataManagerP && mUserMediaCoordinator) {
    mUserMediaCoordinator->setDataValues(values);
  }
}

// UpdateValueMethod: output paper info and zoom

Status CQOLYPTDataManager::updateZoomPercentageWithBeforePaper(const PMRect& beforePaper,
                                                               const PMRect& afterPaper) {
  // Keeps the expanded result at its former size when the paper changes, by scaling the percentage
  // with old side over new side. At 100 percent, going from a width of 600 to one of 300 gives 100
  // * 600 / 300 = 200, before the limits apply.
  try {
    const std::optional<std::string> expandPage = dataValueForKeyword(kExpandPageKeyword);
    const std::optional<std::string> purpose = dataValueForKeyword(kExpandPurposeKeyword);
    const std::optional<std::string> sizeType = dataValueForKeyword(kExpandSizeTypeKeyword);
    const std::optional<std::string> percent = dataValueForKeyword(kSizePercentKeyword);
    // All four options must have a value, so a model that lacks one of them is left alone, as is
    // the Converter.
    if (!expandPage || !purpose || !sizeType || !percent || mClientInfo == kClientInfoConverter) {
      return kNoErr;
    }
    if (!mPaperSizeDataManagerP || !mDataValueManagerP) {
      return YULD_REFUSE("refused: no paper size engine or no value store");
    }
    // Stays at 100 unless the page is expanded by ratio, so any other setting resets a percentage
    // left from earlier.
    double x = 100.0;
    if (*expandPage == "1" && *purpose == kExpandByRatio) {
      double minimum = 0.0;
      double maximum = 0.0;
      // The limits are read before anything is stored; if that fails, the old percentage remains.
      if (Status status =
              mPaperSizeDataManagerP->sizePercentDoubleValueRangeMinValue(minimum, maximum);
          status != kNoErr) {
        return status;
      }
      x = yuld::leadingDouble(percent);
      // A side of zero length keeps the percentage it had (clamped below).
      if (*sizeType == "0") {
        // Size type "0" scales by width and "1" by height. With any other type the percentage is
        // only clamped.
        const double after = afterPaper.right - afterPaper.left;
        if (after != 0.0) x = x * (beforePaper.right - beforePaper.left) / after;
      } else if (*sizeType == "1") {
        const double after = afterPaper.bottom - afterPaper.top;
        if (after != 0.0) x = x * (beforePaper.bottom - beforePaper.top) / after;
      }
      // A range of [0, 0] (no size limits to read) clamps nothing.
      const bool hasRange = minimum != 0.0 || maximum != 0.0;
      // With limits of 50 and 200, a computed 240 is stored as 200 and a computed 30 as 50.
      if (hasRange && x < minimum) {
        x = minimum;
      } else if (hasRange && x > maximum) {
        x = maximum;
      }
    }
    // Writes straight to the value store, not through setDataValueAndUpdateLinkedValue, so this
    // step does not itself start an update of linked options.
    if (Status status =
            mDataValueManagerP->setDataValue(yuld::fixedText(x, 6), kSizePercentKeyword);
        status != kNoErr) {
      return status;
    }
    // Comes after the store so that the rectangles are worked out with the new percentage in
    // place. Only the purpose is tested, so they are also renewed when the page is not expanded
    // and the percentage has just gone back to 100.
    if (mDataValueManagerP->dataValueForKeyword(kExpandPurposeKeyword) == kExpandByRatio) {
      return mPaperSizeDataManagerP->updateOutputPaperAndPageRectForExpandRatio();
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateZoomPercentageWithBeforePaper");
    return kParamErr;
  }
}

// Finds a usable choice for an output custom paper the range does not know. It tries the value
// itself, then a choice with the same dimensions, then what the engine gives for the current page
// size. Other keywords and ordinary papers pass unchanged.
Status CQOLYPTDataManager::replacedOutputPaperInfoDataValue(std::string& value,
                                                            const std::string& keyword) {
  try {
    if (keyword != kOutputPaperInfoKeyword || !isOutputCustomPaperChoice(value)) return kNoErr;
    const std::vector<std::string>* available = allDataRangeForKeyword(keyword);
    if (available && CQOLYPTDataRange::isContainsChoice(value, available)) return kNoErr;
    // Everything from the first underscore on, underscore included, counts as the dimensions. For
    // a value shaped like A_100_200 that is _100_200, so a choice B_100_200 matches although its
    // leading part differs.
    const std::string dimensions = value.substr(value.find('_'));
    if (available) {
      // The output custom paper choices stand at the end of the available choices.
      for (auto choice = available->rbegin(); choice != available->rend(); ++choice) {
        // Searching from the end, the first ordinary choice closes the block of custom papers, so
        // nothing before it is looked at. When several have the same dimensions, the last one in
        // the list wins.
        if (!isOutputCustomPaperChoice(*choice)) break;
        if (choice->ends_with(dimensions)) {
          value = *choice;
          return kNoErr;
        }
      }
    }
    if (!mPaperSizeDataManagerP) return YULD_REFUSE("refused: no paper size engine");
    std::optional<std::string> current;
    // Without a current page size the engine is asked with an empty name.
    if (Status status = mPaperSizeDataManagerP->outputPaperInfo(
            dataValueForKeyword(kPageSizeKeyword).value_or(std::string()), std::nullopt, current);
        status != kNoErr) {
      return status;
    }
    // When the engine gives nothing, the value stays as it came, but the flag below is set all the
    // same. An exact match or one by dimensions returns earlier and leaves the flag alone.
    if (current) value = *current;
    mIsUpdateOutputPaperSizeOnSetPaperSize = true;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::replacedOutputPaperInfoDataValue");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::appendOutputPaperInfoDataRange(const std::string& value,
                                                          const std::string& keyword) {
  try {
    if (keyword != kOutputPaperInfoKeyword || !isOutputCustomPaperChoice(value)) return kNoErr;
    std::shared_ptr<CQOLYPTDataRange> range = nsDataRangeForKeyword(keyword);
    // A value the range already has is not added again, so repeated sets do not pile up
    // duplicates.
    if (!range || range->isAvailableDataValue(value)) return kNoErr;
    // The value joins the available choices first and the enabled ones second; if the first step
    // fails it is never enabled.
    if (Status status = range->addToAllDataRange(value); status != kNoErr) return status;
    return range->addDataRange(value);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::appendOutputPaperInfoDataRange");
    return kParamErr;
  }
}
