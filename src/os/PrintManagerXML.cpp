// The XML form of tickets, and flattened page formats and print settings. A ticket is a
// property-list dictionary: its values under "Items" and its sub-tickets, by ticket type,
// under "Tickets".
//
// Every string travels, also one that XML 1.0 cannot carry (a control character, U+FFFE,
// U+FFFF, bytes that are not UTF-8): such a string, key or ticket type is written escaped,
// as the marker U+FDD0 (a noncharacter, left by Unicode to a process's own use) followed by
// the bytes with each one outside printable ASCII, and "%", as "%XX". A string that begins
// with the marker is escaped too, so that the reader restores every string exactly; other
// strings are written as they are.
#include <cstring>
#include <memory>
#include <optional>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerObjects.h"
#include "os/PropertyList.h"
#include "os/Text.h"
#include "os/Trace.h"

namespace yuld::pm {
namespace {

constexpr std::string_view kItemsKey = "Items";
constexpr std::string_view kTicketsKey = "Tickets";

// Deep enough for any ticket we write; guards the recursion against hostile bytes.
constexpr int kMaxTicketDepth = 16;
// Deeper values are refused by the property-list writer and reader anyway.
constexpr int kMaxValueDepth = 512;

constexpr std::string_view kEscapeMarker = "\xEF\xB7\x90";  // U+FDD0

bool carriedAsIs(std::string_view text) {
  if (text.starts_with(kEscapeMarker) || !isValidUTF8(text)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    if (byte == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> escapedForXML(std::string_view text) {
  if (carriedAsIs(text)) return std::string(text);
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(kEscapeMarker);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '%') {
      out += c;
    } else {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The string that `escapedForXML` gave `text`; none for a broken escape.
std::optional<std::string> unescapedFromXML(std::string_view text) {
  if (!text.starts_with(kEscapeMarker)) return std::string(text);
  text.remove_prefix(kEscapeMarker.size());
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexDigit(text[i + 1]);
    const int low = hexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high << 4 | low);
    i += 2;
  }
  return out;
}

using TextConversion = std::optional<std::string> (*)(std::string_view);

// The value with each string and key converted, in new containers; none when a text is
// refused.
std::optional<Value> converted(const Value& value, TextConversion convert, int depth) {
  if (depth > kMaxValueDepth) return std::nullopt;
  if (const std::string* text = value.asString()) {
    std::optional<std::string> out = convert(*text);
    if (!out) return std::nullopt;
    return Value::string(*out);
  }
  if (const Array* items = value.asArray()) {
    Array out;
    out.reserve(items->size());
    for (const Value& item : *items) {
      std::optional<Value> element = converted(item, convert, depth + 1);
      if (!element) return std::nullopt;
      out.push_back(std::move(*element));
    }
    return Value::array(std::move(out));
  }
  if (const Dictionary* entries = value.asDictionary()) {
    Dictionary out;
    for (const auto& [key, item] : entries->entries()) {
      std::optional<std::string> outKey = convert(key);
      std::optional<Value> element = converted(item, convert, depth + 1);
      if (!outKey || !element) return std::nullopt;
      out.set(*outKey, std::move(*element));
    }
    return Value::dictionary(std::move(out));
  }
  return value;
}

Value valueOfTicket(const Ticket& ticket, int depth) {
  if (depth > kMaxTicketDepth) throw std::length_error("ticket nesting");
  Dictionary root;
  std::optional<Value> items = converted(Value::dictionary(ticket.items), escapedForXML, 0);
  if (!items) throw std::length_error("value nesting");
  root.set(kItemsKey, std::move(*items));
  if (!ticket.subTickets.empty()) {
    Dictionary subTickets;
    for (const auto& [type, subTicket] : ticket.subTickets) {
      subTickets.set(*escapedForXML(type), valueOfTicket(*subTicket, depth + 1));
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
    std::optional<Value> entries = converted(*items, unescapedFromXML, 0);
    if (!entries || !entries->isDictionary()) return nullptr;
    ticket->items = *entries->asDictionary();
  }
  if (const Value* tickets = root->find(kTicketsKey)) {
    const Dictionary* entries = tickets->asDictionary();
    if (entries == nullptr) return nullptr;
    for (const auto& [type, entry] : entries->entries()) {
      std::optional<std::string> ticketType = unescapedFromXML(type);
      if (!ticketType || ticket->subTickets.contains(*ticketType)) return nullptr;
      Ticket* subTicket = ticketOfValue(entry, depth + 1);
      if (subTicket == nullptr) return nullptr;
      ticket->subTickets[*ticketType] = subTicket;  // its first count
    }
  }
  return ticket.release();
}

Status serializeTicket(const Ticket& ticket, std::string& xml) {
  return serializePropertyList(valueOfTicket(ticket, 0), xml);
}

Status handleOf(const std::string& bytes, Handle* flattened) {
  if (flattened == nullptr) return refuseNullPointer(__func__);
  Handle handle = NewHandle(bytes.size());
  if (handle == nullptr) return YULD_REFUSE("cannot allocate a handle of %zu bytes", bytes.size());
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
  if (ticket == nullptr) return refuseNullPointer(__func__);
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
  if (xml == nullptr) return refuseNullPointer(__func__);
  return guardStatus([&] {
    std::string text;
    Status status = serializeTicket(*ticket, text);
    if (status != kNoErr) return status;
    xml->assign(text.begin(), text.end());
    return kNoErr;
  });
}

Status flattenPageFormat(PageFormat* object, Handle* flattened) {
  PageFormat* pageFormat = pageFormatOf(object);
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
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] { return flattenItems(settings->values, flattened); });
}

}  // namespace yuld::pm
