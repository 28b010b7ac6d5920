#include "messages/PaperUnits.h"

#include <cmath>

namespace yuld {

bool isUsableResolution(double resolution) { return std::isfinite(resolution) && resolution > 0.0; }

bool isFiniteRect(const PMRect& rect) {
  return std::isfinite(rect.top) && std::isfinite(rect.left) && std::isfinite(rect.bottom) &&
         std::isfinite(rect.right);
}

PMRect deviceRect(const PMRect& pointRect, const DeviceResolution& resolution) {
  return {pointRect.top * resolution.vertical / 72.0, pointRect.left * resolution.horizontal / 72.0,
          pointRect.bottom * resolution.vertical / 72.0,
          pointRect.right * resolution.horizontal / 72.0};
}

PMRect pointRect(const PMRect& deviceRect, const DeviceResolution& resolution) {
  return {deviceRect.top * 72.0 / resolution.vertical,
          deviceRect.left * 72.0 / resolution.horizontal,
          deviceRect.bottom * 72.0 / resolution.vertical,
          deviceRect.right * 72.0 / resolution.horizontal};
}

PMRect pmRect(YDMRect rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

YDMRect ydmRect(const PMRect& rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

}  // namespace yuld
