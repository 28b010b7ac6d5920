/*
 * Turns the printer preview data and the current settings into the roll switch 0, 1 or 2. New
 * preview data is copied, two flags are read from it and the switch is decided again; after a
 * change of settings alone, only the decision runs. It goes from the paper type to a roll forced
 * by the printer and then to the feed source. Only the automatic feed source enters the chain of
 * media, roll width and then margin, matching width or remaining paper. A rule that cannot decide
 * leaves the shared switch at 0, and the roll in use is taken at the end.
 */
#include "paper/PrintRollSwitchDecisioner.h"

#include <cmath>
#include <memory>

#include "driverdata/NumberText.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "paper/PaperValues.h"
#include "ppd/PaperSizeStandardization.h"
#include "ppd/PaperTolerances.h"

namespace {

// Roll widths and remaining lengths come in 1/360 inch.
constexpr double kPointsPerStatusUnit = 72.0 / 360.0;
constexpr std::int64_t kFeedSourceRoll2 = 3;
constexpr std::int64_t kFeedSourceAutomaticRoll = 11;
// Width judgments: decide by remaining paper, by a roll of the paper's size; any other
// value by the least margin.
constexpr std::int32_t kWidthJudgmentRemain = 0;
constexpr std::int32_t kWidthJudgmentJustRoll = 2;
// Remaining paper judgments: none, the roll must hold the paper; any other value prefers
// the roll with less paper left.
constexpr std::int32_t kRemainJudgmentNone = 0;
constexpr std::int32_t kRemainJudgmentMustHold = 1;

// The paper side may exceed the roll width by the margin, the limit included.
bool fits(double rollWidth, double paperSide) {
  return rollWidth + yuld::kRollSwitchFitMargin >= paperSide;
}

// Unlike fits(), this also sets an upper limit: a roll wider than the side by more than the margin
// is not a match.
bool isJust(double rollWidth, double paperSide) {
  return std::fabs(rollWidth - paperSide) <= yuld::kRollSwitchFitMargin;
}

// Which of two rolls a pair of tests picks: 0 both, 1 or 2 one, -1 neither.
std::int32_t onlyOne(bool roll1, bool roll2) {
  // Here 0 means that both rolls pass, not kNoRoll, so callers store the result in the switch only
  // when it is above 0.
  if (roll1 && roll2) return 0;
  if (roll1) return CQOLYPTPrintRollSwitchDecisioner::kRoll1;
  if (roll2) return CQOLYPTPrintRollSwitchDecisioner::kRoll2;
  return -1;
}

}  // namespace

// InitializeCleanupMethod

Status CQOLYPTPrintRollSwitchDecisioner::initializeClass() {
  mDataManagerP = nullptr;
  mPrinterStatusRollPaperInfoP = {};
  mPrintRollSwitch = kNoRoll;
  m_isPrintRollPaperWidthSensorOn = false;
  mIsSupportStatusInfo = false;
  return kNoErr;
}

// PrintRollSwitchDecisionerMethod

Status CQOLYPTPrintRollSwitchDecisioner::setupPrintRollSwitchDecisioner(
    CQOLYPTPaperDataReader* dataManager) {
  mDataManagerP = dataManager;
  return kNoErr;
}

Status CQOLYPTPrintRollSwitchDecisioner::setPrinterStatusDataInfo(const yuld::Value& previewData) {
  try {
    // Our own copy: the client may change its dictionary afterwards.
    mPrinterStatusRollPaperInfoP = previewData.deepCopy();
    // Both flags are read from the new copy and must be set before the decision below, which uses
    // them.
    m_isPrintRollPaperWidthSensorOn = previewInteger("PaperWidthSensor") != 0;
    const yuld::Dictionary* preview = mPrinterStatusRollPaperInfoP.asDictionary();
    // The presence of this one key stands for the whole group of judgment settings. Its value does
    // not matter here, so a judgment of 0 counts as support too.
    mIsSupportStatusInfo = preview && preview->find("PPJudgmentInfoWidth") != nullptr;
    return updatePrintSettingData();
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPrintRollSwitchDecisioner::setPrinterStatusDataInfo");
    return kParamErr;
  }
}

Status CQOLYPTPrintRollSwitchDecisioner::updatePrintSettingData() {
  if (!mDataManagerP) return YULD_REFUSE("refused: the roll switch decisioner is not set up");
  try {
    const CQOLYPTPaperDataReader& engine = *mDataManagerP;
    const std::optional<std::string> paperSource = engine.dataValueForKeyword(kPaperSourceKeyword);
    const std::optional<std::string> feedSource = engine.dataValueForKeyword(kFeedSourceKeyword);
    const std::shared_ptr<CQOLYPTPaperSourceManager>& sources = engine.paperSourceManager();
    // This test comes before the printer's forced roll, so a paper that is no roll paper gets
    // switch 0 whatever the printer demands.
    if (!paperSource || !sources ||
        sources->paperType(*paperSource, feedSource) !=
            CQOLYPTPaperSourceManager::kPaperTypeRollPaper) {
      mPrintRollSwitch = kNoRoll;
      return kNoErr;
    }
    // The printer's own settings force a roll.
    if (mIsSupportStatusInfo) {
      // The roll function is asked before the roll switch, so a 1 here gives roll 2 even when the
      // printer's roll switch names roll 1.
      if (previewInteger("PPJudgmentInfoRollfunction") == 1) {
        mPrintRollSwitch = kRoll2;
        return kNoErr;
      }
      // Any value other than 1 and 2 forces nothing, and the feed source decides.
      const std::int32_t rollSwitch = previewInteger("PPJudgmentInfoRollSwitch");
      if (rollSwitch == kRoll1 || rollSwitch == kRoll2) {
        mPrintRollSwitch = rollSwitch;
        return kNoErr;
      }
    }
    // Only feed sources 3 and 11 are told apart here; any other one, and a missing one, gives roll
    // 1.
    const std::int64_t feed = feedSource ? yuld::leadingInteger(*feedSource) : 0;
    if (feed == kFeedSourceAutomaticRoll) return updatePrintRollSwitchWithMedia();
    mPrintRollSwitch = feed == kFeedSourceRoll2 ? kRoll2 : kRoll1;
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTPrintRollSwitchDecisioner::updatePrintSettingData");
    return kParamErr;
  }
}

double CQOLYPTPrintRollSwitchDecisioner::printRollPaperWidth() const {
  if (mPrinterStatusRollPaperInfoP.isNone()) return 0.0;
  double width = 0.0;
  if (mPrintRollSwitch == kRoll1) {
    width = previewNumber("Roll1Width");
  } else if (mPrintRollSwitch == kRoll2) {
    width = previewNumber("Roll2Width");
  } else if (mPrintRollSwitch == kNoRoll) {
    // A missing width reads 0 and so wins over any positive one.
    width = std::fmin(previewNumber("Roll1Width"), previewNumber("Roll2Width"));
  }
  // A width of 8640 units gives 8640 * 72 / 360 = 1728 points.
  return width * kPointsPerStatusUnit;
}

// The switch can hold other numbers, because the automatic choice may store the printer's
// "ActiveRoll" value as it came.
std::string CQOLYPTPrintRollSwitchDecisioner::printRollSwitchValueString() const {
  if (mPrintRollSwitch == kRoll1) return "1";
  if (mPrintRollSwitch == kRoll2) return "2";
  return "0";
}

// The automatic roll choice

Status CQOLYPTPrintRollSwitchDecisioner::updatePrintRollSwitchWithMedia() {
  const std::int64_t media =
      yuld::leadingInteger(mDataManagerP->dataValueForKeyword(kMediaKeyword).value_or(""));
  const std::int64_t roll1Media = previewInteger("Roll1MediaID");
  const std::int64_t roll2Media = previewInteger("Roll2MediaID");
  // Without status information the media are compared; only a printer that sends judgment settings
  // can turn the comparison off with 0.
  const std::int32_t mediaJudgment =
      mIsSupportStatusInfo ? previewInteger("PPJudgmentInfoMedia") : 1;
  // Cleared first, because the rules below write the switch only when they decide, and a roll left
  // from the last decision would pass for a new one.
  mPrintRollSwitch = kNoRoll;
  Status status = kNoErr;
  // The tests run from both rolls to a single one. With media 5, rolls holding 5 and 7 give roll
  // 1, while 5 and 5 or 7 and 7 cannot be told apart by media and go on to the width. Rolls
  // holding 7 and 9 match no branch and end with the active roll.
  if (mediaJudgment == 0 || mDataManagerP->dataValueForKeyword(kAutoMediaKeyword) == "1") {
    status = updatePrintRollSwitchWithRollWidth();
  } else if (media == roll1Media && media == roll2Media) {
    status = updatePrintRollSwitchWithRollWidth();
  } else if (media == roll1Media) {
    mPrintRollSwitch = kRoll1;
  } else if (media == roll2Media) {
    mPrintRollSwitch = kRoll2;
  } else if (roll1Media == roll2Media) {
    status = updatePrintRollSwitchWithRollWidth();
  }
  // A refusal by the width rule returns here with the switch still 0; the active roll is not used
  // then.
  if (status != kNoErr) return status;
  // Nothing decided: the roll the printer uses now.
  if (mPrintRollSwitch == kNoRoll) mPrintRollSwitch = previewInteger("ActiveRoll");
  return kNoErr;
}

Status CQOLYPTPrintRollSwitchDecisioner::updatePrintRollSwitchWithRollWidth() {
  double roll1Width = previewNumber("Roll1Width") * kPointsPerStatusUnit;
  double roll2Width = previewNumber("Roll2Width") * kPointsPerStatusUnit;
  // A printer that does not measure its rolls has the width the user chose on both.
  if (!m_isPrintRollPaperWidthSensorOn) {
    // With equal widths both rolls pass or fail each width test together and leave equal margins,
    // so only the remaining paper can still separate them.
    roll1Width = roll2Width = yuld::currentRollPaperWidth(*mDataManagerP);
  }
  const std::int32_t widthJudgment =
      mIsSupportStatusInfo ? previewInteger("PPJudgmentInfoWidth") : 1;

  const std::shared_ptr<CQOLYPTPaperSizeDataManager>& engine =
      mDataManagerP->paperSizeDataManager();
  if (!engine) return YULD_REFUSE("refused: no paper size engine to choose a roll by");
  // Owns the virtual paper until the method ends, since the paper pointer used by all the rules
  // below may point into it. The other branch borrows the paper from the engine.
  std::unique_ptr<CQOLYPTPaperSizeStandardization> virtualPaper;
  const CQOLYPTPaperSizeStandardization* paper = nullptr;
  if (yuld::isPageExpansionOff(mDataManagerP->dataValueForKeyword(kExpandPageKeyword))) {
    virtualPaper = engine->virtualPaperRectFromBorderlessRetainPaper();
    paper = virtualPaper.get();
  } else {
    paper = engine->outputPaperSize();
  }
  if (!paper) return YULD_REFUSE("refused: no paper to choose a roll for");
  const double width = paper->width();

  // A missing rotation or high speed option forbids nothing.
  bool canRotate = paper->width() <= paper->length();
  // Only an explicit "0" forbids turning here; a paper wider than it is long has been ruled out
  // already.
  if (mDataManagerP->dataValueForKeyword(kAutoRotateKeyword) == "0") canRotate = false;
  const std::optional<std::string> highSpeed =
      mDataManagerP->dataValueForKeyword(kHighSpeedKeyword);
  if (highSpeed && *highSpeed != "0") canRotate = false;

  // This judgment comes before the fit test, so the roll widths play no part in it.
  if (widthJudgment == kWidthJudgmentRemain) {
    return updatePrintRollSwitchWithPaperRemain(*paper, canRotate);
  }
  // Tested with the paper unturned. If only one roll is wide enough, it is taken at once; the
  // finer rules run only when both are.
  const std::int32_t fitting = onlyOne(fits(roll1Width, width), fits(roll2Width, width));
  if (fitting > 0) {
    mPrintRollSwitch = fitting;
    return kNoErr;
  }
  // Neither roll is wide enough: the switch stays 0 and the caller takes the active roll.
  if (fitting < 0) return kNoErr;
  if (widthJudgment == kWidthJudgmentJustRoll) {
    return updatePrintRollSwitchWithJustRoll1(roll1Width, roll2Width, *paper, canRotate);
  }
  return updatePrintRollSwitchWithOptimalMargin(roll1Width, roll2Width, *paper, canRotate);
}

// The unused strip beside the paper, as an area in square points. Leaving the fit margin aside, a
// 595 x 842 paper on a 1728 roll wastes (1728 - 595) * 842 = 953986, but turned only (1728 - 842)
// * 595 = 527170. The margin is added so that a side accepted by fits() does not give a negative
// strip.
double CQOLYPTPrintRollSwitchDecisioner::calcMarginAreaRollWidth(double rollWidth,
                                                                 double paperWidth,
                                                                 double paperLength,
                                                                 bool isRotate) {
  if (isRotate) return (rollWidth + yuld::kRollSwitchFitMargin - paperLength) * paperWidth;
  return (rollWidth + yuld::kRollSwitchFitMargin - paperWidth) * paperLength;
}

Status CQOLYPTPrintRollSwitchDecisioner::updatePrintRollSwitchWithOptimalMargin(
    double roll1Width, double roll2Width, const CQOLYPTPaperSizeStandardization& paperSize,
    bool canRotate) {
  const double width = paperSize.width();
  const double length = paperSize.length();
  // Each roll is judged in its own orientation. For a 600 x 800 paper on rolls of 700 and 900
  // points, only roll 2 can take it turned; with the margin left aside, the areas are 100 * 800 =
  // 80000 and 100 * 600 = 60000, and roll 2 wins.
  const bool roll1Rotated = canRotate && fits(roll1Width, length);
  const bool roll2Rotated = canRotate && fits(roll2Width, length);
  const double roll1Area = calcMarginAreaRollWidth(roll1Width, width, length, roll1Rotated);
  const double roll2Area = calcMarginAreaRollWidth(roll2Width, width, length, roll2Rotated);
  if (roll1Area < roll2Area) {
    mPrintRollSwitch = kRoll1;
  } else if (roll2Area < roll1Area) {
    mPrintRollSwitch = kRoll2;
  } else if (roll1Rotated == roll2Rotated) {
    // The orientation goes along because it decides which paper side uses up the roll's length.
    return updatePrintRollSwitchWithPaperRemain(paperSize, roll1Rotated);
  } else {
    // At equal areas the roll that takes the paper turned is preferred.
    mPrintRollSwitch = roll1Rotated ? kRoll1 : kRoll2;
  }
  return kNoErr;
}

Status CQOLYPTPrintRollSwitchDecisioner::updatePrintRollSwitchWithJustRoll1(
    double roll1Width, double roll2Width, const CQOLYPTPaperSizeStandardization& paperSize,
    bool canRotate) {
  // Across the roll first when the paper may turn, then along it.
  for (const bool rotated : {true, false}) {
    if (rotated && !canRotate) continue;
    const double side = rotated ? paperSize.length() : paperSize.width();
    // For a 595 x 842 paper that may turn, rolls of 595 and 842 points give roll 2: the length is
    // tried first, and the width is not looked at any more.
    const std::int32_t just = onlyOne(isJust(roll1Width, side), isJust(roll2Width, side));
    if (just == 0) return updatePrintRollSwitchWithPaperRemain(paperSize, rotated);
    if (just > 0) {
      mPrintRollSwitch = just;
      return kNoErr;
    }
  }
  return kNoErr;
}

Status CQOLYPTPrintRollSwitchDecisioner::updatePrintRollSwitchWithPaperRemain(
    const CQOLYPTPaperSizeStandardization& paperSize, bool isNeedsRotate) {
  const std::int32_t judgment = previewInteger("PPJudgmentInfoRemain");
  if (!mIsSupportStatusInfo || judgment == kRemainJudgmentNone) return kNoErr;
  // Fractions of a status unit are dropped before the conversion: 1801.7 counts as 1801 units,
  // which is 360.2 points.
  const double roll1Remain = std::trunc(previewNumber("Roll1PaperRemain")) * kPointsPerStatusUnit;
  const double roll2Remain = std::trunc(previewNumber("Roll2PaperRemain")) * kPointsPerStatusUnit;
  // A turned paper lies with its length across the roll, so it uses up only its width.
  const double need = isNeedsRotate ? paperSize.width() : paperSize.length();
  // Less paper left wins, so that a roll is used up first; a tie prefers roll 2.
  const std::int32_t preferred = roll1Remain < roll2Remain ? kRoll1 : kRoll2;
  if (judgment != kRemainJudgmentMustHold) {
    mPrintRollSwitch = preferred;
    return kNoErr;
  }
  const double preferredRemain = preferred == kRoll1 ? roll1Remain : roll2Remain;
  const double otherRemain = preferred == kRoll1 ? roll2Remain : roll1Remain;
  // When 842 points are needed and the rolls have 500 and 1500 left, roll 1 is preferred but too
  // short, and roll 2 is taken. If neither holds the paper, the switch stays undecided.
  if (preferredRemain - need >= 0.0) {
    mPrintRollSwitch = preferred;
  } else if (otherRemain - need >= 0.0) {
    mPrintRollSwitch = preferred == kRoll1 ? kRoll2 : kRoll1;
  }
  return kNoErr;
}

// Preview data that is no dictionary reads as if the key were missing.
std::int32_t CQOLYPTPrintRollSwitchDecisioner::previewInteger(const char* key) const {
  const yuld::Dictionary* preview = mPrinterStatusRollPaperInfoP.asDictionary();
  const yuld::Value* value = preview ? preview->find(key) : nullptr;
  return value ? yuld::int32FromValue(*value) : 0;
}

double CQOLYPTPrintRollSwitchDecisioner::previewNumber(const char* key) const {
  const yuld::Dictionary* preview = mPrinterStatusRollPaperInfoP.asDictionary();
  const yuld::Value* value = preview ? preview->find(key) : nullptr;
  if (!value) return 0.0;
  // A number that is no finite value is as good as none.
  const double number = yuld::doubleFromValue(*value).value_or(0.0);
  // A NaN would fail every comparison it meets, and an infinite width would pass every fit test.
  return std::isfinite(number) ? number : 0.0;
}
