// The shape shared by the records that tables hand out for one question: one entry's
// dictionary, held as the table holds it (the same object, not a copy).
#pragma once

#include <utility>

#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTDictionaryRecord {
 public:
  virtual ~CQOLYPTDictionaryRecord() = default;

  // InitializeCleanupMethod
  virtual Status initializeClass() {
    mInfoP = {};
    return kNoErr;
  }

 protected:
  Status setInfo(yuld::Value info) {
    mInfoP = std::move(info);
    return kNoErr;
  }
  const yuld::Value& info() const { return mInfoP; }
  // The entry of the held dictionary; none when absent or when no dictionary is held.
  yuld::Value infoEntry(std::string_view key) const {
    const yuld::Dictionary* dictionary = mInfoP.asDictionary();
    return dictionary ? dictionary->get(key) : yuld::Value();
  }

 private:
  yuld::Value mInfoP;
};
