/*
 * Wraps a print-manager page format, passing its getters and setters on to the reference held by
 * the base class. createPMPageFormat() or attach() supplies that reference, and
 * defaultPageFormat() can then fill it from a session. Paper and flattened data leave in new
 * wrappers that own what they hold, so they can outlive this object.
 */
#include "platform/PMPageFormat.h"

#include "os/PMGuard.h"
#include "os/Trace.h"
#include "platform/HandleAllocate.h"
#include "platform/PMPaper.h"
#include "platform/PMPrintSession.h"

std::unique_ptr<CQOLYPTPMPageFormat> CQOLYPTPMPageFormat::create() {
  return createWrapper<CQOLYPTPMPageFormat>();
}

Status CQOLYPTPMPageFormat::initializeClass() { return CQOLYPTPMObject::initializeClass(); }

Status CQOLYPTPMPageFormat::cleanUpClass() { return CQOLYPTPMObject::cleanUpClass(); }

// The new page format is attached only once it exists, so a failure keeps the one held before. The
// create call's count is adopted; taking another would leave one that nobody gives back.
Status CQOLYPTPMPageFormat::createPMPageFormat() {
  yuld::pm::PageFormat* pageFormat = nullptr;
  Status status = yuld::pm::createPageFormat(&pageFormat);
  if (status != kNoErr) return status;
  attach(yuld::pm::toObject(pageFormat), false);
  return kNoErr;
}

// Works on the page format already held and does not create one, so createPMPageFormat() or
// attach() comes first.
Status CQOLYPTPMPageFormat::defaultPageFormat(const CQOLYPTPMPrintSession& session) {
  return yuld::pm::sessionDefaultPageFormat(session.pmPrintSession(), pmPageFormat());
}

Status CQOLYPTPMPageFormat::adjustedPageRect(PMRect& rect) const {
  return yuld::pm::getAdjustedPageRect(pmPageFormat(), &rect);
}

Status CQOLYPTPMPageFormat::adjustedPaperRect(PMRect& rect) const {
  return yuld::pm::getAdjustedPaperRect(pmPageFormat(), &rect);
}

Status CQOLYPTPMPageFormat::unadjustedPageRect(PMRect& rect) const {
  return yuld::pm::getUnadjustedPageRect(pmPageFormat(), &rect);
}

Status CQOLYPTPMPageFormat::unadjustedPaperRect(PMRect& rect) const {
  return yuld::pm::getUnadjustedPaperRect(pmPageFormat(), &rect);
}

Status CQOLYPTPMPageFormat::orientation(std::uint16_t& orientation) const {
  return yuld::pm::getOrientation(pmPageFormat(), &orientation);
}

Status CQOLYPTPMPageFormat::scale(double& scale) const {
  return yuld::pm::getScale(pmPageFormat(), &scale);
}

// The wrapper is made before the print manager is asked, and paper is replaced only after both
// steps succeed.
Status CQOLYPTPMPageFormat::pmPaper(std::unique_ptr<CQOLYPTPMPaper>& paper) const {
  return yuld::guardStatus([&] {
    auto wrapper = CQOLYPTPMPaper::create();
    if (!wrapper) return YULD_REFUSE("cannot make a paper wrapper");
    yuld::pm::Paper* reference = nullptr;
    Status status = yuld::pm::getPageFormatPaper(pmPageFormat(), &reference);
    if (status != kNoErr) return status;
    // The paper reference is only lent by the page format, so the wrapper takes its own count;
    // adopting it would later release a count that is not ours.
    wrapper->attach(yuld::pm::toObject(reference), true);
    paper = std::move(wrapper);
    return kNoErr;
  });
}

Status CQOLYPTPMPageFormat::setOrientation(std::uint16_t orientation, bool isLook) {
  return yuld::pm::setOrientation(pmPageFormat(), orientation, isLook);
}

Status CQOLYPTPMPageFormat::setScale(double scale) {
  return yuld::pm::setScale(pmPageFormat(), scale);
}

Status CQOLYPTPMPageFormat::flattenPageFormat(
    std::unique_ptr<CQOLYPTHandleAllocate>& handle) const {
  yuld::Handle flattened = nullptr;
  Status status = yuld::pm::flattenPageFormat(pmPageFormat(), &flattened);
  // On failure there is no handle to wrap, and the caller's handle stays as it was. After success
  // adoptFlattenedHandle() takes charge of the new one, including disposing of it if no wrapper
  // can be made.
  if (status != kNoErr) return status;
  return adoptFlattenedHandle(flattened, handle);
}
