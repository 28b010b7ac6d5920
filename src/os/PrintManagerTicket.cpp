// Tickets of the print manager: values by key, and sub-tickets by ticket type.
#include <memory>
#include <optional>
#include <utility>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerNumbers.h"
#include "os/PrintManagerObjects.h"

namespace yuld::pm {

namespace {

// Common path of the typed getters. The tests run in a fixed order: null ticket, null output
// pointer, missing key, wrong type. `*value` is written only after all of them pass, so a failed
// call leaves it as it was. An empty `kind` accepts a value of whatever type.
Status ticketValue(Ticket* ticket, std::string_view key, Value* value,
                   std::optional<ValueType> kind) {
  if (ticket == nullptr) return kStatusInvalidObject;
  if (value == nullptr) return refuseNullPointer(__func__);
  const Value* item = ticket->items.find(key);
  if (item == nullptr) return kStatusKeyNotFound;
  if (kind && item->type() != *kind) return kStatusValueType;
  *value = *item;
  return kNoErr;
}

}  // namespace

// Each sub-ticket entry holds one count, which is given back here, so a sub-ticket that someone
// else still holds outlives its parent.
Ticket::~Ticket() {
  for (auto& [type, subTicket] : subTickets) releaseTicket(subTicket);
  --liveObjects();
}

Status createTicket(Ticket** ticket) {
  return guardStatus([&] { return handOut(std::make_unique<Ticket>(), ticket); });
}

Status ticketRetain(Ticket* ticket) {
  if (ticket == nullptr) return kStatusInvalidObject;
  retainTicket(ticket);
  return kNoErr;
}

// Gives back one count; the caller must not use the pointer afterwards unless it holds another.
Status ticketRelease(Ticket* ticket) {
  if (ticket == nullptr) return kStatusInvalidObject;
  releaseTicket(ticket);
  return kNoErr;
}

// A null ticket counts as 0. The number is a snapshot, which another thread may change at once.
std::int32_t ticketRetainCount(const Ticket* ticket) {
  return ticket == nullptr ? 0 : ticket->count.load();
}

Status ticketSetItem(Ticket* ticket, std::string_view key, Value value) {
  if (ticket == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    // Setting a value of type None is how a key is removed, so no None is stored by this call.
    if (value.isNone()) {
      ticket->items.remove(key);
    } else {
      ticket->items.set(key, std::move(value));
    }
    return kNoErr;
  });
}

Status ticketSetTicket(Ticket* ticket, std::string_view ticketType, Ticket* subTicket) {
  // A ticket that held a count on itself could never fall to zero, so it is refused as its own
  // sub-ticket.
  if (ticket == nullptr || subTicket == nullptr || ticket == subTicket) {
    return kStatusInvalidObject;
  }
  return guardStatus([&] {
    // The index operator makes a null slot for a ticket type not seen before, so a first setting
    // and a replacement take the same path.
    replaceHeldTicket(ticket->subTickets[std::string(ticketType)], subTicket);
    return kNoErr;
  });
}

Status ticketGetItem(Ticket* ticket, std::string_view key, Value* value) {
  return ticketValue(ticket, key, value, std::nullopt);
}

Status ticketGetString(Ticket* ticket, std::string_view key, Value* value) {
  return ticketValue(ticket, key, value, ValueType::String);
}

Status ticketGetArray(Ticket* ticket, std::string_view key, Value* value) {
  return ticketValue(ticket, key, value, ValueType::Array);
}

Status ticketGetDictionary(Ticket* ticket, std::string_view key, Value* value) {
  return ticketValue(ticket, key, value, ValueType::Dictionary);
}

Status ticketGetData(Ticket* ticket, std::string_view key, Value* value) {
  return ticketValue(ticket, key, value, ValueType::Data);
}

Status ticketGetDate(Ticket* ticket, std::string_view key, Value* value) {
  return ticketValue(ticket, key, value, ValueType::Date);
}

Status ticketGetNumber(Ticket* ticket, std::string_view key, Value* value) {
  return ticketValue(ticket, key, value, ValueType::Number);
}

Status ticketGetSInt32(Ticket* ticket, std::string_view key, std::int32_t* value) {
  // Tested here because `ticketValue` is handed the address of the local `item` and cannot see the
  // caller's pointer.
  if (value == nullptr) return refuseNullPointer(__func__);
  Value item;
  Status status = ticketValue(ticket, key, &item, ValueType::Number);
  if (status != kNoErr) return status;
  // A Number may still have no 32-bit integer form; that is reported as a wrong type, and `*value`
  // stays unchanged.
  std::optional<std::int32_t> integer = int32Of(item);
  if (!integer) return kStatusValueType;
  *value = *integer;
  return kNoErr;
}

Status ticketGetDouble(Ticket* ticket, std::string_view key, double* value) {
  if (value == nullptr) return refuseNullPointer(__func__);
  Value item;
  // The Number check made by this call is what allows the result of `realOf` to be dereferenced
  // without a test.
  Status status = ticketValue(ticket, key, &item, ValueType::Number);
  if (status != kNoErr) return status;
  *value = *realOf(item);
  return kNoErr;
}

Status ticketGetBoolean(Ticket* ticket, std::string_view key, bool* value) {
  if (value == nullptr) return refuseNullPointer(__func__);
  Value item;
  // As for doubles, the type check comes first because `asBoolean` is dereferenced untested below.
  Status status = ticketValue(ticket, key, &item, ValueType::Boolean);
  if (status != kNoErr) return status;
  *value = *item.asBoolean();
  return kNoErr;
}

Status ticketGetRect(Ticket* ticket, std::string_view key, PMRect* rect) {
  if (rect == nullptr) return refuseNullPointer(__func__);
  Value item;
  Status status = ticketValue(ticket, key, &item, ValueType::Array);
  if (status != kNoErr) return status;
  // An array that does not convert to a rectangle gets the same status as a value that is no
  // array.
  return rectOf(item, rect) ? kNoErr : kStatusValueType;
}

// Finds the sub-ticket of a type. The pointer is borrowed: no count is added, so a caller that
// keeps it beyond the parent's hold must retain it.
Status ticketGetTicket(Ticket* ticket, std::string_view ticketType, std::uint32_t index,
                       Ticket** subTicket) {
  if (ticket == nullptr) return kStatusInvalidObject;
  if (subTicket == nullptr) return refuseNullPointer(__func__);
  auto found = ticket->subTickets.find(ticketType);
  // There is one sub-ticket per type, so index 0 is the only one that can be found.
  if (found == ticket->subTickets.end() || index != 0) return kStatusKeyNotFound;
  *subTicket = found->second;
  return kNoErr;
}

}  // namespace yuld::pm
