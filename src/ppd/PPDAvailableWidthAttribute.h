// One "YULDAvailableWidth" (or "YULDLFPCutAvailableWidth") attribute: a range of paper
// widths, in points, that the printer takes.
#pragma once

#include "ppd/PPDAttribute.h"

class CQOLYPTPPDAvailableWidthAttribute : public CQOLYPTPPDAttribute {
 public:
  // Tolerance on both ends of a range, in points.
  static constexpr double kWidthTolerance = 1.0;

  // AccessorMethod
  double minimumWidth() const { return mMinimumWidth; }
  double maximumWidth() const { return mMaximumWidth; }

  // PPDAvailableWidthAttributeMethod
  // Whether (margin + minimum) - 1 <= width <= (margin + maximum) + 1; never for NaN.
  bool isAvailableWidth(double width, double expandMarginSize) const;

 protected:
  Status setupAttributeData() override;

 private:
  double mMinimumWidth = 0.0;
  double mMaximumWidth = 0.0;
};
