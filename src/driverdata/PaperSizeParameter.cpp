/*
 * Reads typed values out of one paper's dictionary. The named getters mostly just pick a key and
 * hand it to one of three keyword readers, which turn the entry into a rectangle, a size or a draw
 * source area record; the whole numbers are read directly. The dictionary must have been given
 * through setPaperSizeTableInfo before a getter can find anything. An entry that cannot be used
 * comes back as a status, so callers test that before they look at the out value.
 */
#include "driverdata/PaperSizeParameter.h"

#include "driverdata/NumberText.h"
#include "os/Trace.h"

// Both the presence and the form of the entry are left to rectFromValue, whose status goes back
// unchanged.
Status CQOLYPTPaperSizeParameter::rectValueForKeyword(std::string_view keyword,
                                                      PMRect& rect) const {
  return yuld::rectFromValue(infoEntry(keyword), rect);
}

// Takes an array of exactly two numbers, width first: 210 and 297 give a width of 210 and a height
// of 297, while an array of one or three items is refused.
Status CQOLYPTPaperSizeParameter::sizeValueForKeyword(std::string_view keyword,
                                                      yuld::FloatSize& size) const {
  yuld::Value entry = infoEntry(keyword);
  const yuld::Array* items = entry.asArray();
  if (!items || items->size() != 2) return kParamErr;
  auto width = yuld::doubleFromValue((*items)[0]);
  auto height = yuld::doubleFromValue((*items)[1]);
  // Both numbers are converted before size is touched, so a bad height cannot leave a new width
  // beside an old height.
  if (!width || !height) return kParamErr;
  // Single precision holds every whole number up to 16777216 exactly; larger ones and fractions
  // may be rounded.
  size = {static_cast<float>(*width), static_cast<float>(*height)};
  return kNoErr;
}

// On success the caller's pointer takes over a new record and whatever it owned before is
// destroyed; on failure it keeps its old record.
Status CQOLYPTPaperSizeParameter::drawSourceAreaValueForKeyword(std::string_view keyword,
                                                                DrawSourceArea& area) const {
  yuld::Value entry = infoEntry(keyword);
  if (!entry) return kParamErr;
  auto record = CQOLYPTDrawSourceAreaParameter::create();
  if (!record) {
    // A string_view need not end in a null character, so the keyword is printed by its length,
    // which the format takes as an int.
    return YULD_REFUSE("cannot read %.*s: no draw source area record",
                       static_cast<int>(keyword.size()), keyword.data());
  }
  record->setDrawSourceAreaInfo(std::move(entry));
  area = std::move(record);
  return kNoErr;
}

Status CQOLYPTPaperSizeParameter::physicalPaperSize(yuld::FloatSize& size) const {
  return sizeValueForKeyword("PhysicalPaperSize", size);
}
Status CQOLYPTPaperSizeParameter::braidonNULLRaterSize(yuld::FloatSize& size) const {
  return sizeValueForKeyword("BraidonNULLRaterSize", size);
}

Status CQOLYPTPaperSizeParameter::consumerSheetBorderlessRetainSizeDrawSourceArea(
    PMRect& rect) const {
  return rectValueForKeyword("ConsumerSheetBorderlessRetainSizeDrawSourceArea", rect);
}
Status CQOLYPTPaperSizeParameter::consumerRollBorderlessRetainSizeDrawSourceArea(
    PMRect& rect) const {
  return rectValueForKeyword("ConsumerRollBorderlessRetainSizeDrawSourceArea", rect);
}
Status CQOLYPTPaperSizeParameter::lfpSheetBorderlessRetainSizeDrawSourceArea(PMRect& rect) const {
  return rectValueForKeyword("LFPSheetBorderlessRetainSizeDrawSourceArea", rect);
}
// No getter falls back to another one's key: a paper without the 4-side entry does not get the
// plain sheet's rectangle here, so a fallback is up to the caller.
Status CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessRetainSizeDrawSourceArea(
    PMRect& rect) const {
  return rectValueForKeyword("LFPSheet4SideBorderlessRetainSizeDrawSourceArea", rect);
}
Status CQOLYPTPaperSizeParameter::lfpRollBorderlessRetainSizeDrawSourceArea(PMRect& rect) const {
  return rectValueForKeyword("LFPRollBorderlessRetainSizeDrawSourceArea", rect);
}
Status CQOLYPTPaperSizeParameter::consumerSheetBorderlessPrintingArea(PMRect& rect) const {
  return rectValueForKeyword("ConsumerSheetBorderlessPrintingArea", rect);
}
Status CQOLYPTPaperSizeParameter::consumerRollBorderlessPrintingArea(PMRect& rect) const {
  return rectValueForKeyword("ConsumerRollBorderlessPrintingArea", rect);
}
Status CQOLYPTPaperSizeParameter::lfpSheetBorderlessPrintingArea(PMRect& rect) const {
  return rectValueForKeyword("LFPSheetBorderlessPrintingArea", rect);
}
Status CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessPrintingArea(PMRect& rect) const {
  return rectValueForKeyword("LFPSheet4SideBorderlessPrintingArea", rect);
}
Status CQOLYPTPaperSizeParameter::lfpRollBorderlessPrintingArea(PMRect& rect) const {
  return rectValueForKeyword("LFPRollBorderlessPrintingArea", rect);
}
Status CQOLYPTPaperSizeParameter::standardPageArea(PMRect& rect) const {
  return rectValueForKeyword("StandardPageArea", rect);
}

// The caller owns the record it receives, and two calls give two separate records.
Status CQOLYPTPaperSizeParameter::consumerSheetBorderlessAutoExpandDrawSourceArea(
    DrawSourceArea& area) const {
  return drawSourceAreaValueForKeyword("ConsumerSheetBorderlessAutoExpandDrawSourceArea", area);
}
Status CQOLYPTPaperSizeParameter::consumerRollBorderlessAutoExpandDrawSourceArea(
    DrawSourceArea& area) const {
  return drawSourceAreaValueForKeyword("ConsumerRollBorderlessAutoExpandDrawSourceArea", area);
}
Status CQOLYPTPaperSizeParameter::lfpSheetBorderlessAutoExpandDrawSourceArea(
    DrawSourceArea& area) const {
  return drawSourceAreaValueForKeyword("LFPSheetBorderlessAutoExpandDrawSourceArea", area);
}
Status CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessAutoExpandDrawSourceArea(
    DrawSourceArea& area) const {
  return drawSourceAreaValueForKeyword("LFPSheet4SideBorderlessAutoExpandDrawSourceArea", area);
}
Status CQOLYPTPaperSizeParameter::lfpRollBorderlessAutoExpandDrawSourceArea(
    DrawSourceArea& area) const {
  return drawSourceAreaValueForKeyword("LFPRollBorderlessAutoExpandDrawSourceArea", area);
}

// A missing number is an error and not 0, so a stored 0 can be told from no entry.
Status CQOLYPTPaperSizeParameter::braidonGroupID(std::int64_t& groupID) const {
  auto number = yuld::integerFromNumber(infoEntry("BD_GROUP_ID"));
  if (!number) return kParamErr;
  groupID = *number;
  return kNoErr;
}

Status CQOLYPTPaperSizeParameter::paperIntoReverse(std::uint64_t& paperIntoReverse) const {
  auto number = yuld::integerFromNumber(infoEntry("PaperIntoReverse"));
  if (!number) return kParamErr;
  // The conversion to unsigned wraps a negative number: -1 becomes 18446744073709551615.
  paperIntoReverse = static_cast<std::uint64_t>(*number);
  return kNoErr;
}
