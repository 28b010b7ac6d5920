// The units of the paper messages: rectangles in a block are in device units of a
// horizontal and a vertical resolution (left and right use the first, top and bottom the
// second); the paper-size engine works in points, 72 per inch.
#pragma once

#include <YULDDataManager/YULDDataManager.h>

#include "os/PMRect.h"

namespace yuld {

struct DeviceResolution {
  double horizontal;
  double vertical;
};

// A resolution that converts: finite and above 0.
bool isUsableResolution(double resolution);
bool isFiniteRect(const PMRect& rect);

// Each coordinate times the resolution of its axis, then divided by 72.
PMRect deviceRect(const PMRect& pointRect, const DeviceResolution& resolution);
// Each coordinate times 72, then divided by the resolution of its axis.
PMRect pointRect(const PMRect& deviceRect, const DeviceResolution& resolution);

// By value: a block's rectangle is a packed member.
PMRect pmRect(YDMRect rect);
YDMRect ydmRect(const PMRect& rect);

}  // namespace yuld
