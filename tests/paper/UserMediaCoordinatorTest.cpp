// The user media coordinator over the paper fixture with the three user media options: the
// user media range at the current paper path, the repairs it applies from inside the range
// rebuild, the values it completes and the provisional record while waiting for status.
#include <YULDDataManager/YULDDataManager.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PaperDataManager.h"
#include "driverdata/LocalizeManager.h"
#include "engine/DataManagerUpdateSupport.h"
#include "engine/DataValueManager.h"
#include "paper/UserMediaCoordinator.h"

namespace yuld::testing {
namespace {

using Choices = std::vector<std::string>;
using Record = CQOLYPTUserMediaCoordinator::Record;
using Records = CQOLYPTUserMediaCoordinator::Records;
using Opt = std::optional<std::string>;

// The client kind under which the coordinator can wait for the first printer status; the fixture's
// default of 3 does not wait.
constexpr std::int32_t kPrintDialog = 1;

// The record of a converted paper information entry: a user media on the base media, loaded
// at the feed source (none: "") and paper sources.
Record userMedia(const char* base, const char* number, const char* feed, Choices sources = {},
                 const char* pathM2 = nullptr, const char* tzrMedia = nullptr) {
  Value entry = dict({{"YULD_Medi", str(base)}, {"UserMediaNumber", str(number)}});
  // A reference into the entry, so the fields set below end up in the record made from it.
  Dictionary& fields = *entry.asDictionary();
  // An empty feed leaves the key out instead of storing "", which gives a record without a feed
  // source that can only be found through its paper sources. The other optional fields are left
  // out the same way.
  if (*feed) fields.set("YULD_FdSo", str(feed));
  if (!sources.empty()) {
    Value list = arr({});
    for (const std::string& source : sources) list.asArray()->push_back(str(source.c_str()));
    fields.set("PaperSources", list);
  }
  if (pathM2) fields.set("PaperPath_m2", str(pathM2));
  if (tzrMedia) fields.set("TZRMediaID", str(tzrMedia));
  return CQOLYPTPaperSettingData::paperSettingDataWithNSDictionary(entry);
}

// Tests set up their starting state with setValue, which writes a value without the range rules,
// and use setDataValue or setDataValues for what a client would request. The coordinator belongs
// to the data manager, so nothing here may be used before build.
class UserMediaCoordinator : public ::testing::Test {
 protected:
  // Each call starts over with a new data manager, so references taken from the one before no
  // longer hold. A failed ASSERT in here returns from build only; a test that must not go on after
  // it wraps the call in ASSERT_NO_FATAL_FAILURE.
  void build(std::int32_t client = 3) {
    m = std::make_unique<PaperDataManager>();
    PaperDataManager::Files files;
    // Feed source 11 is added for the automatic roll lookup, and the user media options are
    // appended because without them setup makes no coordinator.
    files.ppdText = replaced(files.ppdText, "*YULD_FdSo 3/Top: \"\"",
                             "*YULD_FdSo 3/Top: \"\"\n*YULD_FdSo 11/Automatic Roll: \"\"") +
                    "\n" + fileText(kPaperFixtures + "usermedia-options.ppd");
    ASSERT_EQ(m->build(files), kNoErr);
    m->setClientKind(client);
    // The paper path 7/3 is in place before the coordinator is set up, since the user media range
    // depends on the current path. Most records in the tests are given feed source 3 to match it.
    m->setValue("YULD_PSrc", "7");
    m->setValue("YULD_FdSo", "3");
    ASSERT_EQ(m->setupUserMediaCoordinator(), kNoErr);
    ASSERT_TRUE(m->userMediaCoordinator());
  }
  CQOLYPTUserMediaCoordinator& coordinator() { return *m->userMediaCoordinator(); }
  // The keyword must have a range, as the result is dereferenced. This is the list of choices
  // allowed at the moment; available below is the full list, which also keeps choices that are not
  // enabled.
  Choices enabled(const std::string& keyword) const { return *m->dataRangeForKeyword(keyword); }
  Choices available(const std::string& keyword) const {
    return *m->allDataRangeForKeyword(keyword);
  }
  Opt value(const std::string& keyword) const { return m->dataValueForKeyword(keyword); }
  // Media, user media and its number are checked together because a repair may touch all three,
  // and a user media left with a stale number would be a wrong choice.
  void expectChoice(const std::string& media, const std::string& user, const std::string& number) {
    EXPECT_EQ(value("YULD_Medi"), media);
    EXPECT_EQ(value("YULD_UserMedi"), user);
    EXPECT_EQ(value("YULD_UsrMedID"), number);
  }

  std::unique_ptr<PaperDataManager> m;
};

TEST(UserMediaIDs, BaseMediaAndUserMediaIDs) {
  struct Case {
    Opt media;
    Opt base;
    bool isUserMedia;
  };
  // A user media ID is its base media plus 10000, so 9999 is still a plain media and 10000 is the
  // user media of base 0. A leading blank and plus sign are read as part of the number, while text
  // that is no number comes back unchanged.
  const Case cases[] = {
      {"9999", "9999", false}, {"10000", "0", true},
      {"10005", "5", true},    {"5", "5", false},
      {" +10012", "12", true}, {"abc", "abc", false},
      {"-3", "-3", false},     {std::nullopt, std::nullopt, true},
  };
  for (const Case& c : cases) {
    // Starting as true, the flag shows that an expected false was really written. The true
    // expected for no media would also hold if the call left the flag alone.
    bool flag = true;
    EXPECT_EQ(CQOLYPTUserMediaCoordinator::baseMediaFromMedia(c.media, &flag), c.base)
        << c.media.value_or("none");
    EXPECT_EQ(flag, c.isUserMedia) << c.media.value_or("none");
  }
  // The flag is optional: a caller that only wants the base media may pass a null pointer.
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::baseMediaFromMedia("10005", nullptr), "5");
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithBaseMedia("5"), "10005");
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithBaseMedia("0"), "10000");
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithBaseMedia(std::nullopt), std::nullopt);
  // A number too large for 32 bits stays within them.
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithBaseMedia("99999999999"), "2147483647");

  // Two things keep a record from being a user media: a TZR media ID other than "0", or the user
  // media number "0". With number 2 and TZR ID "0" the base 7 gives 10007.
  const Record tzr = userMedia("7", "2", "3", {}, nullptr, "1905");
  const Record plain = userMedia("7", "0", "3");
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithPaperSettingData(tzr.get()), std::nullopt);
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithPaperSettingData(plain.get()), std::nullopt);
  const Record noTZR = userMedia("7", "2", "3", {}, nullptr, "0");
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithPaperSettingData(noTZR.get()), "10007");
}

TEST(UserMediaRecords, FromAStatusEntry) {
  const Record record = CQOLYPTPaperSettingData::paperSettingDataWithNSDictionary(
      dict({{"YULD_Medi", str("7")},
            {"UserMediaNumber", str("2")},
            {"YULD_FdSo", str("InvalidDataValue")},
            {"PaperSources", arr({str("1"), str("3")})},
            {"PaperPath_m2", str("1")},
            {"TZRMediaID", str("1905")}}));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->feedSource(), std::nullopt) << "no driver value";
  EXPECT_EQ(CQOLYPTUserMediaCoordinator::userMediaWithPaperSettingData(record.get()), std::nullopt)
      << "a TZR media";
  const auto coordinator = CQOLYPTUserMediaCoordinator::create();
  // For a record that is no user media the setting still names both keywords with "0", so that
  // applying it clears an earlier choice. It leaves out the media, although the record has one.
  EXPECT_EQ(coordinator->getOptimizedUserMediaSettingWithPaperSettingData(record.get()),
            (yuld::Setting{{"YULD_UserMedi", "0"}, {"YULD_UsrMedID", "0"}}));
  // A record without any fields is valid and answers as no user media; callers get such a record
  // where a path has no entry.
  const Record empty = CQOLYPTPaperSettingData::create();
  EXPECT_FALSE(empty->isUserMedia());
  EXPECT_EQ(empty->media(), std::nullopt);
}

TEST(UserMediaSetup, NoCoordinatorWithoutTheUserMediaOption) {
  PaperDataManager manager;
  ASSERT_EQ(manager.build(), kNoErr);
  // A missing option is not an error: setup succeeds and leaves the manager without a coordinator.
  EXPECT_EQ(manager.setupUserMediaCoordinator(), kNoErr);
  EXPECT_FALSE(manager.userMediaCoordinator());
  // The bulk set passes through the coordinator where there is one, so it must also work when
  // there is none.
  EXPECT_EQ(manager.setDataValues({{"YULD_PSrc", "1"}}), kNoErr);
  EXPECT_FALSE(manager.userMediaCoordinator());
}

TEST_F(UserMediaCoordinator, TheCurrentPaperPathEnablesOnlyItsUserMedia) {
  build();
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0", "10003"})) << "no status: nothing repaired";
  // Two user media at different feed sources of the same paper source: only the one at feed 3
  // belongs to the current path 7/3.
  ASSERT_EQ(coordinator().setPaperSettingData(
                Records{userMedia("4", "5", "1"), userMedia("7", "2", "3")}),
            kNoErr);
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0", "10007"}));
  // 10003 comes from the option itself and stays available although the path no longer enables it.
  // 10004 is not added, because its record sits at feed source 1.
  EXPECT_EQ(available("YULD_UserMedi"), (Choices{"0", "10003", "10007"}));
  EXPECT_EQ(enabled("YULD_UsrMedID"), (Choices{"0", "1", "2"}));
  expectChoice("4", "0", "0");

  // Choosing the user media brings its number in, from inside the rebuild.
  ASSERT_EQ(m->setDataValue("10007", "YULD_UserMedi"), kNoErr);
  // The media stays 4 although the base of 10007 is 7: this request brings in only the number.
  // Base 7 appears once the user media is dropped below.
  expectChoice("4", "10007", "2");

  // Another path holds another user media: the choice falls back to its base media.
  ASSERT_EQ(m->setDataValue("1", "YULD_FdSo"), kNoErr);
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0", "10004"}));
  expectChoice("7", "0", "0");
  // Asking for a user media the path does not enable is no error to the caller, but the choice
  // ends up unselected as before.
  EXPECT_EQ(m->setDataValue("10007", "YULD_UserMedi"), kNoErr);
  expectChoice("7", "0", "0");

  // The repairs set only what differs, so the loops nested in the rebuild settle: another
  // whole rebuild answers settled and changes nothing.
  const yuld::Setting settled = *m->dataValueManager()->allDatas();
  EXPECT_EQ(m->initializeDataValuesAndDataRanges(), kNoErr);
  EXPECT_EQ(*m->dataValueManager()->allDatas(), settled);
}

TEST_F(UserMediaCoordinator, TheRangeRepairsTheCurrentChoice) {
  struct Case {
    const char* name;
    const char* current;
    Records records;
    const char* media;
    const char* user;
    const char* number;
  };
  const Case cases[] = {
      {"user media at the path: its whole setting",
       "10007",
       {userMedia("7", "2", "3")},
       "7",
       "10007",
       "2"},
      {"no user media at the path: unselected with its base", "10007", {}, "7", "0", "0"},
      {"another user media at the path", "10007", {userMedia("4", "1", "3")}, "7", "0", "0"},
      {"enabled plain choice: user media dropped, media kept", "0", {}, "4", "0", "0"},
      // The media range has no "3": that set is ignored.
      {"a choice the range does not enable is the base itself", "3", {}, "4", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A repair changes the stored values, so every case starts from a new manager with media 4.
    build();
    m->setValue("YULD_UserMedi", c.current);
    // The number starts at "1", which no case expects, so both the "2" of the record and the "0"
    // of an unselected user media prove that the repair wrote it.
    m->setValue("YULD_UsrMedID", "1");
    // Only the store: the coordinator's records arrive without running its range rule.
    ASSERT_EQ(coordinator().setPaperSettingData(c.records), kNoErr);
    expectChoice(c.media, c.user, c.number);
  }
}

// The records of one status are not added to those of the last: what the last one put into the
// ranges goes out first, and a choice that loses its record falls back to its base media.
TEST_F(UserMediaCoordinator, TheNextStatusRemovesAndAddsAgainWithoutDuplicates) {
  build();
  const Records records{userMedia("7", "2", "3")};
  ASSERT_EQ(coordinator().setPaperSettingData(records), kNoErr);
  ASSERT_EQ(m->setDataValue("10007", "YULD_UserMedi"), kNoErr);
  expectChoice("4", "10007", "2");

  // No records at all, as opposed to an empty list: the coordinator then has no active records to
  // point to. The range shrinks to "0", without the 10003 it offered before any status.
  ASSERT_EQ(coordinator().setPaperSettingData(std::nullopt), kNoErr);
  EXPECT_EQ(coordinator().activePaperSettingDatas(), nullptr);
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0"}));
  expectChoice("7", "0", "0");

  // The same status twice: if the second pass did not first remove what the first added, 10007 and
  // the number 2 would be listed double.
  for (int status = 0; status < 2; ++status) {
    ASSERT_EQ(coordinator().setPaperSettingData(records), kNoErr);
    EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0", "10007"}));
    EXPECT_EQ(available("YULD_UserMedi"), (Choices{"0", "10003", "10007"}));
    EXPECT_EQ(available("YULD_UsrMedID"), (Choices{"0", "1", "2"}));
    EXPECT_EQ(enabled("YULD_UsrMedID"), (Choices{"0", "1", "2"}));
  }
}

TEST_F(UserMediaCoordinator, AppliedValuesFollowTheRecordOfTheirPaperPath) {
  struct Case {
    const char* name;
    Records records;
    yuld::Setting values;
    yuld::Setting expected;
  };
  // Media 4 contradicts the user media, whose base is 7, so each 7 in the expected values comes
  // from the coordinator and not from the request.
  const yuld::Setting chooses10007{
      {"YULD_PSrc", "7"}, {"YULD_FdSo", "3"}, {"YULD_UserMedi", "10007"}, {"YULD_Medi", "4"}};
  // The result when the path has no matching user media: 10007 is replaced by "0", its number is
  // cleared and its base media 7 takes over from the requested 4.
  const yuld::Setting unselected7{{"YULD_PSrc", "7"},
                                  {"YULD_FdSo", "3"},
                                  {"YULD_UserMedi", "0"},
                                  {"YULD_Medi", "7"},
                                  {"YULD_UsrMedID", "0"}};
  const Case cases[] = {
      {"bases differ", {userMedia("4", "2", "3")}, chooses10007, unselected7},
      {"same base",
       {userMedia("7", "2", "3")},
       chooses10007,
       {{"YULD_PSrc", "7"},
        {"YULD_FdSo", "3"},
        {"YULD_UserMedi", "10007"},
        {"YULD_Medi", "7"},
        {"YULD_UsrMedID", "2"}}},
      {"no record", {}, chooses10007, unselected7},
      {"no user media chosen",
       {userMedia("7", "2", "3")},
       {{"YULD_UserMedi", "3"}},
       {{"YULD_UserMedi", "3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(build());
    ASSERT_EQ(coordinator().setPaperSettingData(c.records), kNoErr);
    // The coordinator completes the values in place, so it is given a copy and the case keeps its
    // own.
    yuld::Setting values = c.values;
    EXPECT_EQ(coordinator().setDataValues(values), kNoErr);
    EXPECT_EQ(values, c.expected);
  }

  // Through the engine's bulk set: the completed values are the ones applied.
  ASSERT_NO_FATAL_FAILURE(build());
  ASSERT_EQ(coordinator().setPaperSettingData(Records{userMedia("7", "2", "3")}), kNoErr);
  // Unlike the single set of the user media, which left the media at 4, the bulk set brings in the
  // base media 7 along with the number.
  EXPECT_EQ(m->setDataValues(chooses10007), kNoErr);
  expectChoice("7", "10007", "2");
}

TEST_F(UserMediaCoordinator, RecordOfAPaperPath) {
  build();
  // The first and the last record both list paper source 7, and their media 4 and 6 tell which one
  // was taken. The second lists no paper source and can only be found by feed source or by its
  // path m2.
  const Records records{userMedia("4", "1", "", {"7"}, "0"), userMedia("5", "2", "1", {}, "-1"),
                        userMedia("6", "3", "3", {"7", "8"}, "1")};
  struct Case {
    Opt source;
    Opt feed;
    const char* media;  // nullptr: no record
  };
  // A known feed source decides alone, so 1/3 finds media 6 although its record lists only 7 and
  // 8. For the automatic roll 11 the path m2 decides, here "-1", which is media 5. A feed that is
  // not enabled falls back to the paper source. Without a paper source nothing is found, even
  // where the feed would match.
  const Case cases[] = {
      {"7", "3", "6"},     {"1", "3", "6"},   // the paper source is not compared
      {"7", "1", "5"},     {"7", "11", "5"},  // roll switch "0": path m2 -1
      {"7", "9", "6"},                        // feed not enabled: last listing "7"
      {"2", "9", nullptr}, {std::nullopt, "3", nullptr},
  };
  // The expectation for feed 11 rests on this value, so a changed default would show here first
  // and not as a wrong record.
  ASSERT_EQ(value("YULD_PrntRoSw"), "0");
  for (const Case& c : cases) {
    // The records are passed in and not taken from a status, so the lookup is tested without
    // touching the active records. Finding none gives a null record.
    const Record found = coordinator().paperSettingDataWithPaperPath(c.source, c.feed, records);
    ASSERT_EQ(found != nullptr, c.media != nullptr) << c.source.value_or("none") << "/" << *c.feed;
    if (found) {
      EXPECT_EQ(found->media(), c.media) << c.source.value_or("none") << "/" << *c.feed;
    }
  }
}

TEST_F(UserMediaCoordinator, ThePrinterStatusModelAnswersForTheCurrentPaperPath) {
  build();
  // The command data ties the printer's media numbers 44 and 77 to the driver values 4 and 7. The
  // status entries below carry the printer's numbers, and the user media IDs are built from the
  // driver values.
  ASSERT_EQ(
      m->useCommandData(dict(
          {{"Media", dict({{"4", dict({{"-1", num(44)}})}, {"7", dict({{"-1", num(77)}})}})}})),
      kNoErr);
  // At paper path 7/3 the coordinator's own rule takes the record of feed source 3, the
  // model's rule the record that lists paper source 7.
  ASSERT_EQ(coordinator().setPaperSettingData(
                Records{userMedia("7", "2", "3"), userMedia("4", "5", "", {"7"})}),
            kNoErr);
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0", "10007"}));
  ASSERT_EQ(
      m->setupPrinterStatusDataManager(dict({{"PrinterStatusPaperInfomationDatas",
                                              arr({dict({{"Media", str("77")},
                                                         {"UserMediaNumber", str("2")},
                                                         {"YULD_FdSo", str("3")}}),
                                                   dict({{"Media", str("44")},
                                                         {"UserMediaNumber", str("5")},
                                                         {"PaperSources", arr({str("7")})}})})}})),
      kNoErr);
  // The range is rebuilt by an explicit call once the model is there. From then on the model's
  // record for paper source 7 counts, media 44 with number 5, which turns the enabled 10007 into
  // 10004.
  ASSERT_EQ(coordinator().updateUserMediaDataRange(), kNoErr);
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0", "10004"}));
  EXPECT_EQ(coordinator().paperSettingDataAtCurrentPaperPath()->userMediaNumber(), "5");

  // A path the model holds no entry for: an empty record, so no user media.
  m->setValue("YULD_PSrc", "1");
  const Record none = coordinator().paperSettingDataAtCurrentPaperPath();
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->isUserMedia());
  ASSERT_EQ(coordinator().updateUserMediaDataRange(), kNoErr);
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0"}));
}

TEST_F(UserMediaCoordinator, WaitingForStatusKeepsAProvisionalRecord) {
  ASSERT_NO_FATAL_FAILURE(build());
  // This is the default client; the wait below needs the print dialog and "YULD_DrPr" at "0".
  EXPECT_FALSE(coordinator().isWaitUntilAutoGetPrinterStatus()) << "not a print dialog";

  ASSERT_NO_FATAL_FAILURE(build(kPrintDialog));
  m->setValue("YULD_DrPr", "0");
  // Setup runs a second time because build already ran it before "YULD_DrPr" was set to "0".
  ASSERT_EQ(m->setupUserMediaCoordinator(), kNoErr);
  ASSERT_TRUE(coordinator().isWaitUntilAutoGetPrinterStatus());

  // While waiting, a provisional record needs both a user media and its number. A request that
  // lacks either is refused, and no half-filled record is kept.
  yuld::Setting without{{"YULD_PSrc", "7"}, {"YULD_FdSo", "3"}};
  EXPECT_EQ(coordinator().setDataValues(without), kParamErr);
  EXPECT_FALSE(coordinator().paperSettingDatasUntilGetPrinterStatus());
  yuld::Setting missingNumber{{"YULD_PSrc", "7"}, {"YULD_FdSo", "3"}, {"YULD_UserMedi", "10007"}};
  EXPECT_EQ(coordinator().setDataValues(missingNumber), kParamErr);
  EXPECT_FALSE(coordinator().paperSettingDatasUntilGetPrinterStatus());

  const yuld::Setting chosen{
      {"YULD_PSrc", "7"}, {"YULD_FdSo", "3"}, {"YULD_UserMedi", "10007"}, {"YULD_UsrMedID", "3"}};
  yuld::Setting values = chosen;
  ASSERT_EQ(coordinator().setDataValues(values), kNoErr);
  EXPECT_EQ(values, chosen) << "left as given while waiting";
  ASSERT_TRUE(coordinator().paperSettingDatasUntilGetPrinterStatus());
  ASSERT_EQ(coordinator().paperSettingDatasUntilGetPrinterStatus()->size(), 1u);
  // A reference into the coordinator's list, valid only until the status below replaces it. The
  // record is made from the request alone: its paper source and feed become the path, 10007 gives
  // the base media 7 and the number is taken over.
  const Record& provisional = coordinator().paperSettingDatasUntilGetPrinterStatus()->front();
  EXPECT_EQ(provisional->paperSources(), Choices{"7"});
  EXPECT_EQ(provisional->feedSource(), "3");
  EXPECT_EQ(provisional->media(), "7");
  EXPECT_EQ(provisional->userMediaNumber(), "3");
  // The provisional record feeds the ranges just as a record from the printer would, so the choice
  // made while waiting is enabled.
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0", "10007"}));
  EXPECT_EQ(enabled("YULD_UsrMedID"), (Choices{"0", "1", "3"}));

  ASSERT_EQ(m->setDataValues(chosen), kNoErr);
  // The media stays 4 here: while waiting the request is not completed with the base media.
  expectChoice("4", "10007", "3");

  // The first status replaces the provisional record and ends the wait.
  ASSERT_EQ(coordinator().setPaperSettingData(Records{}), kNoErr);
  EXPECT_FALSE(coordinator().isWaitUntilAutoGetPrinterStatus());
  EXPECT_FALSE(coordinator().paperSettingDatasUntilGetPrinterStatus());
  EXPECT_EQ(enabled("YULD_UserMedi"), (Choices{"0"}));
  expectChoice("7", "0", "0");
}

TEST(UserMediaCaptions, NameAndLines) {
  const auto titled = CQOLYPTUserMediaCoordinator::create();
  ASSERT_EQ(titled->setupUserMediaCoordinator(nullptr, "T"), kNoErr);
  // A blank joins title and number. Without a number the title stands alone, and without a title
  // the blank before the number remains.
  EXPECT_EQ(titled->userMediaName("2"), "T 2");
  EXPECT_EQ(titled->userMediaName(std::nullopt), "T");
  const auto untitled = CQOLYPTUserMediaCoordinator::create();
  EXPECT_EQ(untitled->userMediaName("2"), " 2");
}

TEST_F(UserMediaCoordinator, CaptionLinesOfTheActiveUserMedia) {
  build();
  // The localized strings come first, one for each user media number, and the dynamic lines refer
  // to them through the key after the @@ instead of repeating the caption.
  const std::string localized2 =
      "*YULDLocalizedString /@@YULDUI_UserMediaNumber,2: \"User Media 2\"";
  // One condition of a group's dynamic line: at feed source 3 with 10007 chosen, the group shows
  // caption 2. Each condition begins with a line break inside the quoted value, so several of them
  // follow one another in one attribute.
  const std::string feed3 = "\n*YULD_FdSo 3 *YULD_UserMedi 10007|@@YULDUI_UserMediaNumber,2";
  struct Case {
    const char* name;
    Records records;
    Choices lines;
  };
  // User media with the same base share one dynamic line. A record with a feed source adds one
  // condition, and one without adds a condition for each of its paper sources, here 1 and 4. A
  // record with number "0" adds nothing.
  const Case cases[] = {
      {"one user media at a feed source",
       {userMedia("7", "2", "3")},
       {localized2, "*YULDDynamicLocalize YULD_MdGropID,7/: \"" + feed3 + "\""}},
      {"two user media of one group, told apart by their path",
       {userMedia("7", "2", "3"), userMedia("7", "5", "", {"1", "4"}), userMedia("4", "0", "1")},
       {localized2, "*YULDLocalizedString /@@YULDUI_UserMediaNumber,5: \"User Media 5\"",
        "*YULDDynamicLocalize YULD_MdGropID,7/: \"" + feed3 +
            "\n*YULD_PSrc 1 *YULD_UserMedi 10007|@@YULDUI_UserMediaNumber,5"
            "\n*YULD_PSrc 4 *YULD_UserMedi 10007|@@YULDUI_UserMediaNumber,5\""}},
      {"no path: an empty group value",
       {userMedia("4", "1", "")},
       {"*YULDLocalizedString /@@YULDUI_UserMediaNumber,1: \"User Media 1\"",
        "*YULDDynamicLocalize YULD_MdGropID,4/: \"\""}},
      {"no user media", {userMedia("4", "0", "1")}, {}},
      // Status text that could end the quoted value or start a line of its own.
      {"number not decimal digits", {userMedia("7", "2: \"x\"\n*YULDPreset A", "3")}, {}},
      {"number with a sign", {userMedia("7", "+2", "3")}, {}},
      {"media with a quote", {userMedia("7\"", "2", "3")}, {}},
      {"feed source with a line break", {userMedia("7", "2", "3\n*YULDPreset A")}, {}},
      {"paper source with a quote", {userMedia("7", "2", "", {"1\""})}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each status replaces the records of the last, so the cases can share one coordinator.
    ASSERT_EQ(coordinator().setPaperSettingData(c.records), kNoErr);
    Choices lines;
    ASSERT_EQ(coordinator().userMediaAttributeLines(lines), kNoErr);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(UserMediaCoordinator, AQuoteInTheTitleRefusesTheName) {
  build();
  // Calling setup again gives the existing coordinator another title. The title becomes part of a
  // quoted caption, which a quote inside it would end early.
  ASSERT_EQ(coordinator().setupUserMediaCoordinator(m.get(), "Say \"hi\""), kNoErr);
  // Refusing the caption does not refuse the status: the records are still accepted, and only the
  // lines stay away.
  ASSERT_EQ(coordinator().setPaperSettingData(Records{userMedia("7", "2", "3")}), kNoErr);
  Choices lines;
  ASSERT_EQ(coordinator().userMediaAttributeLines(lines), kNoErr);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(coordinator().addedAttributeInfos().empty());
}

TEST_F(UserMediaCoordinator, CaptionsStandForTheStatusAndAreReplacedByTheNext) {
  build();
  const CQOLYPTMachinePluginType& plugin = *m->machinePluginType();
  // Counted before the first status, so the plugin's own lines are told apart from the ones the
  // coordinator adds.
  const std::size_t strings = plugin.attributeCountForKeyword("YULDLocalizedString");
  const std::size_t dynamics = plugin.attributeCountForKeyword("YULDDynamicLocalize");
  const Records records{userMedia("7", "2", "3"), userMedia("4", "5", "1")};
  for (int status = 0; status < 3; ++status) {
    ASSERT_EQ(coordinator().setPaperSettingData(records), kNoErr);
    // Two records with different numbers and different bases add two strings and two dynamic
    // lines. The counts stay the same over three statuses because the lines of the last one are
    // taken out first.
    EXPECT_EQ(plugin.attributeCountForKeyword("YULDLocalizedString"), strings + 2);
    EXPECT_EQ(plugin.attributeCountForKeyword("YULDDynamicLocalize"), dynamics + 2);
  }
  ASSERT_EQ(m->setDataValue("10007", "YULD_UserMedi"), kNoErr);
  // The localize manager is set up after the status has added its lines, so it can find them.
  ASSERT_EQ(m->setupLocalizeManager(), kNoErr);
  std::optional<std::string> caption;
  ASSERT_EQ(
      m->localizeManager()->localizeControlCaptionString("YULD_MdGropID", "7", nullptr, &caption),
      kNoErr);
  // Both conditions of the line hold, feed source 3 and user media 10007. The line for group 4
  // asks for feed source 1 and 10004, so that group keeps its own caption below.
  EXPECT_EQ(caption, "User Media 2");
  ASSERT_EQ(
      m->localizeManager()->localizeControlCaptionString("YULD_MdGropID", "4", nullptr, &caption),
      kNoErr);
  EXPECT_EQ(caption, "Plain Group") << "its user media is not chosen";

  ASSERT_EQ(coordinator().setPaperSettingData(Records{}), kNoErr);
  EXPECT_EQ(plugin.attributeCountForKeyword("YULDLocalizedString"), strings);
  EXPECT_EQ(plugin.attributeCountForKeyword("YULDDynamicLocalize"), dynamics);
  EXPECT_TRUE(coordinator().addedAttributeInfos().empty());
}

Value menuNode(const char* id, const char* choice, const char* title, Value subItems = {}) {
  Value node = dict({{"DataID", str(id)}, {"DataValue", str(choice)}, {"Title", str(title)}});
  // Without sub-items the key is left out, which the menu check treats as a menu to leave alone.
  if (subItems) node.asDictionary()->set("SubItems", subItems);
  return node;
}

// The custom media menu with one media submenu holding the two group entries, the photo
// entry captioned as a user media.
Value customMediaMenu(const char* choice = "0", const char* photoChoice = "7") {
  return menuNode("YULD_CumMedMu", choice, "Custom Media",
                  arr({menuNode("YULD_CumMedMu", "1", "Media",
                                arr({menuNode("YULD_MdGropID", "4", "Plain Group"),
                                     menuNode("YULD_MdGropID", photoChoice, "User Media 2")}))}));
}

TEST_F(UserMediaCoordinator, CustomMediaMenu) {
  build();
  ASSERT_EQ(m->setupLocalizeManager(), kNoErr);
  ASSERT_EQ(coordinator().setPaperSettingData(Records{userMedia("7", "2", "3")}), kNoErr);

  // The menu is worked on only if its top node is the custom media menu with choice "0" and has
  // sub-items. Each of these three fails one of the conditions.
  for (Value untouched : {customMediaMenu("1"), menuNode("YULD_Medi", "0", "Media", arr({})),
                          menuNode("YULD_CumMedMu", "0", "Custom Media")}) {
    // The menu is edited in place, so the comparison needs a deep copy taken before the call.
    const Value before = untouched.deepCopy();
    EXPECT_EQ(coordinator().checkCustomMediaMenu(untouched), kNoErr);
    EXPECT_EQ(untouched, before);
  }

  Value menu = customMediaMenu();
  ASSERT_EQ(coordinator().checkCustomMediaMenu(menu), kNoErr);
  // Two changes are expected: in the media submenu the group shown as "User Media 2" gets back its
  // plain caption "Photo Group", and a submenu for the user media at the current path is appended
  // at the end, with 10007 as its choice.
  Value expected = customMediaMenu();
  expected.asDictionary()
      ->get("SubItems")
      .asArray()
      ->at(0)
      .asDictionary()
      ->set("SubItems", arr({menuNode("YULD_MdGropID", "4", "Plain Group"),
                             menuNode("YULD_MdGropID", "7", "Photo Group")}));
  expected.asDictionary()
      ->get("SubItems")
      .asArray()
      ->push_back(menuNode("YULD_CumMedMu", "10000", "User Media",
                           arr({menuNode("YULD_MdGropID", "10007", "User Media 2")})));
  EXPECT_EQ(menu, expected);

  // No user media at the path: the captions still go back, nothing is appended.
  ASSERT_EQ(m->setDataValue("1", "YULD_FdSo"), kNoErr);
  menu = customMediaMenu();
  ASSERT_EQ(coordinator().checkCustomMediaMenu(menu), kNoErr);
  // The expected menu is used again: without its last submenu it is the result for feed source 1,
  // where there is no record.
  expected.asDictionary()->get("SubItems").asArray()->pop_back();
  EXPECT_EQ(menu, expected);

  // A choice its option lacks ends it; the captions set before stay.
  menu = customMediaMenu("0", "99");
  EXPECT_EQ(coordinator().checkCustomMediaMenu(menu), kParamErr);
  EXPECT_EQ(menu, customMediaMenu("0", "99"));
}

// Checking the menu counts as the end of the wait even when no status has arrived. The provisional
// user media must not appear in it, since the printer has not confirmed it.
TEST_F(UserMediaCoordinator, TheMenuEndsTheWaitForStatus) {
  ASSERT_NO_FATAL_FAILURE(build(kPrintDialog));
  m->setValue("YULD_DrPr", "0");
  ASSERT_EQ(m->setupUserMediaCoordinator(), kNoErr);
  ASSERT_EQ(m->setupLocalizeManager(), kNoErr);
  const yuld::Setting chosen{
      {"YULD_PSrc", "7"}, {"YULD_FdSo", "3"}, {"YULD_UserMedi", "10007"}, {"YULD_UsrMedID", "3"}};
  ASSERT_EQ(m->setDataValues(chosen), kNoErr);
  expectChoice("4", "10007", "3");

  Value menu = customMediaMenu();
  ASSERT_EQ(coordinator().checkCustomMediaMenu(menu), kNoErr);
  EXPECT_FALSE(coordinator().isWaitUntilAutoGetPrinterStatus());
  EXPECT_FALSE(coordinator().paperSettingDatasUntilGetPrinterStatus());
  // Dropping the provisional record repairs the choice as an empty status would, to the base media
  // 7 of 10007.
  expectChoice("7", "0", "0");
  // Only the media submenu is left; a user media submenu would make it two.
  EXPECT_EQ(menu.asDictionary()->get("SubItems").asArray()->size(), 1u) << "no submenu";
}

// The number that a user media brings in from inside the rebuild is set within the client's
// request: what the request changed is measured from before it, the user media included.
TEST_F(UserMediaCoordinator, ANestedSetKeepsTheSnapshotOfTheRequest) {
  build();
  const Records records{userMedia("7", "2", "3")};
  ASSERT_EQ(coordinator().setPaperSettingData(records), kNoErr);
  ASSERT_EQ(m->setDataValue("10007", "YULD_UserMedi"), kNoErr);
  expectChoice("4", "10007", "2");
  // If the nested set of the number took its own snapshot, the previous values would already hold
  // 10007 and only the number would count as changed.
  const std::vector<std::string> changed = yuld::engine::differingKeywords(
      *m->previousDataValueManager()->allDatas(), *m->dataValueManager()->allDatas());
  for (const char* keyword : {"YULD_UserMedi", "YULD_UsrMedID"}) {
    EXPECT_NE(std::find(changed.begin(), changed.end(), keyword), changed.end()) << keyword;
  }
}

}  // namespace
}  // namespace yuld::testing
