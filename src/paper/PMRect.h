// The print manager's rectangle: points, vertical axis growing downwards.
#pragma once

struct PMRect {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
};
