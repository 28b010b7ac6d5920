// A client of the shared library, as the driver's components are: the library loaded at
// run time and its functions looked up by name. It stays loaded until the process ends.
#pragma once

#include <YULDDataManager/YULDDataManager.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "Blocks.h"

struct LoadedLibrary {
  void* library = nullptr;
  decltype(&SendMessageToCoreDataManagerT) send = nullptr;
  decltype(&YDMStringCreate) stringCreate = nullptr;
  decltype(&YDMNumberCreate) numberCreate = nullptr;
  decltype(&YDMRelease) release = nullptr;

  LoadedLibrary() {
    library = dlopen(YULD_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    send = reinterpret_cast<decltype(send)>(dlsym(library, "SendMessageToCoreDataManagerT"));
    stringCreate = reinterpret_cast<decltype(stringCreate)>(dlsym(library, "YDMStringCreate"));
    numberCreate = reinterpret_cast<decltype(numberCreate)>(dlsym(library, "YDMNumberCreate"));
    release = reinterpret_cast<decltype(release)>(dlsym(library, "YDMRelease"));
  }
  bool ready() const { return send && stringCreate && numberCreate && release; }
};
