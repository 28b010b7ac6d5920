// The media the printer description names for a paper path: the paper path table of the
// machine folder's "CommandSpec" file tells which paper path command values belong to a
// paper source and feed source, and the PPD names a printer media per pair of those values.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "driverdata/Preference.h"
#include "os/Status.h"

class CQOLYPTPaperDataReader;

class CQOLYPTPrinterMediaConverter {
 public:
  // The feed source that chooses between the two rolls, and the roll it is looked up as.
  static constexpr const char* kAutomaticRollFeedSource = "11";
  static constexpr const char* kFirstRollFeedSource = "2";

  virtual ~CQOLYPTPrinterMediaConverter() = default;

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTPrinterMediaConverter> create() {
    return yuldCreateUnique<CQOLYPTPrinterMediaConverter>();
  }
  virtual Status initializeClass() {
    mDataManagerP = nullptr;
    mPrinterMediaTableP.clear();
    return kNoErr;
  }

  // PrinterMediaConverterMethod
  // Builds the table from the "PaperPath" convert table. The data manager owns the
  // decisioner that owns this converter, so it is not owned here. A table entry without
  // "ConvertParam"/"SetParam" stops the build with -50; the entries before it stay.
  Status setupPrinterMediaConverter(const CQOLYPTPaperDataReader* dataManager);
  // "<paper source>_<feed source>", a missing part written as the empty text.
  static std::string getPrinterMediaTableKeyWithPaperPath(
      const std::optional<std::string>& paperSource, const std::optional<std::string>& feedSource);
  // The driver media of the PPD's printer media for the paper path; none when the table,
  // the PPD or the command data know none. The automatic roll is looked up as roll 1.
  std::optional<std::string> getPrinterMediaWithPaperPath(
      const std::optional<std::string>& paperSource,
      const std::optional<std::string>& feedSource) const;

  // AccessorMethod
  // Table key to the PPD keyword of the printer media ("YULDPrinterMedia_<m1>_<m2>").
  const std::map<std::string, std::string>& printerMediaTable() const {
    return mPrinterMediaTableP;
  }

 private:
  const CQOLYPTPaperDataReader* mDataManagerP = nullptr;
  std::map<std::string, std::string> mPrinterMediaTableP;
};
