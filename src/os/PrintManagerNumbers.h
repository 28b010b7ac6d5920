// The numbers that entries of tickets, templates and print settings hold, read as the
// print manager's typed getters read them (shared by its sources only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "os/PMRect.h"
#include "os/Value.h"

namespace yuld::pm {

std::optional<double> realOf(const Value& value);
// None for a number that is no 32-bit integer (a fraction, out of range, unsigned).
std::optional<std::int32_t> int32Of(const Value& value);
// The numbers of an array of exactly `count` numbers.
bool realsOf(const Value& value, std::size_t count, double* out);
bool int32sOf(const Value& value, std::size_t count, std::int32_t* out);
// A rectangle is an array of four numbers: top, left, bottom, right.
bool rectOf(const Value& value, PMRect* rect);

}  // namespace yuld::pm
