// Rectangles and sizes of the paper data files.
#pragma once

// Top, left, bottom, right; in device dots in the paper data, in points elsewhere.
struct PMRect {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
};

namespace yuld {

// A width and height kept in single precision, as the paper data answers them.
struct FloatSize {
  float width = 0.0F;
  float height = 0.0F;
};

}  // namespace yuld
