// Paper data whose custom paper record gives the availability mask's roll width bits at
// known widths.
#pragma once

#include "PaperDataManager.h"

namespace yuld::testing {

// Retain-size areas in dots at 720 per inch: the roll expands by 5 points and the sheet by
// 10, so that of the ranges 100-300 and 500-600 a width of 100 allows roll auto expansion
// only, 200 both roll bits, 303 roll retain size only and 700 neither.
inline Value rulePaperData() {
  auto area = [](long long side) { return arr({num(0), num(side), num(0), num(side)}); };
  return dict({{"-1", dict({{"ConsumerRollBorderlessRetainSizeDrawSourceArea", area(25)},
                            {"ConsumerSheetBorderlessRetainSizeDrawSourceArea", area(50)}})}});
}

}  // namespace yuld::testing
