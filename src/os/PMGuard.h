// The failure boundary of a print-manager operation: anything thrown inside becomes -50, traced
// with the name of the operation that called the guard.
#pragma once

#include <source_location>
#include <utility>

#include "os/Status.h"
#include "os/Trace.h"

namespace yuld {

template <class Operation>
Status guardStatus(Operation&& operation,
                   std::source_location where = std::source_location::current()) noexcept {
  try {
    return std::forward<Operation>(operation)();
  } catch (...) {
    YULD_CAUGHT(where.function_name());
    return kParamErr;
  }
}

}  // namespace yuld
