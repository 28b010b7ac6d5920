// The data manager's paper source manager and the user's custom papers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestDataManager.h"
#include "driverdata/DataFiles.h"
#include "engine/DataManager.h"
#include "os/PrintManager.h"
#include "paper/PaperSourceManager.h"
#include "ppd/AttributeAnalyzeManager.h"
#include "ppd/PPDFileType.h"

namespace yuld::testing {
namespace {

// Relative to the home folder, which the fixture below points at a temporary one.
constexpr const char* kCustomPapers = "Library/Preferences/com.apple.print.custompapers.plist";

// A data manager over one PPD and nothing else.
Status openPPD(TestDataManager& manager, const std::string& ppdPath) {
  // With no set-up steps listed, a test runs the step it is about itself and sees that step's own
  // status.
  return manager.build({.ppd = ppdPath, .printerID = "papers", .steps = {}});
}

Value paperRecord(const char* name, double width, double height) {
  return dict({{"name", str(name)},
               {"width", real(width)},
               {"height", real(height)},
               {"top", real(0)},
               {"left", real(0)},
               {"bottom", real(0)},
               {"right", real(0)}});
}

// A home folder of its own for each test.
class CustomPaperList : public ::testing::Test {
 protected:
  // Version 2 is one of the versions that read the list, so a test gets the user's papers unless
  // it sets another version.
  void SetUp() override { manager_.setPDEVersion(2); }
  void writeList(const Value& list) { writePlist(home_ / kCustomPapers, list); }

  TemporaryFolder home_;
  // Members are built in the order they are declared: home_ must exist before its path is taken,
  // and HOME must point there before manager_ is made.
  ScopedEnvironment homeVariable_{"HOME", home_.path().c_str()};
  TestDataManager manager_;
};

// Each case pairs a version with a release, and only the version decides: 12 reads the list with
// no release, with "1100" and with "1138", while 1 does not read it even with "1100".
TEST_F(CustomPaperList, OnlyVersionsTwoAndTwelveReadTheUsersListWhateverTheRelease) {
  const Value list = dict(
      {{"Poster", paperRecord("Poster", 1000, 1500)}, {"Card", paperRecord("Card", 200, 300)}});
  writeList(list);
  struct Case {
    std::int32_t version;
    const char* release;
    bool hasPapers;
  } cases[] = {
      {0, nullptr, false}, {1, nullptr, false}, {3, nullptr, false}, {2, nullptr, true},
      {12, nullptr, true}, {12, "1100", true},  {12, "1138", true},  {1, "1100", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.version << " " << (c.release ? c.release : "-"));
    ScopedEnvironment release("YULD_PLATFORM_RELEASE", c.release);
    manager_.setPDEVersion(c.version);
    // The output starts as a string, so finding it empty later proves that the call cleared it and
    // did not just leave it alone.
    Value papers = str("before");
    ASSERT_EQ(manager_.customPaperInfoDictionary(papers), 0);
    if (c.hasPapers) {
      EXPECT_EQ(papers, list);
    } else {
      EXPECT_TRUE(papers.isNone());
    }
  }
}

TEST_F(CustomPaperList, AListThatCannotBeReadIsNoListAndNoFailure) {
  struct Case {
    const char* name;
    std::string contents;
  } cases[] = {
      {"not a property list", "<plist><dict><key>A</key>"},
      {"an array", "<plist><array><string>A</string></array></plist>"},
      {"empty", ""},
  };
  Value papers;
  // Nothing has been written to the new home folder yet, so this is the case of a missing file.
  ASSERT_EQ(manager_.customPaperInfoDictionary(papers), 0);
  EXPECT_TRUE(papers.isNone()) << "no file";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(home_ / kCustomPapers, c.contents);
    papers = str("before");
    ASSERT_EQ(manager_.customPaperInfoDictionary(papers), 0);
    EXPECT_TRUE(papers.isNone());
  }
  // An empty list is a list.
  writeList(Value::dictionary());
  // The last pass of the loop left papers empty, so the dictionary found here can only come from
  // this read. A caller can thus tell an empty list from none.
  ASSERT_EQ(manager_.customPaperInfoDictionary(papers), 0);
  ASSERT_TRUE(papers.isDictionary());
  EXPECT_TRUE(papers.asDictionary()->empty());
}

// Paper menu items over print-manager papers that the test owns.
class PaperMenu : public ::testing::Test {
 protected:
  ~PaperMenu() override {
    // The papers are released only after the test body has ended, because the menu items hold bare
    // pointers to them.
    for (pm::Paper* paper : papers_) pm::release(pm::toObject(paper));
  }

  pm::Paper* paper(const char* id, double width, double height, PMRect margins = {}) {
    pm::Paper* made = nullptr;
    EXPECT_EQ(pm::createPaper(id, id, width, height, margins, &made), 0);
    papers_.push_back(made);
    return made;
  }
  // The data holds the bytes of the pointer itself, not a copy of the paper: sizeof paper is the
  // size of a pointer, 8 on a 64-bit system. The paper must therefore stay alive for as long as an
  // item refers to it.
  static Value reference(pm::Paper* paper) {
    Bytes bytes(sizeof paper);
    std::memcpy(bytes.data(), &paper, sizeof paper);
    return Value::data(std::move(bytes));
  }
  static Value userPaper(const char* id, const char* name, Value paperInfo) {
    Value item = dict({{"PMPaperInfoMenuItemType", str("PMPaperInfoType")},
                       {"PMPaperInfoMenuItemPaperID", str(id)},
                       {"PMPaperInfoMenuItemName", str(name)}});
    // An empty paperInfo leaves the key out altogether, which the "missing" case below relies on.
    if (paperInfo) item.asDictionary()->set("PMPaperInfoMenuItemPaperInfo", paperInfo);
    return item;
  }
  // The items may themselves be groups, so a menu can nest to more than one level.
  static Value group(Value items) {
    return dict({{"PMPaperInfoMenuItemType", str("PMPaperInfoMultipleMatchesType")},
                 {"PMPaperInfoMenuItemMultiplePaperArray", items}});
  }
  static Status add(const Value& items, Dictionary& papers) {
    return CQOLYPTDataManager::addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(items, papers);
  }

  std::vector<pm::Paper*> papers_;
};

// Six items go in and three papers come out. Poster is taken from the list itself, Card from a
// group and Tiny from a group within that group. The A4 item, the renamed one, the item of another
// type and the plain string are passed over without failing the call.
TEST_F(PaperMenu, UserPapersOfTheListAndItsGroupsBecomeRecords) {
  Value printerPaper = userPaper("A4", "A4", reference(paper("A4", 595.3, 841.9)));
  // This key is what sets the A4 item apart from the user papers that are taken; an item that
  // carries a PPD code name gets no record.
  printerPaper.asDictionary()->set("PMPaperInfoMenuItemPPDCodeName", str("A4"));
  const Value items = arr({
      userPaper("Poster", "Poster", reference(paper("Poster", 1000, 1500, {10, 20, 30, 40}))),
      printerPaper,
      userPaper("Renamed", "My Card", reference(paper("Renamed", 200, 300))),
      group(arr({userPaper("Card", "Card", reference(paper("Card", 200, 300))),
                 group(arr({userPaper("Tiny", "Tiny", reference(paper("Tiny", 72, 72)))}))})),
      dict({{"PMPaperInfoMenuItemType", str("PMPaperInfoOtherType")}}),
      str("not an item"),
  });
  Dictionary papers;
  ASSERT_EQ(add(items, papers), 0);
  // "Renamed" is absent: its item name "My Card" differs from its ID, while the papers taken have
  // the same text for both. The keys follow the order of the walk, with groups opened where they
  // stand.
  EXPECT_EQ(papers.keys(), (std::vector<std::string>{"Poster", "Card", "Tiny"}));
  // The margins {10, 20, 30, 40} given to the paper come back as top, left, bottom and right, in
  // that order.
  EXPECT_EQ(papers.get("Poster"), dict({{"custom", Value::boolean(true)},
                                        {"printer", str("")},
                                        {"id", str("Poster")},
                                        {"name", str("Poster")},
                                        {"width", real(1000)},
                                        {"height", real(1500)},
                                        {"top", real(10)},
                                        {"left", real(20)},
                                        {"bottom", real(30)},
                                        {"right", real(40)}}));

  // A later paper of the same ID replaces the earlier one; an empty list adds nothing.
  ASSERT_EQ(add(arr({userPaper("Card", "Card", reference(paper("Card", 250, 350)))}), papers), 0);
  // Card was 200 wide after the first call. The second call adds to the same dictionary and
  // replaces that record, so the count stays at three.
  EXPECT_EQ(papers.findDictionary("Card")->get("width"), real(250));
  EXPECT_EQ(add(arr({}), papers), 0);
  EXPECT_EQ(papers.size(), 3u);
}

TEST_F(PaperMenu, APaperReferenceOfTheWrongSizeOrKindIsABadEntry) {
  pm::Paper* card = paper("Card", 200, 300);
  // The longer data begins with a valid pointer, so its length alone is the reason to refuse it.
  // With 8-byte pointers the two wrong sizes are 12 and 7.
  Bytes longer(sizeof card + 4, 0);
  std::memcpy(longer.data(), &card, sizeof card);
  Bytes shorter(sizeof card - 1, 0);
  std::memcpy(shorter.data(), &card, sizeof card - 1);
  struct Case {
    const char* name;
    Value paperInfo;
    Status status;
  } cases[] = {
      {"longer data", Value::data(longer), -50},
      {"shorter data", Value::data(shorter), -50},
      {"empty data", Value::data({}), -50},
      {"a string", str("Card"), -50},
      // No reference at all: the print manager refuses the empty paper.
      {"missing", Value(), pm::kStatusInvalidObject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dictionary papers;
    papers.set("Kept", str("earlier"));
    // The bad paper stands inside a group, after a good one: the whole list fails.
    const Value items = arr({userPaper("Poster", "Poster", reference(paper("Poster", 1000, 1500))),
                             group(arr({userPaper("Card", "Card", c.paperInfo)}))});
    // The status of the bad item passes unchanged through the group and out of the call for the
    // whole list.
    EXPECT_EQ(add(items, papers), c.status);
    Value record = str("before");
    // The same item converted on its own gives the same status, and the record passed in keeps its
    // earlier value.
    EXPECT_EQ(CQOLYPTDataManager::customPaperInfoFromPMPaperInfoMenuItem(
                  userPaper("Card", "Card", c.paperInfo), record),
              c.status);
    EXPECT_EQ(record, str("before"));
  }
}

TEST(DataManagerPaperSources, TheSetUpStepReadsTheMachineThePPDNames) {
  // The sample driver folder serves as the root under which the machine folder named by the PPD is
  // looked up.
  ScopedEnvironment root("YULD_ROOT", kSampleDriver.c_str());
  TestDataManager manager;
  ASSERT_EQ(openPPD(manager, kSamplePPD), 0);
  ASSERT_EQ(manager.setupPaperSourceManager(), 0);
  const std::shared_ptr<CQOLYPTPaperSourceManager> sources = manager.paperSourceManager();
  ASSERT_TRUE(sources);
  // The paper path table of the PPD's machine folder answers for the automatic source.
  EXPECT_EQ(sources->paperType("7", std::string("1")), 2);
  EXPECT_EQ(sources->paperType("7", std::string("3")), 1);

  // Without a driver base path, or a machine bundle name, the step fails and the manager
  // made before stays.
  TemporaryFolder folder;
  // Each case supplies one of the two lines and omits the other, which shows that neither is
  // enough alone.
  struct Case {
    const char* name;
    std::string lines;
  } cases[] = {
      {"no driver base path", "*YULDMachineBundleName: \"RJ-2400.bundle\"\n"},
      {"no machine bundle", "*YULDDriverBasePath: \"" + kSampleBasePath + "\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(folder / "t.ppd", minimalPPD(c.lines));
    // The same manager is built again over the cut-down PPD, so the paper source manager made from
    // the sample PPD is still in place when the step fails.
    ASSERT_EQ(openPPD(manager, folder / "t.ppd"), 0);
    EXPECT_EQ(manager.setupPaperSourceManager(), -50);
    // This compares shared pointers, so it must be the very same object and not one made anew with
    // equal contents.
    EXPECT_EQ(manager.paperSourceManager(), sources);
  }
}

}  // namespace
}  // namespace yuld::testing
