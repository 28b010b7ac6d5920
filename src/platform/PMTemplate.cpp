/*
 * Wraps one print manager template and hands out its entries by key. The work turns on two
 * members, the held pointer and the flag that says whether the wrapper must delete it: attach,
 * createPMTemplate, detach and releasePMTemplate keep the two in step, and the getters only read
 * the pointer. A getter first refuses when nothing is held, then passes the key to the matching
 * print manager call and returns its status. defaultCFValueForKey and constraintCFRangeValueForKey
 * also run what they read through the shared value conversion. A template must be attached or
 * created before anything can be read or merged.
 */
#include "platform/PMTemplate.h"

#include <utility>

#include "os/PMGuard.h"
#include "os/Trace.h"
#include "platform/PMValueConversion.h"

namespace {

// A read of a wrapper that holds no template.
Status refuseWithoutTemplate(std::string_view key) {
  // A string_view need not end in a zero byte, so the key is printed by explicit length; the
  // precision that %.*s takes must be an int, hence the cast.
  return YULD_REFUSE("no print template to read %.*s from", static_cast<int>(key.size()),
                     key.data());
}

}  // namespace

// With isOwner true the wrapper will delete the template; with false the caller must keep it alive
// for as long as the wrapper uses it. A null template gives a wrapper that exists but is not
// valid, so test isValid as well as the returned pointer.
std::unique_ptr<CQOLYPTPMTemplate> CQOLYPTPMTemplate::createWithPMTemplateRef(
    yuld::pm::Template* jobTemplate, bool isOwner) {
  auto wrapper = create();
  if (wrapper) wrapper->attach(jobTemplate, isOwner);
  return wrapper;
}

// The wrapper starts empty, and reads are refused until attach or createPMTemplate supplies a
// template.
std::unique_ptr<CQOLYPTPMTemplate> CQOLYPTPMTemplate::create() {
  return createWrapper<CQOLYPTPMTemplate>();
}

// The subclass adds nothing to tear down.
CQOLYPTPMTemplate::~CQOLYPTPMTemplate() { CQOLYPTPMTemplate::cleanUpClass(); }

// Forgets the pointer without deleting anything, so it belongs on a fresh wrapper, which is where
// createWrapper calls it. On a wrapper that owns a template, call cleanUpClass first or the
// template leaks.
Status CQOLYPTPMTemplate::initializeClass() {
  mPMTemplate = nullptr;
  return kNoErr;
}

// Answers kNoErr even when the delete failed; call releasePMTemplate directly to learn the
// outcome.
Status CQOLYPTPMTemplate::cleanUpClass() {
  releasePMTemplate();
  return kNoErr;
}

// Does not replace the held template, in spite of its name: attach does that. An empty wrapper
// refuses this like any other merge.
Status CQOLYPTPMTemplate::setPMTemplate(yuld::pm::Template* jobTemplate) {
  return mergeTemplates(jobTemplate);
}

// The old template is dropped before the new one is requested, so a failed create leaves the
// wrapper empty and owning nothing.
Status CQOLYPTPMTemplate::createPMTemplate() {
  releasePMTemplate();
  mPMTemplate = nullptr;  // a template that failed to delete is no longer ours to hold
  mIsOwner = false;
  yuld::pm::Template* created = nullptr;
  Status status = yuld::pm::templateCreate(&created);
  if (status != kNoErr) return status;
  mPMTemplate = created;
  mIsOwner = true;
  return kNoErr;
}

Status CQOLYPTPMTemplate::mergeTemplates(yuld::pm::Template* jobTemplate) {
  if (!isValid()) return YULD_REFUSE("no print template to merge");
  // The source goes first and the destination second. Both have the same type, so the compiler
  // would not notice a swap, which would write the held entries into the caller's template.
  return yuld::pm::templateMergeTemplates(jobTemplate, mPMTemplate);
}

void CQOLYPTPMTemplate::attach(yuld::pm::Template* jobTemplate, bool isOwner) {
  // The held template keeps its owner: taking a new flag would leak an owned template or
  // delete a borrowed one.
  if (jobTemplate != nullptr && jobTemplate == mPMTemplate) return;
  // Must run before the two assignments, because the old flag decides whether the old template is
  // deleted. Going from an owned template to a borrowed one, setting mIsOwner to false first would
  // skip the delete.
  releasePMTemplate();
  mIsOwner = isOwner;
  mPMTemplate = jobTemplate;
}

// The owner flag is cleared, not reported, so the caller has to know already whether the template
// was owned and is now its own to delete. The wrapper's destructor then leaves the template alone.
yuld::pm::Template* CQOLYPTPMTemplate::detach() {
  mIsOwner = false;
  return std::exchange(mPMTemplate, nullptr);
}

Status CQOLYPTPMTemplate::releasePMTemplate() {
  if (mPMTemplate != nullptr && mIsOwner) {
    Status status = yuld::pm::templateDelete(&mPMTemplate);
    // Returning here leaves the flag set, so a later call, the destructor's included, tries the
    // delete again.
    if (status != kNoErr) return status;
  }
  // Reached for an empty wrapper, a borrowed template and one just deleted. With the pointer
  // cleared, a second call has nothing to delete.
  mPMTemplate = nullptr;
  mIsOwner = false;
  return kNoErr;
}

Status CQOLYPTPMTemplate::valueTypeForKey(std::string_view key, std::int32_t& valueType) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetValueType(mPMTemplate, key, &valueType);
}

Status CQOLYPTPMTemplate::constraintTypeForKey(std::string_view key,
                                               std::int32_t& valueType) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetConstraintType(mPMTemplate, key, &valueType);
}

Status CQOLYPTPMTemplate::defaultCFValueForKey(std::string_view key, yuld::Value& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::guardStatus([&] {
    // The stored value goes into a local first, so the caller's value changes only once the
    // conversion has succeeded. A stored 32-bit float of 1.5 arrives as the double 1.5, while an
    // array is still the very object that was read.
    yuld::Value stored;
    Status status = yuld::pm::templateGetDefault(mPMTemplate, key, &stored);
    if (status != kNoErr) return status;
    return nsObjectValueFromCFObject(stored, value);
  });
}

// Skips the conversion that defaultCFValueForKey applies, so a number keeps the type it was stored
// with.
Status CQOLYPTPMTemplate::sharedDefaultValueForKey(std::string_view key,
                                                   yuld::Value& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetDefault(mPMTemplate, key, &value);
}

Status CQOLYPTPMTemplate::defaultSInt32ValueForKey(std::string_view key,
                                                   std::int32_t& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetSInt32Default(mPMTemplate, key, &value);
}

Status CQOLYPTPMTemplate::defaultDoubleValueForKey(std::string_view key, double& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetDoubleDefault(mPMTemplate, key, &value);
}

Status CQOLYPTPMTemplate::defaultBoolValueForKey(std::string_view key, bool& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  // Reading into a local leaves the caller's bool as it was when the read fails.
  bool read = false;
  Status status = yuld::pm::templateGetBooleanDefault(mPMTemplate, key, &read);
  if (status == kNoErr) value = read;
  return status;
}

Status CQOLYPTPMTemplate::defaultDataValueForKey(std::string_view key, yuld::Value& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::guardStatus([&] {
    yuld::Value stored;
    Status status = yuld::pm::templateGetDataDefault(mPMTemplate, key, &stored);
    if (status != kNoErr) return status;
    const yuld::Bytes* bytes = stored.asData();
    // A successful status does not prove the kind of the value, and dereferencing a null result
    // below would be undefined behaviour.
    if (bytes == nullptr) {
      return YULD_REFUSE("print template value %.*s holds no data", static_cast<int>(key.size()),
                         key.data());
    }
    // Builds a new data value from the bytes, so the caller does not share the stored one.
    value = yuld::Value::data(*bytes);
    return kNoErr;
  });
}

Status CQOLYPTPMTemplate::defaultPMRectValueForKey(std::string_view key, PMRect& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetRectDefault(mPMTemplate, key, &value);
}

Status CQOLYPTPMTemplate::defaultSInt32RangeValueForKey(std::string_view key,
                                                        std::int32_t& minValue,
                                                        std::int32_t& maxValue) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetSInt32RangeDefault(mPMTemplate, key, &minValue, &maxValue);
}

Status CQOLYPTPMTemplate::defaultDoubleRangeValueForKey(std::string_view key, double& minValue,
                                                        double& maxValue) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetDoubleRangeDefault(mPMTemplate, key, &minValue, &maxValue);
}

// To keep the ticket longer than the template, wrap it with CQOLYPTPMTicket::createWithPMTicket
// and isRetain true, which takes a reference. Without that, do not release it.
Status CQOLYPTPMTemplate::defaultPMTicketValueForKey(std::string_view key,
                                                     yuld::pm::Ticket*& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetTicketDefault(mPMTemplate, key, &value);
}

Status CQOLYPTPMTemplate::constraintArrayValueForKey(std::string_view key,
                                                     yuld::Value& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetArrayConstraint(mPMTemplate, key, &value);
}

Status CQOLYPTPMTemplate::constraintCFRangeValueForKey(std::string_view key, yuld::Value& minValue,
                                                       yuld::Value& maxValue) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::guardStatus([&] {
    yuld::Value storedMin;
    yuld::Value storedMax;
    // One call reads both ends, then each is converted on its own. An end that holds no value is
    // refused by the conversion, and the whole read fails with it.
    Status status = yuld::pm::templateGetRangeConstraint(mPMTemplate, key, &storedMin, &storedMax);
    if (status != kNoErr) return status;
    status = nsObjectValueFromCFObject(storedMin, minValue);
    if (status != kNoErr) return status;
    return nsObjectValueFromCFObject(storedMax, maxValue);
  });
}

Status CQOLYPTPMTemplate::constraintSInt32RangeValueForKey(std::string_view key,
                                                           std::int32_t& minValue,
                                                           std::int32_t& maxValue) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetSInt32RangeConstraint(mPMTemplate, key, &minValue, &maxValue);
}

Status CQOLYPTPMTemplate::constraintSInt32RangesValueForKey(std::string_view key,
                                                            std::int32_t& minForMinValue,
                                                            std::int32_t& maxForMinValue,
                                                            std::int32_t& minForMaxValue,
                                                            std::int32_t& maxForMaxValue) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  // The four pointers go on in the order they are declared: both bounds of the min value, then
  // both of the max value. They share one type, so a swapped pair would compile and give wrong
  // limits.
  return yuld::pm::templateGetSInt32RangesConstraint(
      mPMTemplate, key, &minForMinValue, &maxForMinValue, &minForMaxValue, &maxForMaxValue);
}

Status CQOLYPTPMTemplate::constraintDoubleRangeValueForKey(std::string_view key, double& minValue,
                                                           double& maxValue) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetDoubleRangeConstraint(mPMTemplate, key, &minValue, &maxValue);
}

Status CQOLYPTPMTemplate::constraintDoubleRangesValueForKey(std::string_view key,
                                                            double& minForMinValue,
                                                            double& maxForMinValue,
                                                            double& minForMaxValue,
                                                            double& maxForMaxValue) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetDoubleRangesConstraint(
      mPMTemplate, key, &minForMinValue, &maxForMinValue, &minForMaxValue, &maxForMaxValue);
}

// Usually called twice: with a null list to learn the count, say 3, then with listSize at 3 and
// room for three integers.
Status CQOLYPTPMTemplate::constraintSInt32ListValueForKey(std::string_view key,
                                                          std::uint32_t* listSize,
                                                          std::int32_t* list) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetSInt32ListConstraint(mPMTemplate, key, listSize, list);
}

Status CQOLYPTPMTemplate::constraintDoubleListValueForKey(std::string_view key,
                                                          std::uint32_t* listSize,
                                                          double* list) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetDoubleListConstraint(mPMTemplate, key, listSize, list);
}

// The count is in rectangles, not in coordinates: a count of 2 needs room for two PMRect values.
Status CQOLYPTPMTemplate::constraintPMRectListValueForKey(std::string_view key,
                                                          std::uint32_t* listSize,
                                                          PMRect* list) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetRectListConstraint(mPMTemplate, key, listSize, list);
}

// No reference is taken here on the ticket returned.
Status CQOLYPTPMTemplate::constraintListTicketValueForKey(std::string_view key,
                                                          yuld::pm::Ticket*& value) const {
  if (!isValid()) return refuseWithoutTemplate(key);
  return yuld::pm::templateGetTicketListConstraint(mPMTemplate, key, &value);
}

// Forwards to the conversion that the ticket wrapper uses too, so a change of its rules belongs
// there and affects both.
Status CQOLYPTPMTemplate::nsObjectValueFromCFObject(const yuld::Value& value, yuld::Value& object) {
  return pmObjectValueFromPlatformValue(value, object);
}
