// The values that follow from the current paper inside the update loop: the match-size
// flags of the plug-in's size ranges, the rotation angle, the output paper's aspect, the
// width match against the roll, and the paper-settings optimisation.

#include <cmath>

#include "driverdata/OriginalPaperSource.h"
#include "engine/DataManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "paper/PaperValues.h"
#include "paper/PrintRollSwitchDecisioner.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PaperTolerances.h"

namespace {

// A custom size this close outside a size range's limits still counts as inside.
constexpr double kSizeRangeTolerance = 0.2;
// Upper bound of the numbered scan in updateMatchSizeCustomPaper; a missing number ends that scan
// before it gets here.
constexpr std::int32_t kHighestSizeRange = 255;

// The text is compared exactly, so an absent angle, "0" and "180" all give false. After a quarter
// turn the paper's length lies where its width was, which is why both the aspect flag and the
// width match ask this.
bool isQuarterTurn(const std::optional<std::string>& angle) {
  return angle == "90" || angle == "270";
}

// "1" when the current custom size lies outside the plug-in's size range of the attribute,
// "0" for a driver size or inside it.
std::string matchSizeFlag(const CQOLYPTDataManager& manager, const std::string& attribute) {
  const CQOLYPTPaperSizeDataManager* engine = manager.paperSizeDataManager().get();
  // A size choice that is absent or is not the custom size code ends here with "0". The pointer
  // tests also guard the paper size that is dereferenced just below.
  if (manager.dataValueForKeyword(kSizeKeyword) != kCustomSizeCode || engine == nullptr ||
      engine->paperSize() == nullptr) {
    return "0";
  }
  const double width = engine->paperSize()->width();
  const double length = engine->paperSize()->length();
  const PMRect minimum = engine->customPaperConstraintSizeMinimumRectForKeyword(attribute);
  const PMRect maximum = engine->customPaperConstraintSizeMaximumRectForKeyword(attribute);
  // The right and bottom edges of the two rectangles serve as the limits for width and length. One
  // dimension out of range is enough for "1": with a maximum width of 500, a width of 500.1 still
  // counts as inside and 500.3 does not. Width and length are not swapped for a second try, so a
  // turned paper is judged as it stands.
  const bool outside = width < minimum.right - kSizeRangeTolerance ||
                       length < minimum.bottom - kSizeRangeTolerance ||
                       width > maximum.right + kSizeRangeTolerance ||
                       length > maximum.bottom + kSizeRangeTolerance;
  return outside ? "1" : "0";
}

}  // namespace

// UpdateValueMethod: derived paper values

Status CQOLYPTDataManager::updateMatchSizeCustomPaper() {
  try {
    // Without a plug-in type there are no ranges to flag, so this is a success and not a refusal.
    if (!mMachinePluginTypeP) return kNoErr;
    if (!mDataValueManagerP) return YULD_REFUSE("refused: no value store");
    // Numbering starts at 1. With ranges 1 and 2 present and 3 missing, two flags are written and
    // the method returns at 3; flags stored under higher numbers are not touched here.
    for (std::int32_t number = 1; number <= kHighestSizeRange; ++number) {
      const std::string index = yuld::engine::decimalText(number);
      const std::string attribute = "YULDCustomPaperConstraintSizeRange" + index;
      // The ranges are numbered without gaps: the first missing one ends them.
      if (!mMachinePluginTypeP->valueStringForKeyword(attribute)) return kNoErr;
      // The flag's keyword carries the same number as the range it belongs to. A failed store ends
      // the scan, and the flags written before it stay.
      if (Status status = mDataValueManagerP->setDataValue(matchSizeFlag(*this, attribute),
                                                           kMatchSizeKeywordPrefix + index);
          status != kNoErr) {
        return status;
      }
    }
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateMatchSizeCustomPaper");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateMatchSizeBoxCustomPaper() {
  try {
    const std::string attribute = "YULDBoxCustomPaperConstraintSizeRange";
    // Tested before the value store, so a plug-in that lacks this range succeeds even when there
    // is no store.
    if (!mMachinePluginTypeP || !mMachinePluginTypeP->valueStringForKeyword(attribute)) {
      return kNoErr;
    }
    if (!mDataValueManagerP) return YULD_REFUSE("refused: no value store");
    return mDataValueManagerP->setDataValue(matchSizeFlag(*this, attribute), kBoxMatchKeyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateMatchSizeBoxCustomPaper");
    return kParamErr;
  }
}

// Runs the steps in the order their inputs need. updateRotationAngle stores the angle that
// updateOutputPaperAspectRatio and updateMatchWidth then read back from the store, so moving
// either one ahead of it would make it work with the previous angle. The first failure ends the
// sequence and leaves what earlier steps stored.
Status CQOLYPTDataManager::updateDataValueForPrinterPreview() {
  // The roll switch first: rotation and the width match read the decided roll's width.
  if (mPrintRollSwitchDecisionerP) {
    if (Status status = mPrintRollSwitchDecisionerP->updatePrintSettingData(); status != kNoErr) {
      return status;
    }
  }
  if (Status status = updateRotationAngle(); status != kNoErr) return status;
  if (Status status = updateOutputPaperAspectRatio(); status != kNoErr) return status;
  return updateMatchWidth();
}

Status CQOLYPTDataManager::updateRotationAngle() {
  try {
    if (!mDataValueManagerP) return YULD_REFUSE("refused: no value store");
    std::string angle;
    // Nothing is stored when the angle cannot be worked out; the earlier angle then stands.
    if (Status status = rotationAngle(angle); status != kNoErr) return status;
    return mDataValueManagerP->setDataValue(angle, kRotationAngleKeyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateRotationAngle");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateOutputPaperAspectRatio() {
  try {
    if (!mDataValueManagerP || !mPaperSizeDataManagerP) {
      return YULD_REFUSE("refused: no value store or no paper size engine");
    }
    const bool verticallyLong = mPaperSizeDataManagerP->isVerticallyLongOutputPaper();
    const bool turned = isQuarterTurn(dataValueForKeyword(kRotationAngleKeyword));
    // Gives "1" when the two flags agree, that is, when the paper after turning is not vertically
    // long. A tall paper at "0" compares true with false and gives "0"; the same paper at "90"
    // gives "1". A wide paper gives "1" unturned and "0" after a quarter turn.
    return mDataValueManagerP->setDataValue(verticallyLong == turned ? "1" : "0",
                                            kAspectRatioKeyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateOutputPaperAspectRatio");
    return kParamErr;
  }
}

double CQOLYPTDataManager::matchWidthRollPaperWidth() const {
  // The roll the printer reported counts once there is a roll-switch decisioner; dialog
  // extension version 2 always takes the roll width choice's code.
  if (mPrintRollSwitchDecisionerP && mPDEVersion != 2) {
    return mPrintRollSwitchDecisionerP->printRollPaperWidth();
  }
  return yuld::currentRollPaperWidth(*this);
}

Status CQOLYPTDataManager::updateMatchWidth() {
  try {
    if (!mDataValueManagerP || !mPaperSizeDataManagerP) {
      return YULD_REFUSE("refused: no value store or no paper size engine");
    }
    const CQOLYPTPaperSizeDataManager& engine = *mPaperSizeDataManagerP;
    const double rollWidth = matchWidthRollPaperWidth();
    // The original paper source object, where there is one, takes precedence over the stored paper
    // source. With no source at all the match stays "0".
    const std::optional<std::string> source =
        mOriginalPaperSourceP ? mOriginalPaperSourceP->originalPaperSource(*mDataValueManagerP)
                              : dataValueForKeyword(kPaperSourceKeyword);
    std::string match = "0";
    // The result "0" therefore covers two cases: the source is not roll paper, or the paper is
    // narrower than the roll.
    if (source && mPaperSourceManagerP &&
        mPaperSourceManagerP->paperType(*source, dataValueForKeyword(kFeedSourceKeyword)) ==
            CQOLYPTPaperSourceManager::kPaperTypeRollPaper) {
      // Owns the virtual paper that the plain pointer below may refer to, so it has to live as
      // long as that pointer is used.
      std::unique_ptr<CQOLYPTPaperSizeStandardization> virtualPaper;
      const CQOLYPTPaperSizeStandardization* paper = engine.outputPaperSize();
      // The cast drops the fraction of the leading number, so 2.7 counts as 2. For that number, or
      // with page expansion not off, the engine's output paper is measured instead of the virtual
      // one.
      if (yuld::isPageExpansionOff(dataValueForKeyword(kExpandPageKeyword)) &&
          static_cast<std::int64_t>(
              yuld::leadingDouble(dataValueForKeyword(kCurrentPaperInfoKeyword))) != 2) {
        virtualPaper = engine.virtualPaperRectFromBorderlessRetainPaper();
        paper = virtualPaper.get();
      }
      // Covers both ways of having no paper: no output paper in the engine, or no virtual paper
      // returned.
      if (paper == nullptr) return YULD_REFUSE("refused: no paper to match the roll width to");
      const double dimension = isQuarterTurn(dataValueForKeyword(kRotationAngleKeyword))
                                   ? paper->length()
                                   : paper->width();
      // With a roll width of 600, a dimension of 600 gives "1", 700 gives "2" and 500 leaves "0".
      // The tolerance is tested first; otherwise a tiny positive rounding difference would be
      // reported as too wide.
      const double difference = dimension - rollWidth;
      if (std::fabs(difference) < yuld::kFeedSourceMatchTolerance) {
        match = "1";
      } else if (difference > 0) {
        match = "2";
      }
    }
    // Also stored when the result is "0", so that a "1" or "2" from an earlier paper does not
    // linger.
    return mDataValueManagerP->setDataValue(match, kMatchWidthKeyword);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateMatchWidth");
    return kParamErr;
  }
}

Status CQOLYPTDataManager::updateOptimizePaperSettings() {
  try {
    // Only the exact choice "1" starts the optimisation; an absent choice counts as off and is a
    // success.
    if (!mPaperSettingsDecisionerP || dataValueForKeyword(kAutoMediaKeyword) != "1") return kNoErr;
    std::optional<yuld::Setting> proposal = mPaperSettingsDecisionerP->getOptimizedPaperSetting();
    if (!proposal) {
      return YULD_REFUSE("refused: the paper settings decisioner proposed no settings");
    }
    // Goes through the linked setter, so the proposal's values bring their links with them, and an
    // entry with an empty choice is applied as a preset after the plain values.
    if (Status status = setDataValuesAndUpdateLinkedValue(*proposal); status != kNoErr) {
      return status;
    }
    // One rebuild and one repair pass settle what the proposal changed; the loop does not
    // run again.
    if (Status status = updateDataRanges(); status != kNoErr) return status;
    return updateDataValues(nullptr);
  } catch (...) {
    YULD_CAUGHT("CQOLYPTDataManager::updateOptimizePaperSettings");
    return kParamErr;
  }
}
