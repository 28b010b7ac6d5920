// The derived keywords: values that no client sets, computed from the current settings,
// the paper-size engine, the data files and the printer queue whenever the value store
// holds none.
#include <cmath>
#include <limits>

#include "driverdata/DriverPreference.h"
#include "driverdata/NumberText.h"
#include "driverdata/OriginalPaperSource.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperSettingsDecisioner.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "paper/PaperValues.h"
#include "paper/PrintRollSwitchDecisioner.h"
#include "paper/PrinterStatusDataManager.h"
#include "platform/JobTemplate.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PaperTolerances.h"

namespace {

// The light utility does not count as a printer utility.
constexpr const char* kLightUtilityName = "Talvo Device Monitor Lite";

// The source the current source stands for, read from one value store.
std::optional<std::string> rollCheckedPaperSource(const CQOLYPTOriginalPaperSource* original,
                                                  const CQOLYPTDataValueReader& values) {
  // Taking the store as a parameter lets the same rule read either the current or the previous
  // values. Without the original-source object the stored paper source is used as it stands.
  if (original) return original->originalPaperSource(values);
  return values.dataValueForKeyword(kPaperSourceKeyword);
}

std::string rollPaperSourceOf(const CQOLYPTPaperSourceManager* sources,
                              const CQOLYPTOriginalPaperSource* original,
                              const CQOLYPTDataValueReader& values) {
  // Anything that prevents a decision, here a missing manager and below a missing source, is
  // answered as not being roll paper.
  if (!sources) return "0";
  std::optional<std::string> source = rollCheckedPaperSource(original, values);
  if (!source) return "0";
  const std::int32_t type =
      sources->paperType(*source, values.dataValueForKeyword(kFeedSourceKeyword));
  return type == CQOLYPTPaperSourceManager::kPaperTypeRollPaper ? "1" : "0";
}

}  // namespace

// An empty result means either that the keyword is not one of those computed here or that its
// computation failed; the caller cannot tell the two apart.
std::optional<std::string> CQOLYPTDataManager::derivedDataValueForKeyword(
    std::string_view keyword) const {
  std::string value;
  if (keyword == kCurrentInkSetNumberKeyword) {
    // The ink set found in the PPD is remembered, as during set-up.
    if (const_cast<CQOLYPTDataManager*>(this)->inkSetNumber(value) != kNoErr) return std::nullopt;
    return value;
  }
  if (keyword == kDoubleSideUnitStateKeyword) {
    // For the helpers that return a status, a failure discards the text and gives no value at all.
    if (doubleSideUnitState(value) != kNoErr) return std::nullopt;
    return value;
  }
  if (keyword == "YULDPaperSizeType") {
    if (paperSizeType(value) != kNoErr) return std::nullopt;
    return value;
  }
  // From here on the helpers supply their own fallback text instead of a status. Of these only
  // currentFeedSourceMatchSize can still return no value.
  if (keyword == "YULDUtilityInfo") return utilityInfo();
  if (keyword == kRollPaperSourceKeyword) return rollPaperSource();
  if (keyword == kCurrentPaperInfoKeyword) return currentPaperInfoDataValue();
  if (keyword == kPrintRollSwitchKeyword) return currentPrintRollSwitchValue();
  if (keyword == kFeedSourceMatchSizeKeyword) return currentFeedSourceMatchSize();
  if (keyword == kRollNoSwitchKeyword) return printerStatusJudgmentInfoRollfunction();
  return std::nullopt;
}

// AccessorMethod: derived keywords

Status CQOLYPTDataManager::doubleSideUnitState(std::string& state) const {
  // A built-in unit settles the state at once; neither the option table nor the driver preference
  // is asked.
  if (mPPDFileTypeP && mPPDFileTypeP->valueStringForKeyword(kBuiltInDoubleSideUnitKeyword) == "1") {
    state = "1";
    return kNoErr;
  }
  // Without an option table, or without the double-side option in it, the state is 0 and the
  // preference is not asked.
  if (!mPPDOptionManagerP || !mPPDOptionManagerP->ppdOptionForKeyword(kDoubleSidePrintKeyword)) {
    state = "0";
    return kNoErr;
  }
  yuld::Value number;
  std::optional<std::int64_t> unitState;
  if (mDriverPreferenceP && mDriverPreferenceP->doubleSideUnitState(number) == kNoErr) {
    unitState = yuld::integerFromNumber(number);
  }
  // A state that could not be read, or is not a number, counts as 1. A delivered 0 gives 0 and a
  // delivered 2 gives 2.
  state = unitState ? std::to_string(*unitState) : std::string("1");
  return kNoErr;
}

Status CQOLYPTDataManager::paperSizeType(std::string& paperSizeType) const {
  if (!mPaperSizeDataManagerP) return YULD_REFUSE("refused: no paper size engine");
  paperSizeType = mPaperSizeDataManagerP->paperSizeType();
  return kNoErr;
}

std::string CQOLYPTDataManager::utilityInfo() const {
  std::string name;
  // The order of these tests matters: utilityName fills the name that the later tests look at. A
  // failed call, an empty name and the light utility all end in 0.
  if (!mJobTemplateP || mJobTemplateP->utilityName(name) != kNoErr || name.empty() ||
      name == kLightUtilityName) {
    return "0";
  }
  return name;
}

std::string CQOLYPTDataManager::rollPaperSource() const {
  if (!mDataValueManagerP) return "0";
  // Reads the current value store directly. previousRollPaperSource runs the same helper on the
  // previous store, which makes the two answers comparable; both use the present source manager.
  return rollPaperSourceOf(mPaperSourceManagerP.get(), mOriginalPaperSourceP.get(),
                           *mDataValueManagerP);
}

std::string CQOLYPTDataManager::previousRollPaperSource() const {
  if (!mPreviousDataValueManagerP) return "0";
  return rollPaperSourceOf(mPaperSourceManagerP.get(), mOriginalPaperSourceP.get(),
                           *mPreviousDataValueManagerP);
}

std::string CQOLYPTDataManager::currentPaperInfoDataValue() const {
  // With no paper size the answer is 2, the same as for a kind that is neither 0 nor 1.
  if (!mPaperSizeDataManagerP || !mPaperSizeDataManagerP->paperSize()) return "2";
  const std::int32_t kind = mPaperSizeDataManagerP->paperKind(
      mPaperSizeDataManagerP->paperSize()->standardizedPaperRect(),
      dataValueForKeyword(kSizeKeyword).value_or(std::string()));
  return kind == 0 ? "0" : kind == 1 ? "1" : "2";
}

// The roll-switch decisioner, the paper-settings decisioner and the printer status model
// answer here; before the first printer status these keywords answer their defaults.

std::string CQOLYPTDataManager::currentPrintRollSwitchValue() const {
  if (!mPrintRollSwitchDecisionerP) return "0";
  return mPrintRollSwitchDecisionerP->printRollSwitchValueString();
}

std::optional<std::string> CQOLYPTDataManager::currentFeedSourceMatchSize() const {
  // In this method 1 is the answer whenever no comparison can be made: missing objects, no source,
  // a paper type other than roll or cut sheet, or an unreported sheet.
  if (!mPaperSourceManagerP || !mDataValueManagerP) return "1";
  std::optional<std::string> source =
      rollCheckedPaperSource(mOriginalPaperSourceP.get(), *mDataValueManagerP);
  if (!source) return "1";
  const std::int32_t type =
      mPaperSourceManagerP->paperType(*source, dataValueForKeyword(kFeedSourceKeyword));
  if (type == CQOLYPTPaperSourceManager::kPaperTypeRollPaper) {
    // For roll paper the stored width match is the answer, and it may be absent.
    return dataValueForKeyword(kMatchWidthKeyword);
  }
  if (type != CQOLYPTPaperSourceManager::kPaperTypeCutSheet || !mPaperSettingsDecisionerP ||
      !mPaperSizeDataManagerP) {
    return "1";
  }
  // Not-a-number marks a dimension as unreported, so that it cannot be mistaken for a real measure
  // of zero if the call below leaves it unset.
  double width = std::numeric_limits<double>::quiet_NaN();
  double length = width;
  const std::optional<std::string> sizeCode =
      mPaperSettingsDecisionerP->paperSizeAtCurrentFeedSouceWithUserDefinedWidth(width, length);
  // A sheet the printer reports neither by size code nor by its dimensions cannot be
  // compared: it is not taken for a sheet of no size.
  if ((!sizeCode || *sizeCode == kCustomSizeCode) && (std::isnan(width) || std::isnan(length))) {
    // A custom sheet with a width but no length ends here. A size code other than the custom one
    // goes on to the comparison even without dimensions.
    return "1";
  }
  return yuld::feedSourceMatchSize(*mPaperSizeDataManagerP, sizeCode,
                                   dataValueForKeyword(kPaperSourceKeyword).value_or(std::string()),
                                   width, length);
}

std::string CQOLYPTDataManager::printerStatusJudgmentInfoRollfunction() const {
  if (!mPrinterStatusDataManagerP) return "0";
  return std::to_string(mPrinterStatusDataManagerP->getStatusReplyJudgmentInfoRollfunction());
}

// Decides in a fixed order: high speed, enlargement with purpose 0, automatic rotation switched
// off, then whether the paper's length fits across the roll. The result is 0, 90 or 270; on a
// refusal the caller's text is left unchanged.
Status CQOLYPTDataManager::rotationAngle(std::string& angle) const {
  if (!mPaperSizeDataManagerP) return YULD_REFUSE("refused: no paper size engine");
  const CQOLYPTPaperSizeDataManager& engine = *mPaperSizeDataManagerP;
  // Orientation 0 turns by 90 and any other by 270. A missing orientation gives 0 if the flag is
  // set, otherwise 270.
  auto byOrientation = [&](bool noOrientationIsZero) {
    std::optional<std::string> orientation = dataValueForKeyword(kOSOrientationKeyword);
    if (!orientation && noOrientationIsZero) return std::string("0");
    return std::string(orientation == "0" ? "90" : "270");
  };
  std::optional<std::string> highSpeed = dataValueForKeyword(kHighSpeedKeyword);
  // High speed rules out rotation before anything else is looked at. A missing value counts as not
  // high speed.
  if (highSpeed && *highSpeed != "0") {
    angle = "0";
    return kNoErr;
  }
  const std::optional<std::string> expandPage = dataValueForKeyword(kExpandPageKeyword);
  if (expandPage == "1" && dataValueForKeyword(kExpandPurposeKeyword) == "0") {
    // This branch comes before the automatic-rotation test and so ignores that setting.
    const bool isLong = engine.isVerticallyLongPaper();
    const bool fitsShortSide = dataValueForKeyword(kRollFitSideKeyword) == "0";
    // No turn is needed when a long paper is fitted by its short side, or a paper that is not long
    // by the other side. In the two mixed cases the paper is turned.
    if (fitsShortSide == isLong) {
      angle = "0";
      return kNoErr;
    }
    angle = byOrientation(false);
    return kNoErr;
  }
  if (dataValueForKeyword(kAutoRotateKeyword) != "1") {
    angle = "0";
    return kNoErr;
  }
  const double roll = matchWidthRollPaperWidth();
  if (expandPage != "1") {
    std::unique_ptr<CQOLYPTPaperSizeStandardization> paper =
        engine.virtualPaperRectFromBorderlessRetainPaper();
    if (!paper) return YULD_REFUSE("refused: no virtual paper for the borderless paper");
    // Turning lays the length across the roll, so only a long paper whose length fits within the
    // roll width plus the tolerance is turned. In one common unit, on a roll of 610 a length of
    // 594 is turned, while 841 stays at 0.
    if (!engine.isVerticallyLongPaper() ||
        paper->length() > roll + yuld::kRollWidthRotationTolerance) {
      angle = "0";
      return kNoErr;
    }
    // Here a missing orientation means no rotation, unlike the two enlargement cases, where it
    // gives 270.
    angle = byOrientation(true);
    return kNoErr;
  }
  // An enlarged page is measured by its output paper rather than the virtual paper, with the same
  // test against the roll.
  const CQOLYPTPaperSizeStandardization* output = engine.outputPaperSize();
  if (!output) return YULD_REFUSE("refused: no output paper size");
  if (!engine.isVerticallyLongOutputPaper() ||
      output->length() > roll + yuld::kRollWidthRotationTolerance) {
    angle = "0";
    return kNoErr;
  }
  angle = byOrientation(false);
  return kNoErr;
}

bool CQOLYPTDataManager::isRotationAngle() const {
  // For other values of this field the angle is not computed at all.
  if (mPDEVersion != 2 && mPDEVersion != 12) return false;
  std::string angle;
  // A refused angle counts as no rotation, so the reason for the refusal is not passed on.
  if (rotationAngle(angle) != kNoErr) return false;
  return angle == "90" || angle == "270";
}
