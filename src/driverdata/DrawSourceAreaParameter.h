// The auto-expand draw-source areas of one paper: expansion level to rectangle, each edge
// the overflow of the image beyond the paper's edge (positive outside).
#pragma once

#include <optional>
#include <string>

#include "driverdata/DictionaryRecord.h"
#include "driverdata/PaperGeometry.h"
#include "driverdata/Preference.h"

class CQOLYPTDrawSourceAreaParameter : public CQOLYPTDictionaryRecord {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTDrawSourceAreaParameter> create() {
    return yuldCreateUnique<CQOLYPTDrawSourceAreaParameter>();
  }

  // AccessorMethod
  Status setDrawSourceAreaInfo(yuld::Value areas) { return setInfo(std::move(areas)); }
  const yuld::Value& drawSourceAreaInfo() const { return info(); }
  // The area of the level; without a level, that of the lowest level key. -50 with the
  // rectangle untouched when the level is missing or its area is not four numbers.
  Status drawSourceAreaForExpansion(const std::optional<std::string>& expansion,
                                    PMRect& drawSourceArea) const;
};

namespace yuld {

// Four numbers (or numeric texts) as top, left, bottom, right.
Status rectFromValue(const Value& value, PMRect& rect);

}  // namespace yuld
