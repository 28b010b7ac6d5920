// The printer status model: records with driver values and dot sizes, the roll accessors,
// media identification, the preview data and the status queries.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "TestDataManager.h"
#include "driverdata/CommandData.h"
#include "driverdata/CommandSpec.h"
#include "driverdata/DataFiles.h"
#include "engine/DataManager.h"
#include "engine/DataRangeManager.h"
#include "engine/StoreTestSupport.h"
#include "os/Bundle.h"
#include "paper/PaperSourceManager.h"
#include "paper/PrinterStatusDataManager.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {
namespace {

using Manager = CQOLYPTPrinterStatusDataManager;

// It ends in a slash, so a fixture name is appended to it directly.
const std::string kStatusFixtures = std::string(YULD_FIXTURES_DIR) + "/paper/";

// The tables of the status fixtures; current values that a test chooses stand in for a
// value store.
class StatusValuesDataManager : public TestDataManager {
 public:
  // The member ppd_ is initialised before this body runs although it is declared further down, so
  // its table is ready when the range store is built from it. The command data is loaded before it
  // is handed over, because the move leaves the local pointer empty.
  StatusValuesDataManager() {
    ownDerivedValues = false;
    setRangeStore(
        CQOLYPTDataRangeManager::createWithPPDOptionManager(ppd_.table(), nullptr, nullptr));
    auto commandData = CQOLYPTCommandData::create();
    EXPECT_EQ(commandData->loadPreference(kStatusFixtures + "status-command-data.plist"), kNoErr);
    setCommandData(std::move(commandData));
  }

 private:
  // These choices decide which driver values a conversion may give. Printer media code 45, for
  // example, becomes "120" here. Taking a value out of the list changes the results of the media
  // tests below, even with the plist untouched.
  OptionsPPD ppd_{{"YULD_Size", {"4", "13", "15"}},
                  {"YULD_Medi", {"0", "45", "120", "1905", "1950", "1960", "1961"}}};
};

// Both rolls share "3" as their first path code and differ in the second: m2 "0" is roll 1 and "1"
// is roll 2. The roll accessors find their entry by this pair, so a test chooses the roll through
// m2 and not through the position in the list.
Value rollEntry(const char* m2, std::initializer_list<std::pair<const char*, Value>> more) {
  Value entry = dict({{"PaperPath_m1", str("3")}, {"PaperPath_m2", str(m2)}});
  for (const auto& [key, value] : more) entry.asDictionary()->set(key, value);
  return entry;
}

// The general printer data is added when the caller passes some. Otherwise its key stays absent,
// which is not the same as a key that holds none.
Value status(std::initializer_list<Value> entries, Value other = Value()) {
  Value data = dict({{"PrinterStatusPaperInfomationDatas", arr(entries)}});
  if (other) data.asDictionary()->set("PrinterStatusInfoDatas", other);
  return data;
}

}  // namespace

// Each entry is converted at setup, and the record keeps the printer's own fields beside the
// driver values and the two computed dot sizes.
TEST(PrinterStatusDataManager, RecordsCarryTheEntryTheDotSizesAndTheDriverValues) {
  StatusValuesDataManager dataManager;
  // The first entry brings its own YULD_Medi to show that the converted value replaces what the
  // client sent. The last two bring a width without a unit and with an unknown unit. All four
  // carry Media, because an entry without any media makes the whole setup fail.
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(status({
                dict({{"Media", str("45")},
                      {"YULD_Medi", str("from the client")},
                      {"UserDefinitionUnit", str("Millimeters")},
                      {"UserDefinitionWidth", str("2540")},
                      {"UserDefinitionHeight", str("0")}}),
                dict({{"Media", str("0")},
                      {"UserDefinitionUnit", str("Inches")},
                      {"UserDefinitionWidth", str("10000")},
                      {"UserDefinitionHeight", str("8500")}}),
                dict({{"Media", str("0")}, {"UserDefinitionWidth", str("2540")}}),
                dict({{"Media", str("0")},
                      {"UserDefinitionUnit", str("Points")},
                      {"UserDefinitionWidth", str("2540")}}),
            })),
            kNoErr);
  const Manager& manager = *dataManager.printerStatusDataManager();
  const Array& records = *manager.paperInfomationDatas().asArray();
  ASSERT_EQ(records.size(), 4u);
  // Dots are 360 to the inch. A metric value counts tenths of a millimetre: 2540 is 254 mm, or 10
  // inches, which gives 3600 dots. An inch value counts thousandths: 8500 is 8.5 inches, which
  // gives 3060. With no unit, or with "Points", both sizes are 0.
  struct Expected {
    double width, height;
  } expected[] = {{3600.0, 0.0}, {3600.0, 3060.0}, {0.0, 0.0}, {0.0, 0.0}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Dictionary& record = *records[i].asDictionary();
    // The number is read without a null check, so both dot keys have to be present in each record,
    // also where the size could not be computed and is 0.
    EXPECT_DOUBLE_EQ(record.findNumber("UserDefinitionWidthDot")->realValue(), expected[i].width);
    EXPECT_DOUBLE_EQ(record.findNumber("UserDefinitionHeightDot")->realValue(), expected[i].height);
  }
  // Media code 45 was converted to "120" over the client's text, while the raw code stays readable
  // under Media.
  EXPECT_EQ(records[0].asDictionary()->get("YULD_Medi"), str("120"));
  EXPECT_EQ(records[0].asDictionary()->get("Media"), str("45"));

  Value settings;
  ASSERT_EQ(manager.getOptimizePaperInfoSettings(settings), kNoErr);
  // The settings hold the model's own array and not a copy, so a change made through the answer
  // would show in the model too.
  EXPECT_TRUE(settings.asDictionary()
                  ->get("PaperSettingDatas")
                  .isSameObject(manager.paperInfomationDatas()));
}

// Setup replaces the model as a whole or not at all. A caller that gets an error can go on working
// with the records of the last good status.
TEST(PrinterStatusDataManager, AFailedSetupKeepsThePreviousModel) {
  StatusValuesDataManager dataManager;
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(status({dict({{"Media", str("0")}})})),
            kNoErr);
  auto first = dataManager.printerStatusDataManager();
  // The first entry is good, but the second has a paper size and no media, which the converter
  // refuses. One such entry is enough to reject the full status.
  EXPECT_EQ(dataManager.setupPrinterStatusDataManager(
                status({dict({{"Media", str("0")}}), dict({{"PaperSize", str("2")}})})),
            kParamErr);
  EXPECT_EQ(dataManager.setupPrinterStatusDataManager(status({str("no entry")})), kParamErr);
  // The same manager object must still be in place after both failures, not a new one with equal
  // contents.
  EXPECT_EQ(dataManager.printerStatusDataManager(), first);

  // Passing no status at all is not an error. It installs a new model whose record list is empty,
  // and the settings then hold an empty array instead of lacking the key.
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(Value()), kNoErr);
  Value settings;
  ASSERT_EQ(dataManager.printerStatusDataManager()->getOptimizePaperInfoSettings(settings), kNoErr);
  EXPECT_EQ(settings, dict({{"PaperSettingDatas", arr({})}}));
}

TEST(PrinterStatusDataManager, RollsAreTheFirstEntriesOfTheirPaperPath) {
  StatusValuesDataManager dataManager;
  // Roll 2 comes first in the list, so a lookup by position would give wrong answers. Roll 1 has
  // two entries, and the later one must be ignored. Both lead to media 45, so it is the user media
  // number and the width that tell which of them was read.
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(status({
                rollEntry("1", {{"Media", str("46")},
                                {"TZRMediaID", str("7")},
                                {"UserMediaNumber", str("5")},
                                {"PaperState", str("2")}}),
                rollEntry("0", {{"Media", str("65581")},
                                {"UserMediaNumber", str("65541")},
                                {"UserDefinitionUnit", str("Inches")},
                                {"UserDefinitionWidth", str("10002")}}),
                rollEntry("0", {{"Media", str("45")}}),
            })),
            kNoErr);
  const Manager& manager = *dataManager.printerStatusDataManager();
  // The reply is 3 for a roll with a TZR media, 2 for one with a user media number and 1 for the
  // rest. Roll 2 has both a TZRMediaID and a user media number, so this also fixes which is asked
  // first.
  EXPECT_EQ(manager.getStatusReplyMediaTypeReplyWithRollID(2), 3);
  EXPECT_EQ(manager.getStatusReplyPaperPathM2WithRollID(2), 1);
  EXPECT_EQ(manager.getStatusReplyPaperStateWithRollID(2), 2);
  // Low 16 bits of the media code and user media number; the dot width cut toward zero.
  EXPECT_EQ(manager.getStatusReplyMediaTypeIDWithRollID(1), 45);
  // 65541 less 65536 leaves 5, just as the media code 65581 leaves 45.
  EXPECT_EQ(manager.getStatusReplyUserMediaNumberWithRollID(1), 5);
  EXPECT_EQ(manager.getStatusReplyMediaTypeReplyWithRollID(1), 2);
  // 10002 thousandths of an inch at 360 dots to the inch are 3600.72 dots, and the fraction is
  // dropped.
  EXPECT_EQ(manager.getStatusReplyRollPaperWidthDotWithRollID(1), 3600);
  // Rolls are numbered from 1, and 0 and 3 lie just outside. They give no record and a path code
  // of 0, but the media type reply is 1, the same as for an ordinary media, so that reply cannot
  // tell whether a roll exists.
  for (std::int32_t roll : {0, 3}) {
    EXPECT_TRUE(manager.getRollPaperInfomationDataWithRollID(roll).isNone());
    EXPECT_EQ(manager.getStatusReplyPaperPathM1WithRollID(roll), 0);
    EXPECT_EQ(manager.getStatusReplyMediaTypeReplyWithRollID(roll), 1);
  }
}

TEST(PrinterStatusDataManager, MediaIdentificationThroughTheCommandData) {
  StatusValuesDataManager dataManager;
  // An empty status is enough, because these lookups work on the command data and the media range
  // and need no record.
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(Value()), kNoErr);
  const Manager& manager = *dataManager.printerStatusDataManager();
  // Code 46 fails here, although the entry converter turns it into 1960: this lookup does not fall
  // back to a media above 1899. The TZR lookup has no such limit, since 12 gives 1905. TZR code 45
  // fails although 45 is a known media code, so the two kinds of code are kept apart. Media 0 is a
  // valid answer and differs from kNoneMediaID.
  struct Case {
    bool tzr;
    std::int32_t code;
    Status status;
    std::uint32_t mediaID;
  } cases[] = {
      {false, 45, kNoErr, 120},  // 1950 comes first but lies above 1899
      {false, 46, kParamErr, Manager::kNoneMediaID},
      {false, 0, kNoErr, 0},
      {true, 12, kNoErr, 1905},
      {true, 45, kParamErr, Manager::kNoneMediaID},
  };
  for (const Case& c : cases) {
    // The start value 7 is no expected result, so a failed lookup that left the variable alone
    // would be noticed. On failure kNoneMediaID has to be written.
    std::uint32_t mediaID = 7;
    Status status =
        c.tzr ? manager.getMediaIDFromMediaTZRID(c.code, mediaID)
              : manager.getMediaIDFromMIMediaID(static_cast<std::uint16_t>(c.code), mediaID);
    EXPECT_EQ(status, c.status) << c.code;
    EXPECT_EQ(mediaID, c.mediaID) << c.code;
  }
}

// The input mixes text and numbers on purpose: "5000" must come out as a double and "2" as a
// 32-bit integer, whatever form the printer status used.
TEST(PrinterStatusDataManager, PreviewDataHoldsExactlyItsKeysAndTypes) {
  StatusValuesDataManager dataManager;
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(
                status({rollEntry("0", {{"Media", str("45")},
                                        {"PaperState", str("1")},
                                        {"UserDefinitionUnit", str("Inches")},
                                        {"UserDefinitionWidth", str("24000")}}),
                        rollEntry("1", {{"Media", str("45")},
                                        {"UserMediaNumber", str("3")},
                                        {"PaperState", str("0")},
                                        {"UserDefinitionUnit", str("Inches")},
                                        {"UserDefinitionWidth", str("24000")}})},
                       dict({{"Roll1PaperRemain", str("5000")},
                             {"Roll2PaperRemain", num(600)},
                             {"PPJudgmentInfoRollfunction", str("2")},
                             {"ActiveRoll", num(1)},
                             {"PaperWidthSensor", Value::boolean(true)}}))),
            kNoErr);
  const Manager& manager = *dataManager.printerStatusDataManager();
  Value preview;
  ASSERT_EQ(manager.getDicisionPrinterPreviewData(preview), kNoErr);
  // The whole dictionary is compared, so an extra key fails as much as a missing one. Roll 1 is
  // 24000 thousandths wide: 24 inches at 360 dots give 8640. Roll 2, with paper state 0 and a user
  // media number, reports media -1 and has neither a width nor a remaining length, although the
  // status gave 600 for it.
  EXPECT_EQ(preview, dict({
                         {"Roll1MediaID", Value::int64(120)},
                         {"Roll2MediaID", Value::int64(-1)},
                         {"Roll1Width", real(8640.0)},
                         {"Roll1PaperRemain", real(5000.0)},
                         {"PPJudgmentInfoRollfunction", Value::int32(2)},
                         {"ActiveRoll", Value::int32(1)},
                         {"PaperWidthSensor", Value::boolean(true)},
                         {"Roll1TZRMediaID", Value::int32(0)},
                         {"Roll1PaperState", Value::int32(1)},
                         {"Roll1MediaType", Value::int32(1)},
                         {"Roll1PaperPath_m1", Value::int32(3)},
                         {"Roll1PaperPath_m2", Value::int32(0)},
                         {"Roll1UserMediaNumber", Value::int32(0)},
                         {"Roll2TZRMediaID", Value::int32(0)},
                         {"Roll2PaperState", Value::int32(0)},
                         {"Roll2MediaType", Value::int32(2)},
                         {"Roll2PaperPath_m1", Value::int32(3)},
                         {"Roll2PaperPath_m2", Value::int32(1)},
                         {"Roll2UserMediaNumber", Value::int32(3)},
                     }));
  // The stored type of each number is checked apart from its value: 64 bits for the media IDs,
  // double for lengths and 32 bits for the rest. PaperWidthSensor is a boolean and is left out. A
  // new key in the preview falls under the 32-bit rule unless it is added to a branch above.
  for (const auto& [key, value] : preview.asDictionary()->entries()) {
    if (key == "Roll1MediaID" || key == "Roll2MediaID") {
      EXPECT_EQ(value.asNumber()->type, NumberType::SInt64) << key;
    } else if (key == "Roll1Width" || key == "Roll1PaperRemain") {
      EXPECT_EQ(value.asNumber()->type, NumberType::Float64) << key;
    } else if (key != "PaperWidthSensor") {
      EXPECT_EQ(value.asNumber()->type, NumberType::SInt32) << key;
    }
  }
  EXPECT_EQ(manager.getStatusReplyJudgmentInfoRollfunction(), 2);
}

TEST(PrinterStatusDataManager, QueriesAnswerUnderTheReturnKey) {
  StatusValuesDataManager dataManager;
  // Feed source and media are the current driver settings that kind 5 compares with the rolls.
  // They are read when a query is made, so later changes to this map take effect without another
  // setup.
  dataManager.derived = {{"YULD_FdSo", "3"}, {"YULD_Medi", "1905"}};
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(status({
                rollEntry("0", {{"Media", str("254")}}),
                rollEntry("1", {{"Media", str("0")}, {"TZRMediaID", str("12")}}),
            })),
            kNoErr);
  // The answer starts as a marker text, so a refused query can be seen to leave it alone. The
  // lambda holds the data manager by reference and therefore sees each change of the derived
  // values.
  auto ask = [&](std::uint64_t kind, Value param) {
    Value answer = str("untouched");
    Status status = dataManager.printerStatusDataInfoForMassage(kind, param, answer);
    return std::make_pair(status, answer);
  };
  // Answers are compared as whole dictionaries, so the key must keep exactly this spelling and
  // nothing may stand beside it.
  auto returned = [](Value value) { return dict({{"ReturnValuleKey", std::move(value)}}); };
  // The roll number is accepted as text and as a number, so one parameter of each form is used.
  const Value roll1 = dict({{"ParameterKey", str("1")}});
  const Value roll2 = dict({{"ParameterKey", num(2)}});
  // Roll 1 reports the not-set media code.
  EXPECT_EQ(ask(0, roll1), std::make_pair(kNoErr, returned(Value::boolean(true))));
  EXPECT_EQ(ask(0, roll2), std::make_pair(kNoErr, returned(Value::boolean(false))));
  EXPECT_EQ(ask(1, roll2), std::make_pair(kNoErr, returned(Value::boolean(false))));
  EXPECT_EQ(ask(2, roll2), std::make_pair(kNoErr, returned(Value::boolean(true))));
  EXPECT_EQ(ask(3, roll2), std::make_pair(kNoErr, returned(Value::boolean(false))));
  // A roll with the not-set code has no media to report and gives -1, but the query itself still
  // succeeds. Roll 2 gets its 1905 from TZR code 12, not from its media code 0.
  EXPECT_EQ(ask(4, roll1), std::make_pair(kNoErr, returned(Value::int32(-1))));
  EXPECT_EQ(ask(4, roll2), std::make_pair(kNoErr, returned(Value::int32(1905))));
  // Feed source "3" is roll 2, which carries the current media.
  EXPECT_EQ(ask(5, Value()), std::make_pair(kNoErr, returned(Value::boolean(true))));
  // Feed source "2" is roll 1, whose media is not set and so does not equal the current 1905. With
  // "11", the automatic choice, the answer is true again, and with "1", which is neither roll, it
  // is false.
  dataManager.derived["YULD_FdSo"] = "2";
  EXPECT_EQ(ask(5, Value()), std::make_pair(kNoErr, returned(Value::boolean(false))));
  dataManager.derived["YULD_FdSo"] = "11";
  EXPECT_EQ(ask(5, Value()), std::make_pair(kNoErr, returned(Value::boolean(true))));
  dataManager.derived["YULD_FdSo"] = "1";
  EXPECT_EQ(ask(5, Value()), std::make_pair(kNoErr, returned(Value::boolean(false))));
  // A refused parameter gives an error and no answer, not an answer of false.
  EXPECT_EQ(ask(6, dict({{"YULD_PSrc", str("7")}, {"YULD_FdSo", str("1")}})),
            std::make_pair(kParamErr, str("untouched")));
  EXPECT_EQ(ask(7, Value()).first, kNoErr);
  // Kind 7 is the last one accepted; 8 is refused.
  EXPECT_EQ(ask(8, Value()), std::make_pair(kParamErr, str("untouched")));
  // The low 32 bits alone choose the query: 0x100000004 is answered as kind 4.
  EXPECT_EQ(ask(0x100000004ull, roll2), std::make_pair(kNoErr, returned(Value::int32(1905))));
}

// Setup was never called, so there is no model to ask. The query still succeeds and replaces the
// marker with none, unlike a refused query, which leaves it in place. A caller has to look at the
// answer as well as the status.
TEST(PrinterStatusDataManager, WithoutAStatusTheQueriesAnswerNone) {
  StatusValuesDataManager dataManager;
  Value answer = str("untouched");
  EXPECT_EQ(dataManager.printerStatusDataInfoForMassage(7, Value(), answer), kNoErr);
  EXPECT_TRUE(answer.isNone());
}

}  // namespace yuld::testing

namespace yuld::testing {
namespace {

// Roll paper: the paper source table's "Roll" source is roll paper, and the roll width
// choices "720" and "1008" carry their widths in points as codes.
class RollDataManager : public TestDataManager {
 public:
  // The steps build on each other: the option records form the PPD, the PPD gives the option
  // manager, and the range store is made from that manager. The current paper source is set to
  // "Roll", without which the width limit does not apply.
  RollDataManager() {
    ownDerivedValues = false;
    derived = {{"YULD_PSrc", "Roll"}};
    std::vector<ppd_option_t> records = {
        ppd_.makeOption("YULD_RoWd", {"720", "1008"}), ppd_.makeOption("YULD_Medi", {"0", "120"}),
        ppd_.makeOption("YULD_FdSo", {"2", "3"}), ppd_.makeOption("YULD_PSrc", {"22", "24"})};
    // The literals last as long as the program, so the pointers stay valid. The cast is there
    // because the field is a plain char pointer. The index relies on YULD_RoWd being the first
    // record, so a new option belongs after it.
    records[0].choices[0].code = const_cast<char*>("720");
    records[0].choices[1].code = const_cast<char*>("1008");
    ppd_.setGroups({ppd_.makeGroup("General", records, {})});
    source_ = CQOLYPTPPDFileType::createWithPPDFileType(ppd_.record(), std::nullopt);
    EXPECT_TRUE(source_);
    // This pointer refers to the option manager but shares ownership of the whole source. The
    // source therefore stays alive for as long as the option table is held.
    auto options = std::shared_ptr<CQOLYPTPPDOptionManager>(source_, source_->ppdOptionManager());
    setOptionTable(options);
    setRangeStore(CQOLYPTDataRangeManager::createWithPPDOptionManager(*options, nullptr, nullptr));
    auto commandSpec = CQOLYPTCommandSpec::create();
    EXPECT_EQ(commandSpec->loadPreference(kStatusFixtures + "status-command-spec.plist"), kNoErr);
    setCommandSpec(std::move(commandSpec));
    auto sources = CQOLYPTPaperSourceManager::create();
    EXPECT_EQ(sources->setupData(std::string("Feed.bundle"), std::string("/Driver")), kNoErr);
    setPaperSourceManager(std::move(sources));
  }

 private:
  // The bundle and the environment variable are members so that they are in place before the
  // constructor body sets up the paper sources, and remain for the life of the data manager.
  std::shared_ptr<Bundle> bundle_ =
      Bundle::withPath(kStatusFixtures + "sources-table/YULDDataManager.bundle");
  ScopedEnvironment root_{"YULD_ROOT", (kStatusFixtures + "sources-feed").c_str()};
  HandMadePPD ppd_;
  std::shared_ptr<CQOLYPTPPDFileType> source_;
};

// The width is given in thousandths of an inch. The callers pair m2 "0" with feed source "2" and
// "1" with "3", the same pairs that the path codes convert to. A test that breaks the pairing
// would describe two rolls at once.
Value inchRoll(const char* m2, const char* thousandths, const char* feed) {
  return rollEntry(m2, {{"Media", str("0")},
                        {"PaperState", str("1")},
                        {"UserDefinitionUnit", str("Inches")},
                        {"UserDefinitionWidth", str(thousandths)},
                        {"YULD_FdSo", str(feed)}});
}

}  // namespace

// The narrowest choice is 720 points, and 14 points less are tolerated, so the limit is 706. One
// thousandth of an inch is 0.072 points, which makes 9806 and 9805 the nearest values on either
// side of it.
TEST(PrinterStatusDataManager, ARollIsTooNarrowBelowTheNarrowestChoiceInPoints) {
  struct Case {
    const char* thousandths;
    bool tooNarrow;
  } cases[] = {
      {"24000", false},  // 1728 points
      {"9806", false},   // 706.03 points
      {"9805", true},    // 705.96 points, below 720 less 14
      {"100", true},
  };
  for (const Case& c : cases) {
    // A new data manager for each case brings back the "Roll" source that the end of the loop body
    // changes.
    RollDataManager dataManager;
    ASSERT_EQ(
        dataManager.setupPrinterStatusDataManager(status({inchRoll("0", c.thousandths, "2")})),
        kNoErr);
    const Manager& manager = *dataManager.printerStatusDataManager();
    EXPECT_EQ(manager.isOveredRollPaperWidthMinimumLimit(1), c.tooNarrow) << c.thousandths;
    double width = -1.0;
    // A roll that is too narrow is not an error: the call succeeds and hands out a width of 0. The
    // start value of -1 shows that the width was really written.
    ASSERT_EQ(manager.getRoll(1, width), kNoErr);
    EXPECT_EQ(width == 0.0, c.tooNarrow) << c.thousandths;
    // The paper source is read at each call, so this takes effect without a new setup. It comes
    // last because the checks above need roll paper. For a sheet source even the narrowest roll
    // counts as wide enough.
    dataManager.derived["YULD_PSrc"] = "Sheet";
    EXPECT_FALSE(manager.isOveredRollPaperWidthMinimumLimit(1)) << c.thousandths;
  }
}

TEST(PrinterStatusDataManager, TheAutomaticRollFindsTheRecordOfTheRollSwitch) {
  RollDataManager dataManager;
  // The last two entries both describe roll 2, so the lookup has to settle on the earlier one.
  ASSERT_EQ(dataManager.setupPrinterStatusDataManager(status({
                inchRoll("0", "24000", "2"),
                inchRoll("1", "24000", "3"),
                inchRoll("1", "12000", "3"),
            })),
            kNoErr);
  const Manager& manager = *dataManager.printerStatusDataManager();
  const Array& records = *manager.paperInfomationDatas().asArray();
  // Feed source "11" leaves the choice to the roll switch: "2" leads to feed source "3" and so to
  // record 1, and "1" leads to record 0. Switch "0" names no roll and finds nothing. A direct feed
  // source such as "3" finds its record whatever the switch says.
  struct Case {
    const char* rollSwitch;
    const char* feed;
    int record;  // -1: none
  } cases[] = {{"2", "11", 1}, {"1", "11", 0}, {"0", "11", -1}, {"0", "3", 1}, {"0", "5", -1}};
  for (const Case& c : cases) {
    dataManager.derived["YULD_PrntRoSw"] = c.rollSwitch;
    Value record = str("untouched");
    // Finding no record is a success with none as the answer, so the marker must be gone in those
    // cases as well.
    ASSERT_EQ(manager.getPaperSettingInfoWithDriverPaperPath("Roll", c.feed, record), kNoErr);
    if (c.record < 0) {
      EXPECT_TRUE(record.isNone()) << c.rollSwitch << c.feed;
    } else {
      // Comparing identity shows that the model's own record is handed out.
      EXPECT_TRUE(record.isSameObject(records[c.record])) << c.rollSwitch << c.feed;
    }
  }
  // With the switch at "0" the current roll is 1, whereas the lookup above finds no record for the
  // same switch.
  dataManager.derived["YULD_PrntRoSw"] = "0";
  EXPECT_EQ(manager.getCurrentRoll(), 1);
  dataManager.derived["YULD_PrntRoSw"] = "2";
  EXPECT_EQ(manager.getCurrentRoll(), 2);
}

}  // namespace yuld::testing
