// The base of every table backed by one property-list file: the file's contents and its
// POSIX permission, loaded by path and saved back with that permission.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "os/Status.h"
#include "os/Trace.h"
#include "os/Value.h"

namespace yuld {

// The value when it is of that kind, else none.
inline Value valueIfType(Value value, ValueType type) {
  return value.type() == type ? value : Value();
}

}  // namespace yuld

// Two-phase construction shared by the tables and their records: construct, run the
// virtual initializeClass() chain, and answer none when it fails.
template <class T>
std::shared_ptr<T> yuldCreateShared() {
  try {
    auto object = std::make_shared<T>();
    if (object->initializeClass() != kNoErr) return nullptr;
    return object;
  } catch (...) {
    YULD_CAUGHT(__PRETTY_FUNCTION__);
    return nullptr;
  }
}

template <class T>
std::unique_ptr<T> yuldCreateUnique() {
  try {
    auto object = std::make_unique<T>();
    if (object->initializeClass() != kNoErr) return nullptr;
    return object;
  } catch (...) {
    YULD_CAUGHT(__PRETTY_FUNCTION__);
    return nullptr;
  }
}

class CQOLYPTPreference {
 public:
  static constexpr std::uint32_t kDefaultPermission = 0666;

  // InitializeCleanupMethod
  CQOLYPTPreference() = default;
  virtual ~CQOLYPTPreference() { cleanUpClass(); }
  CQOLYPTPreference(const CQOLYPTPreference&) = delete;
  CQOLYPTPreference& operator=(const CQOLYPTPreference&) = delete;
  static std::shared_ptr<CQOLYPTPreference> create() {
    return yuldCreateShared<CQOLYPTPreference>();
  }
  virtual Status initializeClass();
  Status cleanUpClass();

  // PreferenceMethod
  // Replaces the held contents by the file's; a failed read changes nothing.
  Status loadPreference(const std::string& path);
  // Writes the held contents with the remembered permission.
  Status savePreference(const std::string& path);

  // AccessorMethod
  const yuld::Value& preferenceData() const { return mPreferenceDataP; }
  yuld::ValueType preferenceDataClass() const { return mPreferenceDataP.type(); }
  std::uint32_t permissionInfo() const { return mPermissionInfo; }

 protected:
  // As loadPreference; `fileStatus` tells whether the file's bytes could be read at all.
  Status loadPreference(const std::string& path, Status& fileStatus);
  // A table that never writes its contents shares the tree parsed once with every other
  // reader of the same file; the others get trees of their own.
  virtual bool isReadOnly() const { return false; }
  // The held contents when they are a dictionary, else none.
  yuld::Value dictionaryData() const;
  // The entry of the held dictionary, none when absent or when no dictionary is held.
  yuld::Value dictionaryEntry(std::string_view key) const;
  // A new record over the entry (also over an absent one), given to it with `set`; none
  // when no dictionary is held or the record cannot be made.
  template <class Record>
  std::unique_ptr<Record> entryRecord(std::string_view key,
                                      Status (Record::*set)(yuld::Value)) const {
    if (!mPreferenceDataP.isDictionary()) return nullptr;
    auto record = Record::create();
    if (record) ((*record).*set)(dictionaryEntry(key));
    return record;
  }

  yuld::Value mPreferenceDataP;
  std::uint32_t mPermissionInfo = kDefaultPermission;
};
