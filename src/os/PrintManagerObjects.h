// The objects behind the print manager's references (shared by its sources only).
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "os/PrintManager.h"
#include "os/Trace.h"

namespace yuld::pm {

// Counts every live object of the print manager.
std::atomic<std::size_t>& liveObjects();

class Object {
 public:
  enum class Kind { kPageFormat, kPaper, kPrinter, kPrintSession, kPrintSettings };

  // Each is entered in the table of live objects while it lives (see livePageFormat).
  explicit Object(Kind kind);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Kind kind() const { return kind_; }
  std::atomic<std::int32_t> count{1};

 private:
  Kind kind_;
};

class Paper : public Object {
 public:
  Paper() : Object(Kind::kPaper) {}
  std::string id;
  std::string name;
  double width = 0.0;
  double height = 0.0;
  PMRect margins;
};

class PageFormat : public Object {
 public:
  PageFormat() : Object(Kind::kPageFormat) {}
  ~PageFormat() override;
  Paper* paper = nullptr;  // one count held
  std::uint16_t orientation = kPortrait;
  double scale = 100.0;
};

// What the scheduler tells of a queue.
struct QueueInfo {
  std::string name;
  std::string info;
  std::string makeAndModel;
  std::string deviceURI;
  std::string printerURI;
  bool isRemote = false;
  // The default options asked for, by option name without "-default".
  std::map<std::string, std::string> defaults;
};

// The queue's attributes, with the named default options (without "-default"); none when
// the scheduler knows no such queue or cannot be reached.
std::optional<QueueInfo> queryQueue(std::string_view name,
                                    const std::vector<std::string>& defaultOptions = {});

class Printer : public Object {
 public:
  Printer() : Object(Kind::kPrinter) {}
  QueueInfo queue;
};

class PrintSession : public Object {
 public:
  PrintSession() : Object(Kind::kPrintSession) {}
  ~PrintSession() override;
  Printer* currentPrinter = nullptr;  // one count held
};

class PrintSettings : public Object {
 public:
  PrintSettings() : Object(Kind::kPrintSettings) {}
  Dictionary values;
};

class Ticket {
 public:
  Ticket() { ++liveObjects(); }
  ~Ticket();
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;
  std::atomic<std::int32_t> count{1};
  Dictionary items;
  std::map<std::string, Ticket*, std::less<>> subTickets;  // one count held on each
};

struct TemplateEntry {
  TemplateEntry() = default;
  TemplateEntry(const TemplateEntry& other);
  TemplateEntry& operator=(const TemplateEntry& other);
  ~TemplateEntry();

  std::optional<TemplateValueType> valueType;
  Value defaultValue;
  Ticket* defaultTicket = nullptr;  // one count held
  TemplateConstraintType constraintType = TemplateConstraintType::kNone;
  Value constraint;
  Ticket* constraintTicket = nullptr;  // one count held
};

class Template {
 public:
  Template() { ++liveObjects(); }
  ~Template() { --liveObjects(); }
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;
  std::map<std::string, TemplateEntry, std::less<>> entries;
};

// The object when it is of the kind, else null.
template <class T>
T* objectOf(Object* object, Object::Kind kind) {
  return object != nullptr && object->kind() == kind ? static_cast<T*>(object) : nullptr;
}

// A typed reference that a caller handed in, when it really is of its kind.
inline PageFormat* pageFormatOf(PageFormat* object) {
  return objectOf<PageFormat>(object, Object::Kind::kPageFormat);
}
inline Paper* paperOf(Paper* object) { return objectOf<Paper>(object, Object::Kind::kPaper); }
inline Printer* printerOf(Printer* object) {
  return objectOf<Printer>(object, Object::Kind::kPrinter);
}
inline PrintSession* sessionOf(PrintSession* object) {
  return objectOf<PrintSession>(object, Object::Kind::kPrintSession);
}
inline PrintSettings* settingsOf(PrintSettings* object) {
  return objectOf<PrintSettings>(object, Object::Kind::kPrintSettings);
}

inline void retainObject(Object* object) {
  if (object != nullptr) object->count.fetch_add(1, std::memory_order_relaxed);
}

inline void releaseObject(Object* object) {
  if (object != nullptr && object->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete object;  // owned by its reference count
  }
}

inline void retainTicket(Ticket* ticket) {
  if (ticket != nullptr) ticket->count.fetch_add(1, std::memory_order_relaxed);
}

inline void releaseTicket(Ticket* ticket) {
  if (ticket != nullptr && ticket->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete ticket;  // owned by its reference count
  }
}

// Keeps a count on the new object before dropping the old one, so that storing the very
// object already held is harmless.
template <class T>
void replaceHeld(T*& slot, T* object) {
  retainObject(object);
  releaseObject(std::exchange(slot, object));
}

inline void replaceHeldTicket(Ticket*& slot, Ticket* ticket) {
  retainTicket(ticket);
  releaseTicket(std::exchange(slot, ticket));
}

// The answer to a NULL pointer where an operation needs one: a fault of the library's caller.
inline Status refuseNullPointer(const char* operation) {
  return YULD_REFUSE("print manager: %s was given a NULL pointer", operation);
}

// Hands a new object's first count to the caller.
template <class T>
Status handOut(std::unique_ptr<T> object, T** out) {
  if (out == nullptr) return refuseNullPointer("handOut");
  *out = object.release();
  return kNoErr;
}

}  // namespace yuld::pm
