// The per-model tables of the machine folder, the command module and the support printers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "DataFiles.h"
#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "driverdata/ConvertTable.h"
#include "driverdata/OriginalPaperSource.h"
#include "driverdata/PaperPathInfo.h"
#include "driverdata/PaperSizeTable.h"
#include "driverdata/PrinterInfo.h"
#include "driverdata/SupportPrintersList.h"

namespace yuld::testing {
namespace {

// Hands out one fixed printer information object, standing in for the data manager that a paper
// size table asks during its load. The pointer may be null: the tests build it with nullptr to
// give a table a manager that has no printer information.
class PrinterInfoOf : public CQOLYPTPrinterInfoReader {
 public:
  explicit PrinterInfoOf(std::shared_ptr<CQOLYPTPrinterInfo> info) : info_(std::move(info)) {}
  std::shared_ptr<CQOLYPTPrinterInfo> printerInfo() const override { return info_; }

 private:
  std::shared_ptr<CQOLYPTPrinterInfo> info_;
};

// A root tree with one machine folder "M.bundle" under the base path "/Driver".
class MachineFolder : public ::testing::Test {
 protected:
  // Only the bundle is made here, with no table file in it. A test that needs a file writes it
  // first; one that writes nothing sees how each loader treats a missing file.
  void SetUp() override { resources_ = bundleResources(root_ / "Driver/Machine/M.bundle"); }
  void write(const std::string& name, const Value& value) {
    writePlist(resources_ + "/" + name, value);
  }
  // The paper size table over the folder's files, with a data manager that holds the
  // folder's printer information.
  std::shared_ptr<CQOLYPTPaperSizeTable> loadedPaperSizeTable() {
    // PrinterInfo.xml and PaperData.xml must both be written before this call, since a missing one
    // makes its load return -50. The checks are EXPECT because a fatal ASSERT can't be used in a
    // function that returns a value.
    auto info = CQOLYPTPrinterInfo::create();
    EXPECT_EQ(info->loadPrinterInfo(machine_, base_), 0);
    // The table is given a raw pointer, so the manager is kept in a member instead of a local that
    // would end with this call. Each further call replaces the manager.
    dataManager_ = std::make_unique<PrinterInfoOf>(info);
    auto table = CQOLYPTPaperSizeTable::create();
    // The manager has to be set before the load: the load takes the base resolution from its
    // printer information to choose the common entries.
    table->setupDataWithDataManager(dataManager_.get());
    EXPECT_EQ(table->loadPaperSizeTable(machine_, base_), 0);
    return table;
  }
  std::unique_ptr<PrinterInfoOf> dataManager_;
  TemporaryFolder root_;
  // Declared after root_ because its initializer reads root_.path(); members are built in
  // declaration order. They are destroyed in reverse, so this object goes before the folder it
  // points to.
  ScopedEnvironment rootVariable_{"YULD_ROOT", root_.path().c_str()};
  std::string resources_;
  // Both names are optionals because the loaders accept an absent name or base path and answer it
  // with -50. The base stays "/Driver" although the files lie below the temporary folder, so a
  // load depends on YULD_ROOT being set.
  const std::optional<std::string> base_ = "/Driver";
  const std::optional<std::string> machine_ = "M.bundle";
};

// Status 0 is success and -50 failure. Printer information and paper sizes are mandatory, so a
// bundle without their files fails; the other four tables load as empty and answer with fallbacks.
TEST_F(MachineFolder, MandatoryFilesFailOptionalOnesLoadEmpty) {
  auto printerInfo = CQOLYPTPrinterInfo::create();
  EXPECT_EQ(printerInfo->loadPrinterInfo(machine_, base_), -50);
  auto paperSize = CQOLYPTPaperSizeTable::create();
  EXPECT_EQ(paperSize->loadPaperSizeTable(machine_, base_), -50);

  // With nothing in the tables, settings are null, the paper type is 0 and a paper source is its
  // own original: "7" comes back as "7", with no info to go with it.
  auto paths = CQOLYPTPaperPathInfo::create();
  auto originals = CQOLYPTOriginalPaperSource::create();
  auto spec = CQOLYPTCommandSpec::create();
  auto convert = CQOLYPTConvertTable::create();
  EXPECT_EQ(paths->loadPaperPathInfo(machine_, base_), 0);
  EXPECT_EQ(originals->loadOriginalPaperSource(machine_, base_), 0);
  EXPECT_EQ(spec->loadCommandSpec(machine_, base_), 0);
  EXPECT_EQ(convert->loadConvertTable(machine_, base_), 0);
  EXPECT_FALSE(spec->commandSpecSettingForKey("PaperPath"));
  EXPECT_FALSE(convert->convertTableSettingForKey("PrintingMode"));
  EXPECT_EQ(paths->paperType("1"), 0);
  EXPECT_EQ(originals->originalPaperSource(std::string("7"), std::string("1")), "7");
  EXPECT_TRUE(originals->originalPaperSourceInfo(std::string("7"), std::string("1")).isNone());

  // An absent name or base path is a failure for every table.
  EXPECT_EQ(paths->loadPaperPathInfo(std::nullopt, base_), -50);
  // The same spec object loaded with status 0 above, so this failure comes from the absent base
  // path alone.
  EXPECT_EQ(spec->loadCommandSpec(machine_, std::nullopt), -50);
  EXPECT_EQ(printerInfo->loadPrinterInfo(std::nullopt, base_), -50);
}

// A file that is absent and one that can't be parsed are different cases: for an optional table
// the first gives 0, the second -50. A failed load must also leave the earlier contents in place.
TEST_F(MachineFolder, MalformedFilesFailAndKeepWhatWasLoaded) {
  // The convert table is an empty array, not an absent entry, so that the check after the failed
  // reload can tell kept data (an array) from lost data (none).
  write("CommandSpec.xml", dict({{"PaperPath", dict({{"ConvertTable", arr({})}})}}));
  auto spec = CQOLYPTCommandSpec::create();
  ASSERT_EQ(spec->loadCommandSpec(machine_, base_), 0);
  writeText(resources_ + "/CommandSpec.xml", "<plist><dict><key>broken");
  EXPECT_EQ(spec->loadCommandSpec(machine_, base_), -50);
  EXPECT_TRUE(spec->commandSpecSettingForKey("PaperPath")->convertTable().isArray());

  // The new table object has nothing loaded before, so this shows that the failure doesn't depend
  // on an earlier success.
  writeText(resources_ + "/PaperPathInfo.xml", "garbage");
  EXPECT_EQ(CQOLYPTPaperPathInfo::create()->loadPaperPathInfo(machine_, base_), -50);
}

// A section query on loaded data gives a record even if the section is missing or of the wrong
// kind; the record then supplies defaults. Only when the whole file is no dictionary is the answer
// null.
TEST_F(MachineFolder, PrinterInfoSectionsAndTheirDefaults) {
  const Value clip = arr({num(1), num(2)});
  write("PrinterInfo.xml", dict({{"DriverInfo", dict({{"BaseResolution", num(600)}})},
                                 {"CommandInfo", dict({{"CommandType", num(3)}})},
                                 {"GestaltInfo", dict({{"CDClipPrintAttribute", clip}})},
                                 {"Odd", str("not a section")}}));
  auto info = CQOLYPTPrinterInfo::create();
  ASSERT_EQ(info->loadPrinterInfo(machine_, base_), 0);
  EXPECT_EQ(info->printerInfoDataSettingForKey("DriverInfo")->baseResolution(), 600.0);
  EXPECT_EQ(info->printerInfoDataSettingForKey("CommandInfo")->commandType(), 3u);
  auto gestalt = info->printerInfoDataSettingForKey("GestaltInfo");
  // Identity is compared, not equality: the record must hand out the very array held in the loaded
  // data and not a copy with the same contents.
  EXPECT_TRUE(gestalt->cdClipPrintAttribute().isSameObject(info->printerInfoData()
                                                               .asDictionary()
                                                               ->findDictionary("GestaltInfo")
                                                               ->get("CDClipPrintAttribute")));
  // Absent sections and sections that are no dictionary still give records with defaults.
  for (const char* section : {"Missing", "Odd"}) {
    auto record = info->printerInfoDataSettingForKey(section);
    ASSERT_TRUE(record);
    // The defaults are a base resolution of 360, a command type of 0 and no clip attribute.
    EXPECT_EQ(record->baseResolution(), 360.0);
    EXPECT_EQ(record->commandType(), 0u);
    EXPECT_TRUE(record->cdClipPrintAttribute().isNone());
    // The keyword lookup doesn't apply the default that baseResolution() gives. For the same
    // absent entry it reports -50 and leaves the caller's variable alone, so a caller can tell a
    // default from a stored value.
    double untouched = 1.5;
    EXPECT_EQ(record->resValueForKeyword("BaseResolution", untouched), -50);
    EXPECT_EQ(untouched, 1.5);
  }
  // Two records of one section share its dictionary.
  EXPECT_TRUE(
      info->printerInfoDataSettingForKey("DriverInfo")
          ->printerInfoInfo()
          .isSameObject(info->printerInfoDataSettingForKey("DriverInfo")->printerInfoInfo()));

  // An array at the top level is still a valid property list, so the load succeeds, unlike one of
  // unparsable text. It replaces the earlier contents with none, and section queries then give
  // null instead of a record with defaults.
  write("PrinterInfo.xml", arr({}));
  ASSERT_EQ(info->loadPrinterInfo(machine_, base_), 0);
  EXPECT_TRUE(info->printerInfoData().isNone());
  EXPECT_FALSE(info->printerInfoDataSettingForKey("DriverInfo"));
}

// The base resolution picks the common file: 600 and 300 have their own, and other values share
// the plain one, whose lengths are in dots at 360 per inch. An integer and a real number both
// serve as the resolution.
TEST_F(MachineFolder, PaperSizeCommonEntriesFollowTheBaseResolution) {
  write("PaperData.xml", dict({{"4", dict({})}}));
  struct Case {
    Value driverInfo;
    const char* commonFile;
  } cases[] = {
      {dict({{"BaseResolution", num(600)}}), "PaperDataCommon600"},
      {dict({{"BaseResolution", real(300.0)}}), "PaperDataCommon300"},
      {dict({{"BaseResolution", num(720)}}), "PaperDataCommon"},
      {dict({}), "PaperDataCommon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commonFile);
    // Both the printer information and the table are built anew in each round, because the common
    // file is chosen while the table loads.
    write("PrinterInfo.xml", dict({{"DriverInfo", c.driverInfo}}));
    auto table = loadedPaperSizeTable();
    const double resolution =
        dataManager_->printerInfo()->printerInfoDataSettingForKey("DriverInfo")->baseResolution();
    EXPECT_EQ(CQOLYPTPaperSizeTable::commonResourceName(resolution), c.commonFile);
    // 3 mm beyond the edge at that resolution.
    PMRect area;
    ASSERT_EQ(
        table->paperSizeTableSettingForKey("4")->consumerSheetBorderlessRetainSizeDrawSourceArea(
            area),
        0);
    // The lengths are whole dots. At 600 the sum is 3 / 25.4 * 600 = 70.87, so the top is -71; at
    // 300 it is 35.43, so -35. At 720 the plain file applies and its 360 is used: 42.52, so -43.
    EXPECT_EQ(area.top,
              -std::round(3 / 25.4 * (resolution == 600 || resolution == 300 ? resolution : 360)));
  }

  // Without printer information the load fails, but the machine data stays.
  auto table = CQOLYPTPaperSizeTable::create();
  // PaperData.xml is still there from the start of the test, so the failure comes from the null
  // printer information. A status of -50 therefore doesn't mean that the table is empty.
  PrinterInfoOf none(nullptr);
  table->setupDataWithDataManager(&none);
  EXPECT_EQ(table->loadPaperSizeTable(machine_, base_), -50);
  EXPECT_TRUE(table->paperSizeTableData().isDictionary());
}

// A paper's record starts from the common entries and the paper's own entries replace them key by
// key. The replacement is shallow: a nested table given by the paper isn't merged with the common
// one.
TEST_F(MachineFolder, PaperRecordsLayTheirEntriesOverTheCommonOnes) {
  write("PrinterInfo.xml", dict({{"DriverInfo", dict({{"BaseResolution", num(600)}})}}));
  // Rectangles are stored in the order top, left, bottom, right, so the level "2" area below has
  // left and right at -1 and top and bottom at 0.
  write("PaperData.xml",
        dict({{"4", dict({{"PhysicalPaperSize", arr({real(4960.62992), num(7016)})},
                          {"LFPRollBorderlessAutoExpandDrawSourceArea",
                           dict({{"2", arr({num(0), num(-1), num(0), num(-1)})}})},
                          {"StandardPageArea", arr({num(1), num(2), num(3)})},
                          {"PaperIntoReverse", num(1)},
                          {"BD_GROUP_ID", num(-4)}})},
              {"-1", dict({{"PhysicalPaperSize", arr({num(0), num(0)})}})}}));
  auto table = loadedPaperSizeTable();

  auto a4 = table->paperSizeTableSettingForKey("4");
  FloatSize size;
  ASSERT_EQ(a4->physicalPaperSize(size), 0);
  // The stored real has more digits than a float holds, so the expected value needs the F suffix;
  // the plain double literal would not compare equal.
  EXPECT_EQ(size.width, 4960.62992F);  // single precision
  EXPECT_EQ(size.height, 7016.0F);
  std::uint64_t reverse = 0;
  ASSERT_EQ(a4->paperIntoReverse(reverse), 0);
  EXPECT_EQ(reverse, 1u);
  std::int64_t group = 0;
  ASSERT_EQ(a4->braidonGroupID(group), 0);
  EXPECT_EQ(group, -4);

  // A rectangle of three numbers fails and leaves the out value.
  PMRect rect{9, 9, 9, 9};
  EXPECT_EQ(a4->standardPageArea(rect), -50);
  EXPECT_EQ(rect.top, 9);
  // The paper's auto-expand table replaces the common one whole.
  CQOLYPTPaperSizeParameter::DrawSourceArea areas;
  ASSERT_EQ(a4->lfpRollBorderlessAutoExpandDrawSourceArea(areas), 0);
  // The common table has a level "0", but the paper's own table gives only level "2". Had the two
  // been merged, this query would succeed.
  EXPECT_EQ(areas->drawSourceAreaForExpansion(std::string("0"), rect), -50);
  ASSERT_EQ(areas->drawSourceAreaForExpansion(std::string("2"), rect), 0);
  EXPECT_EQ(rect.left, -1);
  // Entries of the common file that the paper does not give.
  ASSERT_EQ(a4->lfpSheetBorderlessRetainSizeDrawSourceArea(rect), 0);
  // At 600 dots per inch, 35 dots are about 1.5 mm (1.5 / 25.4 * 600 = 35.4). The minus sign puts
  // the left edge outside the paper's own area.
  EXPECT_EQ(rect.left, -35);

  // An unknown paper gets only the common entries; two queries give two equal records.
  auto unknown = table->paperSizeTableSettingForKey("999");
  auto again = table->paperSizeTableSettingForKey("999");
  // Records are made for each query and not cached, so callers must compare their contents and not
  // their pointers.
  EXPECT_NE(unknown.get(), again.get());
  EXPECT_EQ(unknown->paperSizeTableInfo(), again->paperSizeTableInfo());
  // The file does hold an entry "-1" with a size of 0 by 0. That it fails here shows that "-1"
  // isn't used as a fallback for unknown papers.
  EXPECT_EQ(unknown->physicalPaperSize(size), -50);
  ASSERT_EQ(unknown->lfpRollBorderlessAutoExpandDrawSourceArea(areas), 0);
  ASSERT_EQ(areas->drawSourceAreaForExpansion(std::nullopt, rect), 0);  // the lowest level, "0"
  EXPECT_EQ(rect.left, 35);  // an overflow: outside the paper
}

using RectGetter = Status (CQOLYPTPaperSizeParameter::*)(PMRect&) const;
using AreaGetter =
    Status (CQOLYPTPaperSizeParameter::*)(CQOLYPTPaperSizeParameter::DrawSourceArea&) const;
// Pairs each entry name with the getter expected to read it. Three tests walk this list: one for
// the right key, one for missing and wrong entries, one for the shipped common data. A rectangle
// getter added here is covered by them, and the common files must then hold its entry at each
// resolution.
const std::pair<const char*, RectGetter> kRectGetters[] = {
    {"ConsumerSheetBorderlessRetainSizeDrawSourceArea",
     &CQOLYPTPaperSizeParameter::consumerSheetBorderlessRetainSizeDrawSourceArea},
    {"ConsumerRollBorderlessRetainSizeDrawSourceArea",
     &CQOLYPTPaperSizeParameter::consumerRollBorderlessRetainSizeDrawSourceArea},
    {"LFPSheetBorderlessRetainSizeDrawSourceArea",
     &CQOLYPTPaperSizeParameter::lfpSheetBorderlessRetainSizeDrawSourceArea},
    {"LFPSheet4SideBorderlessRetainSizeDrawSourceArea",
     &CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessRetainSizeDrawSourceArea},
    {"LFPRollBorderlessRetainSizeDrawSourceArea",
     &CQOLYPTPaperSizeParameter::lfpRollBorderlessRetainSizeDrawSourceArea},
    {"ConsumerSheetBorderlessPrintingArea",
     &CQOLYPTPaperSizeParameter::consumerSheetBorderlessPrintingArea},
    {"ConsumerRollBorderlessPrintingArea",
     &CQOLYPTPaperSizeParameter::consumerRollBorderlessPrintingArea},
    {"LFPSheetBorderlessPrintingArea", &CQOLYPTPaperSizeParameter::lfpSheetBorderlessPrintingArea},
    {"LFPSheet4SideBorderlessPrintingArea",
     &CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessPrintingArea},
    {"LFPRollBorderlessPrintingArea", &CQOLYPTPaperSizeParameter::lfpRollBorderlessPrintingArea},
    {"StandardPageArea", &CQOLYPTPaperSizeParameter::standardPageArea},
};
// The same pairing for entries that hold a table of expansion levels instead of a single
// rectangle. Their getters give a record, which is then asked for the rectangle of one level.
const std::pair<const char*, AreaGetter> kAreaGetters[] = {
    {"ConsumerSheetBorderlessAutoExpandDrawSourceArea",
     &CQOLYPTPaperSizeParameter::consumerSheetBorderlessAutoExpandDrawSourceArea},
    {"ConsumerRollBorderlessAutoExpandDrawSourceArea",
     &CQOLYPTPaperSizeParameter::consumerRollBorderlessAutoExpandDrawSourceArea},
    {"LFPSheetBorderlessAutoExpandDrawSourceArea",
     &CQOLYPTPaperSizeParameter::lfpSheetBorderlessAutoExpandDrawSourceArea},
    {"LFPSheet4SideBorderlessAutoExpandDrawSourceArea",
     &CQOLYPTPaperSizeParameter::lfpSheet4SideBorderlessAutoExpandDrawSourceArea},
    {"LFPRollBorderlessAutoExpandDrawSourceArea",
     &CQOLYPTPaperSizeParameter::lfpRollBorderlessAutoExpandDrawSourceArea},
};

// Gives each key a different number, so a getter that reads a neighbour's key returns the wrong
// one. The 11 rectangles get tops of 1 to 11 and the 5 level tables 12 to 16.
TEST_F(MachineFolder, EveryPaperGetterReadsItsOwnEntry) {
  Value entry = dict({{"PhysicalPaperSize", arr({num(100), num(200)})},
                      {"BraidonNULLRaterSize", arr({num(300), num(400)})},
                      {"BD_GROUP_ID", num(7)},
                      {"PaperIntoReverse", num(8)}});
  double mark = 1;
  // The tops are numbered by walking the two lists in order. The reading loops below must walk
  // them in the same order, starting again from 1, for the numbers to agree.
  for (const auto& [key, getter] : kRectGetters) {
    entry.asDictionary()->set(key, arr({real(mark), num(0), num(0), num(0)}));
    mark += 1;
  }
  for (const auto& [key, getter] : kAreaGetters) {
    // Each area gets only level "1", so the reading loop has to name that level.
    entry.asDictionary()->set(key, dict({{"1", arr({real(mark), num(0), num(0), num(0)})}}));
    mark += 1;
  }
  // No section is needed: the resolution falls back to its default. The common entries are loaded
  // as well, but the paper's own entries replace them, so the numbers read back come from this
  // test.
  write("PrinterInfo.xml", dict({}));
  write("PaperData.xml", dict({{"4", entry}}));
  auto table = loadedPaperSizeTable();
  auto paper = table->paperSizeTableSettingForKey("4");
  ASSERT_TRUE(paper);

  mark = 1;
  for (const auto& [key, getter] : kRectGetters) {
    SCOPED_TRACE(key);
    PMRect rect;
    // The getter is a pointer to a member function, so it is called with .* on the object; the
    // outer parentheses are needed because a call binds tighter than .* does.
    ASSERT_EQ(((*paper).*getter)(rect), 0);
    EXPECT_EQ(rect.top, mark);
    mark += 1;
  }
  for (const auto& [key, getter] : kAreaGetters) {
    SCOPED_TRACE(key);
    CQOLYPTPaperSizeParameter::DrawSourceArea area;
    ASSERT_EQ(((*paper).*getter)(area), 0);
    PMRect rect;
    ASSERT_EQ(area->drawSourceAreaForExpansion(std::string("1"), rect), 0);
    EXPECT_EQ(rect.top, mark);
    mark += 1;
  }
  FloatSize size;
  ASSERT_EQ(paper->physicalPaperSize(size), 0);
  EXPECT_EQ(size.width, 100.0F);
  ASSERT_EQ(paper->braidonNULLRaterSize(size), 0);
  EXPECT_EQ(size.height, 400.0F);
  std::int64_t group = 0;
  ASSERT_EQ(paper->braidonGroupID(group), 0);
  EXPECT_EQ(group, 7);
  std::uint64_t reverse = 0;
  ASSERT_EQ(paper->paperIntoReverse(reverse), 0);
  EXPECT_EQ(reverse, 8u);
}

// The value must be read as unsigned 64 bits without passing through a signed type. The upper
// bound is 2^64 - 1.
TEST_F(MachineFolder, PaperIntoReverseReadsTheWholeUnsignedRange) {
  write("PrinterInfo.xml", dict({}));
  // The property list is written as text so that the exact digits reach the parser, among them a
  // number that no 64-bit integer can hold.
  auto paperData = [this](const char* number) {
    writeText(resources_ + "/PaperData.xml",
              std::string("<plist><dict><key>4</key><dict><key>PaperIntoReverse</key><integer>") +
                  number + "</integer></dict></dict></plist>");
  };
  paperData("18446744073709551615");
  auto table = loadedPaperSizeTable();
  std::uint64_t reverse = 0;
  ASSERT_EQ(table->paperSizeTableSettingForKey("4")->paperIntoReverse(reverse), 0);
  EXPECT_EQ(reverse, std::numeric_limits<std::uint64_t>::max());

  paperData("18446744073709551616");  // past it: the file is refused
  // loadedPaperSizeTable() can't be used here because it expects the load to succeed. The manager
  // it made for the first table is used again, so printer information is present and only the
  // number can cause the failure.
  auto refused = CQOLYPTPaperSizeTable::create();
  refused->setupDataWithDataManager(dataManager_.get());
  EXPECT_EQ(refused->loadPaperSizeTable(machine_, base_), -50);
}

// Paper "999" is missing and paper "5" has entries of the wrong kind. In both cases the getters
// must return -50 and leave the out value as the caller set it.
TEST_F(MachineFolder, PaperGettersOfMissingAndWrongEntriesKeepTheirOutValues) {
  // The number in a string is refused for "BD_GROUP_ID", although a string such as "2.5" is
  // accepted as one element of a rectangle.
  write("PaperData.xml",
        dict({{"5", dict({{"PhysicalPaperSize", str("100 200")},
                          {"BraidonNULLRaterSize", arr({num(1), str("wide")})},
                          {"StandardPageArea", dict({})},
                          {"BD_GROUP_ID", str("7")},
                          {"PaperIntoReverse", arr({num(1)})},
                          {"LFPRollBorderlessAutoExpandDrawSourceArea", arr({num(0)})}})}}));
  // Without printer information the load stops before the common entries: none are held.
  auto table = CQOLYPTPaperSizeTable::create();
  // Common entries would fill the gaps in both papers and make most of the getters succeed. The
  // load is made to fail on purpose, which keeps the machine data but leaves the common entries
  // out.
  PrinterInfoOf none(nullptr);
  table->setupDataWithDataManager(&none);
  EXPECT_EQ(table->loadPaperSizeTable(machine_, base_), -50);
  EXPECT_TRUE(table->paperSizeCommonInfo().isNone());

  for (const char* paperKey : {"999", "5"}) {
    SCOPED_TRACE(paperKey);
    auto paper = table->paperSizeTableSettingForKey(paperKey);
    ASSERT_TRUE(paper);
    for (const auto& [key, getter] : kRectGetters) {
      PMRect rect{9, 9, 9, 9};
      EXPECT_EQ(((*paper).*getter)(rect), -50) << key;
      EXPECT_EQ(rect.top, 9) << key;
    }
    for (const auto& [key, getter] : kAreaGetters) {
      CQOLYPTPaperSizeParameter::DrawSourceArea area;
      PMRect rect{9, 9, 9, 9};
      // An area getter checks only that the entry exists, not its kind. For paper "5" the one
      // stored area entry is an array, so the getter returns 0 and the failure shows only when a
      // rectangle is asked for. A caller must check both statuses.
      if (((*paper).*getter)(area) == 0) {
        // An entry that is no level table gives a record without any area.
        EXPECT_EQ(std::string(key), "LFPRollBorderlessAutoExpandDrawSourceArea");
        EXPECT_EQ(area->drawSourceAreaForExpansion(std::nullopt, rect), -50);
      } else {
        // On failure no record is made, so the pointer must not be used.
        EXPECT_FALSE(area) << key;
      }
    }
    FloatSize size{1, 1};
    EXPECT_EQ(paper->physicalPaperSize(size), -50);
    EXPECT_EQ(paper->braidonNULLRaterSize(size), -50);
    EXPECT_EQ(size.width, 1.0F);
    std::int64_t group = 3;
    EXPECT_EQ(paper->braidonGroupID(group), -50);
    EXPECT_EQ(group, 3);
    std::uint64_t reverse = 3;
    EXPECT_EQ(paper->paperIntoReverse(reverse), -50);
    EXPECT_EQ(reverse, 3u);
  }
}

// Checks the shipped common files against each other: each must hold the full set of entries, and
// the three must describe the same lengths.
TEST_F(MachineFolder, TheCommonPaperDataGivesEveryAreaAtEachResolution) {
  write("PaperData.xml", dict({{"4", dict({})}}));
  // The areas of each resolution, read through every getter of a paper of its own.
  std::map<int, std::vector<PMRect>> areasAt;
  // 360 stands for the common file without a number in its name. Each round writes the printer
  // information again and builds a fresh table from it.
  for (int resolution : {600, 300, 360}) {
    SCOPED_TRACE(resolution);
    write("PrinterInfo.xml", dict({{"DriverInfo", dict({{"BaseResolution", num(resolution)}})}}));
    auto paper = loadedPaperSizeTable()->paperSizeTableSettingForKey("4");
    ASSERT_TRUE(paper);
    for (const auto& [key, getter] : kRectGetters) {
      PMRect rect;
      ASSERT_EQ(((*paper).*getter)(rect), 0) << key;
      // Areas are collected in the same order in each round, so one index means the same entry and
      // level at the three resolutions. A round collects 26: 11 rectangles and 5 areas of 3
      // levels.
      areasAt[resolution].push_back(rect);
    }
    for (const auto& [key, getter] : kAreaGetters) {
      CQOLYPTPaperSizeParameter::DrawSourceArea area;
      ASSERT_EQ(((*paper).*getter)(area), 0) << key;
      for (const char* level : {"0", "1", "2"}) {
        PMRect rect;
        ASSERT_EQ(area->drawSourceAreaForExpansion(std::string(level), rect), 0) << key << level;
        areasAt[resolution].push_back(rect);
      }
    }
  }
  // The same lengths in the dots of each resolution.
  for (std::size_t i = 0; i < areasAt[600].size(); ++i) {
    SCOPED_TRACE(i);
    const PMRect& at600 = areasAt[600][i];
    for (int resolution : {300, 360}) {
      const PMRect& other = areasAt[resolution][i];
      // Each file is rounded to whole dots by itself, so scaling can't match exactly. For 3 mm, 71
      // dots at 600 scale to 35.5 at 300, where the file has 35, and to 42.6 at 360, where it has
      // 43. A tolerance of one dot covers this.
      const double scale = resolution / 600.0;
      EXPECT_NEAR(other.top, at600.top * scale, 1.0);
      EXPECT_NEAR(other.left, at600.left * scale, 1.0);
      EXPECT_NEAR(other.bottom, at600.bottom * scale, 1.0);
      EXPECT_NEAR(other.right, at600.right * scale, 1.0);
    }
  }
}

// The load succeeds, since an array is a valid property list, but a record can't be made. The
// common entries alone don't give one either, unlike for an unknown paper in a proper dictionary.
TEST_F(MachineFolder, PaperDataThatIsNoDictionaryAnswersNoRecords) {
  write("PrinterInfo.xml", dict({}));
  write("PaperData.xml", arr({}));
  auto table = loadedPaperSizeTable();
  EXPECT_FALSE(table->paperSizeTableSettingForKey("4"));
  EXPECT_FALSE(table->paperSizeTableSettingForKey("-1"));
}

// Needs no folder, since the level table is set directly. A rectangle must have exactly four
// numbers; a missing table, an empty one, an unknown level and a list of five each give -50 and
// leave the rectangle at 7.
TEST(DrawSourceAreaParameter, LevelsAndTheirRectangles) {
  auto record = CQOLYPTDrawSourceAreaParameter::create();
  PMRect rect{7, 7, 7, 7};
  EXPECT_EQ(record->drawSourceAreaForExpansion(std::nullopt, rect), -50);
  record->setDrawSourceAreaInfo(dict({}));
  EXPECT_EQ(record->drawSourceAreaForExpansion(std::nullopt, rect), -50);
  // The second element is a string holding a number, which a rectangle accepts: it is read as a
  // left edge of 2.5.
  record->setDrawSourceAreaInfo(dict({{"2", arr({num(1), str("2.5"), num(3), num(4)})},
                                      {"1", arr({num(1), num(2), num(3), num(4), num(5)})}}));
  EXPECT_EQ(record->drawSourceAreaForExpansion(std::string("3"), rect), -50);
  EXPECT_EQ(record->drawSourceAreaForExpansion(std::string("1"), rect), -50);
  EXPECT_EQ(rect.top, 7);
  ASSERT_EQ(record->drawSourceAreaForExpansion(std::string("2"), rect), 0);
  EXPECT_EQ(rect.left, 2.5);
  EXPECT_EQ(rect.right, 4);
}

// A paper type counts only when it is stored as a number. The string "1", a source without the
// entry and an unknown source each give 0, which is thus the answer for no type as well.
TEST_F(MachineFolder, PaperTypeOfFeedSources) {
  write("PaperPathInfo.xml", dict({{"FeedSourceInfo", dict({{"1", dict({{"PaperType", num(2)}})},
                                                            {"2", dict({{"PaperType", str("1")}})},
                                                            {"3", dict({})}})}}));
  auto paths = CQOLYPTPaperPathInfo::create();
  ASSERT_EQ(paths->loadPaperPathInfo(machine_, base_), 0);
  EXPECT_EQ(paths->paperType("1"), 2);
  EXPECT_EQ(paths->paperType("2"), 0);
  EXPECT_EQ(paths->paperType("3"), 0);
  EXPECT_EQ(paths->paperType("4"), 0);
  EXPECT_TRUE(paths->feedSourceInfoWithFeedSource("1").isDictionary());
}

// Serves current settings from a map, with nullopt for a keyword that isn't set. The transparent
// comparator std::less<> lets find() take the string_view directly, without building a
// std::string.
class CurrentValues : public CQOLYPTDataValueReader {
 public:
  explicit CurrentValues(std::map<std::string, std::string, std::less<>> values)
      : values_(std::move(values)) {}
  std::optional<std::string> dataValueForKeyword(std::string_view keyword) const override {
    auto it = values_.find(keyword);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Entries are searched in order and the first match wins. A feed source of -1 in an entry matches
// any feed source, so the order of the entries in the file is part of the data.
TEST_F(MachineFolder, OriginalPaperSourcesInTheFeedSourceForm) {
  write("OriginalPaperSource.xml",
        dict({{"PaperPathInfo",
               arr({dict({{"YULD_PSrc", num(7)},
                          {"YULD_FdSo", num(0)},
                          {"YULD_OrgnPSrc", num(2)},
                          {"YULD_OrgnFdSo", num(-1)}}),
                    dict({{"YULD_PSrc", num(7)},
                          {"YULD_FdSo", num(-1)},
                          {"YULD_OrgnPSrc", num(8)},
                          {"YULD_OrgnFdSo", num(1)}}),
                    dict({{"YULD_PSrc", num(7)}, {"YULD_FdSo", num(5)}, {"YULD_OrgnPSrc", num(9)}}),
                    dict({{"YULD_PSrc", num(3)}, {"YULD_FdSo", num(-1)}}),
                    dict({{"YULD_PSrc", num(4)},
                          {"YULD_Bdls", num(1)},
                          {"YULD_OrgnPSrc", num(40)}})})}}));
  auto table = CQOLYPTOriginalPaperSource::create();
  ASSERT_EQ(table->loadOriginalPaperSource(machine_, base_), 0);
  using Text = std::optional<std::string>;
  // A paper source without a match is its own original and has no info. A match that names no
  // original gives nullopt and an empty dictionary instead, so the two cases stay distinct. An
  // original feed source of -1 is left out of the info, and stored numbers come out as strings.
  struct Case {
    Text paperSource, feedSource, original;
    Value info;
  } cases[] = {
      {"7", "0", "2", dict({{"YULD_OrgnPSrc", str("2")}})},
      {"7", "abc", "2", dict({{"YULD_OrgnPSrc", str("2")}})},  // no digits count as 0
      {"7", " 5 ", "8", dict({{"YULD_OrgnPSrc", str("8")}, {"YULD_OrgnFdSo", str("1")}})},
      {"7", std::nullopt, "8", dict({{"YULD_OrgnPSrc", str("8")}, {"YULD_OrgnFdSo", str("1")}})},
      {"3", "1", std::nullopt, dict({})},  // a match without an original source
      {"5", "1", "5", Value()},
      {"4", std::nullopt, "4", Value()},  // the borderless entry has no feed source: 0 != -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paperSource.value_or("-") + "/" + c.feedSource.value_or("-"));
    EXPECT_EQ(table->originalPaperSource(c.paperSource, c.feedSource), c.original);
    EXPECT_EQ(table->originalPaperSourceInfo(c.paperSource, c.feedSource), c.info);
  }
  // The first entry of the file has no "YULD_Bdls", so the current values are looked up in the
  // feed-source form and the borderless value given here has no effect. Feed source 3 is not 0, so
  // the -1 entry answers with "8".
  CurrentValues values({{"YULD_PSrc", "7"}, {"YULD_FdSo", "3"}, {"YULD_Bdls", "1"}});
  EXPECT_EQ(table->originalPaperSource(values), "8");
  EXPECT_EQ(table->originalPaperSourceInfo(values),
            dict({{"YULD_OrgnPSrc", str("8")}, {"YULD_OrgnFdSo", str("1")}}));
}

// Here -1 in an entry is an ordinary value and matches only a state that is absent. So no state
// finds the first entry, "1" the second, and "0" neither, which returns the paper source
// unchanged.
TEST_F(MachineFolder, OriginalPaperSourcesInTheBorderlessForm) {
  write("OriginalPaperSource.xml",
        dict({{"PaperPathInfo", arr({dict({{"YULD_PSrc", num(9)},
                                           {"YULD_Bdls", num(-1)},
                                           {"YULD_OrgnPSrc", num(8)},
                                           {"YULD_OrgnBdls", num(1)}}),
                                     dict({{"YULD_PSrc", num(9)},
                                           {"YULD_Bdls", num(1)},
                                           {"YULD_OrgnPSrc", num(8)},
                                           {"YULD_OrgnBdls", num(-1)}}),
                                     dict({{"YULD_PSrc", num(2)},
                                           {"YULD_FdSo", num(-1)},
                                           {"YULD_OrgnPSrc", num(20)}})})}}));
  auto table = CQOLYPTOriginalPaperSource::create();
  ASSERT_EQ(table->loadOriginalPaperSource(machine_, base_), 0);
  using Text = std::optional<std::string>;
  EXPECT_EQ(table->originalPaperSourceInfoBorderlessState(Text("9"), std::nullopt),
            dict({{"YULD_OrgnPSrc", str("8")}, {"YULD_OrgnBdls", str("1")}}));
  // The second entry stores an original state of -1, which is left out of the info just as an
  // original feed source of -1 is.
  EXPECT_EQ(table->originalPaperSourceInfoBorderlessState(Text("9"), Text("1")),
            dict({{"YULD_OrgnPSrc", str("8")}}));
  EXPECT_EQ(table->originalPaperSourceBorderlessState(Text("9"), Text("0")), "9");  // no wildcard
  // The first entry holds "YULD_Bdls": the current values are asked in that form, even
  // for a paper source whose entry is of the feed-source form.
  EXPECT_EQ(table->originalPaperSource(CurrentValues({{"YULD_PSrc", "9"}, {"YULD_Bdls", "1"}})),
            "8");
  // In the feed-source form the third entry would match through its -1 and give "20". Asked in the
  // borderless form it doesn't match, so the paper source comes back as "2".
  EXPECT_EQ(table->originalPaperSource(CurrentValues({{"YULD_PSrc", "2"}, {"YULD_FdSo", "1"}})),
            "2");
}

// Convert table rows are handed out whole and in their stored order. With a file loaded, a section
// that isn't in it still gives a record, whose contents are none; with no file the same query
// gives null.
TEST_F(MachineFolder, CommandSpecAndConvertTableRecords) {
  const Value rows = arr({dict({{"MatchingParam", dict({{"MediaID", num(1)}})}}),
                          dict({{"MatchingParam", dict({{"MediaID", num(2)}})}}),
                          dict({{"MatchingParam", dict({{"MediaID", num(3)}})}})});
  write("ConvertTable.xml", dict({{"PrintingMode", dict({{"ConvertTable", rows}})}}));
  write("CommandSpec.xml", dict({{"Other", dict({})}}));
  auto convert = CQOLYPTConvertTable::create();
  auto spec = CQOLYPTCommandSpec::create();
  ASSERT_EQ(convert->loadConvertTable(machine_, base_), 0);
  ASSERT_EQ(spec->loadCommandSpec(machine_, base_), 0);
  EXPECT_EQ(convert->convertTableSettingForKey("PrintingMode")->convertTable(), rows);
  auto paperPath = spec->commandSpecSettingForKey("PaperPath");
  ASSERT_TRUE(paperPath);
  EXPECT_TRUE(paperPath->getCommandSpecInfo().isNone());
  EXPECT_TRUE(paperPath->convertTable().isNone());
  EXPECT_TRUE(spec->commandSpecSettingForKey("Other")->convertTable().isNone());
}

// A command module folder "C.cmdbundle" under "/Driver/CmdData/".
class CommandModule : public MachineFolder {
 protected:
  // Replaces the base class SetUp without calling it, so no machine bundle is made and resources_
  // stays empty. Tests of this fixture write through commandResources_ instead of write().
  void SetUp() override {
    commandResources_ = bundleResources(root_ / "Driver/CmdData/C.cmdbundle");
  }
  std::string commandResources_;
  const std::optional<std::string> module_ = "C.cmdbundle";
};

// A bundle that isn't there loads as empty with status 0, while a bundle that is there without a
// command file fails. Don't treat the two as the same case.
TEST_F(CommandModule, LoadsTheFirstCmdFileOrFails) {
  auto data = CQOLYPTCommandData::create();
  EXPECT_EQ(data->loadCommandData(module_, base_), -50);  // a bundle with no "cmd" file
  EXPECT_EQ(data->loadCommandData(std::string("Missing.cmdbundle"), base_), 0);
  EXPECT_FALSE(data->commandDataSettingForKey("PaperSize"));
  EXPECT_EQ(data->loadCommandData(std::nullopt, base_), -50);

  // The later name is written first, so that the result of 1 shows the choice goes by file name
  // and not by the order in which the files were made.
  writePlist(commandResources_ + "/b.cmd", dict({{"PaperSize", dict({{"4", num(2)}})}}));
  writePlist(commandResources_ + "/a.cmd", dict({{"PaperSize", dict({{"4", num(1)}})}}));
  ASSERT_EQ(data->loadCommandData(module_, base_), 0);
  EXPECT_EQ(data->commandDataSettingForKey("PaperSize")->commandDataInfo(), dict({{"4", num(1)}}));
  // A missing command section gives null, where a missing printer information section gives a
  // record with defaults. Callers have to check the pointer here.
  EXPECT_FALSE(data->commandDataSettingForKey("Media"));

  // A first file that is no property list fails the load, even beside a good one, and
  // keeps what was loaded before.
  writeText(commandResources_ + "/0.cmd", "garbage");
  EXPECT_EQ(data->loadCommandData(module_, base_), -50);
  EXPECT_EQ(data->commandDataSettingForKey("PaperSize")->commandDataInfo(), dict({{"4", num(1)}}));
}

// When "RemoteMI" is present, "Media" and "PaperSize" are looked up inside it and nowhere else.
// Media gives 99 instead of the outer 16, and PaperSize gives null although an outer table exists.
// Other keys, such as "TZRMediaID", still come from the outer level.
TEST_F(CommandModule, RemoteTablesStandForMediaAndPaperSize) {
  writePlist(commandResources_ + "/x.cmd",
             dict({{"Media", dict({{"1", dict({{"-1", num(16)}})}})},
                   {"PaperSize", dict({{"4", num(1)}})},
                   {"TZRMediaID", dict({{"1", dict({{"-1", num(768)}})}})},
                   {"RemoteMI", dict({{"Media", dict({{"1", dict({{"-1", num(99)}})}})}})}}));
  auto data = CQOLYPTCommandData::create();
  ASSERT_EQ(data->loadCommandData(module_, base_), 0);
  EXPECT_EQ(data->commandDataSettingForKey("Media")->commandDataInfo(),
            dict({{"1", dict({{"-1", num(99)}})}}));
  EXPECT_FALSE(data->commandDataSettingForKey("PaperSize"));
  EXPECT_TRUE(data->commandDataSettingForKey("TZRMediaID"));
  EXPECT_FALSE(data->commandDataSettingForKey("Unknown"));
}

// A given bundle name decides the folder by itself; without one the folder is the device ID with
// ".data" added.
TEST_F(MachineFolder, SupportPrintersListByBundleNameOrDeviceID) {
  const std::string folder = root_ / "Driver/SupportPrinters/";
  writePlist(bundleResources(folder + "RJ-2400.data") + "/SupportPrinter.xml",
             dict({{"ZVPrinterName", str("By device")}, {"ZVQTWAttribute", num(2)}}));
  bundleResources(folder + "Named.bundle");  // holds no file
  auto list = CQOLYPTSupportPrintersList::create();
  Value value;
  EXPECT_EQ(list->qTWAttribute(value), -50);  // nothing loaded
  // The folder for "RJ-2400" exists with a good file, yet the load fails: an empty named bundle
  // doesn't fall back to the device ID.
  EXPECT_EQ(
      list->loadSupportPrintersList(std::string("RJ-2400"), base_, std::string("Named.bundle")),
      -50);
  ASSERT_EQ(list->loadSupportPrintersList(std::string("RJ-2400"), base_, std::nullopt), 0);
  ASSERT_EQ(list->qTWAttribute(value), 0);
  EXPECT_EQ(value, num(2));
  // Unlike the paper getters, which keep the out value on failure, these getters reset it to none.
  // The text set here makes that visible.
  value = str("x");
  EXPECT_EQ(list->printerShortName(value), -50);
  EXPECT_TRUE(value.isNone());
  EXPECT_EQ(list->supportPrintersListSettingForKey("ZVPrinterName"), str("By device"));
  // The bundle name is left to its default, which selects the folder by device ID, and there is
  // none for "Other".
  EXPECT_EQ(list->loadSupportPrintersList(std::string("Other"), base_), -50);
}

// Each getter is tried with a file that holds only its own key, so one that reads a different key
// fails. The stored array names the key and shows that the kind of the value is neither checked
// nor converted.
TEST_F(MachineFolder, SupportPrintersListGettersReadTheirKeys) {
  using Getter = Status (CQOLYPTSupportPrintersList::*)(Value&) const;
  const std::pair<const char*, Getter> getters[] = {
      {"ZVPrinterShortName", &CQOLYPTSupportPrintersList::printerShortName},
      {"ZVVendorDisplayName", &CQOLYPTSupportPrintersList::vendorDisplayName},
      {"ZVPrinterName", &CQOLYPTSupportPrintersList::printerName},
      {"ZVPrinterIconName", &CQOLYPTSupportPrintersList::printerIconName},
      {"ZVInvitationKind", &CQOLYPTSupportPrintersList::invitationKind},
      {"ZVBrowserName", &CQOLYPTSupportPrintersList::browserName},
      {"ZVQTWAttribute", &CQOLYPTSupportPrintersList::qTWAttribute},
  };
  const std::string resources = bundleResources(root_ / "Driver/SupportPrinters/X.data");
  for (const auto& [key, getter] : getters) {
    SCOPED_TRACE(key);
    const Value stored = arr({str(key)});  // any kind, handed out as stored
    writePlist(resources + "/SupportPrinter.xml", dict({{key, stored}}));
    auto list = CQOLYPTSupportPrintersList::create();
    ASSERT_EQ(list->loadSupportPrintersList(std::string("X"), base_), 0);
    Value value;
    ASSERT_EQ((*list.*getter)(value), 0);
    EXPECT_EQ(value, stored);
    // The same list object loads a file without the key. The getter must then fail, which shows
    // that a good load replaces the old contents instead of adding to them, and the value read
    // before must be cleared.
    writePlist(resources + "/SupportPrinter.xml", dict({{"Other", num(1)}}));
    ASSERT_EQ(list->loadSupportPrintersList(std::string("X"), base_), 0);
    EXPECT_EQ((*list.*getter)(value), -50);
    EXPECT_TRUE(value.isNone());
  }
}

}  // namespace
}  // namespace yuld::testing
