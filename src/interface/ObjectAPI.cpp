// The C interface to the boundary objects, over yuld::Value.
#include <YULDDataManager/YDMObject.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "os/Text.h"
#include "os/Trace.h"
#include "os/Value.h"

using yuld::Value;

namespace {

// Writes the number converted to T; answers whether the conversion was exact.
template <typename T>
bool storeExact(const yuld::Number& number, void* out) {
  // A failed conversion still yields a usable value: it is clamped, truncated or rounded and
  // written out, and only the answer tells that it is not the number itself.
  T result{};
  bool exact = false;
  if (number.isFloat()) {
    const double real = number.real;
    if constexpr (std::is_floating_point_v<T>) {
      result = static_cast<T>(real);
      // NaN never equals itself, so it is tested apart and counts as exact. 0.5 survives the trip
      // through float and back, while 0.1 comes back different and is inexact.
      exact = std::isnan(real) || static_cast<double>(result) == real;
    } else {
      // The minimum of a signed integer type is a power of two, which a double holds exactly. The
      // maximum of a 64-bit type is not, so the upper bound below is tested as -lowest: for int8
      // the range runs from -128 up to but not including 128.
      constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
      if (std::isnan(real)) {
        result = 0;
      } else if (real < lowest) {
        result = std::numeric_limits<T>::min();
      } else if (real >= -lowest) {
        result = std::numeric_limits<T>::max();
      } else {
        // The range checks above must come first, because casting a double outside the range of T
        // is undefined. The cast drops the fraction: 2.75 becomes 2 and is inexact.
        result = static_cast<T>(real);
        exact = static_cast<double>(result) == real;
      }
    }
  } else if (number.isUnsigned) {
    // Above every signed type: an integer type gets the low bits, a float the nearest value.
    const auto integer = static_cast<std::uint64_t>(number.integer);
    // For an integer type exact stays false, since no signed type can hold such a number.
    result = static_cast<T>(integer);
    if constexpr (std::is_floating_point_v<T>) {
      exact = static_cast<long double>(result) == static_cast<long double>(integer);
    }
  } else {
    const std::int64_t integer = number.integer;
    result = static_cast<T>(integer);
    if constexpr (std::is_floating_point_v<T>) {
      // A float can round a large integer: 16777217 becomes 16777216, and the comparison answers
      // inexact.
      exact = static_cast<long double>(result) == static_cast<long double>(integer);
    } else {
      // The cast has already wrapped a number that is too large: 300 as int8 gives 44, and this
      // range test reports it as inexact.
      exact = integer >= std::numeric_limits<T>::min() && integer <= std::numeric_limits<T>::max();
    }
  }
  // Copied by bytes because the client's buffer may be unaligned for T.
  std::memcpy(out, &result, sizeof result);
  return exact;
}

// The client's value of type T, which may lie unaligned.
template <typename T>
T readAs(const void* value) {
  T result;
  std::memcpy(&result, value, sizeof result);
  return result;
}

// The Value is a temporary at the call sites, gone at the end of the expression. Pointers taken
// through it stay good afterwards only because the caller holds its own reference to the object.
Value lent(YDMObjectRef ref) { return Value::retaining(ref); }

}  // namespace

// A function that may fail inside (allocation, a count beyond what a container holds)
// catches every failure: nothing escapes to a C caller, who gets NULL instead.
extern "C" {

// The constant outlasts the temporary Value it is taken from, so the boolean object must not
// depend on that Value to stay alive.
const YDMObjectRef kYDMBooleanTrue = Value::boolean(true).ref();
const YDMObjectRef kYDMBooleanFalse = Value::boolean(false).ref();

// The cast carries the number over unchanged, so YDMType and the internal type enumeration must
// keep the same numbering.
YDMType YDMGetType(YDMObjectRef object) { return static_cast<YDMType>(lent(object).type()); }

YDMObjectRef YDMRetain(YDMObjectRef object) { return lent(object).retainedRef(); }

// The temporary takes over the caller's reference and gives it up when it is destroyed at the end
// of the statement.
void YDMRelease(YDMObjectRef object) { Value::adopting(object); }

int YDMEqual(YDMObjectRef a, YDMObjectRef b) { return lent(a) == lent(b) ? 1 : 0; }

YDMObjectRef YDMStringCreate(const char* utf8) {
  if (utf8 == nullptr || !yuld::isValidUTF8(utf8)) return nullptr;
  try {
    return Value::string(utf8).retainedRef();
  } catch (...) {
    YULD_CAUGHT("YDMStringCreate");
    return nullptr;
  }
}

const char* YDMStringGetUTF8(YDMObjectRef string) {
  const std::string* text = lent(string).asString();
  // The text belongs to the string object and must not be used after the caller's last reference
  // to it is gone.
  return text ? text->c_str() : nullptr;
}

YDMObjectRef YDMNumberCreate(YDMNumberType type, const void* value) {
  if (value == nullptr) return nullptr;
  yuld::Number number;
  // Cast before the type is checked; an unknown type leaves through the default case below, before
  // any object is made from it.
  number.type = static_cast<yuld::NumberType>(type);
  switch (type) {
    case YDMNumberSInt8:
      number.integer = readAs<std::int8_t>(value);
      break;
    case YDMNumberSInt16:
      number.integer = readAs<std::int16_t>(value);
      break;
    case YDMNumberSInt32:
      number.integer = readAs<std::int32_t>(value);
      break;
    case YDMNumberSInt64:
      number.integer = readAs<std::int64_t>(value);
      break;
    case YDMNumberFloat32:
      // Widening a float to double loses nothing, so reading it back as Float32 is exact.
      number.real = readAs<float>(value);
      break;
    case YDMNumberFloat64:
      number.real = readAs<double>(value);
      break;
    default:
      return nullptr;
  }
  try {
    return Value::number(number).retainedRef();
  } catch (...) {
    YULD_CAUGHT("YDMNumberCreate");
    return nullptr;
  }
}

YDMNumberType YDMNumberGetType(YDMObjectRef number) {
  const yuld::Number* n = lent(number).asNumber();
  // An object that is not a number answers type 0.
  return n ? static_cast<YDMNumberType>(n->type) : static_cast<YDMNumberType>(0);
}

int YDMNumberGetValue(YDMObjectRef number, YDMNumberType type, void* out) {
  const yuld::Number* n = lent(number).asNumber();
  // A 0 from here leaves out untouched, whereas a 0 from storeExact comes with an inexact value
  // written to it.
  if (n == nullptr || out == nullptr) return 0;
  switch (type) {
    case YDMNumberSInt8:
      return storeExact<std::int8_t>(*n, out);
    case YDMNumberSInt16:
      return storeExact<std::int16_t>(*n, out);
    case YDMNumberSInt32:
      return storeExact<std::int32_t>(*n, out);
    case YDMNumberSInt64:
      return storeExact<std::int64_t>(*n, out);
    case YDMNumberFloat32:
      return storeExact<float>(*n, out);
    case YDMNumberFloat64:
      return storeExact<double>(*n, out);
  }
  return 0;
}

int YDMBooleanGetValue(YDMObjectRef boolean) {
  // An object that is not a boolean answers 0, the same as false.
  return lent(boolean).asBoolean().value_or(false) ? 1 : 0;
}

YDMObjectRef YDMArrayCreate(const YDMObjectRef* values, size_t count) {
  // A null pointer is accepted with a count of 0 and makes an empty array.
  if (values == nullptr && count != 0) return nullptr;
  try {
    yuld::Array items;
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      // One NULL element refuses the whole array; the elements collected so far are let go with
      // items.
      if (values[i] == nullptr) return nullptr;
      items.push_back(lent(values[i]));
    }
    return Value::array(std::move(items)).retainedRef();
  } catch (...) {
    YULD_CAUGHT("YDMArrayCreate");
    return nullptr;
  }
}

size_t YDMArrayGetCount(YDMObjectRef array) {
  const yuld::Array* items = lent(array).asArray();
  return items ? items->size() : 0;
}

YDMObjectRef YDMArrayGetValueAtIndex(YDMObjectRef array, size_t index) {
  const yuld::Array* items = lent(array).asArray();
  if (items == nullptr || index >= items->size()) return nullptr;
  // Lent, not retained: a caller that wants to keep the element beyond the array must retain it,
  // and must not release it otherwise.
  return (*items)[index].ref();
}

YDMObjectRef YDMDictionaryCreate(const YDMObjectRef* keys, const YDMObjectRef* values,
                                 size_t count) {
  if ((keys == nullptr || values == nullptr) && count != 0) return nullptr;
  try {
    yuld::Dictionary entries;
    for (size_t i = 0; i < count; ++i) {
      // The key's text is read in place from the client's string object, which has to stay alive
      // during the call.
      const std::string* key = lent(keys[i]).asString();
      // A key that is not a string or a NULL value refuses the whole dictionary, so no partly
      // filled one is handed out.
      if (key == nullptr || values[i] == nullptr) return nullptr;
      entries.set(*key, lent(values[i]));
    }
    return Value::dictionary(std::move(entries)).retainedRef();
  } catch (...) {
    YULD_CAUGHT("YDMDictionaryCreate");
    return nullptr;
  }
}

size_t YDMDictionaryGetCount(YDMObjectRef dictionary) {
  const yuld::Dictionary* entries = lent(dictionary).asDictionary();
  return entries ? entries->size() : 0;
}

YDMObjectRef YDMDictionaryGetValue(YDMObjectRef dictionary, YDMObjectRef key) {
  const yuld::Dictionary* entries = lent(dictionary).asDictionary();
  const std::string* name = lent(key).asString();
  if (entries == nullptr || name == nullptr) return nullptr;
  const Value* value = entries->find(*name);
  // Lent like an array element. NULL stands for a missing key as well as for arguments of the
  // wrong type.
  return value ? value->ref() : nullptr;
}

void YDMDictionaryGetKeysAndValues(YDMObjectRef dictionary, YDMObjectRef* keys,
                                   YDMObjectRef* values) {
  const yuld::Dictionary* entries = lent(dictionary).asDictionary();
  if (entries == nullptr) return;
  try {
    for (size_t i = 0; i < entries->size(); ++i) {
      // Either array may be left out. One that is given needs room for as many references as
      // YDMDictionaryGetCount answers, since no length is passed in.
      if (keys != nullptr) keys[i] = entries->keyObject(i).ref();
      if (values != nullptr) values[i] = entries->entries()[i].second.ref();
    }
  } catch (...) {
    YULD_CAUGHT("YDMDictionaryGetKeysAndValues");
  }
}

YDMObjectRef YDMDataCreate(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr && length != 0) return nullptr;
  try {
    return Value::data(yuld::Bytes(bytes, bytes + length)).retainedRef();
  } catch (...) {
    YULD_CAUGHT("YDMDataCreate");
    return nullptr;
  }
}

const uint8_t* YDMDataGetBytes(YDMObjectRef data) {
  const yuld::Bytes* bytes = lent(data).asData();
  return bytes ? bytes->data() : nullptr;
}

size_t YDMDataGetLength(YDMObjectRef data) {
  const yuld::Bytes* bytes = lent(data).asData();
  // A length of 0 can mean empty data or an object that is not data; YDMGetType tells them apart.
  return bytes ? bytes->size() : 0;
}

YDMObjectRef YDMDateCreate(double absoluteTime) {
  try {
    return Value::date(absoluteTime).retainedRef();
  } catch (...) {
    YULD_CAUGHT("YDMDateCreate");
    return nullptr;
  }
}

// An object that is not a date answers 0.0, which is also a valid time.
double YDMDateGetAbsoluteTime(YDMObjectRef date) { return lent(date).asDate().value_or(0.0); }

}  // extern "C"
