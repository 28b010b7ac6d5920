// The values that handlers hand to clients and take from them: keyword lists and settings
// as boundary objects, and settings dictionaries read from a block field.
#pragma once

#include <YULDDataManager/YDMObject.h>

#include <optional>
#include <string>
#include <vector>

#include "os/Setting.h"
#include "os/Status.h"
#include "os/Value.h"

namespace yuld {

// An array of strings in the same order.
Value stringListValue(const std::vector<std::string>& strings);

// A dictionary of strings with the same entries, in key order.
Value settingValue(const Setting& setting);

// The setting a client passed in a field: none for NULL; -50 for an object that is not a
// dictionary or holds a value that is not a string, since such a setting names no choice.
Status settingFromField(YDMObjectRef field, std::optional<Setting>& setting);

}  // namespace yuld
