// A print session of the print manager and its current printer.
#pragma once

#include <string>
#include <string_view>

#include "platform/PMObject.h"

class CQOLYPTPMPrinter;

class CQOLYPTPMPrintSession : public CQOLYPTPMObject {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPMPrintSession> create();
  Status initializeClass() override;
  Status cleanUpClass() override;

  // PMObjectMethod
  // Adopts a new session, giving back the one held before.
  Status createPMPrintSession();
  // A new printer wrapper with a count of its own on the session's current printer.
  Status currentPMPrinter(std::unique_ptr<CQOLYPTPMPrinter>& printer) const;
  Status setCurrentPMPrinter(const CQOLYPTPMPrinter& printer);
  // The printer ID goes to the print manager unchanged.
  Status setCurrentPrinter(std::string_view printerID);
  yuld::pm::PrintSession* pmPrintSession() const { return yuld::pm::toPrintSession(pmObject()); }
};
