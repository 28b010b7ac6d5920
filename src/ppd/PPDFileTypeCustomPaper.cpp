// The custom paper limits of a PPD source, read from its own libcups record.
#include <cups/ppd.h>

#include "ppd/PPDFileType.h"

// libcups keeps these limits as pairs in points (1/72 inch), width at index 0 and height at index
// 1. With no record open the four getters give 0.0.
double CQOLYPTPPDFileType::customMaxWidth() const {
  return mPPDFileTypeP ? mPPDFileTypeP->custom_max[0] : 0.0;
}
double CQOLYPTPPDFileType::customMaxHeight() const {
  return mPPDFileTypeP ? mPPDFileTypeP->custom_max[1] : 0.0;
}
double CQOLYPTPPDFileType::customMinWidth() const {
  return mPPDFileTypeP ? mPPDFileTypeP->custom_min[0] : 0.0;
}
double CQOLYPTPPDFileType::customMinHeight() const {
  return mPPDFileTypeP ? mPPDFileTypeP->custom_min[1] : 0.0;
}

// Gives both maxima, not just the width, and writes neither output when the record or a pointer is
// missing.
Status CQOLYPTPPDFileType::customMaxWidth(double* width, double* height) const {
  if (!mPPDFileTypeP || !width || !height) return kParamErr;
  *width = customMaxWidth();
  *height = customMaxHeight();
  return kNoErr;
}

Status CQOLYPTPPDFileType::customMinWidth(double* width, double* height) const {
  if (!mPPDFileTypeP || !width || !height) return kParamErr;
  *width = customMinWidth();
  *height = customMinHeight();
  return kNoErr;
}

// Both maxima must be positive: 612 by 0 counts as no support. That answer still comes with
// kNoErr; kParamErr means no record or a null pointer.
Status CQOLYPTPPDFileType::isSupportCustomPaper(bool* isSupport) const {
  if (!mPPDFileTypeP || !isSupport) return kParamErr;
  *isSupport = customMaxWidth() > 0.0 && customMaxHeight() > 0.0;
  return kNoErr;
}
