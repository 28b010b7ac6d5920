/*
 * Converts paper rectangles between a block's device units and the engine's points, and between
 * the two rectangle types. Both directions rest on one length formula, used with the resolution
 * and 72 exchanged for the way back. The plain conversions check nothing: callers test the
 * resolutions first and the finished rectangle for finite sides afterwards, while the
 * status-returning one tests its own result.
 */
#include "messages/PaperUnits.h"

#include <cmath>

#include "os/Trace.h"

namespace yuld {

namespace {

// Each coordinate through toDeviceUnits with the resolution of its axis.
PMRect scaledRect(const PMRect& rect, double horizontal, double vertical, double unitsPerInch) {
  return {toDeviceUnits(rect.top, vertical, unitsPerInch),
          toDeviceUnits(rect.left, horizontal, unitsPerInch),
          toDeviceUnits(rect.bottom, vertical, unitsPerInch),
          toDeviceUnits(rect.right, horizontal, unitsPerInch)};
}

}  // namespace

// Both tests are needed: infinity is above 0, and a finite 0 or negative number would give a
// division by zero or a mirrored rectangle.
bool isUsableResolution(double resolution) { return std::isfinite(resolution) && resolution > 0.0; }

bool isFiniteRect(const PMRect& rect) {
  return std::isfinite(rect.top) && std::isfinite(rect.left) && std::isfinite(rect.bottom) &&
         std::isfinite(rect.right);
}

Status checkDeviceResolutions(double horizontalResolution, double verticalResolution) {
  return isUsableResolution(horizontalResolution) && isUsableResolution(verticalResolution)
             ? kNoErr
             : YULD_REFUSE("refused: resolution %g x %g is not a positive number",
                           horizontalResolution, verticalResolution);
}

// The comparison is exact, so 600 stays 600, while 720 or 1200 gives 360.
double tableResolution(double baseResolution) {
  return baseResolution == 600.0 || baseResolution == 300.0 ? baseResolution : 360.0;
}

// Multiplying first keeps whole results exact: 612 points at 600 dots per inch is 367200 / 72 =
// 5100, whereas 600 / 72 alone would already be rounded.
double toDeviceUnits(double length, double resolution, double unitsPerInch) {
  return length * resolution / unitsPerInch;
}

PMRect deviceRect(const PMRect& pointRect, const DeviceResolution& resolution) {
  return scaledRect(pointRect, resolution.horizontal, resolution.vertical, kPointsPerInch);
}

PMRect pointRect(const PMRect& deviceRect, const DeviceResolution& resolution) {
  // Dividing by the resolution is the same product with the roles swapped.
  return {toDeviceUnits(deviceRect.top, kPointsPerInch, resolution.vertical),
          toDeviceUnits(deviceRect.left, kPointsPerInch, resolution.horizontal),
          toDeviceUnits(deviceRect.bottom, kPointsPerInch, resolution.vertical),
          toDeviceUnits(deviceRect.right, kPointsPerInch, resolution.horizontal)};
}

Status toDeviceRect(const PMRect& rect, double horizontalResolution, double verticalResolution,
                    YDMRect& deviceRect, double unitsPerInch) {
  const PMRect dots = scaledRect(rect, horizontalResolution, verticalResolution, unitsPerInch);
  // Finite inputs can still overflow in the product, so the result is what gets tested, before the
  // out is assigned.
  if (!isFiniteRect(dots)) {
    return YULD_REFUSE("refused: the rectangle in device units is no finite number at %g x %g",
                       horizontalResolution, verticalResolution);
  }
  deviceRect = ydmRect(dots);
  return kNoErr;
}

// The fields are passed by position in the order top, left, bottom, right; swapping two would
// compile and silently turn the paper.
PMRect pmRect(YDMRect rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

YDMRect ydmRect(const PMRect& rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

}  // namespace yuld
