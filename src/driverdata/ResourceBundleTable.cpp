#include "driverdata/ResourceBundleTable.h"

#include "driverdata/DataManagerWrapperBundle.h"
#include "driverdata/Preference.h"
#include "os/Trace.h"

namespace yuld {

Status loadResourceBundleFile(CQOLYPTPreference& table, std::string_view name) {
  try {
    auto bundle = CQOLYPTDataManagerWrapperBundle::create();
    if (!bundle) return kParamErr;
    auto path = bundle->pathForResource(name, "plist");
    if (!path) return kParamErr;
    return table.loadPreference(*path);
  } catch (...) {
    YULD_CAUGHT("loadResourceBundleFile");
    return kParamErr;
  }
}

}  // namespace yuld
