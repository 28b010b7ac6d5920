// One entry or table of the command specifications or convert tables files.
#pragma once

#include "driverdata/DictionaryRecord.h"
#include "driverdata/Preference.h"

// Both record kinds answer their rows the same way.
class CQOLYPTConvertRowsRecord : public CQOLYPTDictionaryRecord {
 public:
  // The "ConvertTable" array of rows, or none.
  yuld::Value convertTable() const {
    return yuld::valueIfType(infoEntry("ConvertTable"), yuld::ValueType::Array);
  }
};

class CQOLYPTConvertTableParameter : public CQOLYPTConvertRowsRecord {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTConvertTableParameter> create() {
    return yuldCreateUnique<CQOLYPTConvertTableParameter>();
  }

  // AccessorMethod
  Status setConvertTableInfo(yuld::Value table) { return setInfo(std::move(table)); }
  const yuld::Value& getConvertTableInfo() const { return info(); }
};
