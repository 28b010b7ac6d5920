// Setting the paper from a client's paper and page rectangles: the page size name, the
// current paper, the preselected paper source of a custom paper, the output paper info and
// size percentage, and the data manager's full update.

#include <cmath>

#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperValues.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PaperTolerances.h"

namespace {

// Each edge is compared by itself and must differ by less than the tolerance, so a paper moved
// without being resized can count as changed. A coordinate that is not a number fails the
// comparison and counts as changed too.
bool isWithinPaperChangedTolerance(const PMRect& before, const PMRect& after) {
  return std::fabs(before.top - after.top) < yuld::kPaperChangedTolerance &&
         std::fabs(before.left - after.left) < yuld::kPaperChangedTolerance &&
         std::fabs(before.bottom - after.bottom) < yuld::kPaperChangedTolerance &&
         std::fabs(before.right - after.right) < yuld::kPaperChangedTolerance;
}

}  // namespace

// SetPaperMethod

Status CQOLYPTPaperSizeDataManager::setPaperRect(const PMRect& paperRect, const PMRect& pageRect,
                                                 const std::string& pageSizeName,
                                                 bool isDirectToDataValueManager,
                                                 bool isSetDefaultPaperSource,
                                                 const std::optional<std::string>& paperName) {
  try {
    CQOLYPTDataValueManager* values = dataValueManager();
    if (!mDataManagerP || !mPaperSizeP || values == nullptr) {
      return YULD_REFUSE("refused: the paper size engine is not set up");
    }
    // The old values are read before anything is set, because the steps below overwrite them; the
    // output paper fix-up and the change test both need the state from before.
    const std::optional<std::string> beforeOutputPaperInfo =
        values->dataValueForKeyword(kOutputPaperInfoKeyword);
    const std::optional<std::string> beforeSource =
        values->dataValueForKeyword(kPaperSourceKeyword);
    const std::optional<std::string> beforeSize = values->dataValueForKeyword(kSizeKeyword);
    // This is a copy of the rectangle, not a view of the current paper, which setPaperSizeName
    // changes in place.
    const PMRect beforePaper = mPaperSizeP->standardizedPaperRect();

    // From here on the chosen name stands for the request: a size judged custom goes by the custom
    // choice even if the client passed another name.
    const std::string name =
        isCustomPaper(paperRect, pageRect, pageSizeName) ? kCustomChoice : pageSizeName;
    if (Status status = setPaperSizeName(name, paperRect, pageRect, isDirectToDataValueManager);
        status != kNoErr) {
      return status;
    }
    const std::optional<std::string> afterSize = values->dataValueForKeyword(kSizeKeyword);
    const PMRect afterPaper = mPaperSizeP->standardizedPaperRect();
    // The source is preselected after the page size and paper are in place, because the default
    // source is worked out from both. A direct write to the value manager skips it.
    if (!isDirectToDataValueManager && isSetDefaultPaperSource) {
      if (Status status = setPaperSourceForPageSize(name); status != kNoErr) return status;
    }
    // Reading the source after the preselection lets a source that this call switched count as a
    // change.
    const std::optional<std::string> afterSource = values->dataValueForKeyword(kPaperSourceKeyword);
    // The custom paper entries are set up whether or not the paper changed, and before the output
    // paper info is rebuilt.
    if (Status status = setupCustomPaperInfos(); status != kNoErr) return status;

    // A value that is absent before or after counts as a change. Size code, source and rectangle
    // must all match before the output paper and zoom updates are skipped.
    const bool unchanged = beforeSize && afterSize && *beforeSize == *afterSize && beforeSource &&
                           afterSource && *beforeSource == *afterSource &&
                           isWithinPaperChangedTolerance(beforePaper, afterPaper);
    if (!unchanged) {
      if (Status status = updateOutputPaperInfo(beforeOutputPaperInfo, name, paperName);
          status != kNoErr) {
        return status;
      }
      // The zoom update gets both rectangles, since the engine's own paper holds just the new one
      // by now.
      if (Status status =
              mDataManagerP->updateZoomPercentageWithBeforePaper(beforePaper, afterPaper);
          status != kNoErr) {
        return status;
      }
    }
    // This test stands outside the change check, so with page expansion off the output rectangles
    // are recomputed even for an unchanged paper.
    if (yuld::isPageExpansionOff(values->dataValueForKeyword(kExpandPageKeyword))) {
      if (Status status = updateOutputPaperAndPageRect(); status != kNoErr) return status;
    }
    // The full update comes last so that it works from the new paper, source and output info. An
    // error in an earlier step returns before it.
    return mDataManagerP->initializeDataValuesAndDataRanges();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::setPaperRect");
    return kParamErr;
  }
}

Status CQOLYPTPaperSizeDataManager::setPaperSizeName(const std::string& pageSizeName,
                                                     const PMRect& paperRect,
                                                     const PMRect& pageRect,
                                                     bool isDirectToDataValueManager) {
  CQOLYPTDataValueManager* values = dataValueManager();
  if (!mDataManagerP || !mPaperSizeP || values == nullptr) {
    return YULD_REFUSE("refused: the paper size engine is not set up");
  }
  // The current paper is about to be changed in place, so a separate copy is kept, both to compare
  // with and to put back.
  std::unique_ptr<CQOLYPTPaperSizeStandardization> before =
      CQOLYPTPaperSizeStandardization::create();
  if (!before) return YULD_REFUSE("refused: no copy of the current paper could be made");
  if (Status status = before->setPaperSizeStandardization(*mPaperSizeP); status != kNoErr) {
    return status;
  }
  if (Status status = mPaperSizeP->setPaperRect(paperRect, pageRect); status != kNoErr) {
    return status;
  }
  const std::optional<std::string> beforeName =
      mDataManagerP->dataValueForKeyword(kPageSizeKeyword);
  // The name alone can't show that nothing changed, since two custom papers of different sizes
  // share the custom choice; the size must agree within the error range as well.
  if (beforeName == pageSizeName &&
      mPaperSizeP->isEqualInErrorRangeCustomPaperToPaperSize(*before)) {
    return kNoErr;
  }
  // The direct path writes straight to the value manager and returns its status, without the
  // read-back and restore that follow for the data manager.
  if (isDirectToDataValueManager) return values->setDataValue(pageSizeName, kPageSizeKeyword);
  const Status status = mDataManagerP->setDataValue(pageSizeName, kPageSizeKeyword);
  // The name is read back because the data manager can keep the old value and still report
  // success.
  const std::optional<std::string> afterName = mDataManagerP->dataValueForKeyword(kPageSizeKeyword);
  // A page size the data manager refused, or a failing set that took the values back,
  // leaves the paper it had: the current paper goes back with it, so that the two still
  // describe one paper.
  if ((afterName != pageSizeName || status != kNoErr) && afterName == beforeName) {
    // This also covers a resized custom paper whose set failed: the name is the same before and
    // after, but the error status brings the old size back. If the name did change, the new paper
    // stays despite an error.
    const Status restored = mPaperSizeP->setPaperSizeStandardization(*before);
    // When the name was refused without an error, the status of the restore is returned, so the
    // caller sees success although the old paper is still in force. A failed set keeps its own
    // error.
    if (status == kNoErr) return restored;
  }
  return status;
}

Status CQOLYPTPaperSizeDataManager::setPaperSourceForPageSize(const std::string& pageSizeName) {
  CQOLYPTDataValueManager* values = dataValueManager();
  if (!mDataManagerP || values == nullptr) {
    return YULD_REFUSE("refused: the paper size engine is not set up");
  }
  // An empty default means that there is no preference, and the present source then stays as it
  // is.
  if (const std::string source = defaultPaperSource(); !source.empty()) {
    if (Status status = mDataManagerP->setDataValue(source, kPaperSourceKeyword);
        status != kNoErr) {
      return status;
    }
  }
  // The borderless setting is touched just for the custom choice, and then just when the setting
  // already has a value.
  if (pageSizeName != kCustomChoice || !values->dataValueForKeyword(kBorderlessKeyword)) {
    return kNoErr;
  }
  // A custom paper without margins whose width allows borderless roll paper with auto
  // expansion prints borderless.
  const std::uint64_t mask = availablePaperSizeType();
  // All three bits must be present, so a custom paper with no margins but an unsuitable roll width
  // is left alone. The standard paper bit is ruled out as well, because availablePaperSizeType
  // also returns it when it can't work out the mask.
  const std::uint64_t borderless = kCustomPaper | kNoMargin4Side | kRollPaperAutoExpand;
  if ((mask & kStandardPaper) == 0 && (mask & borderless) == borderless) {
    return mDataManagerP->setDataValue("1", kBorderlessKeyword);
  }
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManager::updateOutputPaperInfo(
    const std::optional<std::string>& beforeOutputPaperInfo, const std::string& pageSizeName,
    const std::optional<std::string>& paperName) {
  if (!mDataManagerP || !mDataManagerP->ppdOptionManager() || !mDataManagerP->dataRangeManager()) {
    return YULD_REFUSE(!mDataManagerP
                           ? "refused: the paper size engine is not set up"
                           : "refused: no option table or range manager for the output paper");
  }
  // The custom output papers go into the option table first and into the ranges next; the output
  // paper value is set after both.
  if (Status status = mDataManagerP->setupOutputCustomPapers(*mDataManagerP->ppdOptionManager());
      status != kNoErr) {
    return status;
  }
  if (Status status = mDataManagerP->setupOutputCustomPapersDataRangeManager(
          *mDataManagerP->dataRangeManager());
      status != kNoErr) {
    return status;
  }
  std::optional<std::string> outputPaper;
  if (Status status = outputPaperInfo(pageSizeName, paperName, outputPaper); status != kNoErr) {
    return status;
  }
  // Without any size code there is no output paper info to offer.
  if (outputPaper) {
    if (Status status = mDataManagerP->setupOutputPaperDataValue(*outputPaper); status != kNoErr) {
      return status;
    }
  }
  // The fix-up against the earlier output paper runs even when there was no new info to set. A
  // missing paper name is passed as an empty string.
  return mDataManagerP->setupOutputPaperDataValueWithBeforeOutputPaper(
      beforeOutputPaperInfo, paperName.value_or(std::string()), pageSizeName);
}

Status CQOLYPTPaperSizeDataManager::setPaperAndPageRectForPageSize(
    const std::string& pageSizeName) {
  try {
    if (!mPaperSizeP) return YULD_REFUSE("refused: the paper size engine is not set up");
    std::shared_ptr<CQOLYPTPPDPageSize> pageSize = ppdPageSizeForPageSize(pageSizeName);
    // An unknown page size is not an error: the current paper keeps its rectangles and the caller
    // sees success.
    if (!pageSize) return kNoErr;
    // The pointer is borrowed from the page size object, which the shared pointer above keeps
    // alive until the rectangles are copied over.
    const CQOLYPTPaperSizeStandardization* paper = pageSize->paperSize();
    if (paper == nullptr) {
      return YULD_REFUSE("refused: page size %s has no paper size", pageSizeName.c_str());
    }
    // This replaces the engine's paper but leaves the page size value alone, so keeping the two in
    // step is up to the caller.
    return mPaperSizeP->setPaperRect(paper->standardizedPaperRect(), paper->standardizedPageRect());
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::setPaperAndPageRectForPageSize");
    return kParamErr;
  }
}
