/*
 * Checks the choice lists of a single option's range and the store that keeps one such range per
 * PPD option. Small in-memory PPDs supply the options; ranges are built from them, edited, copied
 * or reset, and their lists compared with literal expectations. A range carries device, available
 * and enabled choices: set-up fills them, most edits touch one list, and a reset copies the
 * available choices over the enabled ones. The store tests build ranges for a whole option table,
 * lend them from one store to the next and make a set-up fail halfway.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataRange.h"
#include "engine/DataRangeManager.h"
#include "engine/StoreTestSupport.h"
#include "ppd/PPDOption.h"
#include "ppd/PPDOptionManager.h"

namespace yuld::testing {
namespace {

using Choices = std::vector<std::string>;

// A range built from one option, every list checked against what is expected.
class DataRangeSetUp : public ::testing::Test {
 protected:
  // The system data conditions remove "Draft" of "Quality" and "Custom" of "PageSize".
  CommonInfoBundle bundle_{
      {conditionEntry(1, "Quality", "Draft"), conditionEntry(1, "PageSize", "Custom")}};
};

// Right after set-up the enabled list equals the available one. In the first case the conditions
// drop "Draft" everywhere, then "Quality,Best" drops "Best" from the available list only, which
// leaves {"Normal", "Best"} for the device and {"Normal"} available.
TEST_F(DataRangeSetUp, ListsFollowTheConditionsTheConstraintsAndTheCustomRule) {
  // Each entry is "keyword,choice" and acts only on the option with that keyword, so the same four
  // entries can go to every case. "Any,1" takes "1" away but leaves "@@", so that option still
  // takes any value.
  const std::vector<std::string> force = {"Quality,Best", "PageRegion,Custom", "PageSize,Letter",
                                          "Any,1"};
  struct Case {
    const char* keyword;
    Choices choices;
    bool withConditions;
    bool withForce;
    Choices device;
    Choices available;
  } cases[] = {
      // Removed by the conditions: out of all three; named by a constraint: device only.
      {"Quality", {"Draft", "Normal", "Best"}, true, true, {"Normal", "Best"}, {"Normal"}},
      // Neither source given: nothing is left out.
      {"Quality",
       {"Draft", "Normal", "Best"},
       false,
       false,
       {"Draft", "Normal", "Best"},
       {"Draft", "Normal", "Best"}},
      // "Custom" of the PPD stands once, where the PPD has it.
      {"PageSize",
       {"A4", "Custom", "Letter"},
       false,
       false,
       {"A4", "Custom", "Letter"},
       {"A4", "Custom", "Letter"}},
      // Removed by the conditions, "Custom" is still offered, at the end.
      {"PageSize", {"A4", "Custom", "Letter"}, true, true, {"A4", "Letter"}, {"A4", "Custom"}},
      // Named by a constraint, "Custom" is still offered, at the end.
      {"PageRegion", {"Custom", "A4"}, true, true, {"Custom", "A4"}, {"A4", "Custom"}},
      {"PageSize", {}, true, true, {}, {"Custom"}},
      {"PageRegion", {}, false, false, {}, {"Custom"}},
      // Only the exact keyword gets "Custom".
      {"pagesize", {"A4"}, true, true, {"A4"}, {"A4"}},
      {"Empty", {}, true, true, {}, {}},
      {"Any", {"@@", "1"}, true, true, {"@@", "1"}, {"@@"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    OptionsPPD ppd{{c.keyword, c.choices}};
    // Built for each case, even where it goes unused, and held in this local because the range
    // gets only a raw pointer to it.
    auto conditions = bundle_.conditions(ppd.source(), 3);
    auto option = ppd.table().ppdOptionForKeyword(c.keyword);
    ASSERT_TRUE(option);
    auto range = CQOLYPTDataRange::createWithPPDOption(
        *option, c.withConditions ? conditions.get() : nullptr, c.withForce ? &force : nullptr);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->keyword(), c.keyword);
    EXPECT_EQ(*range->deviceAllDataRange(), c.device);
    EXPECT_EQ(*range->allDataRange(), c.available);
    EXPECT_EQ(*range->dataRange(), c.available);
    EXPECT_EQ(range->isEmptyRange(), c.available.empty());
    // Of these options only "Any" has the choice "@@", which is what makes a range take any value.
    // The std::string makes this a comparison of text instead of pointers.
    EXPECT_EQ(range->isCanSetAnyValue(), std::string(c.keyword) == "Any");
  }
}

TEST_F(DataRangeSetUp, ASecondSetUpReplacesEveryList) {
  OptionsPPD first{{"Quality", {"Draft", "Normal"}}};
  OptionsPPD second{{"PageSize", {"A4"}}};
  auto range = CQOLYPTDataRange::createWithPPDOption(*first.table().ppdOptionForKeyword("Quality"),
                                                     nullptr, nullptr);
  ASSERT_TRUE(range);
  // Edited first, so that a second set-up which merged into the old lists instead of replacing
  // them would show.
  ASSERT_EQ(range->removeDataRangeValue("Draft"), 0);
  ASSERT_EQ(range->setupObjectDataWithPPDOption(*second.table().ppdOptionForKeyword("PageSize"),
                                                nullptr, nullptr),
            0);
  EXPECT_EQ(range->keyword(), "PageSize");
  EXPECT_EQ(*range->deviceAllDataRange(), Choices({"A4"}));
  // The PPD lists no "Custom" for "PageSize", so the available list gains it at the end while the
  // device list stays {"A4"}.
  EXPECT_EQ(*range->dataRange(), Choices({"A4", "Custom"}));
}

// The option's range without conditions or constraints.
std::shared_ptr<CQOLYPTDataRange> rangeOf(OptionsPPD& ppd, const char* keyword) {
  // The option is dereferenced unchecked, so the keyword has to be one the PPD was built with.
  auto range = CQOLYPTDataRange::createWithPPDOption(*ppd.table().ppdOptionForKeyword(keyword),
                                                     nullptr, nullptr);
  // ASSERT_TRUE returns without a value and so cannot stand in a function that returns one; this
  // check reports a null range and carries on.
  EXPECT_TRUE(range);
  return range;
}

TEST(DataRangeEditing, EnabledChoicesChangeOnlyWithinTheAvailableOnes) {
  OptionsPPD ppd{{"Letters", {"A", "B", "C"}}};
  auto range = rangeOf(ppd, "Letters");
  // All steps run on the same range, so each expected list starts from the one before it, and
  // moving or dropping a step changes the expectations after it. For example, "add available"
  // appends "A" to {"B", "C"}, and "shift last" then moves it to the front.
  struct Step {
    const char* what;
    std::function<Status(CQOLYPTDataRange&)> edit;
    Choices enabled;
  } steps[] = {
      // A second copy is appended; one removal takes out both.
      {"add enabled", [](auto& r) { return r.addDataRange("A"); }, {"A", "B", "C", "A"}},
      {"remove both", [](auto& r) { return r.removeDataRangeValue("A"); }, {"B", "C"}},
      {"add unavailable", [](auto& r) { return r.addDataRange("D"); }, {"B", "C"}},
      {"remove not enabled", [](auto& r) { return r.removeDataRangeValue("A"); }, {"B", "C"}},
      {"add available", [](auto& r) { return r.addDataRange("A"); }, {"B", "C", "A"}},
      {"shift last", [](auto& r) { return r.shiftDataRangeValueToTopIndex("A"); }, {"A", "B", "C"}},
      {"shift middle",
       [](auto& r) { return r.shiftDataRangeValueToTopIndex("B"); },
       {"B", "A", "C"}},
      {"shift not enabled",
       [](auto& r) { return r.shiftDataRangeValueToTopIndex("D"); },
       {"B", "A", "C"}},
      {"reset", [](auto& r) { return r.resetDataRange(); }, {"A", "B", "C"}},
      // The empty string empties the list though it is not among the choices.
      {"remove empty", [](auto& r) { return r.removeDataRangeValue(""); }, {}},
  };
  // Kept from before the first edit to compare with the pointer after the last one: a caller
  // holding the list sees later edits through it.
  const Choices* enabledList = range->dataRange();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Edits that change nothing, such as adding the unavailable "D", also answer 0, so the status
    // does not tell whether the list changed.
    EXPECT_EQ(step.edit(*range), 0);
    EXPECT_EQ(*range->dataRange(), step.enabled);
    EXPECT_EQ(range->enableRangeCount(), step.enabled.size());
  }
  EXPECT_TRUE(range->isEmptyRange());
  EXPECT_EQ(range->dataRange(), enabledList);  // edited in place
  // Neither the enabled-list edits nor the reset may write to the available or device choices;
  // otherwise a later reset could not bring back what was removed.
  EXPECT_EQ(*range->allDataRange(), Choices({"A", "B", "C"}));
  EXPECT_EQ(*range->deviceAllDataRange(), Choices({"A", "B", "C"}));
}

// The argument here is an element of the list being edited. If an edit moved elements while still
// comparing against a reference to that argument, it would go on with another choice's text.
TEST(DataRangeEditing, ChoicesOfTheListItselfMayBePassed) {
  OptionsPPD ppd{{"Letters", {"A", "B", "C"}}};
  auto range = rangeOf(ppd, "Letters");
  ASSERT_EQ(range->addDataRange("C"), 0);
  // The list is {"A", "B", "C", "C"} here and index 2 is the first "C". The shift takes out both
  // copies and puts one in front, hence three entries below.
  ASSERT_EQ(range->shiftDataRangeValueToTopIndex(range->dataRange()->at(2)), 0);
  EXPECT_EQ(*range->dataRange(), Choices({"C", "A", "B"}));
  ASSERT_EQ(range->removeDataRangeValue(range->dataRange()->front()), 0);
  EXPECT_EQ(*range->dataRange(), Choices({"A", "B"}));
  ASSERT_EQ(range->removeFromAllDataRange(range->allDataRange()->front()), 0);
  EXPECT_EQ(*range->allDataRange(), Choices({"B", "C"}));
}

TEST(DataRangeEditing, AvailableChoicesReachTheEnabledOnesAtTheNextReset) {
  OptionsPPD ppd{{"Letters", {"A", "B", "C"}}};
  auto range = rangeOf(ppd, "Letters");
  // "B" is already available and is stored a second time, giving {"A", "B", "C", "B"}; the removal
  // further down has to take out both.
  ASSERT_EQ(range->addToAllDataRange("B"), 0);
  ASSERT_EQ(range->removeFromAllDataRange("A"), 0);
  // The two questions read different lists: "A" has left the available choices but stays enabled
  // until the reset, so they disagree in between.
  EXPECT_FALSE(range->isAvailableDataValue("A"));
  EXPECT_TRUE(range->isCanSetDataValue("A"));
  ASSERT_EQ(range->addToAllDataRange("D"), 0);
  EXPECT_EQ(*range->dataRange(), Choices({"A", "B", "C"}));
  ASSERT_EQ(range->removeFromAllDataRange("B"), 0);  // both copies
  EXPECT_EQ(*range->allDataRange(), Choices({"C", "D"}));
  ASSERT_EQ(range->resetDataRange(), 0);
  EXPECT_EQ(*range->dataRange(), Choices({"C", "D"}));
  EXPECT_FALSE(range->isCanSetDataValue("A"));
  // The device choices keep what the PPD gave through all of this: "D" never enters them, and "A"
  // and "B" never leave.
  EXPECT_EQ(*range->deviceAllDataRange(), Choices({"A", "B", "C"}));
}

// The loop's bound counts the available choices and is counted again only when the
// revision moves: it must move with every change of length, and only then.
TEST(DataRangeEditing, TheAvailableListsRevisionMovesWithTheirLengths) {
  OptionsPPD ppd{{"Letters", {"A", "B", "C"}}};
  auto range = rangeOf(ppd, "Letters");
  // The revision is read through the class and not through one range, so only its movement across
  // a step is compared, never a fixed number. Work that is not being measured has to stay outside
  // the callback.
  auto moves = [&](const char* step, auto&& change, bool expected) {
    const std::uint64_t before = CQOLYPTDataRange::availableListsRevision();
    ASSERT_EQ(change(), 0) << step;
    EXPECT_EQ(CQOLYPTDataRange::availableListsRevision() != before, expected) << step;
  };
  moves(
      "add", [&] { return range->addToAllDataRange("D"); }, true);
  moves(
      "remove", [&] { return range->removeFromAllDataRange("A"); }, true);
  moves(
      "remove a missing choice", [&] { return range->removeFromAllDataRange("Z"); }, false);
  moves(
      "narrow the enabled ones", [&] { return range->removeDataRangeValue("B"); }, false);
  moves(
      "reset the enabled ones", [&] { return range->resetDataRange(); }, false);
  auto same = rangeOf(ppd, "Letters");
  // By now the available choices are {"B", "C", "D"} and the copy brings {"A", "B", "C"}. The
  // contents differ but the length stays 3, so the revision must stand still.
  moves(
      "copy lists of the same length",
      [&] { return range->setupObjectDataWithDataRange(same.get()); }, false);
  // Done outside the helper because this removal changes a length itself; the next step should see
  // only the copy going from 3 choices to 2.
  ASSERT_EQ(same->removeFromAllDataRange("C"), 0);
  moves(
      "copy shorter lists", [&] { return range->setupObjectDataWithDataRange(same.get()); }, true);
  moves(
      "empty it", [&] { return range->initializeClass(); }, true);
}

TEST(DataRangeEditing, AnyValueIsReadFromTheDeviceChoices) {
  OptionsPPD ppd{{"Any", {"@@", "1"}}, {"Letters", {"A"}}};
  auto any = rangeOf(ppd, "Any");
  ASSERT_EQ(any->removeDataRangeValue("@@"), 0);
  // "@@" is now gone from the enabled and available lists, yet the range still takes any value,
  // because the device list is untouched.
  ASSERT_EQ(any->removeFromAllDataRange("@@"), 0);
  EXPECT_TRUE(any->isCanSetAnyValue());
  EXPECT_FALSE(any->isCanSetDataValue("@@"));
  auto letters = rangeOf(ppd, "Letters");
  ASSERT_EQ(letters->removeDataRangeValue(""), 0);
  EXPECT_FALSE(letters->isCanSetAnyValue());
  // The reverse case: "@@" among the available choices alone does not open the range to any value.
  ASSERT_EQ(letters->addToAllDataRange("@@"), 0);
  EXPECT_FALSE(letters->isCanSetAnyValue());
}

// The available list is consulted only when nothing is enabled, which is why all three tests
// refuse "B" while "A" is enabled. An option with nothing available passes the first two tests
// with any choice, even a missing one. AvailableOnly grants neither that, nor the any-value pass,
// nor the forced one.
TEST(DataRangeEditing, EachAcceptTestTakesItsOwnChoices) {
  using Test = CQOLYPTDataRange::AcceptTest;
  OptionsPPD ppd{{"Letters", {"A", "B", "C"}}, {"Any", {"@@", "1"}}};
  auto onlyA = rangeOf(ppd, "Letters");
  ASSERT_EQ(onlyA->removeDataRangeValue("B"), 0);
  ASSERT_EQ(onlyA->removeDataRangeValue("C"), 0);
  auto noneEnabled = rangeOf(ppd, "Letters");
  // The empty string clears the enabled list in one call and leaves {"A", "B", "C"} available.
  ASSERT_EQ(noneEnabled->removeDataRangeValue(""), 0);
  // Nothing available, though "A" is still enabled.
  auto noneAvailable = rangeOf(ppd, "Letters");
  for (const char* choice : {"A", "B", "C"}) {
    ASSERT_EQ(noneAvailable->removeFromAllDataRange(choice), 0);
  }
  auto any = rangeOf(ppd, "Any");
  struct Case {
    const char* what;
    const CQOLYPTDataRange* range;
    std::optional<std::string> choice;
    bool forced;
    bool enabled, enabledOrAvailable, availableOnly;
  } cases[] = {
      {"enabled", onlyA.get(), "A", false, true, true, true},
      {"available only", onlyA.get(), "B", false, false, false, false},
      {"forced", onlyA.get(), "B", true, false, true, false},
      {"missing", onlyA.get(), std::nullopt, false, false, false, false},
      {"available, none enabled", noneEnabled.get(), "B", false, false, true, true},
      {"unknown, none enabled", noneEnabled.get(), "Z", false, false, false, false},
      {"missing, none enabled", noneEnabled.get(), std::nullopt, false, false, false, false},
      {"enabled, none available", noneAvailable.get(), "A", false, true, true, false},
      {"unknown, none available", noneAvailable.get(), "Z", false, true, true, false},
      {"missing, none available", noneAvailable.get(), std::nullopt, false, true, true, false},
      {"any value", any.get(), "x", false, true, true, false},
      {"missing, any value", any.get(), std::nullopt, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.range->acceptsChoice(c.choice, Test::Enabled, c.forced), c.enabled);
    EXPECT_EQ(c.range->acceptsChoice(c.choice, Test::EnabledOrAvailable, c.forced),
              c.enabledOrAvailable);
    EXPECT_EQ(c.range->acceptsChoice(c.choice, Test::AvailableOnly, c.forced), c.availableOnly);
  }
}

TEST(DataRangeEditing, ACopyHasListsOfItsOwn) {
  OptionsPPD ppd{{"Letters", {"A", "B", "C"}}};
  auto source = rangeOf(ppd, "Letters");
  ASSERT_EQ(source->shiftDataRangeValueToTopIndex("C"), 0);
  auto copy = CQOLYPTDataRange::create();
  ASSERT_TRUE(copy);
  // A range that was never set up has no keyword and null list pointers instead of empty lists, so
  // its lists must not be dereferenced; isEmptyRange still answers true.
  EXPECT_FALSE(copy->keyword());
  EXPECT_EQ(copy->dataRange(), nullptr);
  EXPECT_TRUE(copy->isEmptyRange());
  EXPECT_EQ(copy->setupObjectDataWithDataRange(nullptr), kParamErr);
  EXPECT_EQ(copy->dataRange(), nullptr);

  ASSERT_EQ(copy->setupObjectDataWithDataRange(source.get()), 0);
  EXPECT_EQ(copy->keyword(), "Letters");
  EXPECT_EQ(*copy->dataRange(), Choices({"C", "A", "B"}));
  ASSERT_EQ(copy->removeDataRangeValue("A"), 0);
  ASSERT_EQ(copy->removeFromAllDataRange("B"), 0);
  ASSERT_EQ(copy->resetDataRange(), 0);
  // The reset takes the available order without "B", so the copied order with "C" in front is lost
  // here while the source keeps it.
  EXPECT_EQ(*copy->dataRange(), Choices({"A", "C"}));
  EXPECT_EQ(*source->dataRange(), Choices({"C", "A", "B"}));
  EXPECT_EQ(*source->allDataRange(), Choices({"A", "B", "C"}));

  // A range never set up copies as empty lists.
  auto blank = CQOLYPTDataRange::create();
  ASSERT_EQ(source->setupObjectDataWithDataRange(blank.get()), 0);
  EXPECT_FALSE(source->keyword());
  // The null lists of the blank range arrive as empty ones, so after the copy they can be
  // dereferenced.
  EXPECT_TRUE(source->dataRange()->empty());
  EXPECT_TRUE(source->deviceAllDataRange()->empty());
}

class DataRangeStore : public DataRangeSetUp {};

TEST_F(DataRangeStore, OneRangePerOptionWithTheSameConditionsAndConstraints) {
  OptionsPPD ppd{{"Quality", {"Draft", "Normal", "Best"}},
                 {"PageSize", {"A4", "Letter"}},
                 {"Media", {"Plain", "Best"}}};
  auto conditions = bundle_.conditions(ppd.source(), 3);
  const std::vector<std::string> force = {"Quality,Best", "PageSize,Letter"};
  auto store =
      CQOLYPTDataRangeManager::createWithPPDOptionManager(ppd.table(), conditions.get(), &force);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->dataRangeDictionary());
  EXPECT_EQ(store->dataRangeDictionary()->size(), 3u);
  EXPECT_EQ(*store->dataRangeForKeyword("Quality")->dataRange(), Choices({"Normal"}));
  EXPECT_EQ(*store->dataRangeForKeyword("PageSize")->dataRange(), Choices({"A4", "Custom"}));
  // "Best" stays for "Media" because the constraint names "Quality"; a choice is matched together
  // with its keyword.
  EXPECT_EQ(*store->dataRangeForKeyword("Media")->dataRange(), Choices({"Plain", "Best"}));
  // Keywords are the engine's own: the exported form and other cases have no range.
  for (const char* keyword : {"YULD_PageSize", "quality", ""}) {
    EXPECT_EQ(store->dataRangeForKeyword(keyword), nullptr) << keyword;
  }
  EXPECT_EQ(CQOLYPTDataRangeManager::create()->dataRangeForKeyword("Quality"), nullptr);
}

TEST_F(DataRangeStore, AStoreOfTheSameDataLendsTheListsItsRangesStartedWith) {
  OptionsPPD ppd{{"Quality", {"Draft", "Normal", "Best"}}, {"Media", {"Plain", "Best"}}};
  OptionsPPD other{{"Media", {"Glossy"}}};
  std::vector<std::string> force = {"Quality,Best"};
  auto lender = CQOLYPTDataRangeManager::createWithPPDOptionManager(ppd.table(), nullptr, &force);
  ASSERT_TRUE(lender);
  // What happens to the lender's ranges later is its own.
  ASSERT_EQ(lender->dataRangeForKeyword("Quality")->removeDataRangeValue("Draft"), kNoErr);
  ASSERT_EQ(lender->dataRangeForKeyword("Media")->addToAllDataRange("Extra"), kNoErr);
  // Taken, not worked out again: a list of constraints changed in place does not reach them.
  force = {"Quality,Draft"};
  auto borrower = CQOLYPTDataRangeManager::create();
  // The constraints are passed at the same address the lender was set up with, though their
  // content has changed since.
  ASSERT_EQ(borrower->setupDataRanges(ppd.table(), nullptr, &force, lender.get()), kNoErr);
  // Worked out from the present constraints this would be {"Normal", "Best"}. {"Draft", "Normal"}
  // is what the lender started with, before its own removal of "Draft".
  EXPECT_EQ(*borrower->dataRangeForKeyword("Quality")->dataRange(), Choices({"Draft", "Normal"}));
  EXPECT_EQ(*borrower->dataRangeForKeyword("Media")->allDataRange(), Choices({"Plain", "Best"}));
  // Lists are lent but range objects are not shared, so editing one store's range leaves the other
  // store alone.
  EXPECT_NE(borrower->dataRangeForKeyword("Quality"), lender->dataRangeForKeyword("Quality"));
  EXPECT_EQ(borrower->dataRangeDictionary()->size(), 2u);

  // An option whose choices changed since is worked out anew, the others are still lent;
  // so is every option under other constraints.
  std::shared_ptr<CQOLYPTPPDOption> media = ppd.table().ppdOptionForKeyword("Media");
  ASSERT_EQ(
      media->addPPDChoice(other.table().ppdOptionForKeyword("Media")->ppdChoiceForChoice("Glossy")),
      kNoErr);
  auto later = CQOLYPTDataRangeManager::create();
  // The borrower lends in turn: "Quality" passes on lists that it took from the first store
  // itself.
  ASSERT_EQ(later->setupDataRanges(ppd.table(), nullptr, &force, borrower.get()), kNoErr);
  EXPECT_EQ(*later->dataRangeForKeyword("Media")->dataRange(),
            Choices({"Plain", "Best", "Glossy"}));
  EXPECT_EQ(*later->dataRangeForKeyword("Quality")->dataRange(), Choices({"Draft", "Normal"}));
  const std::vector<std::string> none;
  auto unrelated = CQOLYPTDataRangeManager::create();
  // An empty list of constraints at another address counts as other constraints, so "Quality" is
  // worked out anew and "Best" returns.
  ASSERT_EQ(unrelated->setupDataRanges(ppd.table(), nullptr, &none, later.get()), kNoErr);
  EXPECT_EQ(*unrelated->dataRangeForKeyword("Quality")->dataRange(),
            Choices({"Draft", "Normal", "Best"}));
}

TEST_F(DataRangeStore, AFailedSetUpKeepsThePreviousRanges) {
  OptionsPPD good{{"Quality", {"Normal"}}};
  // An option without a keyword cannot have a range.
  OptionsPPD bad{{"Media", {"Plain"}}, {"", {"X"}}};
  // Makes sure the option with the empty keyword really entered the table; without it the set-up
  // would have no reason to fail.
  ASSERT_EQ(bad.table().ppdOptions().size(), 2u);
  EXPECT_EQ(CQOLYPTDataRangeManager::createWithPPDOptionManager(bad.table(), nullptr, nullptr),
            nullptr);

  auto store = CQOLYPTDataRangeManager::create();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->dataRangeDictionary());
  EXPECT_EQ(store->setupDataRanges(bad.table(), nullptr, nullptr), kParamErr);
  EXPECT_FALSE(store->dataRangeDictionary());
  ASSERT_EQ(store->setupDataRanges(good.table(), nullptr, nullptr), 0);
  auto quality = store->dataRangeForKeyword("Quality");
  EXPECT_EQ(store->setupDataRanges(bad.table(), nullptr, nullptr), kParamErr);
  // The very same range object must survive, so pointers handed out before a failed set-up still
  // match the store. "Media" could have had a range, and its absence below shows that no partial
  // result is kept.
  EXPECT_EQ(store->dataRangeForKeyword("Quality"), quality);
  EXPECT_EQ(store->dataRangeForKeyword("Media"), nullptr);
}

}  // namespace
}  // namespace yuld::testing
