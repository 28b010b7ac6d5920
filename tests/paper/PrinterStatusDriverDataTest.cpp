// Paper information entries in the printer's codes converted entry by entry into driver
// values: paper size, media, paper path rows, local media.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestDataManager.h"
#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "driverdata/ConvertTable.h"
#include "driverdata/DataFiles.h"
#include "engine/DataManager.h"
#include "engine/DataRangeManager.h"
#include "engine/StoreTestSupport.h"
#include "paper/DriverDataFromPrinterStatusConverter.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/MachinePluginType.h"

namespace yuld::testing {
namespace {

using Converter = CQOLYPTDriverDataFromPrinterStatusConverter;

const std::string kStatusFixtures = std::string(YULD_FIXTURES_DIR) + "/paper/";

// Works for any table type with a static create() and a loadPreference(). A failed load is
// reported with the file name, but the table is returned all the same, so the test runs on and may
// report further failures that follow from it.
template <class Table>
std::shared_ptr<Table> loaded(const std::string& name) {
  auto table = Table::create();
  EXPECT_EQ(table->loadPreference(kStatusFixtures + name), kNoErr) << name;
  return table;
}

// A data manager with the status tables and the ranges of the four converted options; the
// machine plug-in makes it a large-format printer when asked.
class StatusDataManager : public TestDataManager {
 public:
  // The member ppd_ is ready before this body runs. Large format comes solely from the plug-in:
  // ranges and tables are the same for both kinds of printer, so different results in the tests
  // below are due to the printer kind alone.
  explicit StatusDataManager(bool largeFormat = false) {
    setRangeStore(
        CQOLYPTDataRangeManager::createWithPPDOptionManager(ppd_.table(), nullptr, nullptr));
    setCommandData(loaded<CQOLYPTCommandData>("status-command-data.plist"));
    setCommandSpec(loaded<CQOLYPTCommandSpec>("status-command-spec.plist"));
    setConvertTable(loaded<CQOLYPTConvertTable>("status-convert-table.plist"));
    if (largeFormat) {
      auto plugin = CQOLYPTMachinePluginType::createWithMachinePluginFilePath(
          kStatusFixtures + "status-lfp-plugin.dat", std::nullopt,
          CQOLYPTAttributeAnalyzeManager::create());
      EXPECT_TRUE(plugin);
      setPlugin(std::move(plugin));
    }
  }
  // The ranges stay in place, so a conversion after this call lacks its tables but still knows
  // which values are available.
  void dropTables() {
    setCommandData(nullptr);
    setCommandSpec(nullptr);
    setConvertTable(nullptr);
  }

 private:
  // A table row counts when its driver value is listed here. Some rows lead to values that are
  // left out on purpose, for example the paper source of path code 5 0, so adding a value can turn
  // an expected marker into a real result.
  OptionsPPD ppd_{{"YULD_Size", {"4", "13", "15"}},
                  {"YULD_Medi", {"0", "45", "120", "1905", "1950", "1960", "1961"}},
                  {"YULD_FdSo", {"1", "2", "3"}},
                  {"YULD_PSrc", {"7", "21", "22", "23", "24"}}};
};

// Each call uses a new converter, so nothing carries over from one entry to the next. The result
// starts as a marker text and is returned in error cases too, which lets a caller check that a
// failed conversion wrote nothing.
Value converted(
    const CQOLYPTDataManager& dataManager, const Value& entry, Status expected,
    Converter::RowWithoutPaperSource rule = Converter::RowWithoutPaperSource::EndsWalk) {
  auto converter = Converter::create();
  EXPECT_TRUE(converter);
  EXPECT_EQ(converter->setupDriverDataFromPrinterStatusConverter(&dataManager, rule), kNoErr);
  Value driverData = str("untouched");
  EXPECT_EQ(converter->getDriverDataFromPrinterStatusData(entry, driverData), expected);
  return driverData;
}

struct Case {
  const char* name;
  Value entry;
  Value driverData;
};

// The full driver data is compared, so a key that appears without its printer field being present
// fails the case. The name is printed to tell which entry of the list went wrong.
void expectConversions(const CQOLYPTDataManager& dataManager, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(converted(dataManager, c.entry, kNoErr), c.driverData) << c.name;
  }
}

}  // namespace

// A value that cannot be converted does not stop the conversion: it becomes "InvalidDataValue" and
// the other fields are still converted.
TEST(PrinterStatusDriverData, SizesAndMediasConvertThroughTheCommandData) {
  StatusDataManager dataManager;
  // Codes are compared as text, so "02" does not match "2". Size code 99 gives "-1" without asking
  // the range. Media 45 gives 120 because a media up to 1899 goes before a higher one; 46 has none
  // that low and gives 1960. A TZR code other than "0" decides alone: 13 has no match and gives
  // "65535", even though Media 45 could have been converted.
  expectConversions(
      dataManager,
      {
          {"available size", dict({{"PaperSize", str("2")}, {"Media", str("0")}}),
           dict({{"YULD_Size", str("4")}, {"YULD_Medi", str("0")}})},
          {"first available size of a shared code",
           dict({{"PaperSize", str("5")}, {"Media", str("0")}}),
           dict({{"YULD_Size", str("13")}, {"YULD_Medi", str("0")}})},
          {"size not in the range", dict({{"PaperSize", str("7")}, {"Media", str("0")}}),
           dict({{"YULD_Size", str("InvalidDataValue")}, {"YULD_Medi", str("0")}})},
          {"user-defined size outside the range",
           dict({{"PaperSize", str("99")}, {"Media", str("0")}}),
           dict({{"YULD_Size", str("-1")}, {"YULD_Medi", str("0")}})},
          {"unknown size", dict({{"PaperSize", str("02")}, {"Media", str("0")}}),
           dict({{"YULD_Size", str("InvalidDataValue")}, {"YULD_Medi", str("0")}})},
          {"ordinary media preferred to a later one", dict({{"Media", str("45")}}),
           dict({{"YULD_Medi", str("120")}})},
          {"first media above 1899", dict({{"Media", str("46")}}),
           dict({{"YULD_Medi", str("1960")}})},
          {"media not in the range", dict({{"Media", str("47")}}),
           dict({{"YULD_Medi", str("InvalidDataValue")}})},
          {"zero TZR media goes through the media",
           dict({{"TZRMediaID", str("0")}, {"Media", str("45")}}),
           dict({{"YULD_Medi", str("120")}})},
          {"TZR media", dict({{"TZRMediaID", str("12")}, {"Media", str("45")}}),
           dict({{"YULD_Medi", str("1905")}})},
          {"unmatched TZR media", dict({{"TZRMediaID", str("13")}, {"Media", str("45")}}),
           dict({{"YULD_Medi", str("65535")}})},
      });
}

TEST(PrinterStatusDriverData, AnEntryWithoutAnyMediaFailsAndHandsNothingOut) {
  StatusDataManager dataManager;
  // A TZR code of "0" counts as no TZR media, so that entry has no media either. The entry with a
  // paper size could be converted in part, yet nothing of it may reach the caller.
  for (const Value& entry : {dict({}), dict({{"PaperSize", str("2")}}),
                             dict({{"TZRMediaID", str("0")}}), str("not an entry")}) {
    EXPECT_EQ(converted(dataManager, entry, kParamErr), str("untouched"));
  }
}

// Rows are tried in table order, and a row may ask for a certain media or size as well as the path
// codes. A cut-sheet printer takes the first row that fits, while a large-format printer collects
// the paper sources of all fitting rows.
TEST(PrinterStatusDriverData, PaperPathRowsGiveOneSourceOrEverySourceOnLargeFormat) {
  auto entry = [](const char* m1, const char* m2, const char* size, const char* media) {
    Value fields = dict({{"PaperPath_m1", str(m1)},
                         {"PaperPath_m2", str(m2)},
                         {"PaperSize", str(size)},
                         {"Media", str(media)}});
    return fields;
  };
  // The path values are passed apart from size and media because their keys vary: one YULD_PSrc, a
  // PaperSources list, or a feed source marker alone.
  auto driver = [](const char* size, const char* media,
                   std::initializer_list<std::pair<const char*, Value>> path) {
    Value fields = dict({{"YULD_Size", str(size)}, {"YULD_Medi", str(media)}});
    for (const auto& [key, value] : path) fields.asDictionary()->set(key, value);
    return fields;
  };
  const Value invalid = str("InvalidDataValue");
  StatusDataManager cutSheet;
  // Code 3 0 with media 45 stops at the row for that media and gives 21; media 0 skips it and
  // gives 22. Code 3 1 needs media and size together for 23, otherwise the next row gives 24. An
  // entry with one path code gets no path keys at all, while a complete code without a usable row
  // gets the marker.
  expectConversions(
      cutSheet,
      {
          {"tray", entry("1", "0", "2", "0"),
           driver("4", "0", {{"YULD_FdSo", str("1")}, {"YULD_PSrc", str("7")}})},
          {"media row first", entry("3", "0", "2", "45"),
           driver("4", "120", {{"YULD_FdSo", str("2")}, {"YULD_PSrc", str("21")}})},
          {"media row skipped for another media", entry("3", "0", "2", "0"),
           driver("4", "0", {{"YULD_FdSo", str("2")}, {"YULD_PSrc", str("22")}})},
          {"media and size both match", entry("3", "1", "5", "45"),
           driver("13", "120", {{"YULD_FdSo", str("3")}, {"YULD_PSrc", str("23")}})},
          {"media matches but not the size", entry("3", "1", "2", "45"),
           driver("4", "120", {{"YULD_FdSo", str("3")}, {"YULD_PSrc", str("24")}})},
          // The row's feed source is available, its paper source is not: nothing of it stays.
          {"unavailable paper source", entry("5", "0", "2", "0"),
           driver("4", "0", {{"YULD_FdSo", invalid}})},
          {"no row", entry("8", "0", "2", "0"), driver("4", "0", {{"YULD_FdSo", invalid}})},
          {"second code missing",
           dict({{"PaperPath_m1", str("1")}, {"PaperSize", str("2")}, {"Media", str("0")}}),
           driver("4", "0", {})},
      });

  StatusDataManager largeFormat(true);
  // The same entry that gave 21 alone now gives 21 and 22, in row order. A row for another media
  // is still skipped. The list takes the place of YULD_PSrc, and when no row fits it is left out
  // instead of being empty.
  expectConversions(
      largeFormat,
      {
          {"every usable row", entry("3", "0", "2", "45"),
           driver("4", "120",
                  {{"YULD_FdSo", str("2")}, {"PaperSources", arr({str("21"), str("22")})}})},
          {"rows of another media skipped", entry("3", "0", "2", "0"),
           driver("4", "0", {{"YULD_FdSo", str("2")}, {"PaperSources", arr({str("22")})}})},
          {"size and media row too", entry("3", "1", "5", "45"),
           driver("13", "120",
                  {{"YULD_FdSo", str("3")}, {"PaperSources", arr({str("23"), str("24")})}})},
          {"no row", entry("8", "0", "2", "0"), driver("4", "0", {{"YULD_FdSo", invalid}})},
      });
}

// The rule matters when a row names a feed source but no paper source. It decides whether the
// search stops there or looks at the rows below.
TEST(PrinterStatusDriverData, ARowWithoutPaperSourceEndsTheLargeFormatWalkUnlessToldToReadOn) {
  using Rule = Converter::RowWithoutPaperSource;
  // Code 7 0: a row with a feed source only, then a row with both.
  const Value entry =
      dict({{"PaperPath_m1", str("7")}, {"PaperPath_m2", str("0")}, {"Media", str("0")}});
  // This is the result of stopping at the first row: its feed source is kept and there is no paper
  // source key of either kind.
  const Value firstRow = dict({{"YULD_Medi", str("0")}, {"YULD_FdSo", str("1")}});
  StatusDataManager cutSheet;
  StatusDataManager largeFormat(true);
  // A cut-sheet printer stops at its first fitting row in any case, so WalkGoesOn changes nothing
  // for it.
  EXPECT_EQ(converted(cutSheet, entry, kNoErr, Rule::WalkGoesOn), firstRow);
  EXPECT_EQ(converted(largeFormat, entry, kNoErr, Rule::EndsWalk), firstRow);
  // Reading on reaches the second row. Its feed source "2" replaces the "1" of the first row, and
  // its paper source starts the list.
  EXPECT_EQ(
      converted(largeFormat, entry, kNoErr, Rule::WalkGoesOn),
      dict({{"YULD_Medi", str("0")}, {"YULD_FdSo", str("2")}, {"PaperSources", arr({str("7")})}}));
}

// The type counts as well as the value: the number 501 finds a row, the text "501" does not. The
// converted media is stored under LocalMedia again, in place of the printer's value, and does not
// affect YULD_Medi, which comes from Media.
TEST(PrinterStatusDriverData, LocalMediaMatchesTheCustomMediaValueAsItIs) {
  StatusDataManager dataManager;
  auto entry = [](Value local) {
    return dict({{"Media", str("0")}, {"LocalMedia", std::move(local)}});
  };
  auto driver = [](const char* local) {
    return dict({{"YULD_Medi", str("0")}, {"LocalMedia", str(local)}});
  };
  // A row that matches but names no media gives the same marker as no row, so the result does not
  // tell the two apart.
  expectConversions(dataManager,
                    {
                        {"number", entry(num(501)), driver("120")},
                        {"text of the number", entry(str("501")), driver("InvalidDataValue")},
                        {"text", entry(str("abc")), driver("45")},
                        {"row without its media", entry(str("none")), driver("InvalidDataValue")},
                        {"no row", entry(num(7)), driver("InvalidDataValue")},
                    });
}

TEST(PrinterStatusDriverData, MissingTablesLeaveTheMarkers) {
  StatusDataManager dataManager;
  // The tables are removed before the converter is set up, and setup must accept a data manager
  // without them.
  dataManager.dropTables();
  Value entry = dict({{"PaperSize", str("2")},
                      {"Media", str("45")},
                      {"PaperPath_m1", str("1")},
                      {"PaperPath_m2", str("0")},
                      {"LocalMedia", num(501)}});
  // A missing table is not an error, unlike a missing media. Each field that was present gets its
  // marker, and the path codes leave a feed source marker with no paper source key.
  EXPECT_EQ(converted(dataManager, entry, kNoErr), dict({{"YULD_Size", str("InvalidDataValue")},
                                                         {"YULD_Medi", str("InvalidDataValue")},
                                                         {"YULD_FdSo", str("InvalidDataValue")},
                                                         {"LocalMedia", str("InvalidDataValue")}}));
}

}  // namespace yuld::testing
