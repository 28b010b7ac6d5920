/*
 * Implements a property-list value as a handle on a reference-counted heap object, together with
 * the ordered dictionary it can hold. Makers wrap a payload in a new object and hand its first
 * reference to the handle; copying a handle shares the object, so a change made through one holder
 * shows in the others. The typed readers return pointers into that shared payload, and dictionary
 * lookups go through them. The dictionary keeps its entries in a vector and maps each key to its
 * position, so every change must keep the two in step.
 */
#include "os/Value.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace yuld {
namespace {

// The count starts at 1, and the private Value constructor takes no further reference, so wrapping
// the result in a Value balances exactly.
YDMObject* makeObject(YDMObject::Payload payload) {
  auto* object = new YDMObject;  // owned by its reference count
  object->payload = std::move(payload);
  return object;
}

// Lives in static storage, so the immortal flag must stay set: it makes retain and release skip
// the count, and delete never reaches this object.
YDMObject& trueObject() {
  static YDMObject object{{1}, true, YDMObject::Payload{true}};
  return object;
}

YDMObject& falseObject() {
  static YDMObject object{{1}, true, YDMObject::Payload{false}};
  return object;
}

// Relaxed order is enough here because the caller already holds or borrows a live reference;
// taking one more publishes nothing.
void retainObject(const YDMObject* object) {
  if (object != nullptr && !object->immortal) {
    object->referenceCount.fetch_add(1, std::memory_order_relaxed);
  }
}

void releaseObject(const YDMObject* object) {
  if (object == nullptr || object->immortal) return;
  // fetch_sub returns the count before the decrement, so 1 means this was the last reference. The
  // acquire-release order makes writes by earlier holders visible before the delete, which in turn
  // releases the values inside a container.
  if (object->referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete object;
  }
}

}  // namespace

std::size_t Number::byteSize() const {
  switch (type) {
    case NumberType::SInt8:
      return 1;
    case NumberType::SInt16:
      return 2;
    case NumberType::SInt32:
    case NumberType::Float32:
      return 4;
    case NumberType::SInt64:
    case NumberType::Float64:
      return 8;
  }
  return 8;
}

// Floats are range-checked first, because casting an out-of-range double to an integer is
// undefined. The limit is 2^63, the first double above the int64 maximum: 1e19 gives the maximum,
// -3.7 gives -3, NaN gives 0. An integer held as unsigned comes back as its raw bits, thus
// negative.
std::int64_t Number::integerValue() const {
  if (!isFloat()) return integer;
  if (std::isnan(real)) return 0;
  if (real >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (real <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(real);
}

double Number::realValue() const {
  if (isFloat()) return real;
  // Going through uint64 keeps large values positive: all bits set reads as about 1.8e19, not -1.
  return isUnsigned ? static_cast<double>(static_cast<std::uint64_t>(integer))
                    : static_cast<double>(integer);
}

Value::Value(const Value& other) noexcept : object_(other.object_) { retainObject(object_); }

Value& Value::operator=(const Value& other) noexcept {
  retainObject(other.object_);  // first, so that self-assignment keeps the object
  releaseObject(object_);
  object_ = other.object_;
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  // Without this test a self-move would release the object and then leave the handle empty.
  if (this != &other) {
    releaseObject(object_);
    object_ = std::exchange(other.object_, nullptr);
  }
  return *this;
}

Value::~Value() { releaseObject(object_); }

Value Value::string(std::string_view text) { return Value(makeObject(std::string(text))); }

// Narrow types wrap to their width: 300 made as SInt8 is stored as 44. The field the type doesn't
// use is zeroed. The unsigned flag survives only when the sign bit is set, so uint64(5) is stored
// just like int64(5), while 2^63 keeps the flag.
Value Value::number(Number number) {
  // Keep the stored form canonical for the type.
  switch (number.type) {
    case NumberType::SInt8:
      number.integer = static_cast<std::int8_t>(number.integer);
      break;
    case NumberType::SInt16:
      number.integer = static_cast<std::int16_t>(number.integer);
      break;
    case NumberType::SInt32:
      number.integer = static_cast<std::int32_t>(number.integer);
      break;
    case NumberType::SInt64:
      break;
    case NumberType::Float32:
      number.real = static_cast<float>(number.real);
      break;
    case NumberType::Float64:
      break;
  }
  if (number.isFloat()) {
    number.integer = 0;
  } else {
    number.real = 0.0;
  }
  // Only a value beyond the signed range is held as unsigned, so that equal values compare
  // equal field by field.
  number.isUnsigned = number.isUnsigned && number.type == NumberType::SInt64 && number.integer < 0;
  return Value(makeObject(number));
}

Value Value::boolean(bool v) { return Value(v ? &trueObject() : &falseObject()); }

Value Value::array(Array items) { return Value(makeObject(std::move(items))); }

Value Value::dictionary() { return Value(makeObject(Dictionary{})); }

Value Value::dictionary(Dictionary entries) { return Value(makeObject(std::move(entries))); }

Value Value::data(Bytes bytes) { return Value(makeObject(std::move(bytes))); }

Value Value::date(double absoluteTime) { return Value(makeObject(Date{absoluteTime})); }

ValueType Value::type() const {
  if (object_ == nullptr) return ValueType::None;
  // Relies on the payload's alternatives standing in the order of the ValueType numbers, which
  // start one higher because 0 means None. Reordering either one changes the reported kinds.
  return static_cast<ValueType>(object_->payload.index() + 1);
}

const std::string* Value::asString() const {
  return object_ ? std::get_if<std::string>(&object_->payload) : nullptr;
}

const Number* Value::asNumber() const {
  return object_ ? std::get_if<Number>(&object_->payload) : nullptr;
}

std::optional<bool> Value::asBoolean() const {
  if (object_ == nullptr) return std::nullopt;
  if (const bool* b = std::get_if<bool>(&object_->payload)) return *b;
  return std::nullopt;
}

// The payload is mutable, so even a const handle gives write access, and every holder of the
// object sees the change. The pointer is good only while some handle keeps the object alive.
Array* Value::asArray() const {
  return object_ ? std::get_if<Array>(&object_->payload) : nullptr;
}

Dictionary* Value::asDictionary() const {
  return object_ ? std::get_if<Dictionary>(&object_->payload) : nullptr;
}

Bytes* Value::asData() const { return object_ ? std::get_if<Bytes>(&object_->payload) : nullptr; }

std::optional<double> Value::asDate() const {
  if (object_ == nullptr) return std::nullopt;
  if (const Date* d = std::get_if<Date>(&object_->payload)) return d->absoluteTime;
  return std::nullopt;
}

std::string Value::stringOr(std::string_view fallback) const {
  // An empty string is still a string and is returned as it is; the fallback serves only None and
  // the other kinds.
  if (const std::string* s = asString()) return *s;
  return std::string(fallback);
}

namespace {

// Types are ignored, so an int8 5 equals an int64 5 and a float 5.0.
bool numbersEqual(const Number& a, const Number& b) {
  if (!a.isFloat() && !b.isFloat()) return a.integer == b.integer && a.isUnsigned == b.isUnsigned;
  if (a.isFloat() && b.isFloat()) return a.real == b.real;
  const Number& integer = a.isFloat() ? b : a;
  const double real = a.isFloat() ? a.real : b.real;
  if (integer.isUnsigned) {
    // 2^64 itself is the first double past every unsigned value.
    return real == integer.realValue() && real < 18446744073709551616.0 &&
           static_cast<std::uint64_t>(real) == static_cast<std::uint64_t>(integer.integer);
  }
  // The second test catches rounding: 9007199254740993 becomes 9007199254740992.0 as a double and
  // would match that float, but converting the float back gives a different integer.
  return static_cast<double>(integer.integer) == real &&
         (a.isFloat() ? a : b).integerValue() == integer.integer;
}

}  // namespace

bool Value::operator==(const Value& other) const {
  // Also settles the shared booleans and two None handles; the same object equals itself even when
  // it holds NaN.
  if (object_ == other.object_) return true;
  if (object_ == nullptr || other.object_ == nullptr) return false;
  const auto& a = object_->payload;
  const auto& b = other.object_->payload;
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& left) -> bool {
        using T = std::decay_t<decltype(left)>;
        // Cannot throw, as the indexes were found equal above. Arrays and dictionaries come back
        // to this operator for their elements.
        const T& right = std::get<T>(b);
        if constexpr (std::is_same_v<T, Number>) {
          return numbersEqual(left, right);
        } else if constexpr (std::is_same_v<T, Date>) {
          return left.absoluteTime == right.absoluteTime;
        } else {
          return left == right;
        }
      },
      a);
}

Value Value::shallowCopy() const {
  if (object_ == nullptr) return {};
  if (object_->immortal) return *this;
  return Value(makeObject(object_->payload));
}

// Recurses through containers, so the tree must not contain itself. Entries are set in their
// stored order, which the copy therefore keeps; scalars end in shallowCopy, where booleans stay
// shared.
Value Value::deepCopy() const {
  if (Array* items = asArray()) {
    Array copy;
    copy.reserve(items->size());
    for (const Value& item : *items) copy.push_back(item.deepCopy());
    return array(std::move(copy));
  }
  if (Dictionary* entries = asDictionary()) {
    Dictionary copy;
    for (const auto& [key, value] : entries->entries()) copy.set(key, value.deepCopy());
    return dictionary(std::move(copy));
  }
  return shallowCopy();
}

YDMObjectRef Value::retainedRef() const {
  retainObject(object_);
  return object_;
}

// For a borrowed reference: the new handle adds its own, and the caller's stays with the caller.
Value Value::retaining(YDMObjectRef ref) {
  retainObject(ref);
  return Value(ref);
}

// Takes over a reference the caller already owns, such as one from retainedRef, without adding to
// the count.
Value Value::adopting(YDMObjectRef ref) { return Value(ref); }

// The pointer leads into the entry vector, so adding a new key, removing one or clearing may
// invalidate it.
const Value* Dictionary::find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// A stored None and a missing key look alike here; find or contains tells them apart.
Value Dictionary::get(std::string_view key) const {
  const Value* value = find(key);
  return value ? *value : Value();
}

void Dictionary::set(std::string_view key, Value value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    // The key and its position are unchanged, so the index and the cached key objects stay valid.
    entries_[it->second].second = std::move(value);
    return;
  }
  index_.emplace(std::string(key), entries_.size());
  entries_.emplace_back(std::string(key), std::move(value));
  keyObjects_.clear();
}

bool Dictionary::remove(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  const std::size_t position = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  // Entries behind the gap moved down by one, so their slots must follow: removing b from a, b, c
  // turns c's slot from 2 into 1. This makes removal linear in the number of keys.
  for (auto& [name, slot] : index_) {
    if (slot > position) --slot;
  }
  keyObjects_.clear();
  return true;
}

void Dictionary::clear() {
  entries_.clear();
  index_.clear();
  keyObjects_.clear();
}

const Value& Dictionary::keyObject(std::size_t position) const {
  // Clients lend keys of one dictionary on several threads at once; reading a dictionary
  // through the object API must not race with the first reader that makes its keys.
  static std::mutex keyObjectsMutex;
  std::lock_guard lock(keyObjectsMutex);
  // Comparing sizes is enough only because adding, removing and clearing all empty the cache;
  // otherwise a removal followed by an addition would leave stale keys of the same count.
  if (keyObjects_.size() != entries_.size()) {
    keyObjects_.clear();
    keyObjects_.reserve(entries_.size());
    for (const auto& entry : entries_) keyObjects_.push_back(Value::string(entry.first));
  }
  // A position past the end throws std::out_of_range. The reference lasts until the set of keys
  // next changes.
  return keyObjects_.at(position);
}

std::vector<std::string> Dictionary::keys() const {
  std::vector<std::string> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.first);
  return result;
}

const std::string* Dictionary::findString(std::string_view key) const {
  const Value* value = find(key);
  return value ? value->asString() : nullptr;
}

Dictionary* Dictionary::findDictionary(std::string_view key) const {
  const Value* value = find(key);
  return value ? value->asDictionary() : nullptr;
}

Array* Dictionary::findArray(std::string_view key) const {
  const Value* value = find(key);
  return value ? value->asArray() : nullptr;
}

const Number* Dictionary::findNumber(std::string_view key) const {
  const Value* value = find(key);
  return value ? value->asNumber() : nullptr;
}

std::optional<bool> Dictionary::findBoolean(std::string_view key) const {
  const Value* value = find(key);
  return value ? value->asBoolean() : std::nullopt;
}

// Order doesn't matter: keys are unique, so with equal sizes, finding each of ours in the other
// proves that the key sets match.
bool Dictionary::operator==(const Dictionary& other) const {
  if (size() != other.size()) return false;
  for (const auto& [key, value] : entries_) {
    const Value* theirs = other.find(key);
    if (theirs == nullptr || !(*theirs == value)) return false;
  }
  return true;
}

}  // namespace yuld
