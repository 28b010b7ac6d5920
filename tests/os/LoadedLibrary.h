// A shared object of the system that every test program has loaded already, with a
// function ("cos") and a data symbol ("signgam"): the code of a bundle under test.
#pragma once

#include <dlfcn.h>

#include <cmath>
#include <string>

namespace yuld::testing {

// The path of the loaded math library; empty when it cannot be found.
inline std::string mathLibraryPath() {
  Dl_info info{};
  double (*cosine)(double) = &::cos;
  if (::dladdr(reinterpret_cast<void*>(cosine), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

}  // namespace yuld::testing
