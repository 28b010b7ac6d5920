/* The calling forms of the maker's connection library, looked up by name in its bundle.
 * Objects pass as boundary objects; an object that a function creates belongs to the
 * caller, who releases it. Every status is 0 for success. */
#pragma once

#include <YULDDataManager/YDMObject.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A new data object holding the queue's connection address, or NULL. */
typedef YDMObjectRef (*ZLKSupportCreateZLKAddressFromQNameFunction)(const char* queueName);
/* A new object with information on the queue, or NULL. */
typedef YDMObjectRef (*ZLKSupportCreateZLKInfoFromQNameFunction)(const char* queueName, int32_t key,
                                                                 const char* param);
typedef int32_t (*ZLKSupportChangePPDFunction)(int32_t number, const char* queueName,
                                               const char* name, int32_t param);
/* On success places a new index number and a new printer URI string. */
typedef int32_t (*ZLKSupportUTPreferenceDataBaseFunction)(YDMObjectRef object, YDMObjectRef* index,
                                                          YDMObjectRef* printerURI,
                                                          uint8_t* isNewFile);
typedef int32_t (*ZLKSupportExtensionFunction)(int32_t selector, void* param);

/* Selectors of the extension function and their parameter blocks. */
enum { kZLKSupportSelectorPrinterAddress = 2, kZLKSupportSelectorPortName = 3 };

typedef struct ZLKSupportPrinterAddressBlock {
  YDMObjectRef zlkAddress;     /* in: data */
  YDMObjectRef qtwAttribute;   /* in: the support printer list's I/O attribute */
  YDMObjectRef printerAddress; /* out: new data */
} ZLKSupportPrinterAddressBlock;

typedef struct ZLKSupportPortNameBlock {
  YDMObjectRef zlkAddress; /* in: data */
  YDMObjectRef portName;   /* out: new string */
} ZLKSupportPortNameBlock;

#ifdef __cplusplus
}
#endif
