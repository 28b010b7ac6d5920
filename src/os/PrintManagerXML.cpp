// The XML form of tickets, and flattened page formats and print settings. A ticket is a
// property-list dictionary: its values under "Items" and its sub-tickets, by ticket type,
// under "Tickets".
#include <cstring>
#include <memory>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerObjects.h"
#include "os/PropertyList.h"

namespace yuld::pm {
namespace {

constexpr std::string_view kItemsKey = "Items";
constexpr std::string_view kTicketsKey = "Tickets";

// Deep enough for any ticket we write; guards the recursion against hostile bytes.
constexpr int kMaxTicketDepth = 16;

Value valueOfTicket(const Ticket& ticket, int depth) {
  if (depth > kMaxTicketDepth) throw std::length_error("ticket nesting");
  Dictionary root;
  root.set(kItemsKey, Value::dictionary(ticket.items));
  if (!ticket.subTickets.empty()) {
    Dictionary subTickets;
    for (const auto& [type, subTicket] : ticket.subTickets) {
      subTickets.set(type, valueOfTicket(*subTicket, depth + 1));
    }
    root.set(kTicketsKey, Value::dictionary(std::move(subTickets)));
  }
  return Value::dictionary(std::move(root));
}

// A new ticket (one count for the caller), or null when the value is no ticket.
Ticket* ticketOfValue(const Value& value, int depth) {
  const Dictionary* root = value.asDictionary();
  if (root == nullptr || depth > kMaxTicketDepth) return nullptr;
  auto ticket = std::make_unique<Ticket>();
  if (const Value* items = root->find(kItemsKey)) {
    const Dictionary* entries = items->asDictionary();
    if (entries == nullptr) return nullptr;
    ticket->items = *entries;
  }
  if (const Value* tickets = root->find(kTicketsKey)) {
    const Dictionary* entries = tickets->asDictionary();
    if (entries == nullptr) return nullptr;
    for (const auto& [type, entry] : entries->entries()) {
      Ticket* subTicket = ticketOfValue(entry, depth + 1);
      if (subTicket == nullptr) return nullptr;
      ticket->subTickets[type] = subTicket;  // its first count
    }
  }
  return ticket.release();
}

Status serializeTicket(const Ticket& ticket, std::string& xml) {
  return serializePropertyList(valueOfTicket(ticket, 0), xml);
}

Status handleOf(const std::string& bytes, Handle* flattened) {
  if (flattened == nullptr) return kParamErr;
  Handle handle = NewHandle(bytes.size());
  if (handle == nullptr) return kParamErr;
  std::memcpy(*handle, bytes.data(), bytes.size());
  *flattened = handle;
  return kNoErr;
}

Status flattenItems(const Dictionary& items, Handle* flattened) {
  Ticket ticket;
  ticket.items = items;
  std::string xml;
  Status status = serializeTicket(ticket, xml);
  if (status != kNoErr) return status;
  return handleOf(xml, flattened);
}

Value rectValue(const PMRect& rect) {
  return Value::array({Value::float64(rect.top), Value::float64(rect.left),
                       Value::float64(rect.bottom), Value::float64(rect.right)});
}

}  // namespace

Status xmlToTicket(const Bytes& xml, Ticket** ticket) {
  if (ticket == nullptr) return kParamErr;
  return guardStatus([&] {
    Value root;
    std::string_view text(reinterpret_cast<const char*>(xml.data()), xml.size());
    if (xml.empty() || parsePropertyList(text, root) != kNoErr) return kStatusXMLParse;
    Ticket* parsed = ticketOfValue(root, 0);
    if (parsed == nullptr) return kStatusXMLParse;
    *ticket = parsed;
    return kNoErr;
  });
}

Status ticketToXML(Ticket* ticket, Bytes* xml) {
  if (ticket == nullptr) return kStatusInvalidObject;
  if (xml == nullptr) return kParamErr;
  return guardStatus([&] {
    std::string text;
    Status status = serializeTicket(*ticket, text);
    if (status != kNoErr) return status;
    xml->assign(text.begin(), text.end());
    return kNoErr;
  });
}

Status flattenPageFormat(PageFormat* object, Handle* flattened) {
  PageFormat* pageFormat = toPageFormat(toObject(object));
  if (pageFormat == nullptr || pageFormat->paper == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    const Paper& paper = *pageFormat->paper;
    Dictionary items;
    items.set("yuld.pm.paperID", Value::string(paper.id));
    items.set("yuld.pm.paperName", Value::string(paper.name));
    items.set("yuld.pm.paperWidth", Value::float64(paper.width));
    items.set("yuld.pm.paperHeight", Value::float64(paper.height));
    items.set("yuld.pm.paperMargins", rectValue(paper.margins));
    items.set("yuld.pm.orientation", Value::int32(pageFormat->orientation));
    items.set("yuld.pm.scale", Value::float64(pageFormat->scale));
    return flattenItems(items, flattened);
  });
}

Status flattenPrintSettings(PrintSettings* object, Handle* flattened) {
  PrintSettings* settings = toPrintSettings(toObject(object));
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] { return flattenItems(settings->values, flattened); });
}

}  // namespace yuld::pm
