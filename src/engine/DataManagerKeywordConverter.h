// The engine keeps the PPD's paper keywords "PageSize" and "PageRegion"; clients see
// them as "YULD_PageSize" and "YULD_PageRegion". Every other keyword is the same in
// both forms. Matching is exact and case-sensitive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/Setting.h"
#include "os/Value.h"

// It has no instances of its own; the handler base derives from it to offer the same
// operations to every handler.
class CQOLYPTDataManagerKeywordConverter {
 public:
  // UtilityMethod
  static std::string exportDataKeyword(std::string_view keyword);
  static std::string dataManagerKeyword(std::string_view keyword);
  // A string keyword converted; any other value (none included) handed back as it is.
  static yuld::Value exportDataKeyword(const yuld::Value& keyword);
  static yuld::Value dataManagerKeyword(const yuld::Value& keyword);
  // New lists, element by element in order; elements that are not strings stay.
  static std::vector<std::string> exportDataKeywrods(const std::vector<std::string>& keywords);
  static std::vector<std::string> dataManagerKeywrords(const std::vector<std::string>& keywords);
  static yuld::Array exportDataKeywrods(const yuld::Array& keywords);
  static yuld::Array dataManagerKeywrords(const yuld::Array& keywords);
  // New dictionaries with each key converted and the same values. Where both forms of a
  // keyword are keys, the one met last wins.
  static yuld::Dictionary exportPrintingData(const yuld::Dictionary& printingData);
  static yuld::Dictionary dataManagerPrintingData(const yuld::Dictionary& printingData);
  static yuld::Setting exportPrintingData(const yuld::Setting& printingData);
  static yuld::Setting dataManagerPrintingData(const yuld::Setting& printingData);

 protected:
  CQOLYPTDataManagerKeywordConverter() = default;
};
