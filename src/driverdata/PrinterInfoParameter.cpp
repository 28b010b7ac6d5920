/*
 * Turns entries of one section into typed values, answering a default or an error status when the
 * entry cannot be used.
 */
#include "driverdata/PrinterInfoParameter.h"

#include "driverdata/NumberText.h"

double CQOLYPTPrinterInfoParameter::baseResolution() const {
  double resolution = kDefaultBaseResolution;
  if (resValueForKeyword("BaseResolution", resolution) != kNoErr) return kDefaultBaseResolution;
  return resolution;
}

std::uint64_t CQOLYPTPrinterInfoParameter::commandType() const {
  auto number = yuld::integerFromNumber(infoEntry("CommandType"));
  // A stored 0 and a missing entry give the same answer, so a caller cannot tell them apart.
  return number ? static_cast<std::uint64_t>(*number) : 0;
}

Status CQOLYPTPrinterInfoParameter::resValueForKeyword(std::string_view keyword,
                                                       double& res) const {
  auto value = yuld::doubleFromValue(infoEntry(keyword));
  if (!value) return kParamErr;
  res = *value;
  return kNoErr;
}
