// The failure boundary of a print-manager operation: anything thrown inside becomes -50, traced
// with the name of the operation that called the guard.
#pragma once

#include <utility>

#include "os/Status.h"
#include "os/Trace.h"

namespace yuld {

template <class Operation>
Status guardStatus(Operation&& operation, const char* caller = __builtin_FUNCTION()) noexcept {
  try {
    return std::forward<Operation>(operation)();
  } catch (...) {
    YULD_CAUGHT(caller);
    return kParamErr;
  }
}

}  // namespace yuld
