// Print settings of the print manager: their own values and the client's, in one dictionary.
#include <memory>
#include <utility>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerNumbers.h"
#include "os/PrintManagerObjects.h"

namespace yuld::pm {

namespace {

// Names of the print settings' own values in their dictionary.
constexpr std::string_view kCollateKey = "yuld.pm.collate";
constexpr std::string_view kCopiesKey = "yuld.pm.copies";
constexpr std::string_view kDuplexKey = "yuld.pm.duplex";
constexpr std::string_view kFirstPageKey = "yuld.pm.firstPage";
constexpr std::string_view kLastPageKey = "yuld.pm.lastPage";
constexpr std::string_view kPageRangeKey = "yuld.pm.pageRange";

// The largest signed 32-bit value, 2147483647. Page ranges are read back as signed 32-bit numbers,
// so a greater page could not be returned.
constexpr std::uint32_t kLastPossiblePage = 0x7fffffff;

// Reads leniently because printSettingsSetValue lets a client put a value of another kind or size
// under the same key. The fallback stands in for an absent key, a number marked unsigned, and one
// outside 0 to 4294967295: -1 and 4294967296 both yield it, while 4294967295 is returned.
std::uint32_t uint32Value(const Dictionary& values, std::string_view key, std::uint32_t fallback) {
  const Number* number = values.findNumber(key);
  if (number == nullptr) return fallback;
  std::int64_t integer = number->integerValue();
  return number->isUnsigned || integer < 0 || integer > 0xffffffffLL
             ? fallback
             : static_cast<std::uint32_t>(integer);
}

Status setUInt32(PrintSettings* printSettings, std::string_view key, std::uint32_t value) {
  PrintSettings* settings = settingsOf(printSettings);
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    // Stored as a signed 64-bit number, which is wide enough for each uint32 value without turning
    // negative.
    settings->values.set(key, Value::int64(value));
    return kNoErr;
  });
}

// An absent value is not an error: the caller gets the fallback together with kNoErr.
Status getUInt32(PrintSettings* printSettings, std::string_view key, std::uint32_t fallback,
                 std::uint32_t* value) {
  PrintSettings* settings = settingsOf(printSettings);
  if (settings == nullptr) return kStatusInvalidObject;
  if (value == nullptr) return refuseNullPointer(__func__);
  *value = uint32Value(settings->values, key, fallback);
  return kNoErr;
}

}  // namespace

// The new dictionary is not filled with defaults. The getters supply them when a key is absent.
Status createPrintSettings(PrintSettings** printSettings) {
  return guardStatus([&] { return handOut(std::make_unique<PrintSettings>(), printSettings); });
}

Status getCollate(PrintSettings* object, bool* collate) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  if (collate == nullptr) return refuseNullPointer(__func__);
  *collate = settings->values.findBoolean(kCollateKey).value_or(true);
  return kNoErr;
}

Status getCopies(PrintSettings* printSettings, std::uint32_t* copies) {
  return getUInt32(printSettings, kCopiesKey, 1, copies);
}

Status getDuplex(PrintSettings* printSettings, std::uint32_t* duplex) {
  return getUInt32(printSettings, kDuplexKey, 1, duplex);
}

Status getFirstPage(PrintSettings* printSettings, std::uint32_t* page) {
  return getUInt32(printSettings, kFirstPageKey, 1, page);
}

// Without a stored value the last page is kLastPossiblePage, which in effect means up to the end
// of the document.
Status getLastPage(PrintSettings* printSettings, std::uint32_t* page) {
  return getUInt32(printSettings, kLastPageKey, kLastPossiblePage, page);
}

// Reads a key of its own, so values set through setFirstPage and setLastPage do not show up here,
// nor the other way round.
Status getPageRange(PrintSettings* object, std::uint32_t* minPage, std::uint32_t* maxPage) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  if (minPage == nullptr || maxPage == nullptr) return refuseNullPointer(__func__);
  // Filled with the widest range beforehand, so that settings without a stored range report 1 to
  // 2147483647.
  std::int32_t range[2] = {1, static_cast<std::int32_t>(kLastPossiblePage)};
  if (const Value* stored = settings->values.find(kPageRangeKey)) int32sOf(*stored, 2, range);
  *minPage = static_cast<std::uint32_t>(range[0]);
  *maxPage = static_cast<std::uint32_t>(range[1]);
  return kNoErr;
}

Status setCollate(PrintSettings* object, bool collate) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    settings->values.set(kCollateKey, Value::boolean(collate));
    return kNoErr;
  });
}

Status setCopies(PrintSettings* printSettings, std::uint32_t copies) {
  // Zero copies are refused before the settings object is looked at, so this status wins when both
  // are wrong.
  if (copies == 0) return kStatusInvalidValue;
  return setUInt32(printSettings, kCopiesKey, copies);
}

Status setDuplex(PrintSettings* printSettings, std::uint32_t duplex) {
  return setUInt32(printSettings, kDuplexKey, duplex);
}

// Stores the page without comparing it with the last page; only setPageRange checks the two ends
// against each other.
Status setFirstPage(PrintSettings* printSettings, std::uint32_t page) {
  return setUInt32(printSettings, kFirstPageKey, page);
}

Status setLastPage(PrintSettings* printSettings, std::uint32_t page) {
  return setUInt32(printSettings, kLastPageKey, page);
}

Status setPageRange(PrintSettings* object, std::uint32_t minPage, std::uint32_t maxPage) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  // Accepts 1 to 1 as a single page, but refuses 0 to 5 and 5 to 3. With the upper bound on
  // maxPage and minPage not above it, both ends fit the signed 32-bit numbers getPageRange reads.
  if (minPage == 0 || minPage > maxPage || maxPage > kLastPossiblePage) {
    return kStatusInvalidValue;
  }
  return guardStatus([&] {
    // Both ends go into one array under one key, so a range is replaced as a whole and never half
    // updated.
    settings->values.set(kPageRangeKey,
                         Value::array({Value::int64(minPage), Value::int64(maxPage)}));
    return kNoErr;
  });
}

// Looks at the dictionary alone and knows no defaults: on fresh settings getCopies gives 1, while
// asking here for the copies key gives kStatusKeyNotFound. On that status the caller's value is
// left as it was.
Status printSettingsGetValue(PrintSettings* object, std::string_view key, Value* value) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  if (value == nullptr) return refuseNullPointer(__func__);
  const Value* stored = settings->values.find(key);
  if (stored == nullptr) return kStatusKeyNotFound;
  *value = *stored;
  return kNoErr;
}

Status printSettingsSetValue(PrintSettings* object, std::string_view key, Value value) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    // An empty value means removal. If the key is one of the settings' own, its getter then goes
    // back to its default. No type is checked for such keys, which is why the getters must cope
    // with foreign values.
    if (value.isNone()) {
      settings->values.remove(key);
    } else {
      settings->values.set(key, std::move(value));
    }
    return kNoErr;
  });
}

}  // namespace yuld::pm
