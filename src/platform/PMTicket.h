// A print ticket of the print manager, rebuilt from its XML form and read by key. The
// wrapper owns exactly one reference on the ticket it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "os/MemoryHandle.h"
#include "os/PMRect.h"
#include "os/PrintManager.h"
#include "os/Status.h"
#include "os/Value.h"

class CQOLYPTPMTicket {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPMTicket> createWithPMTicket(yuld::pm::Ticket* ticket,
                                                             bool isRetain);
  static std::unique_ptr<CQOLYPTPMTicket> create();
  CQOLYPTPMTicket() = default;
  CQOLYPTPMTicket(const CQOLYPTPMTicket&) = delete;
  CQOLYPTPMTicket& operator=(const CQOLYPTPMTicket&) = delete;
  ~CQOLYPTPMTicket();
  Status initializeClass();
  Status cleanUpClass();

  // PMTicketMethod
  // The handle's bytes as the XML form of a ticket; the caller locks the handle.
  Status createTicketFromHandle(yuld::Handle handle);
  // Gives back the ticket held, then parses; a failed parse leaves the wrapper empty.
  Status createTicketFromXML(const yuld::Bytes& xml);
  // As CQOLYPTPMObject::attach: the new reference is taken before the old one is dropped.
  void attach(yuld::pm::Ticket* ticket, bool isRetain);
  yuld::pm::Ticket* detach();
  Status retainPMTicket();
  Status releasePMTicket();
  bool isValid() const { return mPMTicket != nullptr; }
  yuld::pm::Ticket* pmTicket() const { return mPMTicket; }

  // DataAccessMethod
  // Values at the top level of the ticket; objects through the one value conversion.
  Status cfValueForKey(std::string_view key, yuld::Value& value) const;
  // A new wrapper with a reference of its own on the sub-ticket of that type.
  Status ticketForKey(std::string_view key, std::unique_ptr<CQOLYPTPMTicket>& value) const;
  Status stringValueForKey(std::string_view key, yuld::Value& value) const;
  Status arrayValueForKey(std::string_view key, yuld::Value& value) const;
  Status dictionaryValueForKey(std::string_view key, yuld::Value& value) const;
  Status dataValueForKey(std::string_view key, yuld::Value& value) const;
  Status dateValueForKey(std::string_view key, yuld::Value& value) const;
  Status numberValueForKey(std::string_view key, yuld::Value& value) const;
  Status sInt32ValueForKey(std::string_view key, std::int32_t& value) const;
  Status doubleValueForKey(std::string_view key, double& value) const;
  Status boolValueForKey(std::string_view key, bool& value) const;
  Status pmRectValueForKey(std::string_view key, PMRect& value) const;

  // InternalMethod
  static Status nsObjectValueFromCFObject(const yuld::Value& value, yuld::Value& object);

 private:
  using ObjectGetter = Status (*)(yuld::pm::Ticket*, std::string_view, yuld::Value*);
  Status objectValue(ObjectGetter getter, std::string_view key, yuld::Value& value) const;

  yuld::pm::Ticket* mPMTicket = nullptr;
};
