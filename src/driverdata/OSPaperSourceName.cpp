/*
 * Loads the "OSPaperSource" table and looks up the text after a paper name's last "."; an entry
 * that is not a string gives none.
 */
#include "driverdata/OSPaperSourceName.h"

#include "driverdata/OSPaperName.h"
#include "driverdata/ResourceBundleTable.h"

Status CQOLYPTOSPaperSourceName::loadOSPaperSourceName() {
  return yuld::loadResourceBundleFile(*this, "OSPaperSource");
}

std::optional<std::string> CQOLYPTOSPaperSourceName::paperSourceIDFromOSPaperName(
    std::string_view paperName) const {
  yuld::Value entry = dictionaryEntry(yuld::osPaperSourcePart(paperName));
  if (const std::string* code = entry.asString()) return *code;
  return std::nullopt;
}
