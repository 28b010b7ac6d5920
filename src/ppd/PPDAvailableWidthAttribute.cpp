/*
 * Reads a value of two numbers as the lower and upper end of a width range and tests widths
 * against it. setupAttributeData has to succeed before the test means anything, as both ends start
 * at 0.
 */
#include "ppd/PPDAvailableWidthAttribute.h"

#include "os/Trace.h"
#include "ppd/FamilyTextReader.h"

Status CQOLYPTPPDAvailableWidthAttribute::setupAttributeData() {
  // Exactly two numbers with one space between them.
  const std::u16string value = CQOLYPTFamilyTextReader::valueUnits(*this);
  const auto cut = CQOLYPTFamilyTextReader::pieces(*this, value, rangeOfText(value), " ");
  if (cut.size() != 2) {
    YULD_TRACE_NOTE("the value is not two numbers with one space between them");
    return kParamErr;
  }
  mMinimumWidth = CQOLYPTFamilyTextReader::doubleValue(substringWithRange(value, cut[0]));
  mMaximumWidth = CQOLYPTFamilyTextReader::doubleValue(substringWithRange(value, cut[1]));
  return kNoErr;
}

bool CQOLYPTPPDAvailableWidthAttribute::isAvailableWidth(double width,
                                                         double expandMarginSize) const {
  // The margin shifts both ends: for a range of 200 to 300 and a margin of 10, widths from 209 to
  // 311 fit.
  const double lower = (expandMarginSize + mMinimumWidth) - kWidthTolerance;
  if (!(width >= lower)) return false;
  const double upper = (expandMarginSize + mMaximumWidth) + kWidthTolerance;
  return upper >= width;
}
