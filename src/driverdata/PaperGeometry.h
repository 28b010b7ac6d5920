// Rectangles and sizes of the paper data files.
#pragma once

#include "os/PMRect.h"

namespace yuld {

// A width and height kept in single precision, as the paper data answers them.
struct FloatSize {
  float width = 0.0F;
  float height = 0.0F;
};

}  // namespace yuld
