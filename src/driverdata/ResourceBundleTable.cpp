#include "driverdata/ResourceBundleTable.h"

#include "driverdata/DataManagerWrapperBundle.h"
#include "driverdata/Preference.h"
#include "os/Trace.h"

namespace yuld {

Status loadResourceBundleFile(CQOLYPTPreference& table, std::string_view name) {
  try {
    auto bundle = CQOLYPTDataManagerWrapperBundle::create();
    if (!bundle) {
      YULD_TRACE_NOTE("cannot read %.*s: the library's resource bundle is not open",
                      static_cast<int>(name.size()), name.data());
      return kParamErr;
    }
    auto path = bundle->pathForResource(name, "plist");
    if (!path) {
      YULD_TRACE_NOTE("the library's resources have no %.*s.plist", static_cast<int>(name.size()),
                      name.data());
      return kParamErr;
    }
    return table.loadPreference(*path);
  } catch (...) {
    YULD_CAUGHT("loadResourceBundleFile");
    return kParamErr;
  }
}

}  // namespace yuld
