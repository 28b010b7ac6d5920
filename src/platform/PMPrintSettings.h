// Print settings of the print manager: copies, pages, collation, duplex and values by key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "os/Value.h"
#include "platform/PMObject.h"

class CQOLYPTHandleAllocate;
class CQOLYPTPMPrintSession;

// A range of pages: the first page and the number of pages.
struct PMPageRange {
  std::uint32_t location = 0;
  std::uint32_t length = 0;
};

class CQOLYPTPMPrintSettings : public CQOLYPTPMObject {
 public:
  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPMPrintSettings> create();
  Status initializeClass() override;
  Status cleanUpClass() override;

  // PMObjectMethod
  // Adopts new empty print settings, giving back those held before.
  Status createPMPrintSettings();
  Status defaultPrintSettings(const CQOLYPTPMPrintSession& session);
  Status collate(bool& collate) const;
  Status copies(std::uint32_t& copies) const;
  Status duplex(std::uint32_t& duplex) const;
  Status firstPage(std::uint32_t& page) const;
  Status lastPage(std::uint32_t& page) const;
  // The pages from the minimum to the maximum, both included.
  Status pageRange(PMPageRange& range) const;
  // A copy of a string value; -50 for a value of another kind.
  Status choiceForKey(std::string_view key, std::string& choice) const;
  // The value converted as a ticket's values are.
  Status valueForKey(std::string_view key, yuld::Value& value) const;
  yuld::pm::PrintSettings* pmPrintSettings() const { return yuld::pm::toPrintSettings(pmObject()); }
  // A new handle wrapper that owns the flattened print settings (XML of a ticket).
  Status flattenPrintSettings(std::unique_ptr<CQOLYPTHandleAllocate>& handle) const;
};
