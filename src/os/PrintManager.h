// Our print manager: printers are the queues of the CUPS scheduler; sessions, page formats,
// papers, print settings, tickets and templates live in this process. Objects are handed
// out as opaque references. Page formats, papers, printers, sessions and print settings
// share one reference count (retain/release); tickets have their own pair; templates are
// created and deleted, not counted. A reference that a create or copy call hands out
// carries one count for the caller; one that a get call hands out is lent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/MemoryHandle.h"
#include "os/PMRect.h"
#include "os/Status.h"
#include "os/Value.h"

namespace yuld::pm {

// The print manager's own failure codes; callers pass them on unchanged.
inline constexpr Status kStatusInvalidObject = -9701;  // null or another kind of object
inline constexpr Status kStatusNoSuchPrinter = -9702;  // no queue of that name
inline constexpr Status kStatusKeyNotFound = -9703;    // no entry under the key
inline constexpr Status kStatusValueType = -9704;      // the entry holds another type
inline constexpr Status kStatusXMLParse = -9705;       // bytes that are no flattened ticket
inline constexpr Status kStatusNoCurrentPrinter = -9706;
inline constexpr Status kStatusInvalidValue = -9707;  // a value the object cannot take

class Object;
class PageFormat;
class Paper;
class Printer;
class PrintSession;
class PrintSettings;
class Ticket;
class Template;

// ---- Reference counting of page formats, papers, printers, sessions, print settings.
// The untyped reference of a counted object, and the typed one back (null for another kind).
Object* toObject(PageFormat* object);
Object* toObject(Paper* object);
Object* toObject(Printer* object);
Object* toObject(PrintSession* object);
Object* toObject(PrintSettings* object);
PageFormat* toPageFormat(Object* object);
Paper* toPaper(Object* object);
Printer* toPrinter(Object* object);
PrintSession* toPrintSession(Object* object);
PrintSettings* toPrintSettings(Object* object);
Status retain(Object* object);
Status release(Object* object);
// The live object of the kind at an address that a client handed in, found in the table of
// the objects the print manager made before anything at the address is read; null for any
// other address (an object of another kind, a boundary object, garbage, a freed object).
PageFormat* livePageFormat(const void* address);
PrintSettings* livePrintSettings(const void* address);
// The number of counts held on the object; 0 for null.
std::int32_t retainCount(const Object* object);
// Live objects of every counted kind, tickets and templates (to find leaks).
std::size_t liveObjectCount();

// ---- Papers.
// A new paper; margins are the unprintable edges (top, left, bottom, right).
Status createPaper(std::string_view id, std::string_view name, double width, double height,
                   const PMRect& margins, Paper** paper);
Status paperGetWidth(Paper* paper, double* width);
Status paperGetHeight(Paper* paper, double* height);
Status paperGetMargins(Paper* paper, PMRect* margins);
// The strings are lent; they live as long as the paper.
Status paperGetID(Paper* paper, const std::string** id);
Status paperGetName(Paper* paper, const std::string** name);

// ---- Page formats. Orientation codes; the scale is in percent.
inline constexpr std::uint16_t kPortrait = 1;
inline constexpr std::uint16_t kLandscape = 2;
inline constexpr std::uint16_t kReversePortrait = 3;
inline constexpr std::uint16_t kReverseLandscape = 4;

// A page format with the defaults: A4 paper, portrait, 100 percent.
Status createPageFormat(PageFormat** pageFormat);
Status sessionDefaultPageFormat(PrintSession* session, PageFormat* pageFormat);
// Unadjusted rectangles ignore orientation and scale; the page rectangle starts at (0, 0)
// and the paper rectangle reaches out by the paper's margins.
Status getUnadjustedPageRect(PageFormat* pageFormat, PMRect* rect);
Status getUnadjustedPaperRect(PageFormat* pageFormat, PMRect* rect);
// Adjusted rectangles are turned for landscape and divided by the scale.
Status getAdjustedPageRect(PageFormat* pageFormat, PMRect* rect);
Status getAdjustedPaperRect(PageFormat* pageFormat, PMRect* rect);
Status getOrientation(PageFormat* pageFormat, std::uint16_t* orientation);
Status getScale(PageFormat* pageFormat, double* scale);
Status setOrientation(PageFormat* pageFormat, std::uint16_t orientation, bool lock);
Status setScale(PageFormat* pageFormat, double scale);
// The paper is lent.
Status getPageFormatPaper(PageFormat* pageFormat, Paper** paper);
// The page format takes a count of its own on the paper.
Status setPageFormatPaper(PageFormat* pageFormat, Paper* paper);
// A new handle holding the page format as the XML form of a ticket; the caller disposes
// of it.
Status flattenPageFormat(PageFormat* pageFormat, Handle* flattened);

// ---- Printers (CUPS queues). The printer ID is the queue name.
// A new printer for the queue, or null when the scheduler knows no such queue.
Printer* printerCreateFromPrinterID(std::string_view printerID);
// The queue's "printer-make-and-model", lent.
Status printerGetMakeAndModelName(Printer* printer, const std::string** name);
// The host that serves the queue: the device's host for a remote queue, else the
// scheduler's; a new string for the caller.
Status printerCopyHostName(Printer* printer, Value* hostName);
// The queue's description ("printer-info"), else its name; null for an invalid printer.
const std::string* printerGetName(Printer* printer);
// The queue name; null for an invalid printer.
const std::string* printerGetID(Printer* printer);
// Remote: the queue's device is a printer or class of another host, reached over IPP or
// HTTP (or the scheduler marks the queue remote). A host that is this computer by one of
// its names, or that resolves to a loopback address or one of its own, is no other host.
Status printerIsRemote(Printer* printer, bool* isRemote);

// ---- What a conversation asks the scheduler. While a memo is current on the calling thread,
// each queue's attributes and PPD are asked for once and kept in it: a conversation meets one
// state of its queue however many of its objects read the queue, and asks for it once.
class QueueMemo;
// `expectedOptions`: the default options (without "-default") that the conversation's readers
// will want, asked for with the first request for a queue so that one request answers them all.
std::shared_ptr<QueueMemo> createQueueMemo(std::vector<std::string> expectedOptions = {});
// Makes the memo current on this thread until the scope ends (a null memo leaves the current
// one); scopes nest.
class QueueMemoScope {
 public:
  explicit QueueMemoScope(QueueMemo* memo);
  ~QueueMemoScope();
  QueueMemoScope(const QueueMemoScope&) = delete;
  QueueMemoScope& operator=(const QueueMemoScope&) = delete;

 private:
  QueueMemo* previous_;
};
// The PPD registered with the queue, as data; false when it has none. Asked for once while
// a memo is current.
bool fetchQueuePPD(const std::string& name, Value& ppd);
// The path of a temporary copy of the queue's PPD, fetched afresh, or none; the caller
// removes the copy.
std::optional<std::string> fetchQueuePPDFile(const std::string& name);
// What this process has asked the scheduler so far: queue attribute requests and PPD fetches,
// and of those the fetches that the scheduler answered with "not modified" (a later
// conversation keeps the bytes of the last fetch of a queue).
struct SchedulerRequestCounts {
  std::uint64_t attributes = 0;
  std::uint64_t ppds = 0;
  std::uint64_t unchangedPPDs = 0;
};
SchedulerRequestCounts schedulerRequestCounts();

// ---- Print sessions.
Status createSession(PrintSession** session);
// The current printer is lent.
Status sessionGetCurrentPrinter(PrintSession* session, Printer** printer);
Status sessionSetCurrentPMPrinter(PrintSession* session, Printer* printer);
// kStatusNoSuchPrinter when the scheduler knows no such queue.
Status sessionSetCurrentPrinter(PrintSession* session, std::string_view printerID);
Status sessionDefaultPrintSettings(PrintSession* session, PrintSettings* printSettings);

// ---- Print settings.
Status createPrintSettings(PrintSettings** printSettings);
Status getCollate(PrintSettings* printSettings, bool* collate);
Status getCopies(PrintSettings* printSettings, std::uint32_t* copies);
Status getDuplex(PrintSettings* printSettings, std::uint32_t* duplex);
Status getFirstPage(PrintSettings* printSettings, std::uint32_t* page);
Status getLastPage(PrintSettings* printSettings, std::uint32_t* page);
Status getPageRange(PrintSettings* printSettings, std::uint32_t* minPage, std::uint32_t* maxPage);
Status setCollate(PrintSettings* printSettings, bool collate);
Status setCopies(PrintSettings* printSettings, std::uint32_t copies);
Status setDuplex(PrintSettings* printSettings, std::uint32_t duplex);
Status setFirstPage(PrintSettings* printSettings, std::uint32_t page);
Status setLastPage(PrintSettings* printSettings, std::uint32_t page);
// kStatusInvalidValue when the minimum is 0 or above the maximum.
Status setPageRange(PrintSettings* printSettings, std::uint32_t minPage, std::uint32_t maxPage);
// The value is shared with the print settings (containers are not copied).
Status printSettingsGetValue(PrintSettings* printSettings, std::string_view key, Value* value);
// A none value removes the key.
Status printSettingsSetValue(PrintSettings* printSettings, std::string_view key, Value value);
// A new handle holding the print settings as the XML form of a ticket (their values under
// their keys); the caller disposes of it.
Status flattenPrintSettings(PrintSettings* printSettings, Handle* flattened);

// ---- Tickets: values by key at the top level, and sub-tickets by ticket type.
Status createTicket(Ticket** ticket);
// A new ticket from its XML form; kStatusXMLParse when the bytes hold none.
Status xmlToTicket(const Bytes& xml, Ticket** ticket);
Status ticketToXML(Ticket* ticket, Bytes* xml);
Status ticketRetain(Ticket* ticket);
Status ticketRelease(Ticket* ticket);
std::int32_t ticketRetainCount(const Ticket* ticket);
Status ticketSetItem(Ticket* ticket, std::string_view key, Value value);
// The ticket takes a count of its own on the sub-ticket.
Status ticketSetTicket(Ticket* ticket, std::string_view ticketType, Ticket* subTicket);
// Values are shared with the ticket. Each typed getter answers kStatusValueType for an
// entry of another kind.
Status ticketGetItem(Ticket* ticket, std::string_view key, Value* value);
Status ticketGetString(Ticket* ticket, std::string_view key, Value* value);
Status ticketGetArray(Ticket* ticket, std::string_view key, Value* value);
Status ticketGetDictionary(Ticket* ticket, std::string_view key, Value* value);
Status ticketGetData(Ticket* ticket, std::string_view key, Value* value);
Status ticketGetDate(Ticket* ticket, std::string_view key, Value* value);
Status ticketGetNumber(Ticket* ticket, std::string_view key, Value* value);
Status ticketGetSInt32(Ticket* ticket, std::string_view key, std::int32_t* value);
Status ticketGetDouble(Ticket* ticket, std::string_view key, double* value);
Status ticketGetBoolean(Ticket* ticket, std::string_view key, bool* value);
// A rectangle is an array of four numbers: top, left, bottom, right.
Status ticketGetRect(Ticket* ticket, std::string_view key, PMRect* rect);
// The sub-ticket is lent; only index 0 exists.
Status ticketGetTicket(Ticket* ticket, std::string_view ticketType, std::uint32_t index,
                       Ticket** subTicket);

// ---- Templates: entries by key, each with a default value and a constraint.
enum class TemplateValueType : std::int32_t {
  kSInt32 = 1,
  kDouble = 2,
  kBoolean = 3,
  kString = 4,
  kData = 5,
  kArray = 6,
  kDictionary = 7,
  kRect = 8,         // array of four numbers
  kSInt32Range = 9,  // array of two numbers
  kDoubleRange = 10,
  kTicket = 11,
};
enum class TemplateConstraintType : std::int32_t {
  kNone = 0,
  kSInt32Range = 1,   // array of two numbers
  kSInt32Ranges = 2,  // array of four numbers: minimum's range, then maximum's range
  kDoubleRange = 3,
  kDoubleRanges = 4,
  kSInt32List = 5,  // array of numbers
  kDoubleList = 6,
  kRectList = 7,  // array of rectangles
  kArray = 8,     // any array
  kRange = 9,     // array of two values: minimum, maximum
  kTicketList = 10,
};

Status templateCreate(Template** jobTemplate);
// An entry of a queue's job template: the queue's default option it comes from (without
// "-default"), and the key and type it is kept under. The option's text reads as the type:
// decimal digits (kSInt32), the text itself (kString) or hexadecimal digits (kData); an
// option whose text does not read as the type leaves its key out.
struct QueueTemplateEntry {
  std::string key;
  std::string queueOption;
  TemplateValueType type;
};
// A new template of the queue: the entries from the queue's default options, and the PPD
// registered with the queue as data under `ppdKey` (not fetched for an empty key).
// kStatusNoSuchPrinter when the scheduler knows no such queue.
Status templateCreateFromQueue(std::string_view printerID,
                               const std::vector<QueueTemplateEntry>& entries,
                               std::string_view ppdKey, Template** jobTemplate);
// Deletes the template and sets the reference to null.
Status templateDelete(Template** jobTemplate);
// Copies every entry of the source into the destination; an entry under a key that the
// destination has already replaces it.
Status templateMergeTemplates(Template* source, Template* destination);
// kStatusInvalidValue when the value does not fit the type.
Status templateSetDefault(Template* jobTemplate, std::string_view key, TemplateValueType type,
                          Value value);
Status templateSetDefaultTicket(Template* jobTemplate, std::string_view key, Ticket* ticket);
Status templateSetConstraint(Template* jobTemplate, std::string_view key,
                             TemplateConstraintType type, Value constraint);
Status templateSetTicketListConstraint(Template* jobTemplate, std::string_view key, Ticket* ticket);

Status templateGetValueType(Template* jobTemplate, std::string_view key, std::int32_t* type);
Status templateGetConstraintType(Template* jobTemplate, std::string_view key, std::int32_t* type);
// Any default but a ticket, as a value shared with the template.
Status templateGetDefault(Template* jobTemplate, std::string_view key, Value* value);
Status templateGetSInt32Default(Template* jobTemplate, std::string_view key, std::int32_t* value);
Status templateGetDoubleDefault(Template* jobTemplate, std::string_view key, double* value);
Status templateGetBooleanDefault(Template* jobTemplate, std::string_view key, bool* value);
Status templateGetDataDefault(Template* jobTemplate, std::string_view key, Value* value);
Status templateGetRectDefault(Template* jobTemplate, std::string_view key, PMRect* value);
Status templateGetSInt32RangeDefault(Template* jobTemplate, std::string_view key,
                                     std::int32_t* minValue, std::int32_t* maxValue);
Status templateGetDoubleRangeDefault(Template* jobTemplate, std::string_view key, double* minValue,
                                     double* maxValue);
// The ticket is lent.
Status templateGetTicketDefault(Template* jobTemplate, std::string_view key, Ticket** ticket);
Status templateGetArrayConstraint(Template* jobTemplate, std::string_view key, Value* value);
Status templateGetRangeConstraint(Template* jobTemplate, std::string_view key, Value* minValue,
                                  Value* maxValue);
Status templateGetSInt32RangeConstraint(Template* jobTemplate, std::string_view key,
                                        std::int32_t* minValue, std::int32_t* maxValue);
Status templateGetSInt32RangesConstraint(Template* jobTemplate, std::string_view key,
                                         std::int32_t* minForMin, std::int32_t* maxForMin,
                                         std::int32_t* minForMax, std::int32_t* maxForMax);
Status templateGetDoubleRangeConstraint(Template* jobTemplate, std::string_view key,
                                        double* minValue, double* maxValue);
Status templateGetDoubleRangesConstraint(Template* jobTemplate, std::string_view key,
                                         double* minForMin, double* maxForMin, double* minForMax,
                                         double* maxForMax);
// On the way in the count is the room in the list (a null list asks for the count only);
// on the way out it is the number of entries of the constraint. At most the room is copied.
Status templateGetSInt32ListConstraint(Template* jobTemplate, std::string_view key,
                                       std::uint32_t* count, std::int32_t* list);
Status templateGetDoubleListConstraint(Template* jobTemplate, std::string_view key,
                                       std::uint32_t* count, double* list);
Status templateGetRectListConstraint(Template* jobTemplate, std::string_view key,
                                     std::uint32_t* count, PMRect* list);
// The ticket is lent.
Status templateGetTicketListConstraint(Template* jobTemplate, std::string_view key,
                                       Ticket** ticket);

}  // namespace yuld::pm
