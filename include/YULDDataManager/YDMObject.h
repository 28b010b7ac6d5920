/* Objects that cross the library boundary: strings, numbers, booleans, arrays,
 * dictionaries, data and dates. Every result that the library hands to a client
 * is one of these; clients pass the same kinds in. A Create function hands the
 * caller one reference; a Get function lends without one. */
#ifndef YULDDATAMANAGER_YDMOBJECT_H
#define YULDDATAMANAGER_YDMOBJECT_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define YDM_EXPORT __attribute__((visibility("default")))
#else
#define YDM_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct YDMObject;
typedef const struct YDMObject* YDMObjectRef;

typedef enum YDMType {
  YDMTypeString = 1,
  YDMTypeNumber = 2,
  YDMTypeBoolean = 3,
  YDMTypeArray = 4,
  YDMTypeDictionary = 5,
  YDMTypeData = 6,
  YDMTypeDate = 7
} YDMType;

/* A number keeps the type it was made with. */
typedef enum YDMNumberType {
  YDMNumberSInt8 = 1,
  YDMNumberSInt16 = 2,
  YDMNumberSInt32 = 3,
  YDMNumberSInt64 = 4,
  YDMNumberFloat32 = 5,
  YDMNumberFloat64 = 6
} YDMNumberType;

/* 0 when the reference is NULL. */
YDM_EXPORT YDMType YDMGetType(YDMObjectRef object);
/* Both return their argument; NULL is allowed. */
YDM_EXPORT YDMObjectRef YDMRetain(YDMObjectRef object);
YDM_EXPORT void YDMRelease(YDMObjectRef object);
/* Deep equality of kind and content; numbers compare by value. */
YDM_EXPORT int YDMEqual(YDMObjectRef a, YDMObjectRef b);

/* NULL when utf8 is NULL or not valid UTF-8. */
YDM_EXPORT YDMObjectRef YDMStringCreate(const char* utf8);
/* The string's UTF-8 text, valid while the string lives; NULL for another kind. */
YDM_EXPORT const char* YDMStringGetUTF8(YDMObjectRef string);

YDM_EXPORT YDMObjectRef YDMNumberCreate(YDMNumberType type, const void* value);
YDM_EXPORT YDMNumberType YDMNumberGetType(YDMObjectRef number);
/* Converts to the asked type; 0 when the conversion is not exact or the kind is wrong. */
YDM_EXPORT int YDMNumberGetValue(YDMObjectRef number, YDMNumberType type, void* out);

/* Shared constants: never destroyed, retain and release have no effect. */
YDM_EXPORT extern const YDMObjectRef kYDMBooleanTrue;
YDM_EXPORT extern const YDMObjectRef kYDMBooleanFalse;
YDM_EXPORT int YDMBooleanGetValue(YDMObjectRef boolean);

/* The array retains its values; NULL values are refused. */
YDM_EXPORT YDMObjectRef YDMArrayCreate(const YDMObjectRef* values, size_t count);
YDM_EXPORT size_t YDMArrayGetCount(YDMObjectRef array);
YDM_EXPORT YDMObjectRef YDMArrayGetValueAtIndex(YDMObjectRef array, size_t index);

/* Keys are strings; a later equal key replaces an earlier one. */
YDM_EXPORT YDMObjectRef YDMDictionaryCreate(const YDMObjectRef* keys, const YDMObjectRef* values,
                                            size_t count);
YDM_EXPORT size_t YDMDictionaryGetCount(YDMObjectRef dictionary);
YDM_EXPORT YDMObjectRef YDMDictionaryGetValue(YDMObjectRef dictionary, YDMObjectRef key);
/* Fills up to the dictionary's count of keys and values (either array may be NULL). */
YDM_EXPORT void YDMDictionaryGetKeysAndValues(YDMObjectRef dictionary, YDMObjectRef* keys,
                                              YDMObjectRef* values);

YDM_EXPORT YDMObjectRef YDMDataCreate(const uint8_t* bytes, size_t length);
YDM_EXPORT const uint8_t* YDMDataGetBytes(YDMObjectRef data);
YDM_EXPORT size_t YDMDataGetLength(YDMObjectRef data);

/* Seconds since 2001-01-01 00:00:00 UTC. */
YDM_EXPORT YDMObjectRef YDMDateCreate(double absoluteTime);
YDM_EXPORT double YDMDateGetAbsoluteTime(YDMObjectRef date);

#ifdef __cplusplus
}
#endif

#endif
