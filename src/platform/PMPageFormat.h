// A page format of the print manager: its paper, orientation, scale and rectangles.
#pragma once

#include <cstdint>
#include <memory>

#include "os/PMRect.h"
#include "platform/PMObject.h"

class CQOLYPTHandleAllocate;
class CQOLYPTPMPaper;
class CQOLYPTPMPrintSession;

class CQOLYPTPMPageFormat : public CQOLYPTPMObject {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPMPageFormat> create();
  Status initializeClass() override;
  Status cleanUpClass() override;

  // PMObjectMethod
  // Adopts a new page format with the defaults, giving back the one held before.
  Status createPMPageFormat();
  Status defaultPageFormat(const CQOLYPTPMPrintSession& session);
  // Rectangles are top, left, bottom, right in points.
  Status adjustedPageRect(PMRect& rect) const;
  Status adjustedPaperRect(PMRect& rect) const;
  Status unadjustedPageRect(PMRect& rect) const;
  Status unadjustedPaperRect(PMRect& rect) const;
  Status orientation(std::uint16_t& orientation) const;
  Status scale(double& scale) const;
  // A new paper wrapper with a count of its own on the page format's paper.
  Status pmPaper(std::unique_ptr<CQOLYPTPMPaper>& paper) const;
  Status setOrientation(std::uint16_t orientation, bool isLook);
  Status setScale(double scale);
  yuld::pm::PageFormat* pmPageFormat() const { return yuld::pm::toPageFormat(pmObject()); }
  // A new handle wrapper that owns the flattened page format.
  Status flattenPageFormat(std::unique_ptr<CQOLYPTHandleAllocate>& handle) const;
};
