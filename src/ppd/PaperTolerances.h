// The tolerances of the paper computations, in points. Each comparison states at its use
// whether it is strict or inclusive.
#pragma once

namespace yuld {

// Tells a custom paper from a PPD page size, and matches user custom papers: every
// coordinate must differ by less than this.
inline constexpr double kCustomPaperTolerance = 1.0;
// 0.1 mm: whether setting the paper changed it.
inline constexpr double kPaperChangedTolerance = 72.0 / 254.0;
// Added on every side of the output paper for just-size printing.
inline constexpr double kJustSizeMargin = 8.4;
// Both differences between the output paper and the paper of the current paper path below
// this (5 mm) count as a match.
inline constexpr double kFeedSourceMatchTolerance = 14.17;
// A paper up to this much (1 mm) longer than the roll width still fits across it.
inline constexpr double kRollWidthRotationTolerance = 2.835;
// The roll switch decision: a roll up to this much (1 mm) narrower than the paper still
// holds it, and a roll within this much of a paper side is of the paper's size.
inline constexpr double kRollSwitchFitMargin = 2.835;

}  // namespace yuld
