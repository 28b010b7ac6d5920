/*
 * Finds a named plist in the library's resource bundle and loads it into the table it is given.
 * The look-up has three ways to fail, the bundle object, the bundle itself and the resource, and
 * each leaves its own trace note but the same status.
 */
#include "driverdata/ResourceBundleTable.h"

#include "driverdata/DataManagerWrapperBundle.h"
#include "driverdata/Preference.h"
#include "os/Bundle.h"
#include "os/Trace.h"

namespace yuld {

Status loadResourceBundleFile(CQOLYPTPreference& table, std::string_view name) {
  try {
    auto bundle = CQOLYPTDataManagerWrapperBundle::create();
    if (!bundle) {
      // The name is a string view and need not end in a null character, so its length is printed
      // along with it.
      YULD_TRACE_NOTE("cannot read %.*s: the library's resource bundle is not open",
                      static_cast<int>(name.size()), name.data());
      return kParamErr;
    }
    auto path = bundle->pathForResource(name, "plist");
    if (!path) {
      // Without the bundle beside the library, every table of it is missing.
      if (!bundle->nsBundle()) {
        YULD_TRACE_NOTE(
            "the library's resource bundle %s is neither beside the library nor "
            "at %s under the root folder",
            std::string(CQOLYPTDataManagerWrapperBundle::bundleFolderName()).c_str(),
            std::string(CQOLYPTDataManagerWrapperBundle::installPath()).c_str());
        return kParamErr;
      }
      YULD_TRACE_NOTE("the library's resource bundle %s has no %.*s.plist",
                      bundle->nsBundle()->path().c_str(), static_cast<int>(name.size()),
                      name.data());
      return kParamErr;
    }
    // From here the table's own load status is the answer.
    return table.loadPreference(*path);
  } catch (...) {
    YULD_CAUGHT("loadResourceBundleFile");
    return kParamErr;
  }
}

}  // namespace yuld
