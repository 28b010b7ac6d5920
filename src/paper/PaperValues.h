// The texts and numbers that the paper computations read from current values and user
// custom papers, and the texts they write. Written and read without the C locale, so that
// a client running under a decimal-comma locale still gets "595.3".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "os/PMRect.h"
#include "os/Value.h"

class CQOLYPTPaperDataReader;
class CQOLYPTPaperSizeDataManager;
class CQOLYPTPaperSizeStandardization;

namespace yuld {

// The decimal number at the start of the text (white space skipped, a sign allowed); 0 when
// the text does not begin with one.
double leadingDouble(std::string_view text);
double leadingDouble(const std::optional<std::string>& text);

// Whether page expansion ("YULD_ExpaPage") is off: "0", or no value, as on a PPD without
// the option.
bool isPageExpansionOff(const std::optional<std::string>& expandPage);

// A paper with finite coordinates whose paper and page rectangles both have a width and a
// length: one that can be printed on.
bool isDrawablePaper(const PMRect& paperRect, const PMRect& pageRect);

// The output paper of an expansion by ratio, before it is stored: the paper scaled by the
// size percentage of the text, its four margins kept in points.
struct RatioExpandedPaper {
  PMRect paperRect;
  PMRect pageRect;
  double percent;  // the size percentage the text holds
};
// None when the text holds no number above 0, or when the scaled paper leaves no page inside
// its margins: a page rectangle that is inverted or empty, or sides beyond any double. A page
// however small is a page.
std::optional<RatioExpandedPaper> ratioExpandedPaper(const std::optional<std::string>& text,
                                                     const CQOLYPTPaperSizeStandardization& paper);
// The size percentage of the text when it makes the data manager's current paper such an
// output paper; any number above 0 before there is a current paper; none otherwise.
std::optional<double> usableSizePercent(const CQOLYPTPaperDataReader& dataManager,
                                        const std::optional<std::string>& text);

// The number with `precision` decimals, as "%.*f" writes it in the C locale.
std::string fixedText(double value, int precision);

// A number of a user custom paper ("width", "height", "top", "left", "bottom", "right"):
// a number, or a text that holds one; 0 when missing.
double customPaperNumber(const Value& customPaper, std::string_view key);

// The output custom paper choice of a user custom paper: the custom paper ID, "_", then its
// width, height, top, left, bottom and right with one decimal each, without separators.
std::string outputCustomPaperInfo(std::string_view customPaperID, const Value& customPaper);

// The custom paper ID of the i-th user custom paper in key order: 10000 + i.
std::string customPaperID(std::size_t index);

// The roll width in points: the code of the current "YULD_RoWd" choice read as a number;
// 0 without the option, the choice or a code.
double currentRollPaperWidth(const CQOLYPTPaperDataReader& dataManager);

// How the output paper matches the cut sheet of the current paper path: "1" within 14.17
// points in both directions, else "2" when it is wider or longer, else "0". The sheet is the
// PPD page size of the size code on the paper source; without a code, or for the
// user-defined size "-1", the width and length given.
std::string feedSourceMatchSize(const CQOLYPTPaperSizeDataManager& engine,
                                const std::optional<std::string>& sizeCode,
                                const std::string& paperSource, double width, double length);

}  // namespace yuld
