#include "os/PrintManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "os/PMGuard.h"
#include "os/PrintManagerObjects.h"

namespace yuld::pm {

std::atomic<std::size_t>& liveObjects() {
  static std::atomic<std::size_t> count{0};
  return count;
}

std::size_t liveObjectCount() { return liveObjects().load(); }

namespace {

PageFormat* pageFormatOf(PageFormat* object) {
  return objectOf<PageFormat>(object, Object::Kind::kPageFormat);
}
Paper* paperOf(Paper* object) { return objectOf<Paper>(object, Object::Kind::kPaper); }
Printer* printerOf(Printer* object) { return objectOf<Printer>(object, Object::Kind::kPrinter); }
PrintSession* sessionOf(PrintSession* object) {
  return objectOf<PrintSession>(object, Object::Kind::kPrintSession);
}
PrintSettings* settingsOf(PrintSettings* object) {
  return objectOf<PrintSettings>(object, Object::Kind::kPrintSettings);
}

void retainObject(Object* object) {
  if (object != nullptr) object->count.fetch_add(1, std::memory_order_relaxed);
}

void releaseObject(Object* object) {
  if (object != nullptr && object->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete object;  // owned by its reference count
  }
}

void retainTicket(Ticket* ticket) {
  if (ticket != nullptr) ticket->count.fetch_add(1, std::memory_order_relaxed);
}

void releaseTicket(Ticket* ticket) {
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

void replaceHeldTicket(Ticket*& slot, Ticket* ticket) {
  retainTicket(ticket);
  releaseTicket(std::exchange(slot, ticket));
}

// Hands a new object's first count to the caller.
template <class T>
Status handOut(std::unique_ptr<T> object, T** out) {
  if (out == nullptr) return kParamErr;
  *out = object.release();
  return kNoErr;
}

std::optional<double> realOf(const Value& value) {
  const Number* number = value.asNumber();
  if (number == nullptr) return std::nullopt;
  return number->realValue();
}

std::optional<std::int32_t> int32Of(const Value& value) {
  const Number* number = value.asNumber();
  if (number == nullptr) return std::nullopt;
  if (number->isFloat()) {
    double real = number->real;
    if (!(real >= std::numeric_limits<std::int32_t>::min() &&
          real <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(real) != real) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(real);
  }
  if (number->isUnsigned || number->integer < std::numeric_limits<std::int32_t>::min() ||
      number->integer > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number->integer);
}

// The numbers of an array of exactly `count` numbers.
bool realsOf(const Value& value, std::size_t count, double* out) {
  const Array* array = value.asArray();
  if (array == nullptr || array->size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<double> real = realOf((*array)[i]);
    if (!real) return false;
    out[i] = *real;
  }
  return true;
}

bool int32sOf(const Value& value, std::size_t count, std::int32_t* out) {
  const Array* array = value.asArray();
  if (array == nullptr || array->size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<std::int32_t> integer = int32Of((*array)[i]);
    if (!integer) return false;
    out[i] = *integer;
  }
  return true;
}

bool rectOf(const Value& value, PMRect* rect) {
  double sides[4];
  if (!realsOf(value, 4, sides)) return false;
  *rect = {sides[0], sides[1], sides[2], sides[3]};
  return true;
}

// Names of the print settings' own values in their dictionary.
constexpr std::string_view kCollateKey = "yuld.pm.collate";
constexpr std::string_view kCopiesKey = "yuld.pm.copies";
constexpr std::string_view kDuplexKey = "yuld.pm.duplex";
constexpr std::string_view kFirstPageKey = "yuld.pm.firstPage";
constexpr std::string_view kLastPageKey = "yuld.pm.lastPage";
constexpr std::string_view kPageRangeKey = "yuld.pm.pageRange";

constexpr std::uint32_t kLastPossiblePage = 0x7fffffff;

std::uint32_t uint32Value(const Dictionary& values, std::string_view key, std::uint32_t fallback) {
  const Number* number = values.findNumber(key);
  if (number == nullptr) return fallback;
  std::int64_t integer = number->integerValue();
  return number->isUnsigned || integer < 0 || integer > 0xffffffffLL
             ? fallback
             : static_cast<std::uint32_t>(integer);
}

Status setUInt32(PrintSettings* printSettings, std::string_view key, std::uint32_t value) {
  PrintSettings* settings = settingsOf(printSettings);
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    settings->values.set(key, Value::int64(value));
    return kNoErr;
  });
}

Status getUInt32(PrintSettings* printSettings, std::string_view key, std::uint32_t fallback,
                 std::uint32_t* value) {
  PrintSettings* settings = settingsOf(printSettings);
  if (settings == nullptr) return kStatusInvalidObject;
  if (value == nullptr) return kParamErr;
  *value = uint32Value(settings->values, key, fallback);
  return kNoErr;
}

// The default paper of a new page format: A4 with quarter-inch margins.
Paper* makeDefaultPaper() {
  Paper* paper = nullptr;
  if (createPaper("iso-a4", "A4", 595.2756, 841.8898, {18.0, 18.0, 18.0, 18.0}, &paper) != kNoErr) {
    return nullptr;
  }
  return paper;
}

void resetPageFormat(PageFormat& pageFormat, Paper* paper) {
  replaceHeld(pageFormat.paper, paper);
  pageFormat.orientation = kPortrait;
  pageFormat.scale = 100.0;
}

PMRect unadjustedPageRect(const PageFormat& pageFormat) {
  const Paper& paper = *pageFormat.paper;
  return {0.0, 0.0, paper.height - paper.margins.top - paper.margins.bottom,
          paper.width - paper.margins.left - paper.margins.right};
}

PMRect unadjustedPaperRect(const PageFormat& pageFormat) {
  const Paper& paper = *pageFormat.paper;
  return {-paper.margins.top, -paper.margins.left, paper.height - paper.margins.top,
          paper.width - paper.margins.left};
}

PMRect adjusted(const PageFormat& pageFormat, PMRect rect) {
  bool landscape =
      pageFormat.orientation == kLandscape || pageFormat.orientation == kReverseLandscape;
  if (landscape) rect = {rect.left, rect.top, rect.right, rect.bottom};
  double factor = 100.0 / pageFormat.scale;
  return {rect.top * factor, rect.left * factor, rect.bottom * factor, rect.right * factor};
}

Status rectOfPageFormat(PageFormat* object, PMRect* rect, PMRect (*compute)(const PageFormat&),
                        bool isAdjusted) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr || pageFormat->paper == nullptr) return kStatusInvalidObject;
  if (rect == nullptr) return kParamErr;
  PMRect result = compute(*pageFormat);
  *rect = isAdjusted ? adjusted(*pageFormat, result) : result;
  return kNoErr;
}

// ---- Tickets.

Status ticketValue(Ticket* ticket, std::string_view key, Value* value,
                   std::optional<ValueType> kind) {
  if (ticket == nullptr) return kStatusInvalidObject;
  if (value == nullptr) return kParamErr;
  const Value* item = ticket->items.find(key);
  if (item == nullptr) return kStatusKeyNotFound;
  if (kind && item->type() != *kind) return kStatusValueType;
  *value = *item;
  return kNoErr;
}

// ---- Templates.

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
  if (entry->valueType != type) {
    status = kStatusValueType;
    return nullptr;
  }
  return &entry->defaultValue;
}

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

bool fitsType(TemplateValueType type, const Value& value) {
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
      return false;
  }
  return false;
}

bool fitsConstraint(TemplateConstraintType type, const Value& value) {
  double reals[4];
  std::int32_t integers[4];
  const Array* array = value.asArray();
  switch (type) {
    case TemplateConstraintType::kNone:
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
      return array != nullptr && array->size() == 2;
    case TemplateConstraintType::kTicketList:
      return false;
  }
  return false;
}

// Hands the numbers of a stored range (two) or pair of ranges (four) to the caller's
// variables: all of them, or none when one is missing or the entry does not hold the kind.
bool numbersOf(const Value& value, std::size_t count, double* out) {
  return realsOf(value, count, out);
}
bool numbersOf(const Value& value, std::size_t count, std::int32_t* out) {
  return int32sOf(value, count, out);
}

template <class T, std::size_t N, class Lookup>
Status rangeNumbers(Lookup lookup, const std::array<T*, N>& outs) {
  for (T* out : outs) {
    if (out == nullptr) return kParamErr;
  }
  Status status = kNoErr;
  const Value* stored = lookup(status);
  if (stored == nullptr) return status;
  T numbers[N];
  numbersOf(*stored, N, numbers);
  for (std::size_t i = 0; i < N; ++i) *outs[i] = numbers[i];
  return kNoErr;
}

template <class T, class Read>
Status listConstraint(Template* jobTemplate, std::string_view key, TemplateConstraintType type,
                      std::uint32_t* count, T* list, Read read) {
  if (count == nullptr) return kParamErr;
  Status status = kNoErr;
  const Value* constraint = constraintOf(jobTemplate, key, type, status);
  if (constraint == nullptr) return status;
  const Array& items = *constraint->asArray();
  if (list != nullptr) {
    std::size_t room = std::min<std::size_t>(*count, items.size());
    for (std::size_t i = 0; i < room; ++i) list[i] = read(items[i]);
  }
  *count = static_cast<std::uint32_t>(items.size());
  return kNoErr;
}

}  // namespace

PageFormat::~PageFormat() { releaseObject(paper); }

Printer::~Printer() {
  Template* owned = jobTemplate;
  templateDelete(&owned);
}

PrintSession::~PrintSession() { releaseObject(currentPrinter); }

Ticket::~Ticket() {
  for (auto& [type, subTicket] : subTickets) releaseTicket(subTicket);
  --liveObjects();
}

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
  replaceHeldTicket(defaultTicket, other.defaultTicket);
  replaceHeldTicket(constraintTicket, other.constraintTicket);
  return *this;
}

TemplateEntry::~TemplateEntry() {
  releaseTicket(defaultTicket);
  releaseTicket(constraintTicket);
}

// ---- Reference counting.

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

// ---- Papers.

Status createPaper(std::string_view id, std::string_view name, double width, double height,
                   const PMRect& margins, Paper** paper) {
  return guardStatus([&] {
    auto made = std::make_unique<Paper>();
    made->id = id;
    made->name = name;
    made->width = width;
    made->height = height;
    made->margins = margins;
    return handOut(std::move(made), paper);
  });
}

Status paperGetWidth(Paper* object, double* width) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (width == nullptr) return kParamErr;
  *width = paper->width;
  return kNoErr;
}

Status paperGetHeight(Paper* object, double* height) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (height == nullptr) return kParamErr;
  *height = paper->height;
  return kNoErr;
}

Status paperGetMargins(Paper* object, PMRect* margins) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (margins == nullptr) return kParamErr;
  *margins = paper->margins;
  return kNoErr;
}

Status paperGetID(Paper* object, const std::string** id) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (id == nullptr) return kParamErr;
  *id = &paper->id;
  return kNoErr;
}

Status paperGetName(Paper* object, const std::string** name) {
  Paper* paper = paperOf(object);
  if (paper == nullptr) return kStatusInvalidObject;
  if (name == nullptr) return kParamErr;
  *name = &paper->name;
  return kNoErr;
}

// ---- Page formats.

Status createPageFormat(PageFormat** pageFormat) {
  return guardStatus([&] {
    auto made = std::make_unique<PageFormat>();
    Paper* paper = makeDefaultPaper();
    if (paper == nullptr) return kParamErr;
    made->paper = paper;  // the paper's first count
    return handOut(std::move(made), pageFormat);
  });
}

Status sessionDefaultPageFormat(PrintSession* session, PageFormat* object) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (sessionOf(session) == nullptr || pageFormat == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    Paper* paper = makeDefaultPaper();
    if (paper == nullptr) return kParamErr;
    resetPageFormat(*pageFormat, paper);
    releaseObject(paper);
    return kNoErr;
  });
}

Status getUnadjustedPageRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPageRect, false);
}

Status getUnadjustedPaperRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPaperRect, false);
}

Status getAdjustedPageRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPageRect, true);
}

Status getAdjustedPaperRect(PageFormat* pageFormat, PMRect* rect) {
  return rectOfPageFormat(pageFormat, rect, unadjustedPaperRect, true);
}

Status getOrientation(PageFormat* object, std::uint16_t* orientation) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (orientation == nullptr) return kParamErr;
  *orientation = pageFormat->orientation;
  return kNoErr;
}

Status getScale(PageFormat* object, double* scale) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (scale == nullptr) return kParamErr;
  *scale = pageFormat->scale;
  return kNoErr;
}

Status setOrientation(PageFormat* object, std::uint16_t orientation, bool /*lock*/) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (orientation < kPortrait || orientation > kReverseLandscape) return kStatusInvalidValue;
  pageFormat->orientation = orientation;
  return kNoErr;
}

Status setScale(PageFormat* object, double scale) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (!(scale > 0.0) || !std::isfinite(scale)) return kStatusInvalidValue;
  pageFormat->scale = scale;
  return kNoErr;
}

Status getPageFormatPaper(PageFormat* object, Paper** paper) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr) return kStatusInvalidObject;
  if (paper == nullptr) return kParamErr;
  *paper = pageFormat->paper;
  return kNoErr;
}

Status setPageFormatPaper(PageFormat* object, Paper* paper) {
  PageFormat* pageFormat = pageFormatOf(object);
  if (pageFormat == nullptr || paperOf(paper) == nullptr) return kStatusInvalidObject;
  replaceHeld(pageFormat->paper, paper);
  return kNoErr;
}

// ---- Print sessions.

Status createSession(PrintSession** session) {
  return guardStatus([&] { return handOut(std::make_unique<PrintSession>(), session); });
}

Status sessionGetCurrentPrinter(PrintSession* object, Printer** printer) {
  PrintSession* session = sessionOf(object);
  if (session == nullptr) return kStatusInvalidObject;
  if (printer == nullptr) return kParamErr;
  if (session->currentPrinter == nullptr) return kStatusNoCurrentPrinter;
  *printer = session->currentPrinter;
  return kNoErr;
}

Status sessionSetCurrentPMPrinter(PrintSession* object, Printer* printer) {
  PrintSession* session = sessionOf(object);
  if (session == nullptr || printerOf(printer) == nullptr) return kStatusInvalidObject;
  replaceHeld(session->currentPrinter, printer);
  return kNoErr;
}

Status sessionSetCurrentPrinter(PrintSession* object, std::string_view printerID) {
  PrintSession* session = sessionOf(object);
  if (session == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    Printer* printer = printerCreateFromPrinterID(printerID);
    if (printer == nullptr) return kStatusNoSuchPrinter;
    replaceHeld(session->currentPrinter, printer);
    releaseObject(printer);
    return kNoErr;
  });
}

Status sessionDefaultPrintSettings(PrintSession* session, PrintSettings* object) {
  PrintSettings* settings = settingsOf(object);
  if (sessionOf(session) == nullptr || settings == nullptr) return kStatusInvalidObject;
  settings->values.clear();
  return kNoErr;
}

// ---- Print settings.

Status createPrintSettings(PrintSettings** printSettings) {
  return guardStatus([&] { return handOut(std::make_unique<PrintSettings>(), printSettings); });
}

Status getCollate(PrintSettings* object, bool* collate) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  if (collate == nullptr) return kParamErr;
  *collate = settings->values.findBoolean(kCollateKey).value_or(true);
  return kNoErr;
}

Status getCopies(PrintSettings* printSettings, std::uint32_t* copies) {
  return getUInt32(printSettings, kCopiesKey, 1, copies);
}

Status getDuplex(PrintSettings* printSettings, std::uint32_t* duplex) {
  return getUInt32(printSettings, kDuplexKey, 1, duplex);
}

Status getFirstPage(PrintSettings* printSettings, std::uint32_t* page) {
  return getUInt32(printSettings, kFirstPageKey, 1, page);
}

Status getLastPage(PrintSettings* printSettings, std::uint32_t* page) {
  return getUInt32(printSettings, kLastPageKey, kLastPossiblePage, page);
}

Status getPageRange(PrintSettings* object, std::uint32_t* minPage, std::uint32_t* maxPage) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  if (minPage == nullptr || maxPage == nullptr) return kParamErr;
  std::int32_t range[2] = {1, static_cast<std::int32_t>(kLastPossiblePage)};
  if (const Value* stored = settings->values.find(kPageRangeKey)) int32sOf(*stored, 2, range);
  *minPage = static_cast<std::uint32_t>(range[0]);
  *maxPage = static_cast<std::uint32_t>(range[1]);
  return kNoErr;
}

Status setCollate(PrintSettings* object, bool collate) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    settings->values.set(kCollateKey, Value::boolean(collate));
    return kNoErr;
  });
}

Status setCopies(PrintSettings* printSettings, std::uint32_t copies) {
  if (copies == 0) return kStatusInvalidValue;
  return setUInt32(printSettings, kCopiesKey, copies);
}

Status setDuplex(PrintSettings* printSettings, std::uint32_t duplex) {
  return setUInt32(printSettings, kDuplexKey, duplex);
}

Status setFirstPage(PrintSettings* printSettings, std::uint32_t page) {
  return setUInt32(printSettings, kFirstPageKey, page);
}

Status setLastPage(PrintSettings* printSettings, std::uint32_t page) {
  return setUInt32(printSettings, kLastPageKey, page);
}

Status setPageRange(PrintSettings* object, std::uint32_t minPage, std::uint32_t maxPage) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  if (minPage == 0 || minPage > maxPage || maxPage > kLastPossiblePage) {
    return kStatusInvalidValue;
  }
  return guardStatus([&] {
    settings->values.set(kPageRangeKey,
                         Value::array({Value::int64(minPage), Value::int64(maxPage)}));
    return kNoErr;
  });
}

Status printSettingsGetValue(PrintSettings* object, std::string_view key, Value* value) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  if (value == nullptr) return kParamErr;
  const Value* stored = settings->values.find(key);
  if (stored == nullptr) return kStatusKeyNotFound;
  *value = *stored;
  return kNoErr;
}

Status printSettingsSetValue(PrintSettings* object, std::string_view key, Value value) {
  PrintSettings* settings = settingsOf(object);
  if (settings == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    if (value.isNone()) {
      settings->values.remove(key);
    } else {
      settings->values.set(key, std::move(value));
    }
    return kNoErr;
  });
}

// ---- Tickets.

Status createTicket(Ticket** ticket) {
  return guardStatus([&] { return handOut(std::make_unique<Ticket>(), ticket); });
}

Status ticketRetain(Ticket* ticket) {
  if (ticket == nullptr) return kStatusInvalidObject;
  retainTicket(ticket);
  return kNoErr;
}

Status ticketRelease(Ticket* ticket) {
  if (ticket == nullptr) return kStatusInvalidObject;
  releaseTicket(ticket);
  return kNoErr;
}

std::int32_t ticketRetainCount(const Ticket* ticket) {
  return ticket == nullptr ? 0 : ticket->count.load();
}

Status ticketSetItem(Ticket* ticket, std::string_view key, Value value) {
  if (ticket == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    if (value.isNone()) {
      ticket->items.remove(key);
    } else {
      ticket->items.set(key, std::move(value));
    }
    return kNoErr;
  });
}

Status ticketSetTicket(Ticket* ticket, std::string_view ticketType, Ticket* subTicket) {
  if (ticket == nullptr || subTicket == nullptr || ticket == subTicket) {
    return kStatusInvalidObject;
  }
  return guardStatus([&] {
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
  if (value == nullptr) return kParamErr;
  Value item;
  Status status = ticketValue(ticket, key, &item, ValueType::Number);
  if (status != kNoErr) return status;
  std::optional<std::int32_t> integer = int32Of(item);
  if (!integer) return kStatusValueType;
  *value = *integer;
  return kNoErr;
}

Status ticketGetDouble(Ticket* ticket, std::string_view key, double* value) {
  if (value == nullptr) return kParamErr;
  Value item;
  Status status = ticketValue(ticket, key, &item, ValueType::Number);
  if (status != kNoErr) return status;
  *value = *realOf(item);
  return kNoErr;
}

Status ticketGetBoolean(Ticket* ticket, std::string_view key, bool* value) {
  if (value == nullptr) return kParamErr;
  Value item;
  Status status = ticketValue(ticket, key, &item, ValueType::Boolean);
  if (status != kNoErr) return status;
  *value = *item.asBoolean();
  return kNoErr;
}

Status ticketGetRect(Ticket* ticket, std::string_view key, PMRect* rect) {
  if (rect == nullptr) return kParamErr;
  Value item;
  Status status = ticketValue(ticket, key, &item, ValueType::Array);
  if (status != kNoErr) return status;
  return rectOf(item, rect) ? kNoErr : kStatusValueType;
}

Status ticketGetTicket(Ticket* ticket, std::string_view ticketType, std::uint32_t index,
                       Ticket** subTicket) {
  if (ticket == nullptr) return kStatusInvalidObject;
  if (subTicket == nullptr) return kParamErr;
  auto found = ticket->subTickets.find(ticketType);
  if (found == ticket->subTickets.end() || index != 0) return kStatusKeyNotFound;
  *subTicket = found->second;
  return kNoErr;
}

// ---- Templates.

Status templateCreate(Template** jobTemplate) {
  return guardStatus([&] { return handOut(std::make_unique<Template>(), jobTemplate); });
}

Status templateDelete(Template** jobTemplate) {
  if (jobTemplate == nullptr || *jobTemplate == nullptr) return kStatusInvalidObject;
  delete std::exchange(*jobTemplate, nullptr);  // created by templateCreate
  return kNoErr;
}

Status templateMergeTemplates(Template* source, Template* destination) {
  if (source == nullptr || destination == nullptr) return kStatusInvalidObject;
  if (source == destination) return kNoErr;
  return guardStatus([&] {
    for (const auto& [key, entry] : source->entries) destination->entries[key] = entry;
    return kNoErr;
  });
}

Status templateSetDefault(Template* jobTemplate, std::string_view key, TemplateValueType type,
                          Value value) {
  if (jobTemplate == nullptr) return kStatusInvalidObject;
  if (!fitsType(type, value)) return kStatusInvalidValue;
  return guardStatus([&] {
    TemplateEntry& entry = jobTemplate->entries[std::string(key)];
    entry.valueType = type;
    entry.defaultValue = std::move(value);
    replaceHeldTicket(entry.defaultTicket, nullptr);
    return kNoErr;
  });
}

Status templateSetDefaultTicket(Template* jobTemplate, std::string_view key, Ticket* ticket) {
  if (jobTemplate == nullptr || ticket == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    TemplateEntry& entry = jobTemplate->entries[std::string(key)];
    entry.valueType = TemplateValueType::kTicket;
    entry.defaultValue = Value();
    replaceHeldTicket(entry.defaultTicket, ticket);
    return kNoErr;
  });
}

Status templateSetConstraint(Template* jobTemplate, std::string_view key,
                             TemplateConstraintType type, Value constraint) {
  if (jobTemplate == nullptr) return kStatusInvalidObject;
  if (!fitsConstraint(type, constraint)) return kStatusInvalidValue;
  return guardStatus([&] {
    TemplateEntry& entry = jobTemplate->entries[std::string(key)];
    entry.constraintType = type;
    entry.constraint = std::move(constraint);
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
    replaceHeldTicket(entry.constraintTicket, ticket);
    return kNoErr;
  });
}

Status templateGetValueType(Template* jobTemplate, std::string_view key, std::int32_t* type) {
  if (type == nullptr) return kParamErr;
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  if (!entry->valueType) return kStatusValueType;
  *type = static_cast<std::int32_t>(*entry->valueType);
  return kNoErr;
}

Status templateGetConstraintType(Template* jobTemplate, std::string_view key, std::int32_t* type) {
  if (type == nullptr) return kParamErr;
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  *type = static_cast<std::int32_t>(entry->constraintType);
  return kNoErr;
}

Status templateGetDefault(Template* jobTemplate, std::string_view key, Value* value) {
  if (value == nullptr) return kParamErr;
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  if (entry->defaultValue.isNone()) return kStatusValueType;
  *value = entry->defaultValue;
  return kNoErr;
}

// The typed default of a key: the stored value, read into `value` by `read`.
template <typename Out, typename Read>
Status typedDefault(Template* jobTemplate, std::string_view key, TemplateValueType type,
                    Out* value, Read read) {
  if (value == nullptr) return kParamErr;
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
  if (ticket == nullptr) return kParamErr;
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  if (entry->valueType != TemplateValueType::kTicket) return kStatusValueType;
  *ticket = entry->defaultTicket;
  return kNoErr;
}

Status templateGetArrayConstraint(Template* jobTemplate, std::string_view key, Value* value) {
  if (value == nullptr) return kParamErr;
  Status status = kNoErr;
  const Value* stored = constraintOf(jobTemplate, key, TemplateConstraintType::kArray, status);
  if (stored == nullptr) return status;
  *value = *stored;
  return kNoErr;
}

Status templateGetRangeConstraint(Template* jobTemplate, std::string_view key, Value* minValue,
                                  Value* maxValue) {
  if (minValue == nullptr || maxValue == nullptr) return kParamErr;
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
  return rangeNumbers<double, 4>(
      [&](Status& status) {
        return constraintOf(jobTemplate, key, TemplateConstraintType::kDoubleRanges, status);
      },
      {minForMin, maxForMin, minForMax, maxForMax});
}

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
                          rectOf(item, &rect);
                          return rect;
                        });
}

Status templateGetTicketListConstraint(Template* jobTemplate, std::string_view key,
                                       Ticket** ticket) {
  if (ticket == nullptr) return kParamErr;
  Status status = kNoErr;
  const TemplateEntry* entry = entryOf(jobTemplate, key, status);
  if (entry == nullptr) return status;
  if (entry->constraintType != TemplateConstraintType::kTicketList) return kStatusValueType;
  *ticket = entry->constraintTicket;
  return kNoErr;
}

}  // namespace yuld::pm
