/*
 * Turns paper settings held as text or loosely typed values into numbers, and numbers back into
 * text. leadingDouble and fixedText are the two directions of that conversion, and most of the
 * other functions build on them. Missing or unreadable input generally becomes 0 or none instead
 * of an error, so a caller that needs a real size has to test for it. The size functions check
 * percentages against a paper's margins and compare the output paper with what a feed source
 * holds.
 */
#include "paper/PaperValues.h"

#include <array>
#include <charconv>
#include <cmath>

#include "driverdata/NumberText.h"
#include "engine/Vocabulary.h"
#include "os/Trace.h"
#include "paper/PaperDataReader.h"
#include "paper/PaperSizeDataManager.h"
#include "ppd/PPDChoice.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"
#include "ppd/PPDPageSize.h"
#include "ppd/PaperSizeStandardization.h"
#include "ppd/PaperTolerances.h"

namespace yuld {

namespace {

// Lists the characters itself, so the result does not depend on the locale as isspace does.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// Text after the number is ignored: " +12.5mm" gives 12.5, and "mm" gives 0.
double leadingDouble(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  // from_chars accepts a minus sign but not a leading plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  // from_chars reads the longest number at the start and never the locale's separator.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed | std::chars_format::scientific);
  // The finite test is needed because from_chars also reads "inf" and "nan" as numbers.
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

double leadingDouble(const std::optional<std::string>& text) {
  return text ? leadingDouble(std::string_view(*text)) : 0.0;
}

// Only a missing value or exactly "0" means off; other text, such as "0.0" or an empty string,
// counts as on.
bool isPageExpansionOff(const std::optional<std::string>& expandPage) {
  return !expandPage || *expandPage == "0";
}

// Each rectangle is tested on its own: finite coordinates and an area above zero. Whether the page
// lies inside the paper is not checked.
bool isDrawablePaper(const PMRect& paperRect, const PMRect& pageRect) {
  for (const PMRect& rect : {paperRect, pageRect}) {
    for (double coordinate : {rect.top, rect.left, rect.bottom, rect.right}) {
      if (!std::isfinite(coordinate)) return false;
    }
    if (!(rect.right > rect.left) || !(rect.bottom > rect.top)) return false;
  }
  return true;
}

std::optional<RatioExpandedPaper> ratioExpandedPaper(const std::optional<std::string>& text,
                                                     const CQOLYPTPaperSizeStandardization& paper) {
  // leadingDouble answers 0 for a text without a number and for one out of range.
  const double percent = leadingDouble(text);
  // Only the paper scales; the margins keep their size. At 50 percent, a paper 600 wide and 800
  // long with margins of 10 becomes 300 by 400, and its page runs from 10, 10 to bottom 390 and
  // right 290.
  const double width = percent * paper.width() / 100.0;
  const double length = percent * paper.length() / 100.0;
  const RatioExpandedPaper expanded{{0.0, 0.0, length, width},
                                    {paper.topMargin(), paper.leftMargin(),
                                     length - paper.bottomMargin(), width - paper.rightMargin()},
                                    percent};
  // Margins that meet or cross leave no page.
  if (!(percent > 0.0) || !isDrawablePaper(expanded.paperRect, expanded.pageRect)) {
    YULD_TRACE_NOTE(
        "size percentage \"%s\" leaves no page of %s x %s "
        "points within its margins",
        text.value_or("").c_str(), fixedText(paper.width(), 2).c_str(),
        fixedText(paper.length(), 2).c_str());
    return std::nullopt;
  }
  return expanded;
}

std::optional<double> usableSizePercent(const CQOLYPTPaperDataReader& dataManager,
                                        const std::optional<std::string>& text) {
  const std::shared_ptr<CQOLYPTPaperSizeDataManager>& engine = dataManager.paperSizeDataManager();
  const CQOLYPTPaperSizeStandardization* paper = engine ? engine->paperSize() : nullptr;
  // Without a paper there are no margins to check against, so a percentage above 0 is enough.
  if (paper == nullptr) {
    const double percent = leadingDouble(text);
    return percent > 0.0 ? std::optional<double>(percent) : std::nullopt;
  }
  const std::optional<RatioExpandedPaper> expanded = ratioExpandedPaper(text, *paper);
  if (!expanded) return std::nullopt;
  return expanded->percent;
}

std::string fixedText(double value, int precision) {
  // The largest double has 309 digits before the point, so with sign and point the buffer holds
  // any finite value up to a precision of 89. A result that does not fit gives an empty string.
  std::array<char, 400> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, precision);
  if (error != std::errc()) return std::string();
  return std::string(buffer.data(), end);
}

double customPaperNumber(const Value& customPaper, std::string_view key) {
  const Dictionary* paper = customPaper.asDictionary();
  if (!paper) return 0.0;
  // A missing key and a value that is no number both read as 0, so the result cannot tell them
  // from a stored 0.
  return doubleFromValue(paper->get(key)).value_or(0.0);
}

std::string outputCustomPaperInfo(std::string_view customPaperID, const Value& customPaper) {
  std::string info(customPaperID);
  info += '_';
  // The order of the keys is part of the result, and no separator follows a number. ID 10000 with
  // width 595 and height 842 starts "10000_595.0842.0"; sizes that round to the same tenth give
  // the same text.
  for (const char* key : {"width", "height", "top", "left", "bottom", "right"}) {
    info += fixedText(customPaperNumber(customPaper, key), 1);
  }
  return info;
}

// Index 0 gives "10000" and index 3 gives "10003".
std::string customPaperID(std::size_t index) { return std::to_string(10000 + index); }

// The width comes from the code of the currently selected choice, not from the selected value
// itself. It is 0 when a link in that chain is missing or the code does not start with a number.
double currentRollPaperWidth(const CQOLYPTPaperDataReader& dataManager) {
  CQOLYPTPPDOptionManager* options = dataManager.ppdOptionManager();
  if (!options) return 0.0;
  std::shared_ptr<CQOLYPTPPDOption> option = options->ppdOptionForKeyword(kRollWidthKeyword);
  std::optional<std::string> current = dataManager.dataValueForKeyword(kRollWidthKeyword);
  if (!option || !current) return 0.0;
  std::shared_ptr<CQOLYPTPPDChoice> choice = option->ppdChoiceForChoice(*current);
  return choice ? leadingDouble(std::string_view(choice->code())) : 0.0;
}

std::string feedSourceMatchSize(const CQOLYPTPaperSizeDataManager& engine,
                                const std::optional<std::string>& sizeCode,
                                const std::string& paperSource, double width, double length) {
  // A size code other than the custom one replaces the width and length passed in with those of
  // its page size; they count only for a custom size or when there is no code.
  if (sizeCode && *sizeCode != kCustomSizeCode) {
    const std::string osName =
        engine.osPaperNameFromYULDPaperName(driverPaperName(*sizeCode, paperSource));
    std::shared_ptr<CQOLYPTPPDPageSize> pageSize = engine.ppdPageSizeForPageSize(osName);
    // A size that cannot be looked up is reported as matching, as is a missing output paper below.
    if (!pageSize || !pageSize->paperSize()) return "1";
    width = pageSize->paperSize()->width();
    length = pageSize->paperSize()->length();
  }
  const CQOLYPTPaperSizeStandardization* output = engine.outputPaperSize();
  if (!output) return "1";
  const double widthDif = output->width() - width;
  const double lengthDif = output->length() - length;
  if (std::fabs(widthDif) < kFeedSourceMatchTolerance &&
      std::fabs(lengthDif) < kFeedSourceMatchTolerance) {
    return "1";
  }
  // One larger side is enough for "2": output 612 by 792 against 595 by 842 differs by 17 and -50,
  // so once outside the tolerance it gives "2". "0" remains for output that is larger on neither
  // side.
  return widthDif > 0.0 || lengthDif > 0.0 ? "2" : "0";
}

}  // namespace yuld
