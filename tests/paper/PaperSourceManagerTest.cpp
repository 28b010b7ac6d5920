#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driverdata/DataFiles.h"
#include "driverdata/PaperPathInfo.h"
#include "driverdata/PaperSourceInfo.h"
#include "engine/DataRange.h"
#include "engine/StoreTestSupport.h"
#include "os/Bundle.h"
#include "paper/PaperSourceManager.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {
namespace {

using Choices = std::vector<std::string>;

const std::string kPaperFixtures = std::string(YULD_FIXTURES_DIR) + "/paper/";

// A paper source range whose available choices are `available` and whose enabled choices
// are `enabled`, in that order.
class PaperSourceRange {
 public:
  PaperSourceRange(const Choices& available, const Choices& enabled)
      : ppd_{{"YULD_PSrc", available}} {
    range_ = CQOLYPTDataRange::createWithPPDOption(*ppd_.table().ppdOptionForKeyword("YULD_PSrc"),
                                                   nullptr, nullptr);
    EXPECT_TRUE(range_);
    if (!range_) return;
    EXPECT_EQ(range_->removeDataRangeValue(""), 0);
    for (const std::string& choice : enabled) EXPECT_EQ(range_->addDataRange(choice), 0);
    EXPECT_EQ(*range_->allDataRange(), available);
    EXPECT_EQ(*range_->dataRange(), enabled);
  }
  CQOLYPTDataRange& operator*() { return *range_; }
  Choices enabled() const { return *range_->dataRange(); }

 private:
  OptionsPPD ppd_;
  std::shared_ptr<CQOLYPTDataRange> range_;
};

// The library's resource bundle replaced by one whose paper source table is `bundleFolder`'s,
// and a driver whose machine folder "Feed.bundle" holds a paper path table.
class FixtureSources : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bundle_);
    ASSERT_EQ(manager_->setupData(std::string("Feed.bundle"), std::string("/Driver")), 0);
  }

  std::shared_ptr<Bundle> bundle_ =
      Bundle::withPath(kPaperFixtures + "sources-table/YULDDataManager.bundle");
  ScopedEnvironment root_{"YULD_ROOT", (kPaperFixtures + "sources-feed").c_str()};
  std::shared_ptr<CQOLYPTPaperSourceManager> manager_ = CQOLYPTPaperSourceManager::create();
};

TEST_F(FixtureSources, EveryNumberComesFromTheTableAndZeroWhereItIsSilent) {
  struct Case {
    const char* source;
    std::int32_t borderlessType, border, paper, expansion, margin, bottomMargin, bottomMarginAppend,
        printer, priority;
    bool hasList;
  } cases[] = {
      {"Full", 5, 2, 1, 2, 4, 3, 2, 7, 6, true},
      {"Roll", 0, 0, 2, 0, 0, 0, 0, 0, 0, true},
      // An empty entry, values of another kind, an entry that is no dictionary, no entry.
      {"C", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"Wrong", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"NotAnEntry", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"Unknown", 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
      {"", 0, 2, 0, 0, 0, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const CQOLYPTPaperSourceManager& m = *manager_;
    EXPECT_EQ(m.borderlessPaperSourceType(c.source), c.borderlessType);
    EXPECT_EQ(m.borderType(c.source), c.border);
    EXPECT_EQ(m.paperType(c.source), c.paper);
    EXPECT_EQ(m.expansionType(c.source), c.expansion);
    EXPECT_EQ(m.marginType(c.source), c.margin);
    EXPECT_EQ(m.bottomMarginType(c.source), c.bottomMargin);
    EXPECT_EQ(m.bottomMarginTypeAppend(c.source), c.bottomMarginAppend);
    EXPECT_EQ(m.printerType(c.source), c.printer);
    EXPECT_EQ(m.paperSourcePriority(c.source), c.priority);
    EXPECT_EQ(m.borderlessPrintingPaperSources(c.source).isArray(), c.hasList);
  }
  // The table's own list, not a copy.
  EXPECT_TRUE(manager_->borderlessPrintingPaperSources("Roll").isSameObject(
      manager_->paperSourceInfo()->borderlessPrintingPaperSources("Roll")));
}

TEST_F(FixtureSources, APaperTypeOfTheTableWinsOverTheFeedSource) {
  struct Case {
    const char* source;
    std::optional<std::string> feed;
    std::int32_t paperType;
  } cases[] = {
      {"Roll", "3", 2},   // the table says roll: the feed source is not asked
      {"Sheet", "1", 1},  // the table says cut sheet
      {"C", "1", 2},      // silent table: the feed source's roll paper
      {"C", "3", 1},      // silent table: the feed source's cut sheet
      {"C", "9", 0},      // the feed source's type is no number
      {"C", "4", 0},      // a feed source the paper path table lacks
      {"C", std::nullopt, 0}, {"Unknown", "1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + "/" + c.feed.value_or("none"));
    EXPECT_EQ(manager_->paperType(c.source, c.feed), c.paperType);
  }
}

TEST_F(FixtureSources, CustomPriorityOrdersTheEnabledChoicesOneToSix) {
  struct Case {
    Choices available, enabled, expected;
  } cases[] = {
      // Priorities A 3, B 1, C none, D 1, E 3.
      {{"A", "B", "C", "D", "E"}, {"A", "B", "C", "D", "E"}, {"B", "D", "A", "E", "C"}},
      // 6 is ordered; 7, 0 and -1 stay behind in their previous order.
      {{"P7", "P6", "C", "B", "Pneg", "P0"},
       {"P7", "P6", "C", "B", "Pneg", "P0"},
       {"B", "P6", "P7", "C", "Pneg", "P0"}},
      // A disabled source is not brought back.
      {{"A", "B", "D"}, {"A", "D"}, {"D", "A"}},
      // Each priority in the order of the available choices, whatever the enabled order.
      {{"E", "A", "C", "B"}, {"C", "A", "E", "B"}, {"B", "E", "A", "C"}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.available));
    PaperSourceRange range(c.available, c.enabled);
    EXPECT_EQ(manager_->sortPaperSourceDataRangesWithCustomPriority(*range), 0);
    EXPECT_EQ(range.enabled(), c.expected);
  }
}

TEST_F(FixtureSources, RemovalFiltersTakeOutTheirBorderAndExpansionTypes) {
  // Borders 1/1, BordersExpand 1/2, Retain 2/1, Expand 2/2, Borderless 2/0, Untyped 0/0,
  // C no entry (border/expansion).
  const Choices all = {"Borders",    "BordersExpand", "Retain", "Expand",
                       "Borderless", "Untyped",       "C"};
  using Filter = Status (CQOLYPTPaperSourceManager::*)(CQOLYPTDataRange&) const;
  struct Case {
    const char* name;
    Filter filter;
    Choices enabled, expected;
  } cases[] = {
      {"retain",
       &CQOLYPTPaperSourceManager::removeBorderlessRetainPaperSourceDataRanges,
       all,
       {"Borders", "BordersExpand", "Expand", "Borderless", "Untyped", "C"}},
      {"auto expand",
       &CQOLYPTPaperSourceManager::removeBorderlessAutoExpandPaperSourceDataRanges,
       all,
       {"Borders", "BordersExpand", "Retain", "Borderless", "Untyped", "C"}},
      {"borderless",
       &CQOLYPTPaperSourceManager::removeBorderlessPaperSourceDataRanges,
       all,
       {"Borders", "BordersExpand", "Untyped", "C"}},
      {"borders and auto expand",
       &CQOLYPTPaperSourceManager::removeBordersAndAutoExpandPaperSourceDataRanges,
       all,
       {"Retain", "Borderless", "Untyped", "C"}},
      // Only enabled choices change; nothing is added back.
      {"borderless, partly enabled",
       &CQOLYPTPaperSourceManager::removeBorderlessPaperSourceDataRanges,
       {"Untyped", "Expand", "Borders"},
       {"Untyped", "Borders"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaperSourceRange range(all, c.enabled);
    EXPECT_EQ(((*manager_).*c.filter)(*range), 0);
    EXPECT_EQ(range.enabled(), c.expected);
    EXPECT_EQ(*(*range).allDataRange(), all);
  }
  // A source named "" that the filter would remove stays: removing it would empty the range.
  PaperSourceRange named({"", "Borders", "Retain"}, {"", "Borders", "Retain"});
  EXPECT_EQ(manager_->removeBorderlessPaperSourceDataRanges(*named), 0);
  EXPECT_EQ(named.enabled(), (Choices{"", "Borders"}));
}

TEST_F(FixtureSources, BorderlessSourcesAreThoseTheRangeOffersEachOnce) {
  // "Retain" is offered but no longer enabled; "Missing" is not offered at all.
  PaperSourceRange range({"Roll", "Roll2", "Sheet", "Manual", "Retain", "Expand"},
                         {"Roll", "Roll2", "Sheet", "Manual", "Expand"});
  EXPECT_EQ(manager_->borderlessPrintingPaperSource("Roll", *range), "Retain");
  EXPECT_EQ(manager_->borderlessPrintingPaperSource("Sheet", *range), "Expand");
  EXPECT_EQ(manager_->borderlessPrintingPaperSource("Manual", *range), std::nullopt);
  EXPECT_EQ(manager_->borderlessPrintingPaperSource("Wrong", *range), std::nullopt);
  EXPECT_EQ(manager_->borderlessPrintingPaperSource("Unknown", *range), std::nullopt);

  const Choices* borderless = manager_->borderlessPrintingPaperSourcesWithDataRange(*range);
  ASSERT_TRUE(borderless);
  EXPECT_EQ(*borderless, (Choices{"Retain", "Expand"}));

  // Kept: a later range, and a new set-up, change nothing.
  PaperSourceRange other({"Manual"}, {"Manual"});
  EXPECT_EQ(manager_->borderlessPrintingPaperSourcesWithDataRange(*other), borderless);
  ASSERT_EQ(manager_->setupData(std::string("Feed.bundle"), std::string("/Driver")), 0);
  EXPECT_EQ(manager_->borderlessPrintingPaperSourcesWithDataRange(*other), borderless);
  EXPECT_EQ(*borderless, (Choices{"Retain", "Expand"}));
}

TEST_F(FixtureSources, ListSortsAreStableAndPutUnknownSourcesFirst) {
  struct Case {
    Choices input, byPriority, byExpansion, byPriorityThenExpansion;
  } cases[] = {
      // Retain 2/1, C 0/0, Expand 2/2.
      {{"Retain", "C", "Expand"},
       {"C", "Retain", "Expand"},
       {"C", "Retain", "Expand"},
       {"C", "Retain", "Expand"}},
      // Borders -/1, Untyped -/0, B 1/-, Full 6/2, A 3/-, Expand 2/2.
      {{"Full", "Borders", "Untyped", "B", "A", "Expand"},
       {"Borders", "Untyped", "B", "Expand", "A", "Full"},
       {"Untyped", "B", "A", "Borders", "Full", "Expand"},
       {"Untyped", "B", "A", "Borders", "Expand", "Full"}},
      {{}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.input));
    EXPECT_EQ(manager_->sortPaperSourcesWithCustomPriority(c.input), c.byPriority);
    EXPECT_EQ(manager_->sortPaperSourcesWithExpansionType(c.input), c.byExpansion);
    EXPECT_EQ(manager_->sortPaperSourcesWithExpansionType(
                  manager_->sortPaperSourcesWithCustomPriority(c.input)),
              c.byPriorityThenExpansion);
  }
  EXPECT_EQ(SortPaperSourcesByCustomPriority("B", "A", manager_.get()), -1);
  EXPECT_EQ(SortPaperSourcesByCustomPriority("A", "B", manager_.get()), 1);
  EXPECT_EQ(SortPaperSourcesByCustomPriority("A", "E", manager_.get()), 0);
  EXPECT_EQ(SortPaperSourcesByExpansionType("Expand", "Retain", manager_.get()), 1);
  EXPECT_EQ(SortPaperSourcesByExpansionType("Untyped", "Retain", manager_.get()), -1);
  EXPECT_EQ(SortPaperSourcesByExpansionType("Untyped", "Retain", nullptr), 0);
}

TEST(PaperSourceManager, ANewManagerAnswersZeroAndNone) {
  auto manager = CQOLYPTPaperSourceManager::create();
  ASSERT_TRUE(manager);
  EXPECT_FALSE(manager->paperSourceInfo());
  EXPECT_FALSE(manager->paperPathInfo());
  EXPECT_EQ(manager->paperType("8", std::string("1")), 0);
  EXPECT_EQ(manager->paperSourcePriority("8"), 0);
  EXPECT_TRUE(manager->borderlessPrintingPaperSources("8").isNone());
  PaperSourceRange range({"7", "8"}, {"7", "8"});
  EXPECT_EQ(manager->removeBorderlessPaperSourceDataRanges(*range), 0);
  EXPECT_EQ(manager->sortPaperSourceDataRangesWithCustomPriority(*range), 0);
  EXPECT_EQ(range.enabled(), (Choices{"7", "8"}));
}

TEST(PaperSourceManager, SetUpFailuresKeepWhatTheManagerHeld) {
  ScopedEnvironment root("YULD_ROOT", (kPaperFixtures + "sources-feed").c_str());
  auto manager = CQOLYPTPaperSourceManager::create();
  {
    auto tables = Bundle::withPath(kPaperFixtures + "sources-table/YULDDataManager.bundle");
    ASSERT_TRUE(tables);
    // A machine folder without a paper path table leaves that table empty.
    ASSERT_EQ(manager->setupData(std::string("Other.bundle"), std::string("/Driver")), 0);
    ASSERT_TRUE(manager->paperPathInfo());
    EXPECT_TRUE(manager->paperPathInfo()->preferenceData().isNone());
    EXPECT_EQ(manager->paperType("C", std::string("1")), 0);
  }
  std::shared_ptr<CQOLYPTPaperSourceInfo> sources = manager->paperSourceInfo();
  std::shared_ptr<CQOLYPTPaperPathInfo> paths = manager->paperPathInfo();
  {
    // A machine folder that cannot be named fails after the new paper source table is kept.
    auto tables = Bundle::withPath(kPaperFixtures + "sources-table/YULDDataManager.bundle");
    EXPECT_EQ(manager->setupData(std::nullopt, std::string("/Driver")), -50);
    EXPECT_NE(manager->paperSourceInfo(), sources);
    EXPECT_EQ(manager->paperPathInfo(), paths);
    sources = manager->paperSourceInfo();
  }
  {
    // A resource bundle without the paper source table fails first, changing nothing.
    auto empty = Bundle::withPath(kPaperFixtures + "sources-missing/YULDDataManager.bundle");
    ASSERT_TRUE(empty);
    EXPECT_NE(manager->setupData(std::string("Feed.bundle"), std::string("/Driver")), 0);
    EXPECT_EQ(manager->paperSourceInfo(), sources);
    EXPECT_EQ(manager->paperPathInfo(), paths);
    EXPECT_EQ(manager->paperSourcePriority("B"), 1);
  }
}

TEST(PaperSourceManager, SampleDriverSources) {
  ScopedEnvironment root("YULD_ROOT", kSampleDriver.c_str());
  auto manager = CQOLYPTPaperSourceManager::create();
  ASSERT_EQ(manager->setupData(kSampleMachine, kSampleBasePath), 0);
  // Automatic (7) leaves the paper type to the feed source; the roll (8) and the manual feed
  // (2) say theirs.
  EXPECT_EQ(manager->paperType("7", std::string("1")), 2);
  EXPECT_EQ(manager->paperType("7", std::string("3")), 1);
  EXPECT_EQ(manager->paperType("8", std::string("3")), 2);
  EXPECT_EQ(manager->paperType("2", std::string("1")), 1);
  EXPECT_EQ(manager->borderType("9"), 2);
  EXPECT_EQ(manager->expansionType("9"), 1);
  EXPECT_EQ(manager->borderlessPaperSourceType("9"), 4);

  PaperSourceRange range({"7", "8", "9", "2"}, {"7", "8", "9", "2"});
  const Choices* borderless = manager->borderlessPrintingPaperSourcesWithDataRange(*range);
  ASSERT_TRUE(borderless);
  EXPECT_EQ(*borderless, Choices{"9"});
  EXPECT_EQ(manager->sortPaperSourcesWithExpansionType(
                manager->sortPaperSourcesWithCustomPriority({"2", "9", "8", "7"})),
            (Choices{"7", "8", "2", "9"}));
  EXPECT_EQ(manager->removeBorderlessRetainPaperSourceDataRanges(*range), 0);
  EXPECT_EQ(range.enabled(), (Choices{"7", "8", "2"}));
}

}  // namespace
}  // namespace yuld::testing
