/*
 * Loads the "OSPaperName" table and finds a size code in it by the part of a paper name before its
 * last ".". An entry is either one code or an array of candidates, and candidates can be resolved
 * only against an allowed list.
 */
#include "driverdata/OSPaperName.h"

#include <algorithm>

#include "driverdata/ResourceBundleTable.h"

namespace yuld {

std::string_view osPaperSizePart(std::string_view paperName) {
  // Only the last "." splits: "A.B.C" has the size part "A.B" and the source part "C".
  auto dot = paperName.rfind('.');
  return dot == std::string_view::npos ? paperName : paperName.substr(0, dot);
}

std::string_view osPaperSourcePart(std::string_view paperName) {
  auto dot = paperName.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : paperName.substr(dot + 1);
}

}  // namespace yuld

Status CQOLYPTOSPaperName::loadOSPaperName() {
  return yuld::loadResourceBundleFile(*this, "OSPaperName");
}

std::optional<std::string> CQOLYPTOSPaperName::paperSizeIDFromOSPaperName(
    std::string_view paperName) const {
  return paperSizeIDFromOSPaperName(paperName, std::nullopt);
}

std::optional<std::string> CQOLYPTOSPaperName::paperSizeIDFromOSPaperName(
    std::string_view paperName, const std::optional<std::vector<std::string>>& sizeRange) const {
  yuld::Value entry = dictionaryEntry(yuld::osPaperSizePart(paperName));
  if (const yuld::Array* candidates = entry.asArray(); candidates && sizeRange) {
    // The array's order decides, not the list's: candidates X, Y with allowed Y, X give X.
    for (const yuld::Value& candidate : *candidates) {
      const std::string* code = candidate.asString();
      if (code && std::find(sizeRange->begin(), sizeRange->end(), *code) != sizeRange->end()) {
        return *code;
      }
    }
    return std::nullopt;
  }
  // A single code is not checked against sizeRange. An array reaches this point only without a
  // list, and gives none.
  if (const std::string* code = entry.asString()) return *code;
  return std::nullopt;
}
