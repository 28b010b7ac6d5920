/*
 * Converts lengths and rectangles into dots at a block's two resolutions. The rectangle conversion
 * sends each side through the length conversion with its own axis, and fills the out only when all
 * four results are finite. It does not run the resolution check itself, so a zero or negative
 * resolution has to be caught by the caller beforehand.
 */
#include "messages/PaperMessageUnits.h"

#include <cmath>
#include <initializer_list>

namespace yuld {

Status checkDeviceResolutions(double horizontalResolution, double verticalResolution) {
  const auto valid = [](double resolution) {
    return std::isfinite(resolution) && resolution > 0.0;
  };
  return valid(horizontalResolution) && valid(verticalResolution) ? kNoErr : kParamErr;
}

double toDeviceUnits(double length, double resolution, double unitsPerInch) {
  return length * resolution / unitsPerInch;
}

Status toDeviceRect(const PMRect& rect, double horizontalResolution, double verticalResolution,
                    YDMRect& deviceRect, double unitsPerInch) {
  const YDMRect dots{toDeviceUnits(rect.top, verticalResolution, unitsPerInch),
                     toDeviceUnits(rect.left, horizontalResolution, unitsPerInch),
                     toDeviceUnits(rect.bottom, verticalResolution, unitsPerInch),
                     toDeviceUnits(rect.right, horizontalResolution, unitsPerInch)};
  for (double side : {dots.top, dots.left, dots.bottom, dots.right}) {
    if (!std::isfinite(side)) return kParamErr;
  }
  deviceRect = dots;
  return kNoErr;
}

}  // namespace yuld
