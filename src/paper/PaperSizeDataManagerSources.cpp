// The custom paper availability mask and the preferred paper sources of a custom paper.
#include <algorithm>

#include "driverdata/PaperSizeParameter.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "engine/DataValueManager.h"
#include "engine/Vocabulary.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "paper/PaperValues.h"
#include "ppd/MachinePluginType.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"

namespace {

using PaperSources = CQOLYPTPaperSizeDataManager::PaperSources;

constexpr std::int32_t kMarginType4Side = 1;
constexpr std::int32_t kMarginTypeNoTopBottom = 2;
constexpr std::int32_t kMarginTypeNoLeftRight = 3;
constexpr std::int32_t kMarginTypeNo4Side = 4;
constexpr std::int32_t kLargeFormatPrinterType = 2;
// Bottom margin classes from the strictest down.
constexpr std::int32_t kBottomMarginTypes[] = {5, 4, 3, 2, 1};

// The mask bit that a borderless source needs for its paper type and expansion; the
// large-format cut-sheet bits when `largeFormatCut` applies to it.
std::uint64_t sourceWidthBit(const CQOLYPTPaperSourceManager& sources, const std::string& source,
                             bool largeFormatCut) {
  const std::int32_t paperType = sources.paperType(source);
  // The bit number is 2 + expansion type + 2 * paper type: expansion 1 with paper type 0 gives bit
  // 3, and with paper type 1 bit 5. The retain-size and auto-expand flags in the mask must keep
  // this layout, since the result is tested against them. The sum is 64 bits wide so that odd
  // table values can't overflow it.
  std::int64_t n = 2 + std::int64_t{sources.expansionType(source)} + 2 * std::int64_t{paperType};
  if (largeFormatCut && sources.printerType(source) == kLargeFormatPrinterType &&
      paperType == CQOLYPTPaperSourceManager::kPaperTypeCutSheet) {
    // Large-format cut sheets have their own pair of flags, four bits above the general cut-sheet
    // pair.
    n += 4;
  }
  // A type outside the table's values names no bit.
  if (n < 0 || n > 63) return 0;
  return std::uint64_t{1} << n;
}

bool isBottomMarginType(const CQOLYPTPaperSourceManager& sources, const std::string& source,
                        std::int32_t bottomMarginType) {
  // A source can carry a second, appended bottom margin type, and a match on either one is enough.
  return sources.bottomMarginType(source) == bottomMarginType ||
         sources.bottomMarginTypeAppend(source) == bottomMarginType;
}

template <class Test>
void appendPassing(const PaperSources& paperSources, PaperSources& preferredSources, Test test) {
  // Matches are appended in candidate order and nothing is cleared, which lets callers use an
  // empty result list as the sign that no rule has matched yet.
  for (const std::string& source : paperSources) {
    if (test(source)) preferredSources.push_back(source);
  }
}

// The version strings that select the large-format draw source areas.
bool isLargeFormatVersion(const std::string& version) { return version == "3" || version == "4"; }

// The expansion of a retain-size draw source area in points: its left and right together;
// 0 when the record lacks it.
double retainSizeExpansion(const CQOLYPTPaperSizeParameter& record,
                           Status (CQOLYPTPaperSizeParameter::*area)(PMRect&) const,
                           double baseResolution) {
  PMRect dots;
  // An expansion of 0 makes the width check below treat retain-size printing as not fitting, so a
  // missing record is not an error.
  if ((record.*area)(dots) != kNoErr) return 0.0;
  // Dots become points through the resolution: at 720 dots per inch there are 10 dots to a point,
  // so 30 dots on the left and 30 on the right make 6 points.
  return (dots.left + dots.right) / (baseResolution / 72.0);
}

}  // namespace

// PreferredPaperSourceMethod

std::optional<PaperSources> CQOLYPTPaperSizeDataManager::preferredPaperSources() const {
  if (!mDataManagerP) return std::nullopt;
  const std::uint64_t type = availablePaperSizeType();
  // A standard paper has no preferred sources. The same bit comes back when the mask could not be
  // computed, so that case ends here too.
  if (type & kStandardPaper) return std::nullopt;
  PaperSources candidates;
  // Candidates are the sources that the data specification allows together with the custom page
  // size; the rules below choose among these.
  if (mDataManagerP->dataSpecRangeForKey(kPaperSourceKeyword, kPageSizeKeyword, kCustomChoice,
                                         candidates) != kNoErr) {
    return std::nullopt;
  }
  PaperSources chosen;
  using Rule = Status (CQOLYPTPaperSizeDataManager::*)(std::uint64_t, const PaperSources&,
                                                       PaperSources&) const;
  // The order is the priority. Each rule checks its own mask bit and adds nothing if it doesn't
  // apply, so a later rule has its turn when the ones before it found no source.
  const Rule rules[] = {
      &CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesRetainSizeWhenExceededMaximumSize,
      &CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesNoMargin4Side,
      &CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesNoMarginTopBotom,
      &CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesNoMarginLeftRight,
      &CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesMargin4Side,
  };
  for (Rule rule : rules) {
    // Testing before each rule makes the first one with a match win alone; sources from two rules
    // are not mixed.
    if (!chosen.empty()) break;
    if ((this->*rule)(type, candidates, chosen) != kNoErr) return std::nullopt;
  }
  // Last resort: every source without margins at top and bottom, whatever the margins.
  if (chosen.empty() && addPreferredPaperSourcesNoMarginTopBotom(type | kNoMarginTopOrBottom,
                                                                 candidates, chosen) != kNoErr) {
    // An error in a rule gives no value at all, while rules that ran but matched nothing lead to
    // an empty list.
    return std::nullopt;
  }
  return sortedPaperSources(chosen);
}

std::string CQOLYPTPaperSizeDataManager::defaultPaperSource() const {
  if (availablePaperSizeType() & kStandardPaper) return std::string();
  std::optional<PaperSources> preferred = preferredPaperSources();
  // No value and an empty list are treated alike here: the caller gets an empty string and keeps
  // the present source.
  if (!preferred || preferred->empty()) return std::string();
  // The list is already sorted by expansion type and then by priority, so the first entry is the
  // best one.
  return preferred->front();
}

std::string CQOLYPTPaperSizeDataManager::customPaperPaperSourceInfoVersion() const {
  // "0" stands in when the attribute or its specifier is absent. It is not a large-format version,
  // so the consumer draw source areas are used then.
  if (!mDataManagerP || !mDataManagerP->machinePluginType()) return "0";
  std::shared_ptr<CQOLYPTPPDAttribute> attribute =
      mDataManagerP->machinePluginType()->attributeForKeyword(kCustomPaperSourceInfoKeyword);
  if (!attribute) return "0";
  return attribute->specifierString().value_or("0");
}

std::optional<PaperSources> CQOLYPTPaperSizeDataManager::sortedPaperSources(
    const PaperSources& paperSources) const {
  if (!mDataManagerP || !mDataManagerP->paperSourceManager()) return std::nullopt;
  PaperSources available;
  if (const std::vector<std::string>* all =
          mDataManagerP->allDataRangeForKeyword(kPaperSourceKeyword)) {
    // Walking the full range instead of the chosen list puts the sources in range order and drops
    // chosen ones that the range lacks. That order also settles ties, because the sorts after it
    // are stable. Without a range the result is an empty list, not a missing value.
    for (const std::string& source : *all) {
      if (std::find(paperSources.begin(), paperSources.end(), source) != paperSources.end()) {
        available.push_back(source);
      }
    }
  }
  const CQOLYPTPaperSourceManager& sources = *mDataManagerP->paperSourceManager();
  // Both sorts are stable, so expansion type comes first, then priority.
  return sources.sortPaperSourcesWithExpansionType(
      sources.sortPaperSourcesWithCustomPriority(available));
}

Status CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesRetainSizeWhenExceededMaximumSize(
    std::uint64_t paperSizeType, const PaperSources& paperSources,
    PaperSources& preferredSources) const {
  if (!mDataManagerP || !mDataManagerP->paperSourceManager()) return kParamErr;
  // This rule comes first but applies just to a paper over the width limit; otherwise it adds
  // nothing and the margin rules decide.
  if (!isPaperWidthExceededMaxSizeWhenKWTRXLv5()) return kNoErr;
  if (!(paperSizeType & (kCutPaperRetainSize | kRollPaperRetainSize | kLFPCut4SideRetainSize))) {
    return kNoErr;
  }
  const CQOLYPTPaperSourceManager& sources = *mDataManagerP->paperSourceManager();
  appendPassing(paperSources, preferredSources, [&](const std::string& source) {
    // The lowest bit of the expansion type decides, so types 1 and 3 pass while 0 and 2 don't.
    // Margin type and width bit play no part in this rule.
    return (sources.expansionType(source) & 1) != 0;
  });
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesNoMargin4Side(
    std::uint64_t paperSizeType, const PaperSources& paperSources,
    PaperSources& preferredSources) const {
  if (!mDataManagerP || !mDataManagerP->paperSourceManager()) return kParamErr;
  if (!(paperSizeType & kNoMargin4Side)) return kNoErr;
  const CQOLYPTPaperSourceManager& sources = *mDataManagerP->paperSourceManager();
  appendPassing(paperSources, preferredSources, [&](const std::string& source) {
    // The margin type alone is not enough: the mask must also hold the width flag for this
    // source's paper type and expansion. Large-format cut sheets are checked against their own
    // flags here.
    return sources.marginType(source) == kMarginTypeNo4Side &&
           (paperSizeType & sourceWidthBit(sources, source, true)) != 0;
  });
  return kNoErr;
}

namespace {

// The sources of one bottom margin type that also pass the test, for a paper of that
// bottom margin class.
template <class Test>
Status addSourcesOfBottomMarginType(const CQOLYPTPaperDataReader* dataManager,
                                    std::uint64_t paperSizeType, std::int32_t bottomMarginType,
                                    const PaperSources& paperSources,
                                    PaperSources& preferredSources, Test test) {
  if (!dataManager || !dataManager->paperSourceManager()) return kParamErr;
  // A type outside 1 to 5 is a caller's error and is reported, unlike a class the paper doesn't
  // have, which just adds nothing.
  if (bottomMarginType < 1 || bottomMarginType > 5) return kParamErr;
  // The paper must belong to the margin class before any source is looked at. A bottom margin of
  // 45 has classes 1 to 3, so types 5 and 4 add nothing and type 3 is the first to be searched.
  if (!(paperSizeType & CQOLYPTPaperSizeDataManager::bottomMarginClassBit(bottomMarginType)))
    return kNoErr;
  const CQOLYPTPaperSourceManager& sources = *dataManager->paperSourceManager();
  appendPassing(paperSources, preferredSources, [&](const std::string& source) {
    return isBottomMarginType(sources, source, bottomMarginType) && test(sources, source);
  });
  return kNoErr;
}

// Tries the bottom margin types in their order until one of them gave a preferred source.
template <class AddForType>
Status addForFirstBottomMarginType(const std::vector<std::string>& preferredSources,
                                   AddForType addForType) {
  for (std::int32_t bottomMarginType : kBottomMarginTypes) {
    // The list is a reference to the one the callback fills, so a match for one type is seen here
    // and ends the search before a less strict type is tried. Passing a copy would mix sources of
    // several types.
    if (!preferredSources.empty()) break;
    if (Status status = addForType(bottomMarginType); status != kNoErr) return status;
  }
  return kNoErr;
}

}  // namespace

Status CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesNoMarginTopBotom(
    std::uint64_t paperSizeType, const PaperSources& paperSources,
    PaperSources& preferredSources) const {
  if (!mDataManagerP || !mDataManagerP->paperSourceManager()) return kParamErr;
  // The last resort in preferredPaperSources sets this bit itself to get past the check, so
  // nothing after it may rely on the paper really having a zero top or bottom margin.
  if (!(paperSizeType & kNoMarginTopOrBottom)) return kNoErr;
  const CQOLYPTPaperSourceManager& sources = *mDataManagerP->paperSourceManager();
  appendPassing(paperSources, preferredSources, [&](const std::string& source) {
    // Unlike the other borderless rules, this one checks neither the width flags nor the bottom
    // margin class.
    return sources.marginType(source) == kMarginTypeNoTopBottom;
  });
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesNoMarginLeftRight(
    std::uint64_t paperSizeType, const PaperSources& paperSources,
    PaperSources& preferredSources) const {
  if (!(paperSizeType & kNoMarginLeftRight)) return kNoErr;
  // The overload with a bottom margin type does the matching; this one checks the margin bit once
  // and runs through the types from 5 down to 1.
  return addForFirstBottomMarginType(preferredSources, [&](std::int32_t bottomMarginType) {
    return addPreferredPaperSourcesNoMarginLeftRight(paperSizeType, bottomMarginType, paperSources,
                                                     preferredSources);
  });
}

Status CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesNoMarginLeftRight(
    std::uint64_t paperSizeType, std::int32_t bottomMarginType, const PaperSources& paperSources,
    PaperSources& preferredSources) const {
  return addSourcesOfBottomMarginType(
      mDataManagerP, paperSizeType, bottomMarginType, paperSources, preferredSources,
      [&](const CQOLYPTPaperSourceManager& sources, const std::string& source) {
        // Passing false keeps a large-format cut sheet on the general cut-sheet flags; its own
        // flags count just for sources without margins on four sides.
        return sources.marginType(source) == kMarginTypeNoLeftRight &&
               (paperSizeType & sourceWidthBit(sources, source, false)) != 0;
      });
}

Status CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesMargin4Side(
    std::uint64_t paperSizeType, const PaperSources& paperSources,
    PaperSources& preferredSources) const {
  // The margin step sets this bit for a custom paper whatever its margins, so the rule is open to
  // each custom paper that the rules before it could not serve.
  if (!(paperSizeType & kCustomPaper)) return kNoErr;
  return addForFirstBottomMarginType(preferredSources, [&](std::int32_t bottomMarginType) {
    return addPreferredPaperSourcesMargin4Side(paperSizeType, bottomMarginType, paperSources,
                                               preferredSources);
  });
}

Status CQOLYPTPaperSizeDataManager::addPreferredPaperSourcesMargin4Side(
    std::uint64_t paperSizeType, std::int32_t bottomMarginType, const PaperSources& paperSources,
    PaperSources& preferredSources) const {
  return addSourcesOfBottomMarginType(
      mDataManagerP, paperSizeType, bottomMarginType, paperSources, preferredSources,
      [](const CQOLYPTPaperSourceManager& sources, const std::string& source) {
        // A source with margins on all sides needs no borderless width, so the bottom margin class
        // and the margin type settle it.
        return sources.marginType(source) == kMarginType4Side;
      });
}

// AvailablePaperSizeTypeMethod

std::uint64_t CQOLYPTPaperSizeDataManager::availablePaperSizeType() const {
  CQOLYPTDataValueManager* values = dataValueManager();
  // The page size is read from the value manager, so setPaperSizeName must have stored the custom
  // choice before the mask describes a custom paper.
  if (!values || values->dataValueForKeyword(kPageSizeKeyword) != kCustomChoice) {
    return kStandardPaper;
  }
  std::uint64_t type = 0;
  // Each step just adds bits to the mask. If one fails, the partly built mask is dropped and the
  // paper is reported as standard, which turns off the preselection of a source.
  if (setAvailablePaperSizeTypePaperMarginInfo(type) != kNoErr ||
      setAvailablePaperSizeTypePaperWidthInfo(type) != kNoErr ||
      setAvailablePaperSizeTypePaperBottomMarginInfo(type) != kNoErr) {
    return kStandardPaper;
  }
  return type;
}

std::string CQOLYPTPaperSizeDataManager::paperSizeType() const {
  return std::to_string(availablePaperSizeType());
}

Status CQOLYPTPaperSizeDataManager::setAvailablePaperSizeTypePaperMarginInfo(
    std::uint64_t& paperSizeType) const {
  if (!mPaperSizeP) return kParamErr;
  const double top = mPaperSizeP->topMargin();
  const double left = mPaperSizeP->leftMargin();
  const double bottom = mPaperSizeP->bottomMargin();
  const double right = mPaperSizeP->rightMargin();
  paperSizeType |= kCustomPaper;
  // The flags overlap on purpose of the rules that read them: four zero margins set this one and
  // the two below. With left, right and top at 0 and a bottom of 10, just the two below are set.
  if (left == 0.0 && right == 0.0 && top == 0.0 && bottom == 0.0) paperSizeType |= kNoMargin4Side;
  if (left == 0.0 && right == 0.0) paperSizeType |= kNoMarginLeftRight;
  // One zero margin, top or bottom, is enough here, while the left and right flag needs both to be
  // zero.
  if (top == 0.0 || bottom == 0.0) paperSizeType |= kNoMarginTopOrBottom;
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfo(
    std::uint64_t& paperSizeType) const {
  if (!mDataManagerP) return kParamErr;
  const std::string version = customPaperPaperSourceInfoVersion();
  const std::shared_ptr<CQOLYPTPaperSizeTable>& table = mDataManagerP->paperSizeTable();
  if (!table) return kParamErr;
  std::unique_ptr<CQOLYPTPaperSizeParameter> customPaper =
      table->paperSizeTableSettingForKey(kCustomSizeCode);
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo = mDataManagerP->printerInfo();
  std::unique_ptr<CQOLYPTPrinterInfoParameter> driverInfo =
      printerInfo ? printerInfo->printerInfoDataSettingForKey("DriverInfo") : nullptr;
  // The driver information is required even if the table has no custom paper, so its absence fails
  // the whole mask. The resolution taken from it converts the draw source areas from dots to
  // points.
  if (!driverInfo || !driverInfo->printerInfoInfo().isDictionary()) return kParamErr;
  const double resolution = driverInfo->baseResolution();
  // A table without a custom paper record is not an error: the mask goes without width flags but
  // keeps its margin bits, so the rules that need no width can still find a source.
  if (!customPaper) return kNoErr;
  if (Status status = setAvailablePaperSizeTypePaperWidthInfoRollPaper(paperSizeType, version,
                                                                       *customPaper, resolution);
      status != kNoErr) {
    return status;
  }
  if (Status status = setAvailablePaperSizeTypePaperWidthInfoCutPaper(paperSizeType, version,
                                                                      *customPaper, resolution);
      status != kNoErr) {
    return status;
  }
  return setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(paperSizeType, version, *customPaper,
                                                              resolution);
}

namespace {

// The cut-paper ranges when there are any, else the general ones.
const CQOLYPTPPDAvailableWidthAttributeManager* cutPaperWidths(
    const CQOLYPTPaperSizeDataManager& engine) {
  const auto& cut = engine.lfpCutPaperAvailableWidthManager();
  // An empty cut-paper list counts as no list, and the general widths take over. The returned
  // pointer is borrowed from the engine and can be null, which the width check accepts.
  if (cut && !cut->ppdAvailableWidthAttributes().empty()) return cut.get();
  return engine.availableWidthManager().get();
}

}  // namespace

Status CQOLYPTPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfoRollPaper(
    std::uint64_t& paperSizeType, const std::string& paperSourceInfoVersion,
    const CQOLYPTPaperSizeParameter& customPaperSizeParameter, double baseResolution) const {
  // Versions "3" and "4" read the large-format area of the record and the others the consumer
  // area; the roll flags are set from either one.
  const double expansion = retainSizeExpansion(
      customPaperSizeParameter,
      isLargeFormatVersion(paperSourceInfoVersion)
          ? &CQOLYPTPaperSizeParameter::lfpRollBorderlessRetainSizeDrawSourceArea
          : &CQOLYPTPaperSizeParameter::consumerRollBorderlessRetainSizeDrawSourceArea,
      baseResolution);
  return setAvailablePaperSizeTypePaperWidthInfo(paperSizeType, kRollPaperRetainSize,
                                                 kRollPaperAutoExpand, expansion,
                                                 mAvailableWidthManagerP.get());
}

Status CQOLYPTPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfoCutPaper(
    std::uint64_t& paperSizeType, const std::string& paperSourceInfoVersion,
    const CQOLYPTPaperSizeParameter& customPaperSizeParameter, double baseResolution) const {
  const double expansion = retainSizeExpansion(
      customPaperSizeParameter,
      isLargeFormatVersion(paperSourceInfoVersion)
          ? &CQOLYPTPaperSizeParameter::lfpSheetBorderlessRetainSizeDrawSourceArea
          : &CQOLYPTPaperSizeParameter::consumerSheetBorderlessRetainSizeDrawSourceArea,
      baseResolution);
  // Cut sheets differ from rolls in the area read, the flags set and the width list, which prefers
  // the cut-paper ranges.
  return setAvailablePaperSizeTypePaperWidthInfo(
      paperSizeType, kCutPaperRetainSize, kCutPaperAutoExpand, expansion, cutPaperWidths(*this));
}

Status CQOLYPTPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(
    std::uint64_t& paperSizeType, const std::string& paperSourceInfoVersion,
    const CQOLYPTPaperSizeParameter& customPaperSizeParameter, double baseResolution) const {
  // For other versions the two large-format cut flags stay clear, so sourceWidthBit finds no match
  // for a large-format cut sheet in the rule for four sides without margins.
  if (!isLargeFormatVersion(paperSourceInfoVersion)) return kNoErr;
  const double expansion = retainSizeExpansion(
      customPaperSizeParameter,
      &CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessRetainSizeDrawSourceArea, baseResolution);
  return setAvailablePaperSizeTypePaperWidthInfo(paperSizeType, kLFPCut4SideRetainSize,
                                                 kLFPCut4SideAutoExpand, expansion,
                                                 cutPaperWidths(*this));
}

Status CQOLYPTPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfo(
    std::uint64_t& paperSizeType, std::uint64_t retainSize, std::uint64_t autoExpand,
    double expandMarginSize, const CQOLYPTPPDAvailableWidthAttributeManager* availableWidth) const {
  if (!mPaperSizeP) return kParamErr;
  const double width = mPaperSizeP->width();
  // The expansion must be above zero, so a record without the area can't pass as a paper that
  // needs no extra width.
  const bool fits = availableWidth && expandMarginSize > 0.0 &&
                    availableWidth->isAvailableWidth(width, expandMarginSize);
  // A paper over the width limit gets the retain-size flag even if no width range admits it; the
  // first preference rule depends on this flag.
  if (fits || isPaperWidthExceededMaxSizeWhenKWTRXLv5()) paperSizeType |= retainSize;
  // Auto expansion enlarges nothing beyond the paper, so the bare width is looked up with a margin
  // of 0. Both flags can be set for one paper.
  if (availableWidth && availableWidth->isAvailableWidth(width, 0.0)) paperSizeType |= autoExpand;
  return kNoErr;
}

Status CQOLYPTPaperSizeDataManager::setAvailablePaperSizeTypePaperBottomMarginInfo(
    std::uint64_t& paperSizeType) const {
  if (!mPaperSizeP) return kParamErr;
  const double top = mPaperSizeP->topMargin();
  const double bottom = mPaperSizeP->bottomMargin();
  // Class 1 is set for any margin, and higher classes add to the lower ones instead of replacing
  // them, so the search from 5 downwards always has a class to fall back on.
  paperSizeType |= bottomMarginClassBit(1);
  if (bottom > 0.0) paperSizeType |= bottomMarginClassBit(2);
  // The bounds at 40 and 48 are exclusive: a bottom margin of exactly 40 stays in classes 1 and 2,
  // and 50 reaches class 4.
  if (bottom > 40.0) paperSizeType |= bottomMarginClassBit(3);
  if (bottom > 48.0) paperSizeType |= bottomMarginClassBit(4);
  // The strictest class looks at the top margin too and includes its bound. A bottom of 60 with a
  // top of 20 stops at class 4, while 56 on both sides reaches class 5.
  if (top >= 56.0 && bottom >= 56.0) paperSizeType |= bottomMarginClassBit(5);
  return kNoErr;
}
