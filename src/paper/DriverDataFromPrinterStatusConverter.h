// Turns one paper information entry, written in the printer's codes, into driver values:
// paper size, media, feed source and paper source(s), and the media of a local media.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driverdata/Preference.h"
#include "os/Status.h"
#include "os/Value.h"
#include "paper/PaperSettingData.h"

class CQOLYPTPaperDataReader;

class CQOLYPTDriverDataFromPrinterStatusConverter {
 public:
  // Written where a printer code finds no driver value.
  static constexpr std::string_view kInvalidDataValue = CQOLYPTPaperSettingData::kInvalidDataValue;
  // The media of a TZR media identifier that no driver media carries.
  static constexpr std::string_view kUnknownTZRMedia = "65535";
  // The key of a media's printer codes that holds for any paper size.
  static constexpr std::string_view kAnyPaperSizeKey = "-1";

  // What the walk over the paper path rows does on a large-format printer after a row that
  // gives no paper source: the status model's records stop there, the paper information
  // message reads on to the later rows.
  enum class RowWithoutPaperSource { EndsWalk, WalkGoesOn };

  virtual ~CQOLYPTDriverDataFromPrinterStatusConverter() = default;

  // InitializeCleanupMethod
  static std::unique_ptr<CQOLYPTDriverDataFromPrinterStatusConverter> create() {
    return yuldCreateUnique<CQOLYPTDriverDataFromPrinterStatusConverter>();
  }
  virtual Status initializeClass() {
    mDataManagerP = nullptr;
    mRowWithoutPaperSource = RowWithoutPaperSource::EndsWalk;
    return kNoErr;
  }

  // ConverterMethod
  // The data manager supplies the tables, ranges and machine plug-in; it is not owned.
  Status setupDriverDataFromPrinterStatusConverter(
      const CQOLYPTPaperDataReader* dataManager,
      RowWithoutPaperSource rowWithoutPaperSource = RowWithoutPaperSource::EndsWalk) {
    mDataManagerP = dataManager;
    mRowWithoutPaperSource = rowWithoutPaperSource;
    return kNoErr;
  }
  // A new dictionary of the entry's driver values; -50 when the entry is no dictionary or
  // carries neither a usable "TZRMediaID" nor "Media".
  Status getDriverDataFromPrinterStatusData(const yuld::Value& entry,
                                            yuld::Value& driverData) const;
  std::string paperSize(const std::string& printerPaperSize) const;
  std::string media(const std::string& printerMedia, std::string_view commandDataSettingKey) const;
  // "YULD_FdSo" with "YULD_PSrc", or with "PaperSources" on a large-format printer;
  // "YULD_FdSo" "InvalidDataValue" when no row gives a value.
  yuld::Value paperPathDictionary(const std::string& paperPathm1, const std::string& paperPathm2,
                                  const std::optional<std::string>& paperSize,
                                  const std::optional<std::string>& media) const;
  std::string localMedia(const yuld::Value& printerLocalMedia) const;

 private:
  bool isLargeFormatPrinter() const;
  bool isAvailable(const std::string& keyword, const std::string& choice) const;

  const CQOLYPTPaperDataReader* mDataManagerP = nullptr;
  RowWithoutPaperSource mRowWithoutPaperSource = RowWithoutPaperSource::EndsWalk;
};
