// One section of the printer information file, with the defaults of its readers.
#pragma once

#include <cstdint>
#include <string_view>

#include "driverdata/DictionaryRecord.h"
#include "driverdata/Preference.h"

class CQOLYPTPrinterInfoParameter : public CQOLYPTDictionaryRecord {
 public:
  static constexpr double kDefaultBaseResolution = 360.0;

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPrinterInfoParameter> create() {
    return yuldCreateUnique<CQOLYPTPrinterInfoParameter>();
  }

  // AccessorMethod
  Status setPrinterInfoInfo(yuld::Value section) { return setInfo(std::move(section)); }
  const yuld::Value& printerInfoInfo() const { return info(); }
  // "BaseResolution", 360.0 when absent or not a number.
  double baseResolution() const;
  // "CDClipPrintAttribute" itself, or none.
  yuld::Value cdClipPrintAttribute() const { return infoEntry("CDClipPrintAttribute"); }
  // "CommandType", 0 when absent.
  std::uint64_t commandType() const;
  // The entry as a double; -50 with `res` untouched when absent or not a number.
  Status resValueForKeyword(std::string_view keyword, double& res) const;
};
