// A printer of the print manager: one queue of the CUPS scheduler.
#pragma once

#include <string>
#include <string_view>

#include "platform/PMObject.h"

class CQOLYPTPMPrintSession;

class CQOLYPTPMPrinter : public CQOLYPTPMObject {
 public:
  // InitializeCleanupMethod
  // A wrapper holding the queue's printer, or null when there is no such queue.
  static std::unique_ptr<CQOLYPTPMPrinter> createWithPrinterID(std::string_view printerID);
  // A wrapper holding the session's current printer, or null.
  static std::unique_ptr<CQOLYPTPMPrinter> createWithPMPrintSession(
      const CQOLYPTPMPrintSession& session);
  static std::unique_ptr<CQOLYPTPMPrinter> create();
  Status initializeClass() override;
  Status cleanUpClass() override;

  // PMObjectMethod
  // Adopts the queue's printer; -50 when there is no such queue (the wrapper is unchanged).
  Status createPMPrinterWithPrinterID(std::string_view printerID);
  // Takes a count of its own on the session's current printer.
  Status createPMPrinterWithPMPrintSession(const CQOLYPTPMPrintSession& session);
  Status makeAndModelName(std::string& name) const;
  Status hostName(std::string& name) const;
  Status printerName(std::string& name) const;
  // The make and model cut before its first " (".
  Status modelName(std::string& name) const;
  Status printerID(std::string& printerID) const;
  // "1" for a remote queue, else "0".
  Status sharedClientInfo(std::string& info) const;
  yuld::pm::Printer* pmPrinter() const { return yuld::pm::toPrinter(pmObject()); }
};
