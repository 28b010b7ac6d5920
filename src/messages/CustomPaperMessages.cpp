// The handlers of messages 3804 and 3810.
#include "messages/CustomPaperMessages.h"

#include <cmath>
#include <limits>

#include "engine/DataManager.h"
#include "engine/Vocabulary.h"
#include "interface/DataManagerSystem.h"
#include "messages/PaperUnits.h"
#include "paper/PaperSizeDataManager.h"
#include "paper/PaperSourceManager.h"
#include "ppd/PPDAvailableWidthAttribute.h"
#include "ppd/PPDAvailableWidthAttributeManager.h"
#include "ppd/PPDFileType.h"
#include "ppd/PPDLFPCutPaperAvailableWidthAttributeManager.h"

namespace {

constexpr const char* kMinimumWidthKey = "MinWidth";
constexpr const char* kMaximumWidthKey = "MaxWidth";

// A width in points as whole dots of the resolution, halves away from zero; none when the
// dots are no 32-bit number.
std::optional<std::int32_t> widthInDots(double points, double resolution) {
  const double dots = std::round(yuld::toDeviceUnits(points, resolution));
  // The test must come before the cast, since converting a double outside the 32-bit range is
  // undefined. Written as a negated range it also catches NaN, for which both comparisons are
  // false.
  if (!(dots >= std::numeric_limits<std::int32_t>::min() &&
        dots <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(dots);
}

// The width ranges of the type: the general ranges, or for cut paper its own ranges while
// there are any.
const CQOLYPTPPDAvailableWidthAttributeManager* widthManagerOfType(
    const CQOLYPTPaperSizeDataManager& engine, std::uint32_t type) {
  // An empty list of cut paper ranges counts like a missing one and falls back to the general
  // ranges. The pointer is borrowed from the paper size data manager and can be null.
  if (type == CQOLYPTGetCustomPaperInfo::kLFPCutPaperAvailableWidths) {
    const auto& cut = engine.lfpCutPaperAvailableWidthManager();
    if (cut && !cut->ppdAvailableWidthAttributes().empty()) return cut.get();
  }
  return engine.availableWidthManager().get();
}

}  // namespace

// ---- 3804

Status CQOLYPTGetCustomPaperInfo::answerMessage() {
  // Checks the resolutions before any lookup, then settles the sources and leaves the rest to
  // answerCustomPaperInfo. The feed source has no say in whether custom paper is enabled here; it
  // only helps to choose the width type.
  const YDMGetCustomPaperInfoBlock* data = block<YDMGetCustomPaperInfoBlock>();
  if (Status status =
          yuld::checkDeviceResolutions(data->horizontalResolution, data->verticalResolution);
      status != kNoErr) {
    return status;
  }
  std::optional<std::string> paperSource;
  if (Status status = stringFromField(data->paperSource, paperSource); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  // A source named by the client goes before the current one. If neither exists, paperSource stays
  // empty and isEnabledCustomPaperPaperSource answers false.
  if (!paperSource) paperSource = dataManager->dataValueForKeyword(kPaperSourceKeyword);
  // The feed source field belongs to 3810: here the current feed source counts.
  const std::optional<std::string> feedSource =
      dataManager->dataValueForKeyword(kFeedSourceKeyword);
  return answerCustomPaperInfo(paperSource, feedSource,
                               isEnabledCustomPaperPaperSource(paperSource));
}

std::vector<void*> CQOLYPTGetCustomPaperInfo::resultFields() const {
  return {&block<YDMGetCustomPaperInfoBlock>()->widthRanges};
}

// Both rectangles are converted into locals before the block is written, so a refused conversion
// leaves the block's result fields as they were.
Status CQOLYPTGetCustomPaperInfo::answerCustomPaperInfo(
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource,
    bool isEnabled) {
  YDMGetCustomPaperInfoBlock* data = block<YDMGetCustomPaperInfoBlock>();
  const double horizontalResolution = data->horizontalResolution;
  const double verticalResolution = data->verticalResolution;
  YDMRect minimumRect{};
  YDMRect maximumRect{};
  std::uint32_t widthType = kNoWidths;
  // A source that cannot take custom paper is a normal answer and not an error: the flag is 0,
  // both rectangles are zero and no widths are given.
  if (isEnabled) {
    widthType = availableWidthTypeFromPaperSource(paperSource, feedSource);
    // Limits too large for doubles in these units are refused rather than handed out.
    if (Status status = yuld::toDeviceRect(standardizedMinimumRect(), horizontalResolution,
                                           verticalResolution, minimumRect);
        status != kNoErr) {
      return status;
    }
    if (Status status = yuld::toDeviceRect(standardizedMaximumRect(), horizontalResolution,
                                           verticalResolution, maximumRect);
        status != kNoErr) {
      return status;
    }
  }
  data->customPaperEnabled = isEnabled ? 1 : 0;
  data->minimumRect = minimumRect;
  data->maximumRect = maximumRect;
  // Cleared first, because the return for kNoWidths below hands out no results and would otherwise
  // leave the client's old pointer in the field.
  data->widthRanges = nullptr;
  if (widthType == kNoWidths) return kNoErr;
  return handOutResults({{&data->widthRanges, availableWidths(horizontalResolution, widthType)}});
}

// Two conditions must hold: the PPD supports custom paper at all, and the paper source is in the
// range the data manager gives for custom page size. A failed lookup counts as not enabled, so the
// client gets an answer instead of an error.
bool CQOLYPTGetCustomPaperInfo::isEnabledCustomPaperPaperSource(
    const std::optional<std::string>& paperSource) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager || !dataManager->ppdFileType()) return false;
  bool isSupport = false;
  if (dataManager->ppdFileType()->isSupportCustomPaper(&isSupport) != kNoErr || !isSupport) {
    return false;
  }
  std::vector<std::string> paperSources;
  if (dataManager->dataSpecRangeForKey(kPaperSourceKeyword, kPageSizeKeyword, kCustomChoice,
                                       paperSources) != kNoErr) {
    return false;
  }
  // A missing paper source is never contained in the range, so it cannot be enabled.
  return paperSource && isContainsItem(*paperSource, paperSources);
}

// Decides in three steps: a source that is not borderless has no widths, a version other than "3"
// or "4" gives the general widths, and otherwise cut sheets get their own type and other paper the
// general one.
std::uint32_t CQOLYPTGetCustomPaperInfo::availableWidthTypeFromPaperSource(
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource) {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager || !dataManager->paperSizeDataManager() || !dataManager->paperSourceManager()) {
    return kNoWidths;
  }
  const CQOLYPTPaperSourceManager& paperSources = *dataManager->paperSourceManager();
  const std::string source = paperSource.value_or(std::string());
  if (paperSources.borderType(source) != CQOLYPTPaperSourceManager::kBorderTypeBorderless) {
    return kNoWidths;
  }
  const std::string version =
      dataManager->paperSizeDataManager()->customPaperPaperSourceInfoVersion();
  // The version is compared as text, so only exactly "3" and "4" lead to the paper type test; "5"
  // or "3.0" would give the general widths.
  if (version != "3" && version != "4") return kAvailableWidths;
  // The feed source matters only at this point. The cut paper type is a preference, since
  // widthManagerOfType still falls back to the general ranges when cut paper has none.
  return paperSources.paperType(source, feedSource) == CQOLYPTPaperSourceManager::kPaperTypeCutSheet
             ? kLFPCutPaperAvailableWidths
             : kAvailableWidths;
}

PMRect CQOLYPTGetCustomPaperInfo::standardizedMinimumRect() {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager || !dataManager->paperSizeDataManager()) return PMRect{};
  return dataManager->paperSizeDataManager()->standardizedMinimumRect();
}

PMRect CQOLYPTGetCustomPaperInfo::standardizedMaximumRect() {
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager || !dataManager->paperSizeDataManager()) return PMRect{};
  return dataManager->paperSizeDataManager()->standardizedMaximumRect();
}

// Tells two outcomes apart: no value when the type has no widths, the data manager is missing or a
// width does not fit, and an empty array when there simply are no ranges.
yuld::Value CQOLYPTGetCustomPaperInfo::availableWidths(double resolution, std::uint32_t type) {
  if (type != kAvailableWidths && type != kLFPCutPaperAvailableWidths) return yuld::Value();
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager || !dataManager->paperSizeDataManager()) return yuld::Value();
  yuld::Array ranges;
  if (const CQOLYPTPPDAvailableWidthAttributeManager* widths =
          widthManagerOfType(*dataManager->paperSizeDataManager(), type)) {
    for (const auto& width : widths->ppdAvailableWidthAttributes()) {
      if (!width) continue;
      const std::optional<std::int32_t> minimum = widthInDots(width->minimumWidth(), resolution);
      const std::optional<std::int32_t> maximum = widthInDots(width->maximumWidth(), resolution);
      // One width that does not fit 32 bits gives up the whole list instead of leaving out a
      // range, so the client never takes a shortened list for the full one.
      if (!minimum || !maximum) return yuld::Value();
      yuld::Dictionary range;
      range.set(kMinimumWidthKey, yuld::Value::int32(*minimum));
      range.set(kMaximumWidthKey, yuld::Value::int32(*maximum));
      ranges.push_back(yuld::Value::dictionary(std::move(range)));
    }
  }
  return yuld::Value::array(std::move(ranges));
}

// ---- 3810

Status CQOLYPTGetCustomPaperInfoV2::answerMessage() {
  // Works like message 3804, but takes the feed source from the client and lets it decide,
  // together with the paper source, whether custom paper is enabled.
  const YDMGetCustomPaperInfoV2Block* data = block<YDMGetCustomPaperInfoV2Block>();
  if (Status status =
          yuld::checkDeviceResolutions(data->horizontalResolution, data->verticalResolution);
      status != kNoErr) {
    return status;
  }
  std::optional<std::string> paperSource;
  std::optional<std::string> feedSource;
  if (Status status = stringFromField(data->paperSource, paperSource); status != kNoErr) {
    return status;
  }
  if (Status status = stringFromField(data->feedSource, feedSource); status != kNoErr) {
    return status;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return kParamErr;
  // Each source falls back to its current value on its own, so a client may name just one of them.
  // This has to happen before the tests, so that they and the width type judge the same pair.
  if (!paperSource) paperSource = dataManager->dataValueForKeyword(kPaperSourceKeyword);
  if (!feedSource) feedSource = dataManager->dataValueForKeyword(kFeedSourceKeyword);
  // The feed test runs only for a paper source that takes custom paper at all.
  const bool isEnabled = isEnabledCustomPaperPaperSource(paperSource) &&
                         isEnabledCustomPaperPaperSource(paperSource, feedSource);
  return answerCustomPaperInfo(paperSource, feedSource, isEnabled);
}

// Suppose feed sources A and B, with A asked for and barred. If B is not barred the answer is
// false, as switching to B would help; if B is barred too the answer is true, as no other feed
// source would do better.
bool CQOLYPTGetCustomPaperInfoV2::isEnabledCustomPaperPaperSource(
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource) {
  if (!isAvailableCustomPaperConstraintDescriptionWithPaperSource(paperSource, feedSource)) {
    return true;
  }
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return false;
  const std::vector<std::string>* feedSources =
      dataManager->allDataRangeForKeyword(kFeedSourceKeyword);
  // Without a list there is no other feed source to prefer, so the barred one is accepted.
  if (feedSources == nullptr) return true;
  // A barred feed source is refused only when another one would take custom paper.
  for (const std::string& other : *feedSources) {
    // The feed source asked for is already known to be barred, so only the others are tested.
    if (other == feedSource) continue;
    if (!isAvailableCustomPaperConstraintDescriptionWithPaperSource(paperSource, other)) {
      return false;
    }
  }
  return true;
}

// True means that a constraint bars custom paper for this feed source, alone or together with the
// paper source. Missing data and failed lookups answer false, which the caller takes as not
// barred.
bool CQOLYPTGetCustomPaperInfoV2::isAvailableCustomPaperConstraintDescriptionWithPaperSource(
    const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource) {
  if (!feedSource) return false;
  std::shared_ptr<CQOLYPTDataManager> dataManager = system()->dataManager();
  if (!dataManager) return false;
  yuld::Value conditions;
  // Asks for the conditions under which this feed source conflicts with custom page size. Each
  // entry read below is a dictionary with a list of keywords and a list of choices that match by
  // position.
  if (dataManager->constraintConditionsForKey(kFeedSourceKeyword, *feedSource, kPageSizeKeyword,
                                              kCustomChoice, conditions) != kNoErr) {
    return false;
  }
  const yuld::Array* entries = conditions.asArray();
  if (entries == nullptr) return false;
  for (const yuld::Value& entry : *entries) {
    const yuld::Dictionary* condition = entry.asDictionary();
    if (condition == nullptr) continue;
    const yuld::Array* keywords =
        condition->get(CQOLYPTDataManager::kConstraintConditionKeywords).asArray();
    const yuld::Array* choices =
        condition->get(CQOLYPTDataManager::kConstraintConditionChoices).asArray();
    if (keywords == nullptr) continue;
    // "PageSize" "Custom" alone bars the feed source, and so does it with this paper source.
    if (keywords->size() == 1) return true;
    // With two keywords, one besides the page size takes part, and it counts only if it is the
    // paper source with the choice asked about. Conditions with more keywords depend on further
    // options and are passed over.
    if (keywords->size() != 2 || choices == nullptr || !paperSource) continue;
    // Both positions are searched, because the paper source may stand before or after the page
    // size. Choices of "Custom" and "Tray1" bar the feed source for "Tray1" but not for "Tray2".
    for (std::size_t i = 0; i < 2 && i < choices->size(); ++i) {
      if ((*keywords)[i].stringOr() == kPaperSourceKeyword &&
          (*choices)[i].stringOr() == *paperSource) {
        return true;
      }
    }
  }
  return false;
}
