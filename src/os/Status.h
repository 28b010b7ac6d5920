// Status codes shared by the whole library.
#pragma once

#include <cstdint>

using Status = std::int32_t;

inline constexpr Status kNoErr = 0;
// Any failure that has no code of its own.
inline constexpr Status kParamErr = -50;
