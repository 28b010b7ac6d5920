// The library's value type: the property-list kinds (string, number, boolean, array,
// dictionary, data, date) behind one reference-counted handle. The same objects cross
// the library boundary as YDMObjectRef. Containers are shared, not copied, when a Value
// is copied: a record may hold "the entry's dictionary itself".
#pragma once

#include <YULDDataManager/YDMObject.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace yuld {

enum class NumberType : std::uint8_t {
  SInt8 = YDMNumberSInt8,
  SInt16 = YDMNumberSInt16,
  SInt32 = YDMNumberSInt32,
  SInt64 = YDMNumberSInt64,
  Float32 = YDMNumberFloat32,
  Float64 = YDMNumberFloat64,
};

enum class ValueType : std::uint8_t {
  None = 0,
  String = YDMTypeString,
  Number = YDMTypeNumber,
  Boolean = YDMTypeBoolean,
  Array = YDMTypeArray,
  Dictionary = YDMTypeDictionary,
  Data = YDMTypeData,
  Date = YDMTypeDate,
};

// A number with the type it was made with. Integers are held as int64, floats as double.
struct Number {
  NumberType type = NumberType::SInt64;
  std::int64_t integer = 0;
  double real = 0.0;
  // A 64-bit integer above the signed maximum (read from a file): `integer` holds its bits.
  bool isUnsigned = false;

  bool isFloat() const { return type == NumberType::Float32 || type == NumberType::Float64; }
  // Byte size of the type, as the number reports it.
  std::size_t byteSize() const;
  // Lossy conversions: a float is truncated toward zero, an integer widened; an unsigned
  // integer keeps its 64 bits.
  std::int64_t integerValue() const;
  double realValue() const;
};

struct Date {
  double absoluteTime = 0.0;  // seconds since 2001-01-01 00:00:00 UTC
};

using Bytes = std::vector<std::uint8_t>;

class Value;
class Dictionary;
using Array = std::vector<Value>;

class Value {
 public:
  Value() noexcept = default;
  Value(const Value& other) noexcept;
  Value(Value&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Value& operator=(const Value& other) noexcept;
  Value& operator=(Value&& other) noexcept;
  ~Value();

  // Makers.
  static Value string(std::string_view text);
  static Value number(Number number);
  static Value int8(std::int8_t v) { return number({NumberType::SInt8, v, 0.0}); }
  static Value int16(std::int16_t v) { return number({NumberType::SInt16, v, 0.0}); }
  static Value int32(std::int32_t v) { return number({NumberType::SInt32, v, 0.0}); }
  static Value int64(std::int64_t v) { return number({NumberType::SInt64, v, 0.0}); }
  static Value uint64(std::uint64_t v) {
    return number({NumberType::SInt64, static_cast<std::int64_t>(v), 0.0, true});
  }
  static Value float32(float v) { return number({NumberType::Float32, 0, v}); }
  static Value float64(double v) { return number({NumberType::Float64, 0, v}); }
  // The two shared booleans.
  static Value boolean(bool v);
  static Value array(Array items = {});
  static Value dictionary();
  static Value dictionary(Dictionary entries);
  static Value data(Bytes bytes);
  static Value date(double absoluteTime);

  // Kind.
  bool isNone() const { return object_ == nullptr; }
  explicit operator bool() const { return object_ != nullptr; }
  ValueType type() const;
  bool isString() const { return type() == ValueType::String; }
  bool isNumber() const { return type() == ValueType::Number; }
  bool isBoolean() const { return type() == ValueType::Boolean; }
  bool isArray() const { return type() == ValueType::Array; }
  bool isDictionary() const { return type() == ValueType::Dictionary; }
  bool isData() const { return type() == ValueType::Data; }
  bool isDate() const { return type() == ValueType::Date; }

  // Readers: null or empty when the kind differs. Containers are shared and mutable.
  const std::string* asString() const;
  const Number* asNumber() const;
  std::optional<bool> asBoolean() const;
  Array* asArray() const;
  Dictionary* asDictionary() const;
  Bytes* asData() const;
  std::optional<double> asDate() const;
  // The text of a string; the empty text for any other kind.
  std::string stringOr(std::string_view fallback = {}) const;

  // Deep equality of kind and content (numbers by value). None equals only none.
  bool operator==(const Value& other) const;
  bool isSameObject(const Value& other) const { return object_ == other.object_; }

  // A new container holding the same element objects (scalars: a new equal object).
  Value shallowCopy() const;
  // A new tree in which every container is new.
  Value deepCopy() const;

  // Boundary references.
  YDMObjectRef ref() const { return object_; }  // lent, no reference taken
  YDMObjectRef retainedRef() const;             // one reference for the caller
  static Value retaining(YDMObjectRef ref);
  static Value adopting(YDMObjectRef ref);

 private:
  explicit Value(const YDMObject* object) noexcept : object_(object) {}
  const YDMObject* object_ = nullptr;
};

// String-keyed dictionary that remembers the order in which keys were first added.
class Dictionary {
 public:
  using Entry = std::pair<std::string, Value>;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // Null when the key is missing.
  const Value* find(std::string_view key) const;
  // None when the key is missing.
  Value get(std::string_view key) const;
  // Replaces the value of an existing key in place.
  void set(std::string_view key, Value value);
  bool remove(std::string_view key);
  void clear();
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<std::string> keys() const;
  // The key at an entry position as a string object, made once and kept while the key
  // stays, so that the boundary can lend it.
  const Value& keyObject(std::size_t position) const;

  // Typed lookups: null or empty when the key is missing or holds another kind.
  const std::string* findString(std::string_view key) const;
  Dictionary* findDictionary(std::string_view key) const;
  Array* findArray(std::string_view key) const;
  const Number* findNumber(std::string_view key) const;
  std::optional<bool> findBoolean(std::string_view key) const;

  bool operator==(const Dictionary& other) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
  mutable std::vector<Value> keyObjects_;  // parallel to entries_ once made
};

}  // namespace yuld

// The object behind a Value and a YDMObjectRef.
struct YDMObject {
  using Payload = std::variant<std::string, yuld::Number, bool, yuld::Array, yuld::Dictionary,
                               yuld::Bytes, yuld::Date>;

  mutable std::atomic<std::int32_t> referenceCount{1};
  bool immortal = false;  // the shared booleans
  mutable Payload payload;
};
