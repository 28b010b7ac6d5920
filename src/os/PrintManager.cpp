// The print manager's reference counts, and the count of its live objects.
#include "os/PrintManager.h"

#include "os/PrintManagerObjects.h"

namespace yuld::pm {

std::atomic<std::size_t>& liveObjects() {
  static std::atomic<std::size_t> count{0};
  return count;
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
