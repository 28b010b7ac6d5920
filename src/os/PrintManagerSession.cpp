// Print sessions of the print manager: the current printer held.
#include <memory>

#include "os/PMGuard.h"
#include "os/PrintManager.h"
#include "os/PrintManagerObjects.h"

namespace yuld::pm {

// Gives back the count the session took when its current printer was set.
PrintSession::~PrintSession() { releaseObject(currentPrinter); }

Status createSession(PrintSession** session) {
  return guardStatus([&] { return handOut(std::make_unique<PrintSession>(), session); });
}

Status sessionGetCurrentPrinter(PrintSession* object, Printer** printer) {
  PrintSession* session = sessionOf(object);
  if (session == nullptr) return kStatusInvalidObject;
  if (printer == nullptr) return refuseNullPointer(__func__);
  // A session starts without a printer, and this state has a status of its own so that callers can
  // tell it from a bad session.
  if (session->currentPrinter == nullptr) return kStatusNoCurrentPrinter;
  *printer = session->currentPrinter;
  return kNoErr;
}

Status sessionSetCurrentPMPrinter(PrintSession* object, Printer* printer) {
  PrintSession* session = sessionOf(object);
  if (session == nullptr || printerOf(printer) == nullptr) return kStatusInvalidObject;
  // The session adds its own count; the caller keeps the one it has. sessionGetCurrentPrinter adds
  // none, so its result is only borrowed from the session.
  replaceHeld(session->currentPrinter, printer);
  return kNoErr;
}

Status sessionSetCurrentPrinter(PrintSession* object, std::string_view printerID) {
  PrintSession* session = sessionOf(object);
  if (session == nullptr) return kStatusInvalidObject;
  return guardStatus([&] {
    Printer* printer = printerCreateFromPrinterID(printerID);
    // An unknown identifier leaves the current printer in place.
    if (printer == nullptr) return kStatusNoSuchPrinter;
    replaceHeld(session->currentPrinter, printer);
    // The session now holds its own count, so the one from the lookup is given back.
    releaseObject(printer);
    return kNoErr;
  });
}

Status sessionDefaultPrintSettings(PrintSession* session, PrintSettings* object) {
  PrintSettings* settings = settingsOf(object);
  if (sessionOf(session) == nullptr || settings == nullptr) return kStatusInvalidObject;
  // Clearing is enough to restore defaults, as the getters supply them for absent keys. It also
  // removes the client's own values, which share the dictionary.
  settings->values.clear();
  return kNoErr;
}

}  // namespace yuld::pm
