// The device units of the paper messages: a block gives a horizontal and a vertical
// resolution in dots per inch; left, right and widths take the horizontal one, top and
// bottom the vertical one.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include "os/PMRect.h"
#include "os/Status.h"

namespace yuld {

inline constexpr double kPointsPerInch = 72.0;

// -50 unless both resolutions are finite and above 0: every answer is a product of them,
// and a quotient of some.
Status checkDeviceResolutions(double horizontalResolution, double verticalResolution);

// A length in units of 1/unitsPerInch inch as dots: multiplied by the resolution, then
// divided.
double toDeviceUnits(double length, double resolution, double unitsPerInch = kPointsPerInch);

// The rectangle in dots; -50 with the out untouched when a side is no finite number.
Status toDeviceRect(const PMRect& rect, double horizontalResolution, double verticalResolution,
                    YDMRect& deviceRect, double unitsPerInch = kPointsPerInch);

}  // namespace yuld
