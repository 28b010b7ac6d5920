// Papers of the print manager.
#include <memory>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerObjects.h"

namespace yuld::pm {

// The id and name are copied into the paper, so the views need not outlive the call. Sizes and
// margins are stored as given, without a range check, in the unit the caller uses; the default A4
// paper is given in points, 72 to the inch.
Status createPaper(std::string_view id, std::string_view name, double width, double height,
                   const PMRect& margins, Paper** paper) {
  return guardStatus([&] {
    auto made = std::make_unique<Paper>();
    made->id = id;
    made->name = name;
    made->width = width;
    made->height = height;
    made->margins = margins;
    return handOut(std::move(made), paper);
  });
}

Status paperGetWidth(Paper* object, double* width) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (width == nullptr) return refuseNullPointer(__func__);
  *width = paper->width;
  return kNoErr;
}

Status paperGetHeight(Paper* object, double* height) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (height == nullptr) return refuseNullPointer(__func__);
  *height = paper->height;
  return kNoErr;
}

// Copies the whole rectangle out, so later use of it does not depend on the paper.
Status paperGetMargins(Paper* object, PMRect* margins) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (margins == nullptr) return refuseNullPointer(__func__);
  *margins = paper->margins;
  return kNoErr;
}

// Gives the address of the string inside the paper, not a copy. It is valid only while the paper
// lives, so a caller that needs it longer must copy it or hold the paper.
Status paperGetID(Paper* object, const std::string** id) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (id == nullptr) return refuseNullPointer(__func__);
  *id = &paper->id;
  return kNoErr;
}

// As with paperGetID, the pointer leads into the paper and ends with it.
Status paperGetName(Paper* object, const std::string** name) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (name == nullptr) return refuseNullPointer(__func__);
  *name = &paper->name;
  return kNoErr;
}

}  // namespace yuld::pm
