// The failure boundary of a print-manager operation: anything thrown inside becomes -50.
#pragma once

#include <utility>

#include "os/Status.h"

namespace yuld {

template <class Operation>
Status guardStatus(Operation&& operation) noexcept {
  try {
    return std::forward<Operation>(operation)();
  } catch (...) {
    return kParamErr;
  }
}

}  // namespace yuld
