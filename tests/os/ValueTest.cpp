/*
 * Pins down how values behave, first through the C++ classes Value and Dictionary, then through
 * the C functions on YDMObjectRef. Both reach the same objects: ref() hands a Value to the C
 * functions, and a boolean Value is the shared C constant itself. The tests cover number types and
 * exactness, equality, sharing and copying, dictionary order, and what the C functions answer to
 * bad input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "os/Value.h"

using yuld::Dictionary;
using yuld::NumberType;
using yuld::Value;

TEST(Value, NumbersKeepTheirTypeAndValue) {
  struct Case {
    Value value;
    NumberType type;
    std::size_t bytes;
  } cases[] = {
      {Value::int8(-5), NumberType::SInt8, 1},
      {Value::int16(-300), NumberType::SInt16, 2},
      {Value::int32(70000), NumberType::SInt32, 4},
      {Value::int64(INT64_MIN), NumberType::SInt64, 8},
      {Value::float32(0.5f), NumberType::Float32, 4},
      {Value::float64(1e300), NumberType::Float64, 8},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.value.isNumber());
    EXPECT_EQ(c.value.asNumber()->type, c.type);
    EXPECT_EQ(c.value.asNumber()->byteSize(), c.bytes);
  }
  EXPECT_EQ(Value::int64(INT64_MIN).asNumber()->integerValue(), INT64_MIN);
  // Reading a real number as an integer drops the fraction.
  EXPECT_EQ(Value::float64(2.75).asNumber()->integerValue(), 2);
}

// Numbers compare by value whatever their type, so 3 equals 3.0, but a number never equals a
// boolean, even 1 and true.
TEST(Value, EqualityIsDeepAndNumericAcrossTypes) {
  EXPECT_EQ(Value::int8(3), Value::float64(3.0));
  EXPECT_FALSE(Value::int32(3) == Value::float64(3.5));
  EXPECT_FALSE(Value::int32(1) == Value::boolean(true));
  EXPECT_FALSE(Value::string("a") == Value());
  EXPECT_EQ(Value(), Value());
  Value a = Value::array({Value::string("x"), Value::dictionary()});
  Value b = a.deepCopy();
  EXPECT_FALSE(a.isSameObject(b));
  EXPECT_EQ(a, b);
  // The change is made in the nested dictionary, not in the array, so it shows that deepCopy
  // copied the inner container too. With a shared inner dictionary a would change as well and
  // still equal b.
  b.asArray()->at(1).asDictionary()->set("k", Value::int32(1));
  EXPECT_FALSE(a == b);
}

TEST(Value, UnsignedIntegersBeyondTheSignedRangeKeepTheirValue) {
  const Value top = Value::uint64(std::numeric_limits<std::uint64_t>::max());
  EXPECT_TRUE(top.asNumber()->isUnsigned);
  EXPECT_FALSE(top == Value::int64(-1));          // the same bits, not the same number
  EXPECT_EQ(top.asNumber()->integerValue(), -1);  // the bits, for readers of 64 bits
  // A double has 53 bits of precision, so 2^64 - 1 rounds up to 2^64. Equality with a real number
  // therefore cannot be decided by converting the integer to double, or the next line would find
  // the two equal.
  EXPECT_EQ(top.asNumber()->realValue(), 18446744073709551616.0);
  EXPECT_FALSE(top == Value::float64(18446744073709551616.0));  // 2^64 is past it
  // 2^63 is a power of two, so the double holds it exactly and the two are equal.
  EXPECT_EQ(Value::uint64(1ULL << 63), Value::float64(9223372036854775808.0));
  // Within the signed range an unsigned value is an ordinary one.
  EXPECT_EQ(Value::uint64(5), Value::int64(5));
  // The unsigned flag marks values above the signed maximum, not how the number was made: 5 made
  // by uint64 is stored without it.
  EXPECT_FALSE(Value::uint64(5).asNumber()->isUnsigned);

  std::uint64_t bits = 0;
  double real = 0.0;
  // A false result means that the value was not represented exactly, not that nothing was written:
  // the output still receives the 64 bits here, and the rounded double below.
  EXPECT_FALSE(YDMNumberGetValue(top.ref(), YDMNumberSInt64, &bits));  // not exact
  EXPECT_EQ(bits, std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(YDMNumberGetValue(top.ref(), YDMNumberFloat64, &real));
  EXPECT_EQ(real, 18446744073709551616.0);
  EXPECT_TRUE(YDMNumberGetValue(Value::uint64(1ULL << 63).ref(), YDMNumberFloat64, &real));
  EXPECT_EQ(real, 9223372036854775808.0);
}

// Copying a Value copies a reference to its container, so a change through the alias shows in the
// original. A shallow copy has entries of its own, so replacing PageSize afterwards leaves A4 in
// it.
TEST(Value, CopiesShareContainersUntilCopiedExplicitly) {
  Value dictionary = Value::dictionary();
  Value alias = dictionary;
  alias.asDictionary()->set("PageSize", Value::string("A4"));
  EXPECT_EQ(dictionary.asDictionary()->get("PageSize"), Value::string("A4"));

  Value shallow = dictionary.shallowCopy();
  dictionary.asDictionary()->set("PageSize", Value::string("Letter"));
  EXPECT_EQ(*shallow.asDictionary()->findString("PageSize"), "A4");
}

TEST(Dictionary, KeepsFirstInsertionOrderAndReplacesInPlace) {
  Dictionary d;
  d.set("b", Value::int32(1));
  d.set("a", Value::int32(2));
  d.set("c", Value::int32(3));
  // Setting an existing key changes its value but not its place, so b stays first.
  d.set("b", Value::int32(4));
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(d.remove("a"));
  EXPECT_FALSE(d.remove("a"));
  EXPECT_EQ(d.keys(), (std::vector<std::string>{"b", "c"}));
  // Looked up after the removal because c has moved up a place; a lookup by remembered position
  // must follow it.
  EXPECT_EQ(d.get("c"), Value::int32(3));
  EXPECT_EQ(d.get("b"), Value::int32(4));
  EXPECT_TRUE(d.get("a").isNone());
  // The key b exists but holds a number, and findString answers null for that as it would for no
  // string at all.
  EXPECT_EQ(d.findString("b"), nullptr);
}

TEST(ObjectAPI, RoundTripsEveryKind) {
  YDMObjectRef s = YDMStringCreate("Größe");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(YDMGetType(s), YDMTypeString);
  EXPECT_STREQ(YDMStringGetUTF8(s), "Größe");

  const std::int64_t big = INT64_MAX;
  YDMObjectRef n = YDMNumberCreate(YDMNumberSInt64, &big);
  EXPECT_EQ(YDMNumberGetType(n), YDMNumberSInt64);
  std::int64_t back = 0;
  EXPECT_TRUE(YDMNumberGetValue(n, YDMNumberSInt64, &back));
  EXPECT_EQ(back, big);
  std::int32_t narrow = 0;
  // INT64_MAX does not fit in 32 bits, so the narrowing read reports false.
  EXPECT_FALSE(YDMNumberGetValue(n, YDMNumberSInt32, &narrow));

  const double half = 0.5;
  YDMObjectRef f = YDMNumberCreate(YDMNumberFloat64, &half);
  // Starts at 7 so that the 0 expected below proves the inexact read wrote its truncated result.
  std::int32_t truncated = 7;
  EXPECT_FALSE(YDMNumberGetValue(f, YDMNumberSInt32, &truncated));
  EXPECT_EQ(truncated, 0);

  YDMObjectRef values[] = {s, n, kYDMBooleanTrue};
  YDMObjectRef array = YDMArrayCreate(values, 3);
  EXPECT_EQ(YDMArrayGetCount(array), 3u);
  EXPECT_EQ(YDMArrayGetValueAtIndex(array, 2), kYDMBooleanTrue);
  // An index equal to the count is out of range and answers null.
  EXPECT_EQ(YDMArrayGetValueAtIndex(array, 3), nullptr);

  YDMObjectRef key = YDMStringCreate("key");
  YDMObjectRef keys[] = {key};
  YDMObjectRef dictValues[] = {array};
  YDMObjectRef dict = YDMDictionaryCreate(keys, dictValues, 1);
  // The dictionary returns the very object that was put in, compared by pointer.
  EXPECT_EQ(YDMDictionaryGetValue(dict, key), array);
  YDMObjectRef outKey = nullptr;
  YDMObjectRef outValue = nullptr;
  YDMDictionaryGetKeysAndValues(dict, &outKey, &outValue);
  EXPECT_STREQ(YDMStringGetUTF8(outKey), "key");
  EXPECT_EQ(outValue, array);

  const std::uint8_t bytes[] = {0, 1, 2};
  YDMObjectRef data = YDMDataCreate(bytes, 3);
  EXPECT_EQ(YDMDataGetLength(data), 3u);
  EXPECT_EQ(YDMDataGetBytes(data)[2], 2);

  YDMObjectRef date = YDMDateCreate(123.5);
  EXPECT_EQ(YDMDateGetAbsoluteTime(date), 123.5);

  // Each created object is released once here. The results of the getters, outKey and outValue
  // among them, are not released, since the getters hand over no reference of their own.
  for (YDMObjectRef o : {s, n, f, array, key, dict, data, date}) YDMRelease(o);
}

TEST(ObjectAPI, NumbersKeepTheTypeTheyWereMadeWith) {
  const std::int8_t int8 = -100;
  const std::int16_t int16 = -30000;
  const std::int32_t int32 = -2000000000;
  const std::int64_t int64 = INT64_MIN;
  const float float32 = 0.1f;  // not exact as a double, so a widening would show
  const double float64 = -1e300;
  struct Case {
    YDMNumberType type;
    const void* value;
    std::size_t size;
  } cases[] = {{YDMNumberSInt8, &int8, 1},     {YDMNumberSInt16, &int16, 2},
               {YDMNumberSInt32, &int32, 4},   {YDMNumberSInt64, &int64, 8},
               {YDMNumberFloat32, &float32, 4}, {YDMNumberFloat64, &float64, 8}};
  for (const Case& c : cases) {
    YDMObjectRef number = YDMNumberCreate(c.type, c.value);
    ASSERT_NE(number, nullptr) << c.type;
    EXPECT_EQ(YDMGetType(number), YDMTypeNumber);
    EXPECT_EQ(YDMNumberGetType(number), c.type);
    // Eight bytes hold the widest of the types, so one buffer serves every case.
    std::uint8_t back[8] = {};
    EXPECT_TRUE(YDMNumberGetValue(number, c.type, back)) << c.type;
    // Compared byte for byte, which also catches a float32 that came back with different bits.
    EXPECT_EQ(std::memcmp(back, c.value, c.size), 0) << c.type;
    YDMRelease(number);
  }
  // The value pointer is valid here, so the unknown type alone causes the refusal; the next line
  // does the reverse.
  EXPECT_EQ(YDMNumberCreate(static_cast<YDMNumberType>(99), &int32), nullptr);
  EXPECT_EQ(YDMNumberCreate(YDMNumberSInt32, nullptr), nullptr);
}

TEST(ObjectAPI, RefusesBadInput) {
  EXPECT_EQ(YDMStringCreate(nullptr), nullptr);
  EXPECT_EQ(YDMStringCreate("\xC0\x80"), nullptr);  // overlong
  EXPECT_EQ(YDMStringCreate("\xED\xA0\x80"), nullptr);  // surrogate
  YDMObjectRef one = YDMStringCreate("x");
  // One null element makes the whole array fail; no shorter array is returned.
  YDMObjectRef values[] = {one, nullptr};
  EXPECT_EQ(YDMArrayCreate(values, 2), nullptr);
  // The count of 1 takes just the valid first value, so the boolean used as a key is what gets
  // refused.
  YDMObjectRef notAString[] = {kYDMBooleanTrue};
  EXPECT_EQ(YDMDictionaryCreate(notAString, values, 1), nullptr);
  EXPECT_EQ(YDMGetType(nullptr), 0);
  // A count beyond what any array can hold answers NULL instead of escaping as a failure.
  EXPECT_EQ(YDMArrayCreate(values, SIZE_MAX), nullptr);
  // Releasing null does nothing.
  YDMRelease(nullptr);
  YDMRelease(one);
}

// The shared booleans are not owned by callers, so releases without a matching retain must not
// destroy them. The last check compares pointers: a boolean Value refers to that same shared
// object.
TEST(ObjectAPI, SharedBooleansSurviveAnyNumberOfReleases) {
  for (int i = 0; i < 5; ++i) YDMRelease(kYDMBooleanTrue);
  EXPECT_EQ(YDMBooleanGetValue(kYDMBooleanTrue), 1);
  EXPECT_EQ(YDMBooleanGetValue(kYDMBooleanFalse), 0);
  EXPECT_EQ(Value::boolean(true).ref(), kYDMBooleanTrue);
}
