// Page formats of the print manager: a paper held, an orientation and a scale.
#include <cmath>
#include <memory>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerObjects.h"
#include "os/Trace.h"

namespace yuld::pm {

namespace {

// The default paper of a new page format: A4 with quarter-inch margins.
Paper* makeDefaultPaper() {
  // Stays null if createPaper fails. The caller owns the one count the new paper starts with, and
  // must store it or release it.
  Paper* paper = nullptr;
  if (createPaper("iso-a4", "A4", 595.2756, 841.8898, {18.0, 18.0, 18.0, 18.0}, &paper) != kNoErr) {
    return nullptr;
  }
  return paper;
}

// Takes a count of its own on the paper through replaceHeld, so the caller still has to release
// the count it came with. The orientation and scale go back to upright and 100 percent along with
// the paper.
void resetPageFormat(PageFormat& pageFormat, Paper* paper) {
  replaceHeld(pageFormat.paper, paper);
  pageFormat.orientation = kPortrait;
  pageFormat.scale = 100.0;
}

PMRect unadjustedPageRect(const PageFormat& pageFormat) {
  const Paper& paper = *pageFormat.paper;
  return {0.0, 0.0, paper.height - paper.margins.top - paper.margins.bottom,
          paper.width - paper.margins.left - paper.margins.right};
}

// Uses the same origin as unadjustedPageRect, which puts the sheet's own corner at negative
// coordinates. The default A4 paper gives top and left -18, bottom 823.8898 and right 577.2756.
PMRect unadjustedPaperRect(const PageFormat& pageFormat) {
  const Paper& paper = *pageFormat.paper;
  return {-paper.margins.top, -paper.margins.left, paper.height - paper.margins.top,
          paper.width - paper.margins.left};
}

// Rotates first and scales second. A default A4 page rectangle in landscape becomes bottom
// 559.2756 and right 805.8898; at a scale of 50 both are then doubled.
PMRect adjusted(const PageFormat& pageFormat, PMRect rect) {
  bool landscape =
      pageFormat.orientation == kLandscape || pageFormat.orientation == kReverseLandscape;
  // PMRect is ordered top, left, bottom, right, so listing left before top and right before bottom
  // swaps the two axes. Both landscape orientations are treated alike.
  if (landscape) rect = {rect.left, rect.top, rect.right, rect.bottom};
  // The scale is a percentage and the rectangle grows as it shrinks: at 50 the factor is 2, at 200
  // it is 0.5. The division relies on setScale refusing zero.
  double factor = 100.0 / pageFormat.scale;
  return {rect.top * factor, rect.left * factor, rect.bottom * factor, rect.right * factor};
}

// Shared body of the four rectangle getters: compute picks the page or the paper rectangle, and
// isAdjusted says whether orientation and scale are applied to it.
Status rectOfPageFormat(PageFormat* object, PMRect* rect, PMRect (*compute)(const PageFormat&),
                        bool isAdjusted) {
  PageFormat* pageFormat = pageFormatOf(object);
  // The paper is checked here because the compute functions dereference it without a test of their
  // own.
  if (pageFormat == nullptr || pageFormat->paper == nullptr) return kStatusInvalidObject;
  if (rect == nullptr) return refuseNullPointer(__func__);
  PMRect result = compute(*pageFormat);
  *rect = isAdjusted ? adjusted(*pageFormat, result) : result;
  return kNoErr;
}

}  // namespace

PageFormat::~PageFormat() { releaseObject(paper); }

Status createPageFormat(PageFormat** pageFormat) {
  return guardStatus([&] {
    // The page format is allocated before the paper, so an allocation failure here cannot strand a
    // paper that nobody owns yet.
    auto made = std::make_unique<PageFormat>();
    Paper* paper = makeDefaultPaper();
    if (paper == nullptr) {
      return YULD_REFUSE("print manager: no default paper for a new page format");
    }
    // Stored directly instead of through replaceHeld, which would add a second count that nobody
    // releases.
    made->paper = paper;  // the paper's first count
    return handOut(std::move(made), pageFormat);
  });
}

Status sessionDefaultPageFormat(PrintSession* session, PageFormat* object) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (sessionOf(session) == nullptr || pageFormat == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    // The new paper is made before anything is changed, so on failure the page format keeps its
    // old paper, orientation and scale.
    Paper* paper = makeDefaultPaper();
    if (paper == nullptr) {
      return YULD_REFUSE("print manager: no default paper for a new page format");
    }
    resetPageFormat(*pageFormat, paper);
    // replaceHeld has taken the page format's own count, so the count from creation is dropped
    // here; without this the paper would never be freed.
    releaseObject(paper);
    return kNoErr;
  });
}

Status getUnadjustedPageRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPageRect, false);
}

Status getUnadjustedPaperRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPaperRect, false);
}

Status getAdjustedPageRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPageRect, true);
}

Status getAdjustedPaperRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPaperRect, true);
}

Status getOrientation(PageFormat* object, std::uint16_t* orientation) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (orientation == nullptr) return refuseNullPointer(__func__);
  *orientation = pageFormat->orientation;
  return kNoErr;
}

Status getScale(PageFormat* object, double* scale) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (scale == nullptr) return refuseNullPointer(__func__);
  *scale = pageFormat->scale;
  return kNoErr;
}

Status setOrientation(PageFormat* object, std::uint16_t orientation, bool /*lock*/) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  // The range test relies on the orientation constants being consecutive, from kPortrait up to
  // kReverseLandscape.
  if (orientation < kPortrait || orientation > kReverseLandscape) return kStatusInvalidValue;
  pageFormat->orientation = orientation;
  return kNoErr;
}

Status setScale(PageFormat* object, double scale) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  // Written as a negated comparison so that NaN is refused too, since NaN > 0.0 is false. Infinity
  // passes that test and is caught by isfinite.
  if (!(scale > 0.0) || !std::isfinite(scale)) return kStatusInvalidValue;
  pageFormat->scale = scale;
  return kNoErr;
}

// Hands out the held pointer without adding a count. The caller must not release it, and must not
// count on it after the page format has been given another paper.
Status getPageFormatPaper(PageFormat* object, Paper** paper) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (paper == nullptr) return refuseNullPointer(__func__);
  *paper = pageFormat->paper;
  return kNoErr;
}

Status setPageFormatPaper(PageFormat* object, Paper* paper) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr || paperOf(paper) == nullptr) return kStatusInvalidObject;
  // The page format shares the caller's paper rather than copying it, and the caller keeps its own
  // count.
  replaceHeld(pageFormat->paper, paper);
  return kNoErr;
}

}  // namespace yuld::pm
