/*
 * Wraps the print settings of one job and reads them as plain values, by fixed getter or by key.
 * createPMPrintSettings() or attach() supplies the settings, and defaultPrintSettings() then fills
 * them for a session. Values by key come either as a strict string or converted by the shared
 * value conversion, and the whole set can be flattened into a handle.
 */
#include "platform/PMPrintSettings.h"

#include "os/PMGuard.h"
#include "os/Trace.h"
#include "platform/PMPrintSession.h"
#include "platform/PMValueConversion.h"

std::unique_ptr<CQOLYPTPMPrintSettings> CQOLYPTPMPrintSettings::create() {
  return createWrapper<CQOLYPTPMPrintSettings>();
}

Status CQOLYPTPMPrintSettings::initializeClass() { return CQOLYPTPMObject::initializeClass(); }

Status CQOLYPTPMPrintSettings::cleanUpClass() { return CQOLYPTPMObject::cleanUpClass(); }

Status CQOLYPTPMPrintSettings::createPMPrintSettings() {
  yuld::pm::PrintSettings* settings = nullptr;
  Status status = yuld::pm::createPrintSettings(&settings);
  if (status != kNoErr) return status;
  // Adopts the count that came with the new settings. A failed create returns earlier, so the
  // settings held before survive it.
  attach(yuld::pm::toObject(settings), false);
  return kNoErr;
}

// Fills the settings already held, so they must have been created or attached before.
Status CQOLYPTPMPrintSettings::defaultPrintSettings(const CQOLYPTPMPrintSession& session) {
  return yuld::pm::sessionDefaultPrintSettings(session.pmPrintSession(), pmPrintSettings());
}

Status CQOLYPTPMPrintSettings::collate(bool& collate) const {
  // Read into a local so that collate changes only on success; the number getters below pass the
  // caller's variable straight to the print manager.
  bool value = false;
  Status status = yuld::pm::getCollate(pmPrintSettings(), &value);
  if (status == kNoErr) collate = value;
  return status;
}

Status CQOLYPTPMPrintSettings::copies(std::uint32_t& copies) const {
  return yuld::pm::getCopies(pmPrintSettings(), &copies);
}

Status CQOLYPTPMPrintSettings::duplex(std::uint32_t& duplex) const {
  return yuld::pm::getDuplex(pmPrintSettings(), &duplex);
}

Status CQOLYPTPMPrintSettings::firstPage(std::uint32_t& page) const {
  return yuld::pm::getFirstPage(pmPrintSettings(), &page);
}

Status CQOLYPTPMPrintSettings::lastPage(std::uint32_t& page) const {
  return yuld::pm::getLastPage(pmPrintSettings(), &page);
}

Status CQOLYPTPMPrintSettings::pageRange(PMPageRange& range) const {
  std::uint32_t minPage = 0;
  std::uint32_t maxPage = 0;
  Status status = yuld::pm::getPageRange(pmPrintSettings(), &minPage, &maxPage);
  if (status != kNoErr) return status;
  // The subtraction below is unsigned: a range of 5 to 3 would give a length of 4294967295 instead
  // of a negative number.
  if (maxPage < minPage) {
    return YULD_REFUSE("page range %u to %u ends before it begins", minPage, maxPage);
  }
  // Both ends count, hence the + 1: pages 2 to 5 give location 2 and length 4, and a single page
  // gives length 1.
  range = {minPage, maxPage - minPage + 1};
  return kNoErr;
}

Status CQOLYPTPMPrintSettings::choiceForKey(std::string_view key, std::string& choice) const {
  return yuld::guardStatus([&] {
    yuld::Value value;
    Status status = yuld::pm::printSettingsGetValue(pmPrintSettings(), key, &value);
    if (status != kNoErr) return status;
    // asString() gives null for a value of another kind, so a number is refused here and not
    // turned into text. valueForKey() is the way to read such values.
    const std::string* text = value.asString();
    if (text == nullptr) {
      return YULD_REFUSE("print setting %.*s holds no string", static_cast<int>(key.size()),
                         key.data());
    }
    choice = *text;
    return kNoErr;
  });
}

Status CQOLYPTPMPrintSettings::valueForKey(std::string_view key, yuld::Value& value) const {
  return yuld::guardStatus([&] {
    yuld::Value stored;
    Status status = yuld::pm::printSettingsGetValue(pmPrintSettings(), key, &stored);
    if (status != kNoErr) return status;
    // The stored value goes through the conversion and is not handed out raw; the conversion's
    // status is the answer.
    return pmObjectValueFromPlatformValue(stored, value);
  });
}

Status CQOLYPTPMPrintSettings::flattenPrintSettings(
    std::unique_ptr<CQOLYPTHandleAllocate>& handle) const {
  yuld::Handle flattened = nullptr;
  Status status = yuld::pm::flattenPrintSettings(pmPrintSettings(), &flattened);
  if (status != kNoErr) return status;
  return adoptFlattenedHandle(flattened, handle);
}
