// The handlers of message 3808.
#include "messages/OutputPaperMessages.h"

#include <cmath>

#include "engine/DataManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/PaperUnits.h"
#include "os/Trace.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperValues.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PaperSizeStandardization.h"

namespace {

// What every answer of 3808 reads: the data manager, its paper-size engine and the output
// paper; -50 when one is missing.
struct OutputPaperContext {
  // Keeps the data manager alive while the two plain pointers below, reached through it, are in
  // use.
  std::shared_ptr<CQOLYPTDataManager> dataManager;
  const CQOLYPTPaperSizeDataManager* engine = nullptr;
  const CQOLYPTPaperSizeStandardization* output = nullptr;
};

// Follows the chain from system to output paper and stops at the first missing link. After kNoErr
// all three members are set, which is why the functions below use engine and output without a
// test.
Status outputPaperContext(CQOLYPTDataManagerSystem* system, OutputPaperContext& context) {
  if (system == nullptr) return YULD_REFUSE("refused: no data manager system");
  context.dataManager = system->dataManager();
  if (!context.dataManager) return kParamErr;
  context.engine = context.dataManager->paperSizeDataManager().get();
  context.output = context.engine ? context.engine->outputPaperSize() : nullptr;
  if (context.output) return kNoErr;
  return YULD_REFUSE(context.engine ? "refused: no output paper" : "refused: no paper size engine");
}

// The current paper's standardised imageable area; -50 without a current paper.
Status currentPageRect(const OutputPaperContext& context, PMRect& pageRect) {
  const CQOLYPTPaperSizeStandardization* current = context.engine->paperSize();
  if (current == nullptr) return YULD_REFUSE("refused: no current paper");
  pageRect = current->standardizedPageRect();
  return kNoErr;
}

// The output paper's rectangles and a zoom in percent, written only when it is a number; a
// ratio with a zero divisor never gets here.
Status answerZoom(const OutputPaperContext& context, double percent, PMRect& paperRect,
                  PMRect& pageRect, double& zoom) {
  // Infinity and not-a-number are refused before anything is written. Zero and negative values
  // pass here and are caught in answerMessage.
  if (!std::isfinite(percent)) return YULD_REFUSE("refused: zoom %g is not a number", percent);
  paperRect = context.output->standardizedPaperRect();
  pageRect = context.output->standardizedPageRect();
  zoom = percent;
  return kNoErr;
}

}  // namespace

Status CQOLYPTGetOutputPaperSizeInfo::answerMessage() {
  OutputPaperContext context;
  if (Status status = outputPaperContext(system(), context); status != kNoErr) return status;
  PMRect paperRect;
  PMRect pageRect;
  double zoom = 100.0;
  std::optional<std::string> name;
  // An absent value is not "1" either, so it means no expanding; zoom then stays at 100.
  const bool isExpanding = context.dataManager->dataValueForKeyword(kExpandPageKeyword) == "1";
  if (!isExpanding) {
    paperRect = context.output->standardizedPaperRect();
    pageRect = context.output->standardizedPageRect();
  } else {
    const std::optional<std::string> purpose =
        context.dataManager->dataValueForKeyword(kExpandPurposeKeyword);
    Status status = kNoErr;
    // An absent purpose, or one other than "0" and "1", goes to the last branch, the one route
    // that sets name.
    if (purpose == "0") {
      status = expandingPageRollPaperSize(paperRect, pageRect, zoom);
    } else if (purpose == "1") {
      status = expandingPageRatioExpandedPaperSize(paperRect, pageRect, zoom);
    } else {
      status = expandingPageOutputPaperSize(paperRect, pageRect, name, zoom);
    }
    if (status != kNoErr) return status;
  }
  // No paper to print on, or no zoom to draw with: nothing a client could use.
  if (!yuld::isDrawablePaper(paperRect, pageRect) || !(zoom > 0.0)) {
    return YULD_REFUSE(
        "refused: no output paper to draw on: paper %g x %g, page %g x %g points, "
        "zoom %g",
        paperRect.right - paperRect.left, paperRect.bottom - paperRect.top,
        pageRect.right - pageRect.left, pageRect.bottom - pageRect.top, zoom);
  }
  // This method writes nothing to the block before the checks are passed, so a refusal above
  // leaves these fields untouched here.
  YDMGetOutputPaperSizeInfoBlock* data = block<YDMGetOutputPaperSizeInfoBlock>();
  data->zoom = zoom;
  data->paperRect = yuld::ydmRect(paperRect);
  data->pageRect = yuld::ydmRect(pageRect);
  data->isPlainOutputPaper = isExpanding ? 0 : 1;
  return handOutResults(
      {{&data->outputPaperName, name ? yuld::Value::string(*name) : yuld::Value()}});
}

// GetOutputPaperSizeInfoMethod

Status CQOLYPTGetOutputPaperSizeInfo::expandingPageRollPaperSize(PMRect& paperRect,
                                                                 PMRect& pageRect,
                                                                 double& zoom) const {
  OutputPaperContext context;
  if (Status status = outputPaperContext(system(), context); status != kNoErr) return status;
  PMRect page;
  if (Status status = currentPageRect(context, page); status != kNoErr) return status;
  const double roll = yuld::currentRollPaperWidth(*context.dataManager);
  const PMRect margins = context.engine->outputPaperMarginSize();
  const bool isLong = context.engine->isVerticallyLongPaper();
  // For a vertically long page of 200 by 300, "0" makes true == true and picks the width of 200,
  // another value the length of 300. For a page of 300 by 200, "0" makes true == false and picks
  // the length, again 200.
  const bool fitsShortSide = context.dataManager->dataValueForKeyword(kRollFitSideKeyword) == "0";
  // "0" lays the short side across the roll, any other value the long side.
  const bool fitsWidth = fitsShortSide == isLong;
  // A standardised imageable area starts at (0, 0): right is its width, bottom its length.
  const double side = fitsWidth ? page.right : page.bottom;
  if (side == 0.0) {
    return YULD_REFUSE("refused: the page has no %s to fit to the roll",
                       fitsWidth ? "width" : "length");
  }
  // The margins have to be those of the axis just chosen, as they reduce the roll width that side
  // is fitted to.
  const double used = fitsWidth ? margins.right + margins.left : margins.bottom + margins.top;
  // With a roll of 600, margins of 10 and 10 and a side of 290, the zoom is 580 / 290 * 100 = 200.
  // A roll narrower than its margins gives a negative zoom, which answerMessage refuses.
  return answerZoom(context, (roll - used) / side * 100.0, paperRect, pageRect, zoom);
}

// Needs no current paper, unlike the two other routes, because the zoom comes from the option's
// value alone. A value of 0 gets through answerZoom and is refused by answerMessage.
Status CQOLYPTGetOutputPaperSizeInfo::expandingPageRatioExpandedPaperSize(PMRect& paperRect,
                                                                          PMRect& pageRect,
                                                                          double& zoom) const {
  OutputPaperContext context;
  if (Status status = outputPaperContext(system(), context); status != kNoErr) return status;
  // Already a percentage, handed out as the option holds it.
  const double percent =
      yuld::leadingDouble(context.dataManager->dataValueForKeyword(kSizePercentKeyword));
  return answerZoom(context, percent, paperRect, pageRect, zoom);
}

Status CQOLYPTGetOutputPaperSizeInfo::expandingPageOutputPaperSize(PMRect& paperRect,
                                                                   PMRect& pageRect,
                                                                   std::optional<std::string>& name,
                                                                   double& zoom) const {
  OutputPaperContext context;
  if (Status status = outputPaperContext(system(), context); status != kNoErr) return status;
  const CQOLYPTDataManager& dataManager = *context.dataManager;
  std::optional<std::string> outputPaperName;
  const std::optional<std::string> choice =
      dataManager.dataValueForKeyword(kOutputPaperInfoKeyword);
  // The name is an extra: without an option table, a choice or a matching option it stays none,
  // and the zoom is still worked out.
  if (CQOLYPTPPDOptionManager* options = dataManager.ppdOptionManager(); options && choice) {
    if (std::shared_ptr<CQOLYPTPPDOption> option =
            options->ppdOptionForKeyword(kOutputPaperInfoKeyword)) {
      if (std::shared_ptr<CQOLYPTPPDChoice> found = option->ppdChoiceForChoice(*choice)) {
        outputPaperName = found->humanReadableText();
      }
    }
  }
  const std::optional<std::string> borderless = dataManager.dataValueForKeyword(kBorderlessKeyword);
  PMRect current;
  if (Status status = currentPageRect(context, current); status != kNoErr) return status;
  const PMRect output = context.output->standardizedPageRect();
  const double currentWidth = current.right - current.left;
  const double currentLength = current.bottom - current.top;
  // Tested before the divisions below, since a page without width or length would make a ratio
  // infinite or not a number.
  if (currentWidth == 0.0 || currentLength == 0.0) {
    return YULD_REFUSE("refused: a page of %g x %g points scales to no output paper", currentWidth,
                       currentLength);
  }
  const double widthRatio = (output.right - output.left) / currentWidth;
  const double lengthRatio = (output.bottom - output.top) / currentLength;
  // With borders the page fits inside the output paper, without them it covers it.
  const bool isBordered = !borderless || *borderless == "0";
  // For a current page of 600 by 800 and an output page of 300 by 600 the ratios are 0.5 and 0.75.
  // With borders the smaller gives 50 percent, a page of 300 by 400 that fits; borderless, the
  // larger gives 75 percent, 450 by 600, which covers the output page. An absent borderless choice
  // counts as bordered.
  const double ratio = isBordered ? (lengthRatio <= widthRatio ? lengthRatio : widthRatio)
                                  : (widthRatio <= lengthRatio ? lengthRatio : widthRatio);
  if (Status status = answerZoom(context, ratio * 100.0, paperRect, pageRect, zoom);
      status != kNoErr) {
    return status;
  }
  // Set after the zoom is accepted, so a failed call leaves name as it was.
  name = std::move(outputPaperName);
  return kNoErr;
}
