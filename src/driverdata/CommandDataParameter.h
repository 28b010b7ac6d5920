// One entry of the command data ("PaperSize", "Media", "TZRMediaID").
#pragma once

#include "driverdata/DictionaryRecord.h"
#include "driverdata/Preference.h"

class CQOLYPTCommandDataParameter : public CQOLYPTDictionaryRecord {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTCommandDataParameter> create() {
    return yuldCreateUnique<CQOLYPTCommandDataParameter>();
  }

  // AccessorMethod
  Status setCommandDataInfo(yuld::Value entry) { return setInfo(std::move(entry)); }
  const yuld::Value& commandDataInfo() const { return info(); }
};
