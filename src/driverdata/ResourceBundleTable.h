// Loading a table from a property list of the library's resource bundle.
#pragma once

#include <string_view>

#include "os/Status.h"

class CQOLYPTPreference;

namespace yuld {

// Finds the resource of that name and type "plist" through a new resource bundle object
// and loads it into the table; -50 when the bundle or the resource is missing.
Status loadResourceBundleFile(CQOLYPTPreference& table, std::string_view name);

}  // namespace yuld
