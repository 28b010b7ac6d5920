// Templates of the print manager: entries by key, each with a default value and a constraint.
#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerNumbers.h"
#include "os/PrintManagerObjects.h"

namespace yuld::pm {

namespace {

// Shared lookup of the getters. A null result always comes with the reason in status:
// kStatusInvalidObject for no template, kStatusKeyNotFound for no entry. The result points into
// the template and is not a copy.
const TemplateEntry* entryOf(Template* jobTemplate, std::string_view key, Status& status) {
  if (jobTemplate == nullptr) {
    status = kStatusInvalidObject;
    return nullptr;
  }
  auto found = jobTemplate->entries.find(key);
  if (found == jobTemplate->entries.end()) {
    status = kStatusKeyNotFound;
    return nullptr;
  }
  status = kNoErr;
  return &found->second;
}

// The entry's default when it has the type.
const Value* defaultOf(Template* jobTemplate, std::string_view key, TemplateValueType type,
                       Status& status) {
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return nullptr;
  // valueType is optional, and an empty one differs from each type, so an entry that has only a
  // constraint ends here as well.
  if (entry->valueType != type) {
    status = kStatusValueType;
    return nullptr;
  }
  return &entry->defaultValue;
}

// Counterpart of defaultOf for constraints: a constraint of another kind is reported as
// kStatusValueType, not as a missing key.
const Value* constraintOf(Template* jobTemplate, std::string_view key, TemplateConstraintType type,
                          Status& status) {
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return nullptr;
  if (entry->constraintType != type) {
    status = kStatusValueType;
    return nullptr;
  }
  return &entry->constraint;
}

// Gate for templateSetDefault. The typed getters dereference their conversions without checking,
// so what is accepted here must be convertible there; change the two together.
bool fitsType(TemplateValueType type, const Value& value) {
  // Scratch space for the conversions, whose numbers are thrown away; only their success counts.
  // The sizes match the largest count asked for below, four reals and two integers.
  double reals[4];
  std::int32_t integers[2];
  switch (type) {
    case TemplateValueType::kSInt32:
      return int32Of(value).has_value();
    case TemplateValueType::kDouble:
      return value.isNumber();
    case TemplateValueType::kBoolean:
      return value.isBoolean();
    case TemplateValueType::kString:
      return value.isString();
    case TemplateValueType::kData:
      return value.isData();
    case TemplateValueType::kArray:
      return value.isArray();
    case TemplateValueType::kDictionary:
      return value.isDictionary();
    case TemplateValueType::kRect:
      return realsOf(value, 4, reals);
    case TemplateValueType::kSInt32Range:
      return int32sOf(value, 2, integers);
    case TemplateValueType::kDoubleRange:
      return realsOf(value, 2, reals);
    case TemplateValueType::kTicket:
      // Tickets are not held in a Value, so they are refused here and enter through
      // templateSetDefaultTicket.
      return false;
  }
  // Reached only when the type holds a number that matches no enumerator, for example after a
  // cast.
  return false;
}

// Gate for templateSetConstraint. The constraint getters index and dereference the stored value on
// the strength of these checks.
bool fitsConstraint(TemplateConstraintType type, const Value& value) {
  double reals[4];
  std::int32_t integers[4];
  // Null when the value is not an array; the list cases test this before looping.
  const Array* array = value.asArray();
  switch (type) {
    case TemplateConstraintType::kNone:
      // No constraint must come with no value, so a stray value cannot be stored under kNone.
      return value.isNone();
    case TemplateConstraintType::kSInt32Range:
      return int32sOf(value, 2, integers);
    case TemplateConstraintType::kSInt32Ranges:
      return int32sOf(value, 4, integers);
    case TemplateConstraintType::kDoubleRange:
      return realsOf(value, 2, reals);
    case TemplateConstraintType::kDoubleRanges:
      return realsOf(value, 4, reals);
    case TemplateConstraintType::kSInt32List:
      if (array == nullptr) return false;
      // An empty array passes, as there is no item to refuse it. listConstraint then reports a
      // count of zero.
      for (const Value& item : *array) {
        if (!int32Of(item)) return false;
      }
      return true;
    case TemplateConstraintType::kDoubleList:
      if (array == nullptr) return false;
      for (const Value& item : *array) {
        if (!item.isNumber()) return false;
      }
      return true;
    case TemplateConstraintType::kRectList:
      if (array == nullptr) return false;
      for (const Value& item : *array) {
        PMRect rect;
        if (!rectOf(item, &rect)) return false;
      }
      return true;
    case TemplateConstraintType::kArray:
      return array != nullptr;
    case TemplateConstraintType::kRange:
      // The two ends may be values of any kind; only their number is checked, because
      // templateGetRangeConstraint indexes both.
      return array != nullptr && array->size() == 2;
    case TemplateConstraintType::kTicketList:
      // Ticket lists enter through templateSetTicketListConstraint, as they are kept in a ticket
      // member and not in a Value.
      return false;
  }
  return false;
}

// Hands the numbers of a stored range (two) or pair of ranges (four) to the caller's
// variables: all of them, or none when one is missing or the entry does not hold the kind.
bool numbersOf(const Value& value, std::size_t count, double* out) {
  return realsOf(value, count, out);
}
// The two overloads let rangeNumbers choose the conversion by its number type alone.
bool numbersOf(const Value& value, std::size_t count, std::int32_t* out) {
  return int32sOf(value, count, out);
}

// Writes N numbers of one stored value to N separate variables. The lookup is passed in as a
// callable so that defaults and constraints can share the body; it returns null and sets status on
// failure.
template <class T, std::size_t N, class Lookup>
Status rangeNumbers(Lookup lookup, const std::array<T*, N>& outs) {
  // All pointers are checked before the lookup and before any write, so one null among them leaves
  // the other variables untouched.
  for (T* out : outs) {
    if (out == nullptr) return refuseNullPointer(__func__);
  }
  Status status = kNoErr;
  const Value* stored = lookup(status);
  if (stored == nullptr) return status;
  // Read into a local array first, because the outputs are separate variables and not one block.
  // The conversion's result is not looked at: the setters admitted only values with N fitting
  // numbers under this type.
  T numbers[N];
  numbersOf(*stored, N, numbers);
  for (std::size_t i = 0; i < N; ++i) *outs[i] = numbers[i];
  return kNoErr;
}

// count is both input and output: the room in list on entry, the full length on return. With five
// stored items and a count of 3, three are written and count becomes 5, which tells the caller
// that its list was too short. A failed call leaves count alone.
template <class T, class Read>
Status listConstraint(Template* jobTemplate, std::string_view key, TemplateConstraintType type,
                      std::uint32_t* count, T* list, Read read) {
  if (count == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const Value* constraint = constraintOf(jobTemplate, key, type, status);
  if (constraint == nullptr) return status;
  // The dereference relies on fitsConstraint, which lets only arrays in under the list types.
  const Array& items = *constraint->asArray();
  // A null list asks for the length only, so a caller can call once to size its buffer and again
  // to fill it.
  if (list != nullptr) {
    std::size_t room = std::min<std::size_t>(*count, items.size());
    for (std::size_t i = 0; i < room; ++i) list[i] = read(items[i]);
  }
  *count = static_cast<std::uint32_t>(items.size());
  return kNoErr;
}

}  // namespace

// Plain values are copied in the initialiser list, but the tickets need replaceHeldTicket so that
// the copy has a hold of its own. Copying the bare pointers would make both destructors release
// the same hold.
TemplateEntry::TemplateEntry(const TemplateEntry& other)
    : valueType(other.valueType),
      defaultValue(other.defaultValue),
      constraintType(other.constraintType),
      constraint(other.constraint) {
  replaceHeldTicket(defaultTicket, other.defaultTicket);
  replaceHeldTicket(constraintTicket, other.constraintTicket);
}

TemplateEntry& TemplateEntry::operator=(const TemplateEntry& other) {
  valueType = other.valueType;
  defaultValue = other.defaultValue;
  constraintType = other.constraintType;
  constraint = other.constraint;
  // Unlike in the copy constructor, a ticket may already be held here, so it has to be replaced
  // and not just overwritten.
  replaceHeldTicket(defaultTicket, other.defaultTicket);
  replaceHeldTicket(constraintTicket, other.constraintTicket);
  return *this;
}

// Gives back both holds. This also covers entries that go away together with their template.
TemplateEntry::~TemplateEntry() {
  releaseTicket(defaultTicket);
  releaseTicket(constraintTicket);
}

Status templateCreate(Template** jobTemplate) {
  return guardStatus([&] { return handOut(std::make_unique<Template>(), jobTemplate); });
}

Status templateDelete(Template** jobTemplate) {
  if (jobTemplate == nullptr || *jobTemplate == nullptr) return kStatusInvalidObject;
  // The caller's pointer is set to null before the object is destroyed, so a second call through
  // the same variable gets kStatusInvalidObject instead of deleting twice.
  delete std::exchange(*jobTemplate, nullptr);  // created by templateCreate
  return kNoErr;
}

Status templateMergeTemplates(Template* source, Template* destination) {
  if (source == nullptr || destination == nullptr) return kStatusInvalidObject;
  // Merging a template into itself would change nothing, so the loop is skipped and does not write
  // to the entries it is walking.
  if (source == destination) return kNoErr;
  return guardStatus([&] {
    // An entry is replaced as a whole, not field by field. If the destination has a default and a
    // constraint under a key and the source has only a default there, the destination's constraint
    // is lost. Keys found only in the destination stay.
    for (const auto& [key, entry] : source->entries) destination->entries[key] = entry;
    return kNoErr;
  });
}

Status templateSetDefault(Template* jobTemplate, std::string_view key, TemplateValueType type,
                          Value value) {
  if (jobTemplate == nullptr) return kStatusInvalidObject;
  // Checked before the entry is looked up, since the lookup creates a missing one; a refused value
  // thus leaves no empty entry behind.
  if (!fitsType(type, value)) return kStatusInvalidValue;
  return guardStatus([&] {
    // Finds the entry or creates it, so a default and a constraint can be set in either order.
    TemplateEntry& entry = jobTemplate->entries[std::string(key)];
    entry.valueType = type;
    entry.defaultValue = std::move(value);
    // A former ticket default is let go, as an entry has either a value or a ticket. The
    // constraint side is not touched.
    replaceHeldTicket(entry.defaultTicket, nullptr);
    return kNoErr;
  });
}

Status templateSetDefaultTicket(Template* jobTemplate, std::string_view key, Ticket* ticket) {
  if (jobTemplate == nullptr || ticket == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    TemplateEntry& entry = jobTemplate->entries[std::string(key)];
    entry.valueType = TemplateValueType::kTicket;
    // Empties the plain value so that none of the former type stays beside the ticket.
    entry.defaultValue = Value();
    replaceHeldTicket(entry.defaultTicket, ticket);
    return kNoErr;
  });
}

// Mirrors templateSetDefault for the constraint half of the entry. The constraint is checked
// against its own type only and is not compared with the entry's default or value type.
Status templateSetConstraint(Template* jobTemplate, std::string_view key,
                             TemplateConstraintType type, Value constraint) {
  if (jobTemplate == nullptr) return kStatusInvalidObject;
  if (!fitsConstraint(type, constraint)) return kStatusInvalidValue;
  return guardStatus([&] {
    TemplateEntry& entry = jobTemplate->entries[std::string(key)];
    entry.constraintType = type;
    entry.constraint = std::move(constraint);
    // Drops the ticket of an earlier ticket list constraint, which the new type no longer refers
    // to.
    replaceHeldTicket(entry.constraintTicket, nullptr);
    return kNoErr;
  });
}

Status templateSetTicketListConstraint(Template* jobTemplate, std::string_view key,
                                       Ticket* ticket) {
  if (jobTemplate == nullptr || ticket == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    TemplateEntry& entry = jobTemplate->entries[std::string(key)];
    entry.constraintType = TemplateConstraintType::kTicketList;
    entry.constraint = Value();
    // The entry takes its own hold on the ticket, and its destructor or the next constraint set
    // gives it back.
    replaceHeldTicket(entry.constraintTicket, ticket);
    return kNoErr;
  });
}

Status templateGetValueType(Template* jobTemplate, std::string_view key, std::int32_t* type) {
  if (type == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  // An entry created by setting only a constraint has no value type yet. The key exists, so the
  // answer is kStatusValueType and not kStatusKeyNotFound.
  if (!entry->valueType) return kStatusValueType;
  *type = static_cast<std::int32_t>(*entry->valueType);
  return kNoErr;
}

Status templateGetConstraintType(Template* jobTemplate, std::string_view key, std::int32_t* type) {
  if (type == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  *type = static_cast<std::int32_t>(entry->constraintType);
  return kNoErr;
}

Status templateGetDefault(Template* jobTemplate, std::string_view key, Value* value) {
  if (value == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  // The untyped getter returns plain values only. An entry with a ticket default or with only a
  // constraint has none and ends here; tickets are fetched with templateGetTicketDefault.
  if (entry->defaultValue.isNone()) return kStatusValueType;
  *value = entry->defaultValue;
  return kNoErr;
}

// The typed default of a key: the stored value, read into `value` by `read`.
template <typename Out, typename Read>
Status typedDefault(Template* jobTemplate, std::string_view key, TemplateValueType type, Out* value,
                    Read read) {
  // The output is checked first, so a null one is reported even if the template or key is wrong
  // too. read runs only after defaultOf has confirmed the type, which is what allows the callers'
  // lambdas to dereference without a test.
  if (value == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const Value* stored = defaultOf(jobTemplate, key, type, status);
  if (stored == nullptr) return status;
  read(*stored, value);
  return kNoErr;
}

Status templateGetSInt32Default(Template* jobTemplate, std::string_view key, std::int32_t* value) {
  return typedDefault(jobTemplate, key, TemplateValueType::kSInt32, value,
                      [](const Value& stored, std::int32_t* out) { *out = *int32Of(stored); });
}

Status templateGetDoubleDefault(Template* jobTemplate, std::string_view key, double* value) {
  return typedDefault(jobTemplate, key, TemplateValueType::kDouble, value,
                      [](const Value& stored, double* out) { *out = *realOf(stored); });
}

Status templateGetBooleanDefault(Template* jobTemplate, std::string_view key, bool* value) {
  return typedDefault(jobTemplate, key, TemplateValueType::kBoolean, value,
                      [](const Value& stored, bool* out) { *out = *stored.asBoolean(); });
}

// Hands over the stored Value itself rather than raw bytes, so the output type is Value here.
Status templateGetDataDefault(Template* jobTemplate, std::string_view key, Value* value) {
  return typedDefault(jobTemplate, key, TemplateValueType::kData, value,
                      [](const Value& stored, Value* out) { *out = stored; });
}

Status templateGetRectDefault(Template* jobTemplate, std::string_view key, PMRect* value) {
  return typedDefault(jobTemplate, key, TemplateValueType::kRect, value,
                      [](const Value& stored, PMRect* out) { rectOf(stored, out); });
}

Status templateGetSInt32RangeDefault(Template* jobTemplate, std::string_view key,
                                     std::int32_t* minValue, std::int32_t* maxValue) {
  // The number type and count are spelled out because they cannot be deduced from the braced list
  // of pointers.
  return rangeNumbers<std::int32_t, 2>(
      [&](Status& status) {
        return defaultOf(jobTemplate, key, TemplateValueType::kSInt32Range, status);
      },
      {minValue, maxValue});
}

Status templateGetDoubleRangeDefault(Template* jobTemplate, std::string_view key, double* minValue,
                                     double* maxValue) {
  return rangeNumbers<double, 2>(
      [&](Status& status) {
        return defaultOf(jobTemplate, key, TemplateValueType::kDoubleRange, status);
      },
      {minValue, maxValue});
}

Status templateGetTicketDefault(Template* jobTemplate, std::string_view key, Ticket** ticket) {
  if (ticket == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  // Without this test an entry of another type would give a ticket pointer that means nothing for
  // it.
  if (entry->valueType != TemplateValueType::kTicket) return kStatusValueType;
  *ticket = entry->defaultTicket;
  return kNoErr;
}

// Accepts only kArray. A constraint stored as one of the list types or as a range is an array too,
// but gets kStatusValueType here.
Status templateGetArrayConstraint(Template* jobTemplate, std::string_view key, Value* value) {
  if (value == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const Value* stored = constraintOf(jobTemplate, key, TemplateConstraintType::kArray, status);
  if (stored == nullptr) return status;
  *value = *stored;
  return kNoErr;
}

// Returns the ends as values of whatever kind they were stored in. Indexing 0 and 1 is covered by
// the size check in fitsConstraint.
Status templateGetRangeConstraint(Template* jobTemplate, std::string_view key, Value* minValue,
                                  Value* maxValue) {
  if (minValue == nullptr || maxValue == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const Value* stored = constraintOf(jobTemplate, key, TemplateConstraintType::kRange, status);
  if (stored == nullptr) return status;
  *minValue = (*stored->asArray())[0];
  *maxValue = (*stored->asArray())[1];
  return kNoErr;
}

Status templateGetSInt32RangeConstraint(Template* jobTemplate, std::string_view key,
                                        std::int32_t* minValue, std::int32_t* maxValue) {
  return rangeNumbers<std::int32_t, 2>(
      [&](Status& status) {
        return constraintOf(jobTemplate, key, TemplateConstraintType::kSInt32Range, status);
      },
      {minValue, maxValue});
}

// The four numbers are two ranges in a row, the first for the lower end and the second for the
// upper. A stored 1, 5, 10, 20 gives minForMin 1, maxForMin 5, minForMax 10 and maxForMax 20.
Status templateGetSInt32RangesConstraint(Template* jobTemplate, std::string_view key,
                                         std::int32_t* minForMin, std::int32_t* maxForMin,
                                         std::int32_t* minForMax, std::int32_t* maxForMax) {
  return rangeNumbers<std::int32_t, 4>(
      [&](Status& status) {
        return constraintOf(jobTemplate, key, TemplateConstraintType::kSInt32Ranges, status);
      },
      {minForMin, maxForMin, minForMax, maxForMax});
}

Status templateGetDoubleRangeConstraint(Template* jobTemplate, std::string_view key,
                                        double* minValue, double* maxValue) {
  return rangeNumbers<double, 2>(
      [&](Status& status) {
        return constraintOf(jobTemplate, key, TemplateConstraintType::kDoubleRange, status);
      },
      {minValue, maxValue});
}

Status templateGetDoubleRangesConstraint(Template* jobTemplate, std::string_view key,
                                         double* minForMin, double* maxForMin, double* minForMax,
                                         double* maxForMax) {
  // The pointers must be listed in storage order, as rangeNumbers pairs them with the numbers by
  // position.
  return rangeNumbers<double, 4>(
      [&](Status& status) {
        return constraintOf(jobTemplate, key, TemplateConstraintType::kDoubleRanges, status);
      },
      {minForMin, maxForMin, minForMax, maxForMax});
}

// The item conversion is dereferenced unchecked, because fitsConstraint tested each item with the
// same int32Of before the list was stored.
Status templateGetSInt32ListConstraint(Template* jobTemplate, std::string_view key,
                                       std::uint32_t* count, std::int32_t* list) {
  return listConstraint(jobTemplate, key, TemplateConstraintType::kSInt32List, count, list,
                        [](const Value& item) { return *int32Of(item); });
}

Status templateGetDoubleListConstraint(Template* jobTemplate, std::string_view key,
                                       std::uint32_t* count, double* list) {
  return listConstraint(jobTemplate, key, TemplateConstraintType::kDoubleList, count, list,
                        [](const Value& item) { return *realOf(item); });
}

Status templateGetRectListConstraint(Template* jobTemplate, std::string_view key,
                                     std::uint32_t* count, PMRect* list) {
  return listConstraint(jobTemplate, key, TemplateConstraintType::kRectList, count, list,
                        [](const Value& item) {
                          PMRect rect;
                          // The result is ignored because fitsConstraint ran the same conversion
                          // on each item when the constraint was set.
                          rectOf(item, &rect);
                          return rect;
                        });
}

// Takes no count, unlike the other list getters: the whole list is represented by one ticket. The
// pointer is handed out without an added hold, so it is only borrowed from the entry.
Status templateGetTicketListConstraint(Template* jobTemplate, std::string_view key,
                                       Ticket** ticket) {
  if (ticket == nullptr) return refuseNullPointer(__func__);
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  if (entry->constraintType != TemplateConstraintType::kTicketList) return kStatusValueType;
  *ticket = entry->constraintTicket;
  return kNoErr;
}

}  // namespace yuld::pm
