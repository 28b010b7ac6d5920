/*
 * Holds one counted reference on a print manager ticket and reads its entries by key. The
 * reference comes in through attach or by parsing XML, and goes out through detach, which passes
 * it to the caller, or releasePMTicket, which the destructor reaches through cleanUpClass. Object
 * reads share objectValue, which fetches with the getter it is given and then converts; plain
 * integers, doubles, booleans and rectangles are read directly.
 */
#include "platform/PMTicket.h"

#include <utility>

#include "os/PMGuard.h"
#include "os/Trace.h"
#include "platform/PMValueConversion.h"

// With isRetain false the wrapper takes over a reference the caller already has, which the caller
// must then not release; with true the caller keeps its own.
std::unique_ptr<CQOLYPTPMTicket> CQOLYPTPMTicket::createWithPMTicket(yuld::pm::Ticket* ticket,
                                                                     bool isRetain) {
  auto wrapper = create();
  if (wrapper) wrapper->attach(ticket, isRetain);
  return wrapper;
}

std::unique_ptr<CQOLYPTPMTicket> CQOLYPTPMTicket::create() {
  auto wrapper = std::make_unique<CQOLYPTPMTicket>();
  if (wrapper->initializeClass() != kNoErr) return nullptr;
  return wrapper;
}

CQOLYPTPMTicket::~CQOLYPTPMTicket() { cleanUpClass(); }

// Clears the pointer without releasing it, so run it only on a wrapper that holds nothing.
Status CQOLYPTPMTicket::initializeClass() {
  mPMTicket = nullptr;
  return kNoErr;
}

Status CQOLYPTPMTicket::cleanUpClass() {
  releasePMTicket();
  return kNoErr;
}

// A refusal in this method leaves the old ticket in place, since it is given back only once
// createTicketFromXML starts.
Status CQOLYPTPMTicket::createTicketFromHandle(yuld::Handle handle) {
  if (handle == nullptr) return YULD_REFUSE("NULL handle for a ticket");
  return yuld::guardStatus([&] {
    std::size_t size = yuld::GetHandleSize(handle);
    // The size alone does not show a failure. MemError reports on the latest Memory Manager call,
    // so it has to be asked before another one is made.
    if (yuld::MemError() != yuld::kMemNoErr) {
      return YULD_REFUSE("cannot read the size of a ticket's handle");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*handle);
    yuld::Bytes xml;
    // The bytes are copied, so the parser works on a buffer of its own. An empty handle is not
    // refused here: the parser gets an empty buffer and decides.
    if (size > 0) xml.assign(bytes, bytes + size);
    return createTicketFromXML(xml);
  });
}

Status CQOLYPTPMTicket::createTicketFromXML(const yuld::Bytes& xml) {
  releasePMTicket();
  return yuld::pm::xmlToTicket(xml, &mPMTicket);
}

void CQOLYPTPMTicket::attach(yuld::pm::Ticket* ticket, bool isRetain) {
  // Order matters when the same ticket is attached again: with a count of 1, retaining first gives
  // 2 and the release below returns it to 1. Releasing first would reach 0 and free the ticket.
  if (isRetain && ticket != nullptr) yuld::pm::ticketRetain(ticket);
  yuld::pm::Ticket* previous = std::exchange(mPMTicket, ticket);
  if (previous != nullptr) yuld::pm::ticketRelease(previous);
}

yuld::pm::Ticket* CQOLYPTPMTicket::detach() { return std::exchange(mPMTicket, nullptr); }

// The extra reference is not recorded. releasePMTicket gives back one and forgets the pointer, so
// the caller must balance this one itself.
Status CQOLYPTPMTicket::retainPMTicket() {
  return mPMTicket == nullptr ? kNoErr : yuld::pm::ticketRetain(mPMTicket);
}

Status CQOLYPTPMTicket::releasePMTicket() {
  if (mPMTicket == nullptr) return kNoErr;
  // The pointer is cleared before the call, so a release that reports an error is not repeated by
  // the destructor.
  return yuld::pm::ticketRelease(std::exchange(mPMTicket, nullptr));
}

Status CQOLYPTPMTicket::objectValue(ObjectGetter getter, std::string_view key,
                                    yuld::Value& value) const {
  return yuld::guardStatus([&] {
    // The caller's value is written only by the conversion, after the getter has succeeded.
    yuld::Value stored;
    Status status = getter(mPMTicket, key, &stored);
    if (status != kNoErr) return status;
    return nsObjectValueFromCFObject(stored, value);
  });
}

Status CQOLYPTPMTicket::cfValueForKey(std::string_view key, yuld::Value& value) const {
  return objectValue(yuld::pm::ticketGetItem, key, value);
}

Status CQOLYPTPMTicket::ticketForKey(std::string_view key,
                                     std::unique_ptr<CQOLYPTPMTicket>& value) const {
  return yuld::guardStatus([&] {
    yuld::pm::Ticket* subTicket = nullptr;
    Status status = yuld::pm::ticketGetTicket(mPMTicket, key, 0, &subTicket);
    if (status != kNoErr) return status;
    auto wrapper = create();
    if (!wrapper) {
      return YULD_REFUSE("cannot make a ticket wrapper for %.*s", static_cast<int>(key.size()),
                         key.data());
    }
    // The new wrapper will release one reference when it dies, so it has to take one here; this
    // also lets the sub-ticket outlive this wrapper.
    wrapper->attach(subTicket, true);
    value = std::move(wrapper);
    return kNoErr;
  });
}

Status CQOLYPTPMTicket::stringValueForKey(std::string_view key, yuld::Value& value) const {
  return objectValue(yuld::pm::ticketGetString, key, value);
}

Status CQOLYPTPMTicket::arrayValueForKey(std::string_view key, yuld::Value& value) const {
  return objectValue(yuld::pm::ticketGetArray, key, value);
}

Status CQOLYPTPMTicket::dictionaryValueForKey(std::string_view key, yuld::Value& value) const {
  return objectValue(yuld::pm::ticketGetDictionary, key, value);
}

Status CQOLYPTPMTicket::dataValueForKey(std::string_view key, yuld::Value& value) const {
  return objectValue(yuld::pm::ticketGetData, key, value);
}

Status CQOLYPTPMTicket::dateValueForKey(std::string_view key, yuld::Value& value) const {
  return objectValue(yuld::pm::ticketGetDate, key, value);
}

Status CQOLYPTPMTicket::numberValueForKey(std::string_view key, yuld::Value& value) const {
  return objectValue(yuld::pm::ticketGetNumber, key, value);
}

Status CQOLYPTPMTicket::sInt32ValueForKey(std::string_view key, std::int32_t& value) const {
  return yuld::pm::ticketGetSInt32(mPMTicket, key, &value);
}

Status CQOLYPTPMTicket::doubleValueForKey(std::string_view key, double& value) const {
  return yuld::pm::ticketGetDouble(mPMTicket, key, &value);
}

Status CQOLYPTPMTicket::boolValueForKey(std::string_view key, bool& value) const {
  // As in the template wrapper, a failed read leaves the caller's bool unchanged.
  bool read = false;
  Status status = yuld::pm::ticketGetBoolean(mPMTicket, key, &read);
  if (status == kNoErr) value = read;
  return status;
}

Status CQOLYPTPMTicket::pmRectValueForKey(std::string_view key, PMRect& value) const {
  return yuld::pm::ticketGetRect(mPMTicket, key, &value);
}

Status CQOLYPTPMTicket::nsObjectValueFromCFObject(const yuld::Value& value, yuld::Value& object) {
  return pmObjectValueFromPlatformValue(value, object);
}
