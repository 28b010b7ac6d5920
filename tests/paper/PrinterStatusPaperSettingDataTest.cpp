// The paper setting records made from converted paper information entries: dropped
// values, field reads, user media and the user-defined size in points.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "driverdata/DataFiles.h"
#include "os/PropertyList.h"
#include "paper/PaperSettingData.h"

namespace yuld::testing {
namespace {

using Record = CQOLYPTPaperSettingData;
using Text = std::optional<std::string>;

const std::string kStatusFixtures = std::string(YULD_FIXTURES_DIR) + "/paper/";

// A file that cannot be read is reported by name, but the test goes on with whatever the value
// then holds.
Value fixture(const std::string& name) {
  Value value;
  EXPECT_EQ(readPropertyListFile(kStatusFixtures + name, value), kNoErr) << name;
  return value;
}

// An ASSERT cannot be used here because it needs a function that returns void. The callers
// therefore test the pointer again before they use it.
std::shared_ptr<Record> record(const Value& entry) {
  auto made = Record::paperSettingDataWithNSDictionary(entry);
  EXPECT_TRUE(made);
  return made;
}

}  // namespace

// Fields are read back as text and a missing one gives no value, with two exceptions: a missing
// paper state reads as 0 and a missing active state as none.
TEST(PrinterStatusPaperSettingData, RecordsOfASettingsListReadTheirFieldsWithoutInvalidValues) {
  std::optional<Record::Records> records =
      Record::paperSettingDatasWithPrinterStatusDataInfo(fixture("status-paper-settings.plist"));
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);

  const Record& roll = *(*records)[0];
  // "-1" is the user-defined size and is kept, as "65535" is for the media of the second record.
  // Neither counts as an invalid value.
  EXPECT_EQ(roll.paperSize(), Text("-1"));
  EXPECT_EQ(roll.media(), std::nullopt);
  // An invalid value is taken out of the stored dictionary itself, not just hidden by the getter,
  // so code that reads the dictionary directly does not meet it either.
  EXPECT_FALSE(roll.paperSettingInfo().asDictionary()->contains("YULD_Medi"));
  EXPECT_EQ(roll.feedSource(), Text("2"));
  EXPECT_EQ(roll.paperSources(), (std::vector<std::string>{"21", "22"}));
  EXPECT_EQ(roll.paperPathCommandM1(), Text("3"));
  EXPECT_EQ(roll.paperPathCommandM2(), Text("0"));
  EXPECT_EQ(roll.userDefinedUnit(), Text("Millimeters"));
  EXPECT_EQ(roll.userDefinedWidth(), Text("2100"));
  EXPECT_EQ(roll.userDefinedHeight(), Text("2970"));
  EXPECT_EQ(roll.paperState(), -3);
  EXPECT_EQ(roll.activeState(), Value::boolean(true));
  EXPECT_EQ(roll.userMediaNumber(), std::nullopt);
  EXPECT_EQ(roll.tzrMedia(), std::nullopt);

  const Record& tray = *(*records)[1];
  EXPECT_EQ(tray.paperSize(), std::nullopt);
  EXPECT_EQ(tray.media(), Text("65535"));
  EXPECT_EQ(tray.tzrMedia(), Text("1905"));
  EXPECT_EQ(tray.paperSources(), std::nullopt);
  EXPECT_EQ(tray.feedSource(), std::nullopt);
  EXPECT_EQ(tray.paperState(), 0);
  EXPECT_TRUE(tray.activeState().isNone());
  EXPECT_FALSE(tray.isUserMedia());
}

TEST(PrinterStatusPaperSettingData, TheRecordKeepsItsOwnCopyUntilDetached) {
  Value entry = dict({{"YULD_Medi", str("3")}, {"YULD_Size", str("InvalidDataValue")}});
  auto made = record(entry);
  ASSERT_TRUE(made);
  // The source entry is changed after the record was made. The record must show neither the new
  // media nor any other effect of the change.
  entry.asDictionary()->set("YULD_Medi", str("9"));
  entry.asDictionary()->remove("YULD_Size");
  EXPECT_EQ(made->media(), Text("3"));
  EXPECT_EQ(made->paperSettingInfo(), dict({{"YULD_Medi", str("3")}}));

  // A failed attach leaves the earlier contents in place, so the record stays usable.
  EXPECT_EQ(made->attach(str("not a dictionary")), kParamErr);
  EXPECT_EQ(made->media(), Text("3"));

  // Detaching hands the dictionary out and empties the record. The getters may still be called
  // afterwards and answer as they do for missing fields.
  Value detached = made->detach();
  EXPECT_EQ(detached, dict({{"YULD_Medi", str("3")}}));
  EXPECT_TRUE(made->paperSettingInfo().isNone());
  EXPECT_EQ(made->media(), std::nullopt);
  EXPECT_EQ(made->paperState(), 0);
}

TEST(PrinterStatusPaperSettingData, FactoriesAnswerNoneForAnythingButDictionaries) {
  EXPECT_FALSE(Record::paperSettingDataWithNSDictionary(Value()));
  EXPECT_FALSE(Record::paperSettingDataWithNSDictionary(arr({})));
  EXPECT_FALSE(Record::paperSettingDatasWithPrinterStatusDataInfo(dict({})));
  EXPECT_FALSE(Record::paperSettingDatasWithPrinterStatusDataInfo(
      dict({{"PaperSettingDatas", str("list")}})));
  // One entry that is no dictionary makes the whole list fail, so a caller never gets a shortened
  // list whose positions no longer match the status.
  EXPECT_FALSE(Record::paperSettingDatasWithPrinterStatusDataInfo(
      dict({{"PaperSettingDatas", arr({dict({}), str("entry")})}})));
  std::optional<Record::Records> empty =
      Record::paperSettingDatasWithPrinterStatusDataInfo(dict({{"PaperSettingDatas", arr({})}}));
  // An empty list is a valid result without records and must stay distinct from no result.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(PrinterStatusPaperSettingData, AUserMediaHasANumberAndNoTZRMedia) {
  struct Case {
    Text tzr;
    Text number;
    bool userMedia;
  };
  // A TZR code of "0" counts as none, and so does the invalid marker, because it is dropped when
  // the record is made. A user media number of "0" counts as no number.
  const Case cases[] = {
      {std::nullopt, "5", true},
      {"0", "5", true},
      {"1905", "5", false},
      {"0", "0", false},
      {std::nullopt, std::nullopt, false},
      {"0", std::nullopt, false},
      {"InvalidDataValue", "5", true},
  };
  for (const Case& c : cases) {
    Value entry = Value::dictionary();
    // Keys are set just for the values that a case has, so the cases without one test a missing
    // key and not an empty text.
    if (c.tzr) entry.asDictionary()->set("TZRMediaID", str(c.tzr->c_str()));
    if (c.number) entry.asDictionary()->set("UserMediaNumber", str(c.number->c_str()));
    auto made = record(entry);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isUserMedia(), c.userMedia)
        << c.tzr.value_or("none") << " " << c.number.value_or("none");
  }
}

TEST(PrinterStatusPaperSettingData, UserDefinedSizesInPointsFollowTheUnit) {
  struct Case {
    Value unit;
    Value width;
    Value height;
    Status status;
    double widthPoints;
    double heightPoints;
  };
  // Unit names must match exactly, including case. A size may be text or an integer from 0 to
  // 65535; a trailing blank, a sign or a floating-point number is refused. If either side is bad,
  // neither result is written.
  const Case cases[] = {
      {str("Millimeters"), str("2100"), str("2970"), kNoErr, 595.275590551181, 841.8897637795275},
      {str("Millimeters"), num(2540), str("0"), kNoErr, 720.0, 0.0},
      // Hundredths of an inch, each step formed in single precision.
      {str("Inches"), str("850"), str("1100"), kNoErr, 612.0, 792.0},
      {str("Inches"), str("1"), str("65535"), kNoErr, 0.7199999839067459, 47185.1982421875},
      {str("Inches"), str("827"), str("1169"), kNoErr, 595.4399642944336, 841.6799697875977},
      {str("inches"), str("8500"), str("11000"), kParamErr, -1.0, -1.0},
      {str("MILLIMETERS"), str("2100"), str("2970"), kParamErr, -1.0, -1.0},
      {str("Points"), str("2100"), str("2970"), kParamErr, -1.0, -1.0},
      {Value(), str("2100"), str("2970"), kParamErr, -1.0, -1.0},
      {str("Inches"), Value(), str("2970"), kParamErr, -1.0, -1.0},
      {str("Inches"), str("2100"), Value(), kParamErr, -1.0, -1.0},
      {str("Inches"), str("wide"), str("2970"), kParamErr, -1.0, -1.0},
      {str("Inches"), str("2100 "), str("2970"), kParamErr, -1.0, -1.0},
      {str("Inches"), str("-1"), str("2970"), kParamErr, -1.0, -1.0},
      // Above 16 bits: refused, not cut to a smaller size.
      {str("Inches"), str("65536"), str("2970"), kParamErr, -1.0, -1.0},
      {str("Inches"), real(8500.0), str("2970"), kParamErr, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    Value entry = Value::dictionary();
    if (c.unit) entry.asDictionary()->set("UserDefinitionUnit", c.unit);
    if (c.width) entry.asDictionary()->set("UserDefinitionWidth", c.width);
    if (c.height) entry.asDictionary()->set("UserDefinitionHeight", c.height);
    auto made = record(entry);
    ASSERT_TRUE(made);
    // No valid size is negative, so -1 after the call proves that a failure left both results
    // alone.
    double width = -1.0;
    double height = -1.0;
    SCOPED_TRACE(c.unit.stringOr("none") + " " + c.width.stringOr("?"));
    EXPECT_EQ(made->userDefinedWidth(width, height), c.status);
    // This comparison allows a few units in the last place of a double. Computing the inch sizes
    // in double precision would give 0.72 for a width of 1 and fail against 0.71999998.
    EXPECT_DOUBLE_EQ(width, c.widthPoints);
    EXPECT_DOUBLE_EQ(height, c.heightPoints);
  }
}

}  // namespace yuld::testing
