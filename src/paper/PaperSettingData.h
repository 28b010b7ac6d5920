// One paper information entry that the printer reports for a paper path, as a record: the
// entry's own copy without the values that found no driver value, read field by field.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driverdata/DictionaryRecord.h"
#include "driverdata/Preference.h"
#include "engine/Vocabulary.h"

class CQOLYPTPaperSettingData : public CQOLYPTDictionaryRecord {
 public:
  using Records = std::vector<std::shared_ptr<CQOLYPTPaperSettingData>>;

  // The value that the conversion writes where a printer code has no driver value.
  static constexpr std::string_view kInvalidDataValue = "InvalidDataValue";

  // InitializeCleanupMethod
  // Holds no entry.
  static std::shared_ptr<CQOLYPTPaperSettingData> create() {
    return yuldCreateShared<CQOLYPTPaperSettingData>();
  }
  // A record of the entry; none when it is not a dictionary.
  static std::shared_ptr<CQOLYPTPaperSettingData> paperSettingDataWithNSDictionary(
      const yuld::Value& entry);
  // One record per element of "PaperSettingDatas", in list order; none when the list is
  // missing or any element gives no record.
  static std::optional<Records> paperSettingDatasWithPrinterStatusDataInfo(const yuld::Value& info);

  // PaperSettingDataMethod
  // Keeps a copy of the entry without its "InvalidDataValue" keys; -50 when the entry is not
  // a dictionary, and the record keeps what it held.
  Status attach(const yuld::Value& entry);
  // Hands the held dictionary over; the record holds none afterwards.
  yuld::Value detach();

  // AccessorMethod
  // Each: the text under its key; none when absent or not a text.
  std::optional<std::string> paperSize() const { return text(kSizeKeyword); }
  std::optional<std::string> feedSource() const { return text(kFeedSourceKeyword); }
  std::optional<std::string> media() const { return text(kMediaKeyword); }
  std::optional<std::string> userDefinedUnit() const { return text("UserDefinitionUnit"); }
  std::optional<std::string> userDefinedWidth() const { return text("UserDefinitionWidth"); }
  std::optional<std::string> userDefinedHeight() const { return text("UserDefinitionHeight"); }
  std::optional<std::string> userMediaNumber() const { return text("UserMediaNumber"); }
  std::optional<std::string> tzrMedia() const { return text("TZRMediaID"); }
  std::optional<std::string> paperPathCommandM1() const { return text("PaperPath_m1"); }
  std::optional<std::string> paperPathCommandM2() const { return text("PaperPath_m2"); }
  // The paper sources of the entry's paper path; none when absent or not a list.
  std::optional<std::vector<std::string>> paperSources() const;
  // Carried as the printer reports it, of any kind.
  yuld::Value activeState() const { return infoEntry("ActiveState"); }
  // "PaperState" as a signed 32-bit integer; 0 when missing or not a number.
  std::int32_t paperState() const;
  const yuld::Value& paperSettingInfo() const { return info(); }

  // A user media: no TZR media (missing or "0") and a user media number other than "0".
  bool isUserMedia() const;
  // The user-defined size in points. "Millimeters" counts tenths of a millimetre, "Inches"
  // hundredths of an inch (the printer status data manager's dot values read thousandths
  // from the same fields). -50 when a field is missing, a size
  // is not a number from 0 to 65535, or the unit is another word; the outs are then left.
  Status userDefinedWidth(double& width, double& height) const;

 private:
  std::optional<std::string> text(std::string_view key) const;
};
