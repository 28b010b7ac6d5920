/*
 * Wraps a print session and gives access to its current printer. createPMPrintSession() or
 * attach() must supply the session before the other calls can work on it. The printer can be set
 * from a wrapper or by its ID, and is read back as a separate wrapper.
 */
#include "platform/PMPrintSession.h"

#include "os/PMGuard.h"
#include "os/Trace.h"
#include "platform/PMPrinter.h"

std::unique_ptr<CQOLYPTPMPrintSession> CQOLYPTPMPrintSession::create() {
  return createWrapper<CQOLYPTPMPrintSession>();
}

Status CQOLYPTPMPrintSession::initializeClass() { return CQOLYPTPMObject::initializeClass(); }

Status CQOLYPTPMPrintSession::cleanUpClass() { return CQOLYPTPMObject::cleanUpClass(); }

Status CQOLYPTPMPrintSession::createPMPrintSession() {
  yuld::pm::PrintSession* session = nullptr;
  Status status = yuld::pm::createSession(&session);
  if (status != kNoErr) return status;
  // createSession() hands over a count with the session, so it is adopted without retaining.
  attach(yuld::pm::toObject(session), false);
  return kNoErr;
}

Status CQOLYPTPMPrintSession::currentPMPrinter(std::unique_ptr<CQOLYPTPMPrinter>& printer) const {
  return yuld::guardStatus([&] {
    auto current = CQOLYPTPMPrinter::create();
    if (!current) return YULD_REFUSE("cannot make a printer wrapper");
    yuld::pm::Printer* reference = nullptr;
    Status status = yuld::pm::sessionGetCurrentPrinter(pmPrintSession(), &reference);
    if (status != kNoErr) return status;
    // The session keeps its own count on the printer; the extra one taken here lets the wrapper
    // release its reference without affecting the session.
    current->attach(yuld::pm::toObject(reference), true);
    printer = std::move(current);
    return kNoErr;
  });
}

Status CQOLYPTPMPrintSession::setCurrentPMPrinter(const CQOLYPTPMPrinter& printer) {
  return yuld::pm::sessionSetCurrentPMPrinter(pmPrintSession(), printer.pmPrinter());
}

Status CQOLYPTPMPrintSession::setCurrentPrinter(std::string_view printerID) {
  return yuld::pm::sessionSetCurrentPrinter(pmPrintSession(), printerID);
}
