// The units of the paper messages: rectangles in a block are in device units of a
// horizontal and a vertical resolution in dots per inch (left, right and widths use the
// first, top and bottom the second); the paper-size engine works in points, 72 per inch.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include "os/PMRect.h"
#include "os/Status.h"

namespace yuld {

inline constexpr double kPointsPerInch = 72.0;

struct DeviceResolution {
  double horizontal;
  double vertical;
};

// A resolution that converts: finite and above 0.
bool isUsableResolution(double resolution);
bool isFiniteRect(const PMRect& rect);
// -50 unless both resolutions are usable: every answer is a product of them, and a
// quotient of some.
Status checkDeviceResolutions(double horizontalResolution, double verticalResolution);

// The resolutions the driver's size tables are given at: a base resolution of 600 or 300
// dots per inch stands, any other counts as 360.
double tableResolution(double baseResolution);

// A length in units of 1/unitsPerInch inch as dots: multiplied by the resolution, then
// divided.
double toDeviceUnits(double length, double resolution, double unitsPerInch = kPointsPerInch);

// Each coordinate times the resolution of its axis, then divided by 72.
PMRect deviceRect(const PMRect& pointRect, const DeviceResolution& resolution);
// Each coordinate times 72, then divided by the resolution of its axis.
PMRect pointRect(const PMRect& deviceRect, const DeviceResolution& resolution);
// The rectangle in dots; -50 with the out untouched when a side is no finite number.
Status toDeviceRect(const PMRect& rect, double horizontalResolution, double verticalResolution,
                    YDMRect& deviceRect, double unitsPerInch = kPointsPerInch);

// By value: a block's rectangle is a packed member.
PMRect pmRect(YDMRect rect);
YDMRect ydmRect(const PMRect& rect);

}  // namespace yuld
