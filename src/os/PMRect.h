// The print manager's rectangle: points (72 per inch), the vertical axis growing downwards.
#pragma once

struct PMRect {
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;

  bool operator==(const PMRect&) const = default;
};
