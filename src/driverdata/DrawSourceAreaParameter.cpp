/*
 * Turns stored expansion areas into rectangles: a level is picked from the held dictionary, and
 * its array of four numbers is read into a PMRect.
 */
#include "driverdata/DrawSourceAreaParameter.h"

#include <array>

#include "driverdata/NumberText.h"

namespace yuld {

Status rectFromValue(const Value& value, PMRect& rect) {
  const Array* items = value.asArray();
  if (!items || items->size() != 4) return kParamErr;
  // The edges gather here first, so a bad fourth entry leaves the caller's rectangle as it was.
  std::array<double, 4> numbers{};
  for (std::size_t i = 0; i < 4; ++i) {
    auto number = doubleFromValue((*items)[i]);
    if (!number) return kParamErr;
    numbers[i] = *number;
  }
  rect = {numbers[0], numbers[1], numbers[2], numbers[3]};
  return kNoErr;
}

}  // namespace yuld

Status CQOLYPTDrawSourceAreaParameter::drawSourceAreaForExpansion(
    const std::optional<std::string>& expansion, PMRect& drawSourceArea) const {
  const yuld::Dictionary* areas = info().asDictionary();
  if (!areas) return kParamErr;
  if (expansion) return yuld::rectFromValue(areas->get(*expansion), drawSourceArea);
  // The files give the levels no order; the lowest key is a fixed choice.
  const yuld::Dictionary::Entry* lowest = nullptr;
  for (const auto& entry : areas->entries()) {
    // Keys compare as text, so "10" comes before "2".
    if (!lowest || entry.first < lowest->first) lowest = &entry;
  }
  if (!lowest) return kParamErr;
  return yuld::rectFromValue(lowest->second, drawSourceArea);
}
