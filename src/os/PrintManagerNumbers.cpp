
/*
 * Reads numbers out of generic values, answering none or false when one does not fit. The array
 * readers check the length first, then pass elements through the matching single-number reader, so
 * one bad element fails the whole array.
 */
#include "os/PrintManagerNumbers.h"

#include <cmath>
#include <limits>

namespace yuld::pm {

std::optional<double> realOf(const Value& value) {
  const Number* number = value.asNumber();
  if (number == nullptr) return std::nullopt;
  return number->realValue();
}

std::optional<std::int32_t> int32Of(const Value& value) {
  const Number* number = value.asNumber();
  if (number == nullptr) return std::nullopt;
  if (number->isFloat()) {
    double real = number->real;
    // Negating the range test also refuses NaN, which fails both comparisons; the cast below is
    // undefined outside the range. 3.0 gives 3, 2.5 gives none.
    if (!(real >= std::numeric_limits<std::int32_t>::min() &&
          real <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(real) != real) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(real);
  }
  // The flag alone refuses a number, even an unsigned 5.
  if (number->isUnsigned || number->integer < std::numeric_limits<std::int32_t>::min() ||
      number->integer > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number->integer);
}

bool realsOf(const Value& value, std::size_t count, double* out) {
  const Array* array = value.asArray();
  if (array == nullptr || array->size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<double> real = realOf((*array)[i]);
    // Elements before the bad one are already in `out`.
    if (!real) return false;
    out[i] = *real;
  }
  return true;
}

bool int32sOf(const Value& value, std::size_t count, std::int32_t* out) {
  const Array* array = value.asArray();
  if (array == nullptr || array->size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::int32_t> integer = int32Of((*array)[i]);
    if (!integer) return false;
    out[i] = *integer;
  }
  return true;
}

bool rectOf(const Value& value, PMRect* rect) {
  // A local buffer keeps the caller's rectangle untouched on failure.
  double sides[4];
  if (!realsOf(value, 4, sides)) return false;
  *rect = {sides[0], sides[1], sides[2], sides[3]};
  return true;
}

}  // namespace yuld::pm
