// The printer status messages of a print dialog's conversation on the sample driver: status
// handed to the engine by each operation, the questions about the status held, and paper
// information entries converted into driver values, with their release forms.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "OptionConversation.h"
#include "driverdata/DataFiles.h"
#include "engine/DataManager.h"
#include "engine/DataValueManager.h"
#include "paper/PrinterStatusDataManager.h"

namespace {

using yuld::testing::arr;
using yuld::testing::dict;
using yuld::testing::num;
using yuld::testing::real;
using yuld::testing::str;

const YDMObjectRef kUntouched = reinterpret_cast<YDMObjectRef>(0x5a5a);

// The entry of roll 1 or 2 (paper path code 3, then 0 or 1), holding paper, with its media.
yuld::Value rollEntry(const char* m2,
                      std::initializer_list<std::pair<const char*, yuld::Value>> media) {
  yuld::Value entry =
      dict({{"PaperPath_m1", str("3")}, {"PaperPath_m2", str(m2)}, {"PaperState", str("1")}});
  for (const auto& [key, value] : media) entry.asDictionary()->set(key, value);
  return entry;
}

// The entry of the upper roll path (paper path codes 8 and 1) reporting ARCH D on a media.
yuld::Value upperRollEntry(const char* media) {
  return dict({{"PaperSize", str("39")},
               {"Media", str(media)},
               {"PaperPath_m1", str("8")},
               {"PaperPath_m2", str("1")}});
}

// The sample printer's status: roll 1 carries a user media and is 24 inches wide, roll 2 a
// registered (TZR) media on a roll of 1 inch, and the upper roll path reports ARCH D on
// coated paper.
yuld::Value sampleStatus() {
  const yuld::Value inches = str("Inches");
  return dict({{"PrinterStatusPaperInfomationDatas",
                arr({rollEntry("0", {{"Media", str("16")},
                                     {"UserMediaNumber", str("3")},
                                     {"UserDefinitionUnit", inches},
                                     {"UserDefinitionWidth", str("24000")}}),
                     rollEntry("1", {{"Media", str("0")},
                                     {"TZRMediaID", str("769")},
                                     {"UserDefinitionUnit", inches},
                                     {"UserDefinitionWidth", str("1000")}}),
                     upperRollEntry("17")})},
               {"PrinterStatusInfoDatas",
                dict({{"Roll1PaperRemain", str("5000")}, {"ActiveRoll", str("1")}})}});
}

// A later status: roll 1 alone, its media not set.
yuld::Value unsetRollStatus() {
  return dict(
      {{"PrinterStatusPaperInfomationDatas", arr({rollEntry("0", {{"Media", str("254")}})})}});
}

yuld::Value returned(yuld::Value answer) { return dict({{"ReturnValuleKey", std::move(answer)}}); }

class PrinterStatusConversation : public OptionConversation {
 protected:
  void SetUp() override { yuld::testing::SampleConversation::SetUp(); }

  Status setStatus(std::uint64_t operation, YDMObjectRef statusData) {
    auto data = block<YDMSetPrinterStatusDataBlock>();
    data.operation = operation;
    data.statusData = statusData;
    data.header.resultFlag = 1;
    const Status status = send(kYDMMessageSetPrinterStatusData, data);
    EXPECT_EQ(data.header.resultFlag, 0) << operation;
    EXPECT_EQ(field(data, &YDMSetPrinterStatusDataBlock::statusData), statusData);
    return status;
  }

  struct Answer {
    Status status;
    std::uint8_t resultFlag;
    yuld::Value answer;  // none when the field stayed NULL; the field's object otherwise
  };
  // Sends 6001 and gives its answer back with the release form.
  Answer ask(std::uint64_t query, YDMObjectRef parameter = nullptr) {
    auto data = block<YDMGetPrinterStatusDataInfoBlock>();
    data.query = query;
    data.queryParameter = parameter;
    Answer answer{send(kYDMMessageGetPrinterStatusDataInfo, data), data.header.resultFlag, {}};
    if (YDMObjectRef result = field(data, &YDMGetPrinterStatusDataInfoBlock::answer)) {
      answer.answer = yuld::Value::retaining(result);
      EXPECT_EQ(release(kYDMMessageGetPrinterStatusDataInfo, data), kNoErr);
    }
    return answer;
  }

  // Sends 3202 and gives its driver data list back with the release form.
  std::pair<Status, yuld::Value> convert(YDMObjectRef entries) {
    auto data = block<YDMGetPrinterStatusDataBlock>();
    data.paperInformationEntries = entries;
    const Status status = send(kYDMMessageGetPrinterStatusData, data);
    EXPECT_EQ(data.header.resultFlag, status == kNoErr ? 1 : 0);
    yuld::Value list;
    if (YDMObjectRef result = field(data, &YDMGetPrinterStatusDataBlock::driverDatas)) {
      list = yuld::Value::retaining(result);
      EXPECT_EQ(release(kYDMMessageGetPrinterStatusData, data), kNoErr);
    }
    return {status, list};
  }

  // A refused message clears the flag and leaves the out field as the client filled it.
  template <class Block>
  void expectRefused(std::uint32_t message, Block data, YDMObjectRef Block::*out) {
    setField(data, out, kUntouched);
    data.header.resultFlag = 1;
    EXPECT_EQ(send(message, data), kParamErr);
    EXPECT_EQ(data.header.resultFlag, 0);
    EXPECT_EQ(field(data, out), kUntouched);
  }

  std::shared_ptr<CQOLYPTPrinterStatusDataManager> statusModel() {
    return dataManager()->printerStatusDataManager();
  }

  struct Conversion {
    const char* name;
    yuld::Value entry;
    yuld::Value driverData;
  };
  // Each entry alone and then all of them at once, in order.
  void expectConversions(std::initializer_list<Conversion> conversions) {
    yuld::Array entries;
    yuld::Array driverDatas;
    for (const Conversion& c : conversions) {
      EXPECT_EQ(convert(keep(arr({c.entry}))), std::make_pair(kNoErr, arr({c.driverData})))
          << c.name;
      entries.push_back(c.entry);
      driverDatas.push_back(c.driverData);
    }
    EXPECT_EQ(convert(keep(yuld::Value::array(entries))),
              std::make_pair(kNoErr, yuld::Value::array(driverDatas)));
  }
};

}  // namespace

TEST_F(PrinterStatusConversation, EachOperationHandsOnItsStatusAndThePreviewRunsTheLoop) {
  const YDMObjectRef status = keep(sampleStatus());
  std::shared_ptr<CQOLYPTDataManager> engine = dataManager();
  ASSERT_TRUE(engine);
  // Under roll paper the top feed is excluded: the loop repairs it, when it runs.
  struct Case {
    std::uint64_t operation;
    YDMObjectRef statusData;
    bool runsLoop;
  } cases[] = {
      {0, status, true},
      {1, status, false},
      {2, status, false},
      {3, nullptr, true},
      {4, nullptr, false},
      // Operations 3 and 4 read no status object.
      {3, keep(str("no dictionary")), true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(engine->dataValueManager()->setDataValue(std::string("3"), "YULD_FdSo"), kNoErr);
    EXPECT_EQ(setStatus(c.operation, c.statusData), kNoErr) << c.operation;
    EXPECT_EQ(engine->dataValueForKeyword("YULD_FdSo") != "3", c.runsLoop) << c.operation;
  }

  // Operation 2 built the model from a copy: the client's entries keep their own keys.
  ASSERT_TRUE(statusModel());
  const yuld::Array& records = *statusModel()->paperInfomationDatas().asArray();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].asDictionary()->get("YULD_Medi"), str("2"));
  const yuld::Value sent = yuld::Value::retaining(status);
  EXPECT_EQ(sent, sampleStatus());
  EXPECT_FALSE(sent.asDictionary()
                   ->get("PrinterStatusPaperInfomationDatas")
                   .asArray()
                   ->at(2)
                   .asDictionary()
                   ->find("YULD_Medi"));
}

TEST_F(PrinterStatusConversation, OnlyTheLowHalfNamesTheOperationAndRefusalsChangeNothing) {
  ASSERT_EQ(setStatus(2, keep(sampleStatus())), kNoErr);
  const auto model = statusModel();
  const YDMObjectRef unset = keep(unsetRollStatus());
  for (std::uint64_t operation : {5ull, 0xFFFFFFFFull, 0x100000005ull}) {
    EXPECT_EQ(setStatus(operation, unset), kParamErr) << operation;
  }
  EXPECT_EQ(setStatus(2, keep(arr({}))), kParamErr);
  EXPECT_EQ(setStatus(0, keep(str("no dictionary"))), kParamErr);
  EXPECT_EQ(statusModel(), model);

  auto shortBlock = block<YDMSetPrinterStatusDataBlock>();
  shortBlock.operation = 2;
  shortBlock.statusData = unset;
  shortBlock.header.structureSize -= 2;
  EXPECT_EQ(send(kYDMMessageSetPrinterStatusData, shortBlock), kParamErr);
  EXPECT_EQ(statusModel(), model);

  EXPECT_EQ(setStatus(0xABCD000000000002ull, unset), kNoErr);
  ASSERT_NE(statusModel(), model);
  EXPECT_EQ(statusModel()->paperInfomationDatas().asArray()->size(), 1u);

  // A NULL status: a model without entries.
  EXPECT_EQ(setStatus(2, nullptr), kNoErr);
  EXPECT_EQ(statusModel()->paperInfomationDatas(), arr({}));
}

TEST_F(PrinterStatusConversation, TheReleaseFormOfTheStatusReleasesNothing) {
  yuld::Value status = sampleStatus();
  auto data = block<YDMSetPrinterStatusDataBlock>();
  data.operation = 2;
  data.statusData = status.ref();
  ASSERT_EQ(send(kYDMMessageSetPrinterStatusData, data), kNoErr);
  EXPECT_EQ(release(kYDMMessageSetPrinterStatusData, data), kNoErr);
  EXPECT_EQ(release(kYDMMessageSetPrinterStatusData, data), kNoErr);
  EXPECT_EQ(field(data, &YDMSetPrinterStatusDataBlock::statusData), status.ref());
  EXPECT_EQ(YDMGetType(status.ref()), YDMTypeDictionary);  // still the client's one reference
}

TEST_F(PrinterStatusConversation, ThePreviewOfNoStatusAndTheQuestionsBeforeAnyStatus) {
  EXPECT_EQ(setStatus(3, nullptr), kNoErr);
  EXPECT_EQ(setStatus(4, nullptr), kNoErr);
  EXPECT_FALSE(statusModel());
  // Every question succeeds without an answer, one of a kind the status model does not know
  // included; the answer field is NULL whatever the client's block held there, so that the
  // release form gives back nothing of the client's.
  const YDMObjectRef clientObject = keep(dict({{"Client", str("own")}}));
  for (std::uint64_t query : {0ull, 6ull, 7ull, 8ull, 0x100000008ull, 0xFFFFFFFFull}) {
    for (YDMObjectRef held : {static_cast<YDMObjectRef>(nullptr), clientObject, kUntouched}) {
      auto data = block<YDMGetPrinterStatusDataInfoBlock>();
      data.query = query;
      setField(data, &YDMGetPrinterStatusDataInfoBlock::answer, held);
      EXPECT_EQ(send(kYDMMessageGetPrinterStatusDataInfo, data), kNoErr) << query;
      EXPECT_EQ(data.header.resultFlag, 1) << query;
      EXPECT_EQ(field(data, &YDMGetPrinterStatusDataInfoBlock::answer), nullptr) << query;
      EXPECT_EQ(release(kYDMMessageGetPrinterStatusDataInfo, data), kNoErr);
    }
  }
  EXPECT_EQ(yuld::Value::retaining(clientObject), dict({{"Client", str("own")}}));
}

TEST_F(PrinterStatusConversation, EachQuestionIsAnsweredFromTheStatusHeld) {
  ASSERT_EQ(setStatus(2, keep(sampleStatus())), kNoErr);
  const YDMObjectRef roll1 = keep(dict({{"ParameterKey", num(1)}}));
  const YDMObjectRef roll2 = keep(dict({{"ParameterKey", str("2")}}));
  const yuld::Value yes = yuld::Value::boolean(true);
  const yuld::Value no = yuld::Value::boolean(false);
  struct Case {
    std::uint64_t query;
    YDMObjectRef parameter;
    yuld::Value answer;
  } cases[] = {
      {0, roll1, no},
      {0, roll2, no},
      {1, roll1, yes},
      {1, roll2, no},
      {2, roll1, no},
      {2, roll2, yes},
      {3, roll1, no},
      // 1 inch is 72 points, below the narrowest roll width (A1, 1683.78 points) less 14;
      // roll 1's 24 inches are 1728 points, above it.
      {3, roll2, yes},
      {4, roll1, yuld::Value::int32(-1)},
      {4, roll2, yuld::Value::int32(1901)},
      {4, nullptr, yuld::Value::int32(-1)},
      {0x700000004ull, roll2, yuld::Value::int32(1901)},
      {5, nullptr, no},  // the upper roll feed is no roll of the status
  };
  for (const Case& c : cases) {
    const Answer answer = ask(c.query, c.parameter);
    EXPECT_EQ(answer.status, kNoErr) << c.query;
    EXPECT_EQ(answer.resultFlag, 1) << c.query;
    EXPECT_EQ(answer.answer, returned(c.answer)) << c.query;
  }

  const Answer setting = ask(6, keep(dict({{"YULD_PSrc", str("8")}, {"YULD_FdSo", str("1")}})));
  ASSERT_EQ(setting.status, kNoErr);
  const yuld::Value record = setting.answer.asDictionary()->get("ReturnValuleKey");
  ASSERT_TRUE(record.isDictionary());
  EXPECT_EQ(record.asDictionary()->get("PaperPath_m1"), str("8"));
  EXPECT_EQ(record.asDictionary()->get("YULD_Size"), str("31"));
  EXPECT_EQ(record.asDictionary()->get("YULD_PSrc"), str("8"));

  const Answer preview = ask(7, keep(str("not read")));
  ASSERT_EQ(preview.status, kNoErr);
  const yuld::Dictionary& fields =
      *preview.answer.asDictionary()->get("ReturnValuleKey").asDictionary();
  EXPECT_EQ(fields.get("Roll1MediaID"), yuld::Value::int64(-1));
  EXPECT_EQ(fields.get("Roll2MediaID"), yuld::Value::int64(1901));
  EXPECT_EQ(fields.get("Roll1Width"), real(8640.0));
  EXPECT_EQ(fields.get("Roll1PaperRemain"), real(5000.0));
  EXPECT_EQ(fields.get("ActiveRoll"), yuld::Value::int32(1));

  // A later status replaces the one held.
  ASSERT_EQ(setStatus(2, keep(unsetRollStatus())), kNoErr);
  EXPECT_EQ(ask(0, roll1).answer, returned(yes));
  EXPECT_EQ(ask(4, roll2).answer, returned(yuld::Value::int32(-1)));

  // The roll width counts in points against the choices' widths: a 12-inch roll (4320 dots,
  // 864 points) is narrower than the A1 roll less 14 points, though its dots are more.
  ASSERT_EQ(
      setStatus(2, keep(dict({{"PrinterStatusPaperInfomationDatas",
                               arr({rollEntry("0", {{"Media", str("16")},
                                                    {"UserDefinitionUnit", str("Inches")},
                                                    {"UserDefinitionWidth", str("12000")}})})}}))),
      kNoErr);
  EXPECT_EQ(ask(3, roll1).answer, returned(yes));
}

TEST_F(PrinterStatusConversation, ARemainingLengthThatIsNoFiniteNumberIsLeftOutOfThePreview) {
  for (const double remain : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    yuld::Value status = sampleStatus();
    status.asDictionary()->set("PrinterStatusInfoDatas", dict({{"Roll1PaperRemain", real(remain)},
                                                               {"ActiveRoll", str("1")}}));
    ASSERT_EQ(setStatus(2, keep(status)), kNoErr) << remain;
    const Answer preview = ask(7);
    ASSERT_EQ(preview.status, kNoErr) << remain;
    const yuld::Dictionary& fields =
        *preview.answer.asDictionary()->get("ReturnValuleKey").asDictionary();
    EXPECT_EQ(fields.get("Roll1Width"), real(8640.0)) << remain;
    EXPECT_EQ(fields.find("Roll1PaperRemain"), nullptr) << remain;
    // The roll switch takes the same preview from the status held.
    EXPECT_EQ(setStatus(3, nullptr), kNoErr) << remain;
  }
}

TEST_F(PrinterStatusConversation, AFailedQuestionLeavesTheAnswerFieldAndTheFlag) {
  ASSERT_EQ(setStatus(2, keep(sampleStatus())), kNoErr);
  struct Case {
    std::uint64_t query;
    YDMObjectRef parameter;
  } cases[] = {
      {8, nullptr},
      {0x100000008ull, nullptr},
      // The manual feed has no paper information entry.
      {6, keep(dict({{"YULD_PSrc", str("2")}, {"YULD_FdSo", str("3")}}))},
  };
  for (const Case& c : cases) {
    auto data = block<YDMGetPrinterStatusDataInfoBlock>();
    data.query = c.query;
    data.queryParameter = c.parameter;
    SCOPED_TRACE(c.query);
    expectRefused(kYDMMessageGetPrinterStatusDataInfo, data,
                  &YDMGetPrinterStatusDataInfoBlock::answer);
  }

  auto data = block<YDMGetPrinterStatusDataInfoBlock>();
  data.query = 7;
  ASSERT_EQ(send(kYDMMessageGetPrinterStatusDataInfo, data), kNoErr);
  const YDMObjectRef answer = field(data, &YDMGetPrinterStatusDataInfoBlock::answer);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(release(kYDMMessageGetPrinterStatusDataInfo, data), kNoErr);
}

TEST_F(PrinterStatusConversation, PaperInformationEntriesConvertIntoDriverValues) {
  const yuld::Value invalid = str("InvalidDataValue");
  expectConversions({
      {"upper roll path", upperRollEntry("16"),
       dict({{"YULD_Size", str("31")},
             {"YULD_Medi", str("1")},
             {"YULD_FdSo", str("1")},
             {"YULD_PSrc", str("8")}})},
      {"borderless lower roll path",
       dict({{"PaperSize", str("35")},
             {"Media", str("17")},
             {"PaperPath_m1", str("9")},
             {"PaperPath_m2", str("2")}}),
       dict({{"YULD_Size", str("7")},
             {"YULD_Medi", str("2")},
             {"YULD_FdSo", str("2")},
             {"YULD_PSrc", str("9")}})},
      {"no TZR media", dict({{"TZRMediaID", str("0")}, {"Media", str("17")}}),
       dict({{"YULD_Medi", str("2")}})},
      {"TZR media before the media", dict({{"TZRMediaID", str("769")}, {"Media", str("17")}}),
       dict({{"YULD_Medi", str("1901")}})},
      {"unmatched TZR media", dict({{"TZRMediaID", str("770")}, {"Media", str("17")}}),
       dict({{"YULD_Medi", str("65535")}})},
      {"unmatched media", dict({{"Media", str("99")}}), dict({{"YULD_Medi", invalid}})},
      {"custom size", dict({{"PaperSize", str("255")}, {"Media", str("16")}}),
       dict({{"YULD_Size", str("-1")}, {"YULD_Medi", str("1")}})},
      {"unmatched size", dict({{"PaperSize", str("40")}, {"Media", str("16")}}),
       dict({{"YULD_Size", invalid}, {"YULD_Medi", str("1")}})},
      {"second paper path code missing",
       dict({{"PaperSize", str("39")}, {"Media", str("16")}, {"PaperPath_m1", str("8")}}),
       dict({{"YULD_Size", str("31")}, {"YULD_Medi", str("1")}})},
      {"no size: every row names one",
       dict({{"Media", str("16")}, {"PaperPath_m1", str("8")}, {"PaperPath_m2", str("1")}}),
       dict({{"YULD_Medi", str("1")}, {"YULD_FdSo", invalid}})},
      {"unmatched paper path",
       dict({{"PaperSize", str("39")},
             {"Media", str("16")},
             {"PaperPath_m1", str("3")},
             {"PaperPath_m2", str("0")}}),
       dict({{"YULD_Size", str("31")}, {"YULD_Medi", str("1")}, {"YULD_FdSo", invalid}})},
      {"local media", dict({{"Media", str("16")}, {"LocalMedia", yuld::Value::int32(16386)}}),
       dict({{"YULD_Medi", str("1")}, {"LocalMedia", str("2")}})},
      {"local media of another kind", dict({{"Media", str("16")}, {"LocalMedia", str("16386")}}),
       dict({{"YULD_Medi", str("1")}, {"LocalMedia", invalid}})},
  });
  // Nothing was stored: no printer status is needed or made.
  EXPECT_FALSE(statusModel());
}

TEST_F(PrinterStatusConversation, NoEntriesGiveAnEmptyListAndABadEntryGivesNone) {
  EXPECT_EQ(convert(nullptr), std::make_pair(kNoErr, arr({})));
  EXPECT_EQ(convert(keep(arr({}))), std::make_pair(kNoErr, arr({})));

  const yuld::Value good = dict({{"Media", str("16")}});
  const YDMObjectRef refused[] = {
      keep(arr({good, dict({{"PaperSize", str("39")}})})),  // no media at all
      keep(arr({good, dict({{"TZRMediaID", str("0")}})})),  // no TZR media and no media
      keep(arr({good, str("no entry")})),
      keep(dict({{"Media", str("16")}})),  // one entry, not a list of them
  };
  for (YDMObjectRef entries : refused) {
    auto data = block<YDMGetPrinterStatusDataBlock>();
    data.paperInformationEntries = entries;
    expectRefused(kYDMMessageGetPrinterStatusData, data,
                  &YDMGetPrinterStatusDataBlock::driverDatas);
  }
}

namespace {

// The sample printer declared large-format, with plain and coated paper in one media group.
class LargeFormatPrinterStatusConversation : public PrinterStatusConversation {
 protected:
  std::string queueName() const override { return "PrinterStatusLargeFormat"; }
  std::string pluginLines() const override {
    return "*YULDPrinterCategory: \"LFP-Sample\"\n"
           "*YULDConditionValue YULD_MdGropID: \"*YULD_Medi 2|100\"";
  }
};

}  // namespace

TEST_F(LargeFormatPrinterStatusConversation, PaperSourcesAreListedAndGroupedMediaReplaced) {
  expectConversions({
      {"paper sources in place of one", upperRollEntry("16"),
       dict({{"YULD_Size", str("31")},
             {"YULD_Medi", str("1")},
             {"YULD_FdSo", str("1")},
             {"PaperSources", arr({str("8")})}})},
      {"the media group", dict({{"Media", str("17")}}), dict({{"YULD_Medi", str("100")}})},
  });
}

namespace {

// A queue without a PPD: no data manager.
class PrinterStatusWithoutDataManager : public PrinterStatusConversation {
 protected:
  std::string queueName() const override { return "PrinterStatusBare"; }
  bool withoutPPD() const override { return true; }
};

}  // namespace

TEST_F(PrinterStatusWithoutDataManager, EveryMessageIsRefused) {
  for (std::uint64_t operation : {0ull, 2ull, 3ull}) {
    EXPECT_EQ(setStatus(operation, keep(sampleStatus())), kParamErr) << operation;
  }
  const Answer answer = ask(7);
  EXPECT_EQ(answer.status, kParamErr);
  EXPECT_EQ(answer.resultFlag, 0);

  // Without the engine's tables every value would be a marker: refused, not answered.
  auto data = block<YDMGetPrinterStatusDataBlock>();
  data.paperInformationEntries = keep(arr({dict({{"Media", str("16")}})}));
  expectRefused(kYDMMessageGetPrinterStatusData, data, &YDMGetPrinterStatusDataBlock::driverDatas);
}
