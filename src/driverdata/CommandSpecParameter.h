// One entry of the command specifications file.
#pragma once

#include "driverdata/ConvertTableParameter.h"

// Adds only typed names over the shared record; rows are read through the inherited
// convertTable(), which answers none unless "ConvertTable" holds an array.
class CQOLYPTCommandSpecParameter : public CQOLYPTConvertRowsRecord {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTCommandSpecParameter> create() {
    return yuldCreateUnique<CQOLYPTCommandSpecParameter>();
  }

  // AccessorMethod
  Status setCommandSpecInfo(yuld::Value entry) { return setInfo(std::move(entry)); }
  const yuld::Value& getCommandSpecInfo() const { return info(); }
};
