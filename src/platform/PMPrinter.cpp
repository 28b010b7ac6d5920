/*
 * Finds a printer by its ID or through a print session and reads its names, ID and sharing state.
 * The factories return a wrapper only when it really holds a printer; a wrapper from plain
 * create() is empty until one of the createPMPrinter methods or attach() fills it. Lent strings
 * are copied before they are returned, so results stay valid after the printer is released.
 */
#include "platform/PMPrinter.h"

#include "os/PMGuard.h"
#include "os/PlatformRelease.h"
#include "os/Trace.h"
#include "platform/PMPrintSession.h"

namespace {

// From this release on the print manager tells remote queues itself.
constexpr double kRemoteQueryRelease = 949.0;

}  // namespace

// Null covers both a wrapper that could not be made and an ID the print system does not know;
// callers who need the status use create() and createPMPrinterWithPrinterID().
std::unique_ptr<CQOLYPTPMPrinter> CQOLYPTPMPrinter::createWithPrinterID(
    std::string_view printerID) {
  auto printer = create();
  if (!printer || printer->createPMPrinterWithPrinterID(printerID) != kNoErr) return nullptr;
  return printer;
}

std::unique_ptr<CQOLYPTPMPrinter> CQOLYPTPMPrinter::createWithPMPrintSession(
    const CQOLYPTPMPrintSession& session) {
  auto printer = create();
  if (!printer || printer->createPMPrinterWithPMPrintSession(session) != kNoErr) return nullptr;
  return printer;
}

std::unique_ptr<CQOLYPTPMPrinter> CQOLYPTPMPrinter::create() {
  return createWrapper<CQOLYPTPMPrinter>();
}

Status CQOLYPTPMPrinter::initializeClass() { return CQOLYPTPMObject::initializeClass(); }

Status CQOLYPTPMPrinter::cleanUpClass() { return CQOLYPTPMObject::cleanUpClass(); }

Status CQOLYPTPMPrinter::createPMPrinterWithPrinterID(std::string_view printerID) {
  yuld::pm::Printer* printer = yuld::pm::printerCreateFromPrinterID(printerID);
  // This call reports failure by a null printer and has no status. Refusing before attach() keeps
  // the printer held so far.
  if (printer == nullptr) {
    return YULD_REFUSE("the print system has no printer %.*s", static_cast<int>(printerID.size()),
                       printerID.data());
  }
  attach(yuld::pm::toObject(printer), false);
  return kNoErr;
}

Status CQOLYPTPMPrinter::createPMPrinterWithPMPrintSession(const CQOLYPTPMPrintSession& session) {
  std::unique_ptr<CQOLYPTPMPrinter> current;
  Status status = session.currentPMPrinter(current);
  if (status != kNoErr) return status;
  // current has its own count and gives it back when it goes out of scope, so this wrapper must
  // take another. Starting from the session's single count the steps are 1, 2, 3 and back to 2.
  attach(current->pmObject(), true);
  return kNoErr;
}

Status CQOLYPTPMPrinter::makeAndModelName(std::string& name) const {
  const std::string* lent = nullptr;
  Status status = yuld::pm::printerGetMakeAndModelName(pmPrinter(), &lent);
  return copyLentString(status, lent, name);
}

Status CQOLYPTPMPrinter::hostName(std::string& name) const {
  return yuld::guardStatus([&] {
    yuld::Value copied;  // ours: released when it goes out of scope
    Status status = yuld::pm::printerCopyHostName(pmPrinter(), &copied);
    if (status != kNoErr) return status;
    const std::string* text = copied.asString();
    if (text == nullptr) return YULD_REFUSE("the printer's host name is no string");
    name = *text;
    return kNoErr;
  });
}

Status CQOLYPTPMPrinter::printerName(std::string& name) const {
  // The getter returns no status, so kNoErr is passed and a null string is the one failure
  // copyLentString() can detect. printerID() works the same way.
  return copyLentString(kNoErr, yuld::pm::printerGetName(pmPrinter()), name);
}

Status CQOLYPTPMPrinter::modelName(std::string& name) const {
  return yuld::guardStatus([&] {
    std::string makeAndModel;
    Status status = makeAndModelName(makeAndModel);
    if (status != kNoErr) return status;
    // Cuts at the first " (", so "Model A (PS)" becomes "Model A". Without that mark find() gives
    // npos and substr() keeps the whole text.
    name = makeAndModel.substr(0, makeAndModel.find(" ("));
    return kNoErr;
  });
}

Status CQOLYPTPMPrinter::printerID(std::string& printerID) const {
  return copyLentString(kNoErr, yuld::pm::printerGetID(pmPrinter()), printerID);
}

Status CQOLYPTPMPrinter::sharedClientInfo(std::string& info) const {
  return yuld::guardStatus([&] {
    bool isRemote = false;
    // On older releases the printer ID decides instead: one containing '@', such as
    // "office@server", counts as remote and plain "office" as local. In both branches a failed
    // query is returned as a failure and not reported as "0".
    if (yuld::platformRelease() >= kRemoteQueryRelease) {
      Status status = yuld::pm::printerIsRemote(pmPrinter(), &isRemote);
      if (status != kNoErr) return status;
    } else {
      std::string id;
      Status status = printerID(id);
      if (status != kNoErr) return status;
      isRemote = id.find('@') != std::string::npos;
    }
    info = isRemote ? "1" : "0";
    return kNoErr;
  });
}
