// The size limits: percentages, limit rectangles, paper kinds and roll fit sides.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperValues.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDFileType.h"

namespace {

// The four numbers of a size range value (minimum width, minimum length, maximum width,
// maximum length), split at every single blank; -50 unless there are exactly four parts.
Status sizeRangeNumbers(const CQOLYPTPaperDataReader* dataManager, const std::string& keyword,
                        double (&numbers)[4]) {
  // A missing data manager, a missing plug-in type and a missing keyword all give the same error,
  // so callers can't tell a misconfigured engine from a model without that range.
  if (!dataManager || !dataManager->machinePluginType()) return kParamErr;
  std::optional<std::string> value =
      dataManager->machinePluginType()->valueStringForKeyword(keyword);
  if (!value) return kParamErr;
  std::string_view rest(*value);
  for (int i = 0; i < 4; ++i) {
    const std::size_t blank = rest.find(' ');
    // Exactly one of the two tests may hold: the first three parts must be followed by a blank and
    // the fourth must not. "10 20 30" fails at the third part, and "10 20 30 40 " with its
    // trailing blank fails at the fourth.
    if ((blank == std::string_view::npos) != (i == 3)) return kParamErr;
    // Each number is stored as soon as it is read, so a failure further on leaves the array partly
    // filled. Callers must drop or clear it when the status is not kNoErr.
    numbers[i] = yuld::leadingDouble(rest.substr(0, blank));
    if (blank != std::string_view::npos) rest.remove_prefix(blank + 1);
  }
  return kNoErr;
}

// PMRect lists top, left, bottom, right, so the length goes in before the width: a limit of 612 x
// 792 has bottom 792 and right 612.
PMRect limitRect(double width, double length) { return PMRect{0.0, 0.0, length, width}; }

PMRect sizeRangeRect(const CQOLYPTPaperDataReader* dataManager, const std::string& keyword,
                     bool maximum) {
  double numbers[4] = {};
  // An unreadable range comes back as an all-zero rectangle, with no status to tell it from a real
  // range of zeros.
  if (sizeRangeNumbers(dataManager, keyword, numbers) != kNoErr) return PMRect{};
  return maximum ? limitRect(numbers[2], numbers[3]) : limitRect(numbers[0], numbers[1]);
}

}  // namespace

// GetDoubleValueRangeMethod

Status CQOLYPTPaperSizeDataManager::sizePercentDoubleValueRangeMinValue(double& minValue,
                                                                        double& maxValue) const {
  if (!mDataManagerP) return YULD_REFUSE("refused: the paper size engine is not set up");
  try {
    // With page expansion off the percentage is not free to move, so both bounds become its
    // current value: at 80 the range is [80, 80] and no size limit is consulted.
    if (mDataManagerP->dataValueForKeyword(kExpandPageKeyword) == "0") {
      const double percent =
          yuld::leadingDouble(mDataManagerP->dataValueForKeyword(kSizePercentKeyword));
      minValue = percent;
      maxValue = percent;
      return kNoErr;
    }
    std::unique_ptr<CQOLYPTPaperSizeStandardization> paper =
        virtualPaperRectFromBorderlessRetainPaper();
    if (!paper) return YULD_REFUSE("refused: no paper to bound the size percentage by");
    // Without readable limits both limits are zero and so are both bounds: a range of
    // [0, 0] that the zoom step does not clamp into.
    double limits[4] = {};
    if (sizeRangeNumbers(mDataManagerP, kCustomPaperSizeRangeKeyword, limits) != kNoErr) {
      YULD_TRACE(2, "no four numbers in %s: the size percentage has bounds 0",
                 kCustomPaperSizeRangeKeyword);
      // The parser may have stored some numbers before it failed, so all four are cleared. Zeros
      // pass the order check below and give 0 for both bounds.
      std::fill(std::begin(limits), std::end(limits), 0.0);
    }
    if (limits[2] < limits[0] || limits[3] < limits[1]) {
      return YULD_REFUSE("refused: %s has a maximum below its minimum (%g x %g to %g x %g)",
                         kCustomPaperSizeRangeKeyword, limits[0], limits[1], limits[2], limits[3]);
    }
    const double width = paper->width();
    const double length = paper->length();
    // Both sides are divisors below, so a paper with a zero side is refused before the division.
    if (width == 0.0 || length == 0.0) {
      return YULD_REFUSE("refused: a paper of %g x %g points bounds no size percentage", width,
                         length);
    }
    // The tighter side decides each bound. For a 600 x 800 paper with limits 300 x 200 to 1200 x
    // 2000, the least is max(50, 25) = 50 percent and the greatest min(200, 250) = 200 percent.
    const double least = 100.0 * std::max(limits[0] / width, limits[1] / length);
    const double greatest = 100.0 * std::min(limits[2] / width, limits[3] / length);
    if (!std::isfinite(least) || !std::isfinite(greatest)) {
      return YULD_REFUSE("refused: the size percentage bounds %g to %g are not numbers", least,
                         greatest);
    }
    // The results are written after the last check, so a refusal leaves the caller's two values as
    // they were.
    minValue = least;
    maxValue = greatest;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::sizePercentDoubleValueRangeMinValue");
    return kParamErr;
  }
}

PMRect CQOLYPTPaperSizeDataManager::standardizedMinimumRect() const {
  return sizeRangeRect(mDataManagerP, kCustomPaperSizeRangeKeyword, false);
}

PMRect CQOLYPTPaperSizeDataManager::standardizedMaximumRect() const {
  return sizeRangeRect(mDataManagerP, kCustomPaperSizeRangeKeyword, true);
}

// The caller names the range, whose value must have the same four-number form as the general
// custom size range.
PMRect CQOLYPTPaperSizeDataManager::customPaperConstraintSizeMinimumRectForKeyword(
    const std::string& keyword) const {
  return sizeRangeRect(mDataManagerP, keyword, false);
}

PMRect CQOLYPTPaperSizeDataManager::customPaperConstraintSizeMaximumRectForKeyword(
    const std::string& keyword) const {
  return sizeRangeRect(mDataManagerP, keyword, true);
}

// These limits come from the PPD file and not from the plug-in type's size range; paperKind
// measures against them.
PMRect CQOLYPTPaperSizeDataManager::minimumCustomPaperRect() const {
  double width = 0.0;
  double height = 0.0;
  if (!mDataManagerP || !mDataManagerP->ppdFileType() ||
      mDataManagerP->ppdFileType()->customMinWidth(&width, &height) != kNoErr) {
    return PMRect{};
  }
  return limitRect(width, height);
}

PMRect CQOLYPTPaperSizeDataManager::maximumCustomPaperRect() const {
  double width = 0.0;
  double height = 0.0;
  // Without a readable maximum the rectangle is zero, and paperKind then puts a paper with
  // positive sides outside the limits.
  if (!mDataManagerP || !mDataManagerP->ppdFileType() ||
      mDataManagerP->ppdFileType()->customMaxWidth(&width, &height) != kNoErr) {
    return PMRect{};
  }
  return limitRect(width, height);
}

// GetExpandPaperMethod

std::int32_t CQOLYPTPaperSizeDataManager::paperKind(const PMRect& paperSize,
                                                    const std::string& sizeCode) const {
  // The answer is 0 for a size code other than the custom one, whatever the measurements; 1 and 2
  // then tell a custom size inside the limits from one outside.
  if (sizeCode != kCustomSizeCode) return 0;
  const double width = paperSize.right - paperSize.left;
  const double length = paperSize.bottom - paperSize.top;
  const PMRect minimum = minimumCustomPaperRect();
  const PMRect maximum = maximumCustomPaperRect();
  // Limits included; a size that is not a number lies outside.
  const bool within = minimum.right <= width && width <= maximum.right &&
                      minimum.bottom <= length && length <= maximum.bottom;
  return within ? 1 : 2;
}

Status CQOLYPTPaperSizeDataManager::unsupportedRollFitSide(
    std::optional<PaperSources>& unsupportedSides) const {
  // Clearing the result first separates two outcomes: no value means the check failed, while an
  // empty list means that both sides fit the roll.
  unsupportedSides.reset();
  if (!mDataManagerP || !mPaperSizeP) {
    return YULD_REFUSE("refused: the paper size engine is not set up");
  }
  try {
    const double roll = yuld::currentRollPaperWidth(*mDataManagerP);
    const CQOLYPTPaperSizeStandardization& paper = *mPaperSizeP;
    const PMRect page = paper.standardizedPageRect();
    // The right and bottom edges serve as the page's width and length, which relies on the
    // standardized page rectangle starting at the origin.
    const double imageableWidth = page.right;
    const double imageableLength = page.bottom;
    const bool isLong = isVerticallyLongPaper();
    PaperSources sides;
    // A side whose scale is undefined (no imageable area) cannot be printed either.
    auto isOutside = [&](double width, double length) {
      // The size is checked under the custom code, so paperKind answers 1 or 2 here and never 0.
      return !std::isfinite(width) || !std::isfinite(length) ||
             paperKind(PMRect{0.0, 0.0, length, width}, kCustomSizeCode) == 2;
    };
    // Scaling fits the imageable area between the margins, which keep their size. With a roll of
    // 600, margins of 10 and a 400 x 600 page, the width across the roll gives 580 / 400 * 600 +
    // 20 = 890, so 600 x 890 is checked. A zero area skips these divisions and reports both sides.
    const bool hasImageableArea = imageableWidth != 0.0 && imageableLength != 0.0;
    // The paper's width across the roll.
    if (!hasImageableArea ||
        isOutside(roll, paper.topMargin() +
                            (roll - (paper.rightMargin() + paper.leftMargin())) / imageableWidth *
                                imageableLength +
                            paper.bottomMargin())) {
      // The code for a side depends on the paper's orientation: the width is "0" on a vertically
      // long paper and "1" otherwise, and the length below takes the opposite code.
      sides.push_back(isLong ? "0" : "1");
    }
    // Its length across the roll.
    if (!hasImageableArea || isOutside(paper.leftMargin() +
                                           (roll - (paper.topMargin() + paper.bottomMargin())) /
                                               imageableLength * imageableWidth +
                                           paper.rightMargin(),
                                       roll)) {
      sides.push_back(isLong ? "1" : "0");
    }
    unsupportedSides = std::move(sides);
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPaperSizeDataManager::unsupportedRollFitSide");
    return kParamErr;
  }
}
