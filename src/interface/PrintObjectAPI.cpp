// The C functions that make an Opener's page format and print settings, over the
// library's print manager. A reference handed out is the print manager's untyped object,
// which the Opener start takes back.
#include <YULDDataManager/YDMPrintObjects.h>

#include <cmath>
#include <string_view>

#include "os/PrintManager.h"
#include "os/Trace.h"
#include "os/Value.h"

namespace {

// Keeps infinities out of makePageFormat: a right paper edge at infinity would give an infinite
// width, which passes the test for a width above zero.
bool isFinite(const YDMRect& rect) {
  return std::isfinite(rect.top) && std::isfinite(rect.left) && std::isfinite(rect.bottom) &&
         std::isfinite(rect.right);
}

// The cast to void* starts from Object*, because objectOf casts the untyped pointer back to
// Object*. Starting from a more derived type could give another address, so callers pass the
// object through toObject first.
template <class Ref>
Ref handOut(yuld::pm::Object* object) {
  return static_cast<Ref>(static_cast<void*>(object));
}

yuld::pm::Object* objectOf(const void* ref) {
  return static_cast<yuld::pm::Object*>(const_cast<void*>(ref));
}

// Creates the page format; the caller gives back the paper's count.
Status makePageFormat(std::string_view paperID, std::string_view paperName,
                      const YDMRect& paperRect, const YDMRect& pageRect,
                      yuld::pm::PageFormat** pageFormat) {
  // The paper need not start at (0, 0). A paper of top -18, left -18, bottom 824, right 577 with a
  // page of 0, 0, 806, 559 gives a width of 595, a height of 842 and margins of 18 on each side.
  const double width = paperRect.right - paperRect.left;
  const double height = paperRect.bottom - paperRect.top;
  const PMRect margins{pageRect.top - paperRect.top, pageRect.left - paperRect.left,
                       paperRect.bottom - pageRect.bottom, paperRect.right - pageRect.right};
  // A negative margin means that the page rectangle sticks out of the paper. Margins of zero pass,
  // so the page may fill the whole paper.
  if (!(width > 0.0) || !(height > 0.0) || margins.top < 0.0 || margins.left < 0.0 ||
      margins.bottom < 0.0 || margins.right < 0.0 || !(pageRect.bottom > pageRect.top) ||
      !(pageRect.right > pageRect.left)) {
    return YULD_REFUSE("refused: a paper of %g x %g with a page rectangle outside it or empty",
                       width, height);
  }
  yuld::pm::Paper* paper = nullptr;
  if (Status status = yuld::pm::createPaper(paperID, paperName, width, height, margins, &paper);
      status != kNoErr) {
    return status;
  }
  yuld::pm::PageFormat* made = nullptr;
  Status status = yuld::pm::createPageFormat(&made);
  if (status == kNoErr) status = yuld::pm::setPageFormatPaper(made, paper);
  yuld::pm::release(yuld::pm::toObject(paper));  // the page format holds its own count
  // When only attaching the paper failed, made already holds a page format. It is released here
  // because the caller's pointer is set on success alone.
  if (status != kNoErr) {
    if (made != nullptr) yuld::pm::release(yuld::pm::toObject(made));
    return status;
  }
  *pageFormat = made;
  return kNoErr;
}

}  // namespace

// On success the caller owns one count and gives it back with YDMPageFormatRelease. The
// out-parameter is cleared before the other arguments are tested, so a later failure leaves it
// null rather than stale.
extern "C" int32_t YDMPageFormatCreate(const char* paperID, const char* paperName,
                                       const YDMRect* paperRect, const YDMRect* pageRect,
                                       YDMPageFormatRef* pageFormat) {
  // The function has C linkage, so an exception must not leave it; whatever is thrown becomes
  // kParamErr.
  try {
    if (pageFormat == nullptr) return YULD_REFUSE("refused: NULL page format out-parameter");
    *pageFormat = nullptr;
    // The null tests come first because isFinite reads through both rectangle pointers.
    if (paperID == nullptr || paperRect == nullptr || pageRect == nullptr ||
        !isFinite(*paperRect) || !isFinite(*pageRect)) {
      return YULD_REFUSE(paperID == nullptr     ? "refused: NULL paper ID"
                         : paperRect == nullptr ? "refused: NULL paper rectangle"
                         : pageRect == nullptr  ? "refused: NULL page rectangle"
                                                : "refused: a rectangle that is not finite");
    }
    yuld::pm::PageFormat* made = nullptr;
    // The name is optional, unlike the ID. A null name is replaced before the call, since a
    // string_view must not be built from a null pointer.
    if (Status status = makePageFormat(paperID, paperName != nullptr ? paperName : "", *paperRect,
                                       *pageRect, &made);
        status != kNoErr) {
      return status;
    }
    *pageFormat = handOut<YDMPageFormatRef>(yuld::pm::toObject(made));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("makePageFormat");
    return kParamErr;
  }
}

extern "C" void YDMPageFormatRelease(YDMPageFormatRef pageFormat) {
  if (pageFormat != nullptr) yuld::pm::release(objectOf(pageFormat));
}

// Null values are allowed and give print settings without entries of the client's; a value of
// another type than a dictionary is refused. The caller owns the result and gives it back with
// YDMPrintSettingsRelease.
extern "C" int32_t YDMPrintSettingsCreate(YDMObjectRef values, YDMPrintSettingsRef* printSettings) {
  try {
    if (printSettings == nullptr) return YULD_REFUSE("refused: NULL print settings out-parameter");
    *printSettings = nullptr;
    const yuld::Value dictionary = yuld::Value::retaining(values);
    if (values != nullptr && dictionary.asDictionary() == nullptr) {
      return YULD_REFUSE("refused: the print settings' values are no dictionary");
    }
    yuld::pm::PrintSettings* made = nullptr;
    if (Status status = yuld::pm::createPrintSettings(&made); status != kNoErr) return status;
    if (const yuld::Dictionary* entries = dictionary.asDictionary()) {
      for (const auto& [key, value] : entries->entries()) {
        // The first entry that is refused ends the whole call. The partly filled settings are
        // released, so the client gets either all of its entries or no object.
        if (Status status = yuld::pm::printSettingsSetValue(made, key, value); status != kNoErr) {
          yuld::pm::release(yuld::pm::toObject(made));
          return status;
        }
      }
    }
    *printSettings = handOut<YDMPrintSettingsRef>(yuld::pm::toObject(made));
    return kNoErr;
  } catch (...) {
    YULD_CAUGHT("makePageFormat");
    return kParamErr;
  }
}

extern "C" void YDMPrintSettingsRelease(YDMPrintSettingsRef printSettings) {
  if (printSettings != nullptr) yuld::pm::release(objectOf(printSettings));
}
