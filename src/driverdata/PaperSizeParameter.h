// The device facts of one paper: its own entries of the paper data laid over the common
// ones. Every getter writes its out value only on success.
#pragma once

#include <cstdint>

#include "driverdata/DictionaryRecord.h"
#include "driverdata/DrawSourceAreaParameter.h"
#include "driverdata/PaperGeometry.h"
#include "driverdata/Preference.h"

class CQOLYPTPaperSizeParameter : public CQOLYPTDictionaryRecord {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPaperSizeParameter> create() {
    return yuldCreateUnique<CQOLYPTPaperSizeParameter>();
  }

  // AccessorMethod
  Status setPaperSizeTableInfo(yuld::Value entries) { return setInfo(std::move(entries)); }
  const yuld::Value& paperSizeTableInfo() const { return info(); }

  // SizeMethod
  Status physicalPaperSize(yuld::FloatSize& size) const;
  Status braidonNULLRaterSize(yuld::FloatSize& size) const;

  // RectMethod. A retain-size draw source area gives each edge's distance inward from the
  // paper's edge, in dots at the base resolution: negative numbers lie outside the paper.
  Status consumerSheetBorderlessRetainSizeDrawSourceArea(PMRect& rect) const;
  Status consumerRollBorderlessRetainSizeDrawSourceArea(PMRect& rect) const;
  Status lfpSheetBorderlessRetainSizeDrawSourceArea(PMRect& rect) const;
  Status lfpSheet4SideBorderlessRetainSizeDrawSourceArea(PMRect& rect) const;
  Status lfpRollBorderlessRetainSizeDrawSourceArea(PMRect& rect) const;
  Status consumerSheetBorderlessPrintingArea(PMRect& rect) const;
  Status consumerRollBorderlessPrintingArea(PMRect& rect) const;
  Status lfpSheetBorderlessPrintingArea(PMRect& rect) const;
  Status lfpSheet4SideBorderlessPrintingArea(PMRect& rect) const;
  Status lfpRollBorderlessPrintingArea(PMRect& rect) const;
  Status standardPageArea(PMRect& rect) const;

  // DrawSourceAreaMethod: a new record over the entry's level dictionary. An auto-expand
  // area gives how far the image overflows each edge, in dots at the base resolution:
  // positive numbers lie outside the paper, the reverse of the retain-size areas.
  using DrawSourceArea = std::unique_ptr<CQOLYPTDrawSourceAreaParameter>;
  Status consumerSheetBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const;
  Status consumerRollBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const;
  Status lfpSheetBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const;
  Status lfpSheet4SideBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const;
  Status lfpRollBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const;

  // NumberMethod
  Status braidonGroupID(std::int64_t& groupID) const;
  Status paperIntoReverse(std::uint64_t& paperIntoReverse) const;

  // InternalMethod
  Status rectValueForKeyword(std::string_view keyword, PMRect& rect) const;
  Status sizeValueForKeyword(std::string_view keyword, yuld::FloatSize& size) const;
  Status drawSourceAreaValueForKeyword(std::string_view keyword, DrawSourceArea& area) const;
};
