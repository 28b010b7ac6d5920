// The print manager's reference counts, and the count of its live objects.
#include "os/PrintManager.h"

#include <mutex>
#include <unordered_set>

#include "os/PrintManagerObjects.h"

namespace yuld::pm {

std::atomic<std::size_t>& liveObjects() {
  static std::atomic<std::size_t> count{0};
  return count;
}

namespace {

// The counted objects alive, by address.
struct LiveTable {
  std::mutex mutex;
  std::unordered_set<const void*> objects;
};

LiveTable& liveTable() {
  static auto* table = new LiveTable;  // objects held by other statics outlive any destructor
  return *table;
}

template <class T>
T* liveObjectOf(const void* address, Object::Kind kind) {
  if (address == nullptr) return nullptr;
  LiveTable& table = liveTable();
  std::lock_guard lock(table.mutex);
  if (!table.objects.contains(address)) return nullptr;
  // Only now is it known to be one of ours, whose kind can be read.
  return objectOf<T>(static_cast<Object*>(const_cast<void*>(address)), kind);
}

}  // namespace

// Only the kinds that a client hands back in a block are looked up by address.
bool isLookedUp(Object::Kind kind) {
  return kind == Object::Kind::kPageFormat || kind == Object::Kind::kPrintSettings;
}

Object::Object(Kind kind) : kind_(kind) {
  if (isLookedUp(kind)) {
    LiveTable& table = liveTable();
    std::lock_guard lock(table.mutex);
    table.objects.insert(static_cast<const void*>(this));
  }
  ++liveObjects();
}

Object::~Object() {
  if (isLookedUp(kind_)) {
    LiveTable& table = liveTable();
    std::lock_guard lock(table.mutex);
    table.objects.erase(static_cast<const void*>(this));
  }
  --liveObjects();
}

PageFormat* livePageFormat(const void* address) {
  return liveObjectOf<PageFormat>(address, Object::Kind::kPageFormat);
}

PrintSettings* livePrintSettings(const void* address) {
  return liveObjectOf<PrintSettings>(address, Object::Kind::kPrintSettings);
}

std::size_t liveObjectCount() { return liveObjects().load(); }

Object* toObject(PageFormat* object) { return object; }
Object* toObject(Paper* object) { return object; }
Object* toObject(Printer* object) { return object; }
Object* toObject(PrintSession* object) { return object; }
Object* toObject(PrintSettings* object) { return object; }
PageFormat* toPageFormat(Object* object) {
  return objectOf<PageFormat>(object, Object::Kind::kPageFormat);
}
Paper* toPaper(Object* object) { return objectOf<Paper>(object, Object::Kind::kPaper); }
Printer* toPrinter(Object* object) { return objectOf<Printer>(object, Object::Kind::kPrinter); }
PrintSession* toPrintSession(Object* object) {
  return objectOf<PrintSession>(object, Object::Kind::kPrintSession);
}
PrintSettings* toPrintSettings(Object* object) {
  return objectOf<PrintSettings>(object, Object::Kind::kPrintSettings);
}

Status retain(Object* object) {
  if (object == nullptr) return kStatusInvalidObject;
  retainObject(object);
  return kNoErr;
}

Status release(Object* object) {
  if (object == nullptr) return kStatusInvalidObject;
  releaseObject(object);
  return kNoErr;
}

std::int32_t retainCount(const Object* object) {
  return object == nullptr ? 0 : object->count.load();
}

}  // namespace yuld::pm
