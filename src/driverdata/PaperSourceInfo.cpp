/*
 * Looks up the properties of a paper source in a table loaded from the resource bundle, so no
 * machine name or driver path is needed. The number getters share one path: find the source's
 * dictionary, take the number under a fixed key, and answer 0 when a step fails. Until the load
 * succeeds, lookups therefore give 0 or none and not an error.
 */
#include "driverdata/PaperSourceInfo.h"

#include "driverdata/NumberText.h"
#include "driverdata/ResourceBundleTable.h"

Status CQOLYPTPaperSourceInfo::loadPaperSourceInfo() {
  return yuld::loadResourceBundleFile(*this, "PaperSourceInfo");
}

yuld::Value CQOLYPTPaperSourceInfo::paperSourceInfo(std::string_view paperSource) const {
  return yuld::valueIfType(dictionaryEntry(paperSource), yuld::ValueType::Dictionary);
}

std::int32_t CQOLYPTPaperSourceInfo::integerEntry(std::string_view paperSource,
                                                  std::string_view key) const {
  yuld::Value entry = paperSourceInfo(paperSource);
  if (!entry) return 0;
  // paperSourceInfo answers only a dictionary or none, so after the test above asDictionary can be
  // used without a check of its own. A stored 2.9 is answered as 2.
  auto number = yuld::integerFromNumber(entry.asDictionary()->get(key));
  return number ? static_cast<std::int32_t>(*number) : 0;
}

// In this and the getters below, a stored 0 cannot be told from a missing entry; a caller that
// must know the difference can look into paperSourceInfo itself.
std::int32_t CQOLYPTPaperSourceInfo::borderlessPaperSourceType(std::string_view source) const {
  return integerEntry(source, "BorderlessPaperSourceType");
}
std::int32_t CQOLYPTPaperSourceInfo::borderType(std::string_view source) const {
  return integerEntry(source, "BorderType");
}
std::int32_t CQOLYPTPaperSourceInfo::paperType(std::string_view source) const {
  return integerEntry(source, "PaperType");
}
std::int32_t CQOLYPTPaperSourceInfo::expansionType(std::string_view source) const {
  return integerEntry(source, "ExpansionType");
}
std::int32_t CQOLYPTPaperSourceInfo::marginType(std::string_view source) const {
  return integerEntry(source, "MarginType");
}
std::int32_t CQOLYPTPaperSourceInfo::bottomMarginType(std::string_view source) const {
  return integerEntry(source, "BottomMarginType");
}
std::int32_t CQOLYPTPaperSourceInfo::bottomMarginTypeAppend(std::string_view source) const {
  return integerEntry(source, "BottomMarginTypeAppend");
}
std::int32_t CQOLYPTPaperSourceInfo::printerType(std::string_view source) const {
  return integerEntry(source, "PrinterType");
}
std::int32_t CQOLYPTPaperSourceInfo::paperSourcePriority(std::string_view source) const {
  return integerEntry(source, "PaperSourcePriority");
}

// Only the outer kind is checked: the items of the array are handed over as they stand, so the
// caller must test each one's type.
yuld::Value CQOLYPTPaperSourceInfo::borderlessPrintingPaperSources(
    std::string_view paperSource) const {
  yuld::Value entry = paperSourceInfo(paperSource);
  if (!entry) return {};
  return yuld::valueIfType(entry.asDictionary()->get("BorderlessPrintingPaperSources"),
                           yuld::ValueType::Array);
}
